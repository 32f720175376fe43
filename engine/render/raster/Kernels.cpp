#include "engine/render/raster/Raster.h"

namespace qv::raster {

const Kernels* avx2Kernels();  // null when the CPU lacks AVX2

const Kernels& bestKernels() {
  static const Kernels* best = [] {
    const Kernels* k = avx2Kernels();
    return k ? k : &scalarKernels();
  }();
  return *best;
}

}  // namespace qv::raster
