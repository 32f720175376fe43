#include "engine/render/raster/Raster.h"

namespace qv::raster {

const Kernels* avx2Kernels();    // null when the CPU lacks AVX2
const Kernels* avx512Kernels();  // null when the CPU lacks AVX-512 with byte permutes

const std::vector<const Kernels*>& supportedKernels() {
  static const std::vector<const Kernels*> sets = [] {
    std::vector<const Kernels*> v{&scalarKernels()};
    for (const Kernels* k : {avx2Kernels(), avx512Kernels()})
      if (k) v.push_back(k);
    return v;
  }();
  return sets;
}

const Kernels& bestKernels() {
  static const Kernels& best = *supportedKernels().back();
  return best;
}

}  // namespace qv::raster
