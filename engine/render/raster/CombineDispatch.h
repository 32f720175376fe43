#pragma once
// The vector kernels' dispatch on the paint: each kernel body is compiled once per combine it has.

#include <type_traits>

#include "engine/render/raster/Raster.h"

namespace qv::raster {

// Calls fn(kind, plainTint, allChannels) with the paint's values as compile-time constants; false for
// combines without a vector form. `fn` is compiled for its instruction set; this choice runs once a
// kernel call, so it needs none.
template <class Fn>
inline bool withCombine(const Paint& paint, Fn&& fn) {
  auto channels = [&](auto kind, auto plain) {
    if (paint.writeMask == 0xF)
      fn(kind, plain, std::true_type{});
    else
      fn(kind, plain, std::false_type{});
  };
  auto tint = [&](auto kind) {
    if (paint.plainTint)
      channels(kind, std::true_type{});
    else
      channels(kind, std::false_type{});
  };
  using K = CombineKind;
  switch (paint.kind) {
    case K::Over:
      tint(std::integral_constant<K, K::Over>{});
      return true;
    case K::Add:
      tint(std::integral_constant<K, K::Add>{});
      return true;
    case K::Erase:
      tint(std::integral_constant<K, K::Erase>{});
      return true;
    case K::Copy:
      tint(std::integral_constant<K, K::Copy>{});
      return true;
    case K::Generic:
      return false;
  }
  return false;
}

}  // namespace qv::raster
