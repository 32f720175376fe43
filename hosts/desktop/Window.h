#pragma once
// The desktop window: an SDL2 window whose whole area shows the 1024x768 canvas, stretched in x and y
// independently (exact fit), whatever size the player drags it to.

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "engine/media/Image.h"
#include "engine/media/Texture.h"

namespace quavelle {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  enum class Opened { Yes, NoDisplay, Failed };
  // A resizable window of width x height points, with SDL's reason in `error` when it fails. Where SDL
  // found no display and fell back to a driver that shows nothing (offscreen, dummy), the answer is
  // NoDisplay, unless `headlessDriverAllowed` (tests draw offscreen on purpose).
  Opened open(const char* title, int width, int height, bool headlessDriverAllowed, std::string& error);
  SDL_Window* handle() const { return window_; }
  uint32_t id() const { return SDL_GetWindowID(window_); }
  // What the drawing lands on, in pixels (larger than the point size on high-density screens).
  qv::Size pixelSize() const;
  // What mouse events are measured in.
  qv::Size pointSize() const;

  // Shows the canvas stretched over the whole window.
  void present(const qv::Texture& canvas);
  // The window's pixels as they would be presented now (for tests and screenshots of the window).
  qv::image::Pixels readPixels(const qv::Texture& canvas);

 private:
  void draw(const qv::Texture& canvas);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
};

}  // namespace quavelle
