#pragma once
// Which of the vector instruction sets a build compiles its kernels for the running CPU has, for code
// compiled once per instruction set (engine/render/raster/RasterVector.cpp, the texture premultiply).
// Values are the vector library's target bits; outside x86 the build's baseline is what runs.

#include <hwy/detect_targets.h>

#include <cstdint>

namespace qv::vectorcpu {

inline bool runs(int64_t target) {
#if HWY_ARCH_X86
  switch (target) {
    case HWY_SSE4:
      return __builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("popcnt");
    case HWY_AVX2:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("fma");
    case HWY_AVX3:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
             __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
    default:
      return false;
  }
#else
  return target == HWY_STATIC_TARGET && target != HWY_SCALAR && target != HWY_EMU128;
#endif
}

}  // namespace qv::vectorcpu
