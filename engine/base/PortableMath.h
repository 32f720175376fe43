#pragma once
// The float functions of <cmath> whose last bit each C library rounds its own way (the browser build's
// differs from glibc's), worked out in double and rounded once to float. A run then places every node,
// particle and brush stamp alike on every platform, so its dumps and pixels match byte for byte; a
// double result rounded to float almost never differs where the double ones differ in their last bit.

#include <cmath>

namespace qv::portable {

inline float sin(float x) { return float(std::sin(double(x))); }
inline float cos(float x) { return float(std::cos(double(x))); }
inline float atan2(float y, float x) { return float(std::atan2(double(y), double(x))); }
inline float pow(float x, float y) { return float(std::pow(double(x), double(y))); }
// Exact in double for any two floats, so rounded once.
inline float hypot(float x, float y) { return float(std::sqrt(double(x) * x + double(y) * y)); }

}  // namespace qv::portable
