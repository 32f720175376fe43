#pragma once
// Pictures of the canvas: the running scene (with any transition in progress) drawn on demand, so
// headless runs render only when something asks for pixels.

#include <string>

#include "engine/media/Image.h"
#include "engine/media/Texture.h"

namespace qv {

class SoftwareRenderer;

// The size of the canvas: the design size.
Size canvasSize();
// The running scene drawn as one frame of `renderer` (opaque black where nothing is drawn).
void drawCanvas(SoftwareRenderer& renderer);
// drawCanvas() on a fresh canvas of canvasSize(), with renderThreads().
image::Pixels renderCanvas();
// renderCanvas() written as PNG to `path`; false (and a logged error) when it cannot be written.
bool saveScreenshot(const std::string& path);
// A canvas stretched to a frame of width x height pixels, independently in x and y (exact fit), with
// bilinear filtering, for display.
image::Pixels stretchToFrame(const Texture& canvas, int width, int height);

// Threads that draw a canvas in bands, the caller's included: the machine's cores up to
// kDefaultRenderThreads unless set (up to kMaxRenderThreads). The pixels are the same on any number.
inline constexpr int kMaxRenderThreads = 8;
// A headless tour draws while its pictures decode and its screenshots encode on other threads; there, on
// 15 busy cores, 2 to 4 drawing threads beat 8 (0.64 to 0.67 s against 0.71 s).
inline constexpr int kDefaultRenderThreads = 4;
int renderThreads();
// Clamped to 1 .. kMaxRenderThreads; 0 goes back to the cores.
void setRenderThreads(int threads);

}  // namespace qv
