#pragma once
// Pictures of the canvas: the running scene (with any transition in progress) drawn on demand, so
// headless runs render only when something asks for pixels.

#include <string>

#include "engine/media/Image.h"
#include "engine/media/Texture.h"

namespace qv {

// The running scene drawn onto a fresh canvas of the design size (opaque black where nothing is drawn).
image::Pixels renderCanvas();
// renderCanvas() written as PNG to `path`; false (and a logged error) when it cannot be written.
bool saveScreenshot(const std::string& path);
// A canvas stretched to a frame of width x height pixels, independently in x and y (exact fit), with
// bilinear filtering, for display.
image::Pixels stretchToFrame(const Texture& canvas, int width, int height);

}  // namespace qv
