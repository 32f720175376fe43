// A fixed piece of drawing for measuring what a kernel set costs where only instruction counts can be had
// (64-bit ARM under qemu-user) or times under another runtime (WebAssembly under node): scripts/cross-kernels
// builds it for those CPUs and runs it for each set. `kernel_cost N [SET]` draws the frame N times with the
// kernel set SET (as QV_KERNELS names one; WebAssembly runs do not see the environment) and prints a
// checksum of its pixels, the same for every set.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/raster/Raster.h"

namespace {

qv::Texture* picture(int w, int h, int seed, bool opaque) {
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = uint8_t(x * 3 + seed), p[1] = uint8_t(y * 5 + seed), p[2] = uint8_t(x + y);
      const double r = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) / (w / 2.0);
      p[3] = opaque ? 255 : r < 0.8 ? 255 : r < 1 ? uint8_t((1 - r) * 1275) : 0;
    }
  return qv::Texture::create(w, h, std::move(px));
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
  if (argc > 2) setenv("QV_KERNELS", argv[2], 1);
  // A level's frame at a quarter of the canvas: a widened opaque background, upright and turned sprites
  // at partial opacity, an additive glow.
  qv::RefPtr<qv::Texture> background = picture(256, 192, 1, true), sprite = picture(32, 32, 7, false);
  qv::ReleasePool::instance().drain();
  qv::SoftwareRenderer r(256, 192);
  r.setFullRedraw(true);
  const qv::Color4B white{255, 255, 255, 255}, faded{255, 255, 255, 180};
  for (int f = 0; f < frames; ++f) {
    r.beginFrame();
    r.drawTexture(*background, {1.04f, 0, 0, 1, -5, 0}, white, qv::BlendFunc::alphaBlend(), qv::ColorMask::all(), false,
                  false);
    for (int i = 0; i < 24; ++i) {
      const float turn = i % 3 == 0 ? 0.14f : 0, c = std::cos(turn), s = std::sin(turn);
      const qv::Affine place{0.9f * c, 0.9f * s, -0.9f * s, 0.9f * c, float(i * 37 % 220), float(i * 53 % 160)};
      r.drawTexture(*sprite, place, i % 2 ? faded : white,
                    i % 5 == 0 ? qv::BlendFunc::additive() : qv::BlendFunc::alphaBlend(), qv::ColorMask::all(), false,
                    false);
    }
    r.endFrame();
  }
  uint64_t sum = 0;
  for (uint8_t b : r.target()->pixels()) sum = sum * 31 + b;
  std::printf("kernel set %s: %d frames, checksum %016llx\n", qv::raster::bestKernels().name, frames,
              (unsigned long long)sum);
  return 0;
}
