#include "engine/render/raster/Raster.h"

namespace qv::raster {

#if defined(__x86_64__) || defined(__i386__)
const Kernels* avx2Kernels();    // null when the CPU lacks AVX2
const Kernels* avx512Kernels();  // null when the CPU lacks AVX-512 with byte permutes
#endif

const std::vector<const Kernels*>& supportedKernels() {
  static const std::vector<const Kernels*> sets = [] {
    std::vector<const Kernels*> v{&scalarKernels()};
#if defined(__x86_64__) || defined(__i386__)
    for (const Kernels* k : {avx2Kernels(), avx512Kernels()})
      if (k) v.push_back(k);
#endif
    return v;
  }();
  return sets;
}

const Kernels& bestKernels() {
  static const Kernels& best = *supportedKernels().back();
  return best;
}

}  // namespace qv::raster
