// Compiled once per vector instruction set (as the raster kernels are); the last pass picks the running
// CPU's. Plain code on every set, so it also builds where the compiler's function cloning does not exist
// or breaks the thread sanitizer.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/media/TexturePremultiply.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "engine/base/VectorCpu.h"
#include "engine/media/TexturePremultiply.h"

// Compiled once, not once per instruction set.
#ifndef QV_TEXTURE_PREMULTIPLY_ONE
#define QV_TEXTURE_PREMULTIPLY_ONE
namespace qv {
namespace {

// One texel: two channels a multiply, each (c * a + 128) * 257 >> 16.
inline uint32_t premultiplyOne(uint32_t v) {
  const uint32_t a = v >> 24;
  uint32_t rb = (v & 0x00FF00FFu) * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t g = ((v >> 8) & 0xFFu) * a + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  return rb | g << 8 | a << 24;
}

}  // namespace
}  // namespace qv
#endif

#if HWY_TARGET != HWY_SCALAR && HWY_TARGET != HWY_EMU128
HWY_BEFORE_NAMESPACE();
namespace qv::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

size_t premultiply(const uint32_t* src, uint32_t* dst, size_t count) {
  const hn::ScalableTag<uint32_t> d;
  const size_t n = hn::Lanes(d);
  const auto low = hn::Set(d, 0x00FF00FFu), half = hn::Set(d, 0x00800080u), opaque = hn::Set(d, 255);
  size_t translucent = 0, i = 0;
  for (; i + n <= count; i += n) {
    const auto v = hn::LoadU(d, src + i), a = hn::ShiftRight<24>(v);
    translucent += hn::CountTrue(d, hn::Ne(a, opaque));
    auto rb = hn::Add(hn::Mul(hn::And(v, low), a), half);
    rb = hn::And(hn::ShiftRight<8>(hn::Add(rb, hn::And(hn::ShiftRight<8>(rb), low))), low);
    auto g = hn::Add(hn::Mul(hn::And(hn::ShiftRight<8>(v), hn::Set(d, 0xFF)), a), hn::Set(d, 0x80));
    g = hn::And(hn::ShiftRight<8>(hn::Add(g, hn::ShiftRight<8>(g))), hn::Set(d, 0xFF));
    hn::StoreU(hn::Or(hn::Or(rb, hn::ShiftLeft<8>(g)), hn::ShiftLeft<24>(a)), d, dst + i);
  }
  for (; i < count; ++i) {
    translucent += (src[i] >> 24) != 255;
    dst[i] = premultiplyOne(src[i]);
  }
  return translucent;
}

}  // namespace qv::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();
#endif

#if HWY_ONCE
namespace qv {
namespace {

size_t premultiplyScalar(const uint32_t* src, uint32_t* dst, size_t count) {
  size_t translucent = 0;
  for (size_t i = 0; i < count; ++i) {
    translucent += (src[i] >> 24) != 255;
    dst[i] = premultiplyOne(src[i]);
  }
  return translucent;
}

using Premultiply = size_t (*)(const uint32_t*, uint32_t*, size_t);

// The widest set the CPU has; the loop is bound by memory beyond 256 bits.
Premultiply chosen() {
#if HWY_TARGETS & HWY_AVX2
  if (vectorcpu::runs(HWY_AVX2)) return N_AVX2::premultiply;
#endif
#if HWY_TARGETS & HWY_SSE4
  if (vectorcpu::runs(HWY_SSE4)) return N_SSE4::premultiply;
#endif
#if HWY_TARGETS & HWY_NEON
  if (vectorcpu::runs(HWY_NEON)) return N_NEON::premultiply;
#endif
#if HWY_TARGETS & HWY_WASM
  if (vectorcpu::runs(HWY_WASM)) return N_WASM::premultiply;
#endif
  return premultiplyScalar;
}

}  // namespace

size_t premultiplyTexels(const uint32_t* src, uint32_t* dst, size_t count) {
  static const Premultiply premultiply = chosen();
  return premultiply(src, dst, count);
}

}  // namespace qv
#endif  // HWY_ONCE
