#include "engine/director/Screenshot.h"

#include "engine/director/Director.h"
#include "engine/render/SoftwareRenderer.h"

namespace qv {

image::Pixels renderCanvas() {
  Director* director = Director::getInstance();
  const Size size = director->getWinSize();
  const int width = size.width >= 1 ? int(size.width) : 1024, height = size.height >= 1 ? int(size.height) : 768;
  SoftwareRenderer renderer(width, height);
  renderer.beginFrame();
  if (Scene* scene = director->getRunningScene()) scene->visit(renderer, Affine::identity(), 255);
  renderer.endFrame();
  return {width, height, renderer.target()->pixels()};
}

bool saveScreenshot(const std::string& path) { return image::savePng(path, renderCanvas()); }

image::Pixels stretchToFrame(const Texture& canvas, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  SoftwareRenderer frame(width, height);
  const float sx = float(width) / float(canvas.width()), sy = float(height) / float(canvas.height());
  frame.drawTexture(canvas, Affine{sx, 0, 0, sy, 0, 0}, Color4B{255, 255, 255, 255}, BlendFunc::disabled(),
                    ColorMask::all(), false, false);
  return {width, height, frame.target()->pixels()};
}

}  // namespace qv
