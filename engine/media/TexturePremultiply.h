#pragma once
// The premultiplied copy's inner loop, vectorised for the running CPU.

#include <cstddef>
#include <cstdint>

namespace qv {

// Writes `count` texels (straight RGBA8, r in the low byte) premultiplied, colour channels times alpha with
// exact rounding; returns how many are not opaque.
size_t premultiplyTexels(const uint32_t* src, uint32_t* dst, size_t count);

}  // namespace qv
