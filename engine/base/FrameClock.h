#pragma once
// The frame loop's virtual time, published by the director (frames run times the interval) while it
// exists, so services that keep time, such as the recording audio backend, need not know the director.

#include <optional>

namespace qv::frameclock {

void publish(double seconds);
// No director any more: the time is unknown until the next one publishes.
void clear();
std::optional<double> now();

}  // namespace qv::frameclock
