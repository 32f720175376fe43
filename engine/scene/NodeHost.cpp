/*
 * Keeps the registered finder and turns it into a host. get() asks it to create one and aborts if
 * that fails, while ifAny() accepts null.
 */
#include "engine/scene/NodeHost.h"

#include <cstdio>
#include <cstdlib>

namespace qv {
namespace {

NodeHost::Finder finder = nullptr;  // constant-initialised, so registration order cannot matter

}  // namespace

void NodeHost::setFinder(Finder f) { finder = f; }

NodeHost& NodeHost::get() {
  NodeHost* host = finder ? finder(true) : nullptr;
  if (!host) {
    std::fprintf(stderr, "qv: a node was used with no director linked in\n");
    std::abort();
  }
  return *host;
}

NodeHost* NodeHost::ifAny() { return finder ? finder(false) : nullptr; }

}  // namespace qv
