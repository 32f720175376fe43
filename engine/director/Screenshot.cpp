/*
 * Draws the running scene into an off-screen software renderer and returns, saves or stretches the
 * pixels. saveScreenshot() goes through renderCanvas(), which sizes a new renderer with
 * canvasSize(), sets its threads and hands it to drawCanvas(). The only state kept here is the
 * chosen thread count, read again for each canvas.
 */
#include "engine/director/Screenshot.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/director/Director.h"
#include "engine/render/SoftwareRenderer.h"

namespace qv {
namespace {

int chosenThreads = 0;  // 0: from the cores

}  // namespace

int renderThreads() {
  if (chosenThreads > 0) return chosenThreads;
  // hardware_concurrency() may return 0 when the count is unknown, hence the lower bound of 1; 16
  // cores give 4.
  return int(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(kDefaultRenderThreads)));
}

void setRenderThreads(int threads) { chosenThreads = std::clamp(threads, 0, kMaxRenderThreads); }

Size canvasSize() {
  const Size size = Director::getInstance()->getWinSize();
  // Each side falls back on its own when below 1, and fractions are dropped: 800.7 x 0 becomes 800
  // x 768.
  return {size.width >= 1 ? std::floor(size.width) : 1024, size.height >= 1 ? std::floor(size.height) : 768};
}

void drawCanvas(SoftwareRenderer& renderer) {
  renderer.beginFrame();
  if (Scene* scene = Director::getInstance()->getRunningScene()) scene->visit(renderer, Affine::identity(), 255);
  renderer.endFrame();
}

image::Pixels renderCanvas() {
  const Size size = canvasSize();
  SoftwareRenderer renderer(int(size.width), int(size.height));
  renderer.setThreads(renderThreads());
  drawCanvas(renderer);
  // Nothing else holds the fresh canvas: its pixels are taken rather than copied.
  return {renderer.width(), renderer.height(), std::move(renderer.target()->mutablePixels())};
}

bool saveScreenshot(const std::string& path) { return image::savePng(path, renderCanvas()); }

image::Pixels stretchToFrame(const Texture& canvas, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  SoftwareRenderer frame(width, height);
  const float sx = float(width) / float(canvas.width()), sy = float(height) / float(canvas.height());
  // With blending off, the canvas pixels replace what the new frame holds instead of mixing with
  // it.
  frame.drawTexture(canvas, Affine{sx, 0, 0, sy, 0, 0}, Color4B{255, 255, 255, 255}, BlendFunc::disabled(),
                    ColorMask::all(), false, false);
  return {width, height, frame.target()->pixels()};
}

}  // namespace qv
