#pragma once
// A pointer global of a game class (a panel, a particle layer) is registered for inspection where that
// class is complete, by the folder that owns it: this folder only forward-declares the classes.

#include <variant>

#include "engine/base/Inspector.h"
#include "engine/scene/Node.h"

// The global reads as what it points at, the node's name, never as an address, so that a seeded run's
// dumps reproduce; null while it points at nothing.
template <class T>
bool inspectNodeGlobal(const char* name, T* const& global) {
  qv::inspect::registerGlobal(name, [&global]() -> qv::inspect::Value {
    if (!global) return std::monostate{};
    return static_cast<const qv::Node*>(global)->getName();
  });
  return true;
}
