/*
 * Holds the last published time in one optional, which stays empty until publish() sets it.
 */
#include "engine/base/FrameClock.h"

namespace qv::frameclock {
namespace {

std::optional<double> published;

}  // namespace

void publish(double seconds) { published = seconds; }
void clear() { published.reset(); }
std::optional<double> now() { return published; }

}  // namespace qv::frameclock
