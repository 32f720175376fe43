#pragma once
// The desktop window: an SDL2 window showing the 1024x768 canvas at the aspect of the screen the game was
// given, as large as the window allows, with black bars where the window is wider or taller (letterbox
// or pillarbox). Vsync where the driver offers it, fullscreen on demand, and a frame-time overlay.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/base/Types.h"
#include "engine/media/Image.h"
#include "engine/media/Texture.h"

namespace quavelle {

// The part of the canvas that changed since it was last shown, [x0, x1) x [y0, y1) in pixel rows from the
// top; by default all of it.
struct CanvasArea {
  int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
};

class Window {
 public:
  using Area = CanvasArea;

  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  enum class Opened { Yes, NoDisplay, Failed };
  // A resizable window of width x height points, with SDL's reason in `error` when it fails. Where SDL
  // found no display and fell back to a driver that shows nothing (offscreen, dummy), the answer is
  // NoDisplay, unless `headlessDriverAllowed` (tests draw offscreen on purpose). The picture keeps the
  // aspect of width x height from then on.
  Opened open(const char* title, int width, int height, bool headlessDriverAllowed, std::string& error);
  SDL_Window* handle() const { return window_; }
  uint32_t id() const { return SDL_GetWindowID(window_); }
  // What the drawing lands on, in pixels (larger than the point size on high-density screens).
  qv::Size pixelSize() const;
  // What mouse events are measured in.
  qv::Size pointSize() const;
  // Where the picture sits in the window, in window points.
  qv::Rect pictureRect() const;
  // A window point as a fraction of the picture (0..1 from its top left); nullopt in the bars, unless
  // `clamp`, which pulls it to the nearest edge (a drag that leaves the picture).
  std::optional<qv::Vec2> pictureFraction(int x, int y, bool clamp) const;

  // Fullscreen on or off. Where no window manager would carry the request out, the window itself covers
  // the screen and goes back to where it was; where one leaves the window as it was, the picture is drawn
  // for the size it kept, a second later.
  void toggleFullscreen();
  bool vsync() const { return vsync_; }
  void toggleOverlay() { overlay_ = !overlay_; }
  bool overlay() const { return overlay_; }

  // Shows the canvas, and over it, with the overlay on, `frameMillis` (the latest frame times) as bars
  // and figures.
  // Only `changed` is copied to the window's texture (all of it when the canvas is not the one shown last).
  void present(const qv::Texture& canvas, std::span<const float> frameMillis = {}, Area changed = {});
  // The window's pixels as they would be presented now (for tests and screenshots of the window).
  qv::image::Pixels readPixels(const qv::Texture& canvas, std::span<const float> frameMillis = {});

 private:
  void draw(const qv::Texture& canvas, Area changed = {});
  void toggleCoveringTheScreen();
  void settleAfterFullscreen();
  // pictureRect() in pixels.
  SDL_Rect picturePixels() const;

  SDL_Window* window_ = nullptr;
  // The canvas whose pixels the texture holds, at which version.
  const qv::Texture* shown_ = nullptr;
  uint64_t shownVersion_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  float aspect_ = 4.f / 3.f;  // width / height of the picture
  bool vsync_ = false;
  bool overlay_ = false;
  bool coveringScreen_ = false;  // fullscreen done by the window itself, from windowed_
  SDL_Rect windowed_{};
  std::optional<Uint64> settleAt_;  // when to look at the window's real size, after a fullscreen change
};

}  // namespace quavelle
