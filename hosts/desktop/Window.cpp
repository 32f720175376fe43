#include "hosts/desktop/Window.h"

#include "engine/base/Log.h"

namespace quavelle {

Window::~Window() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

Window::Opened Window::open(const char* title, int width, int height, bool headlessDriverAllowed,
                            std::string& error) {
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!headlessDriverAllowed && (driver == "offscreen" || driver == "dummy")) {
    error = "SDL found none and fell back to its " + driver + " driver, which shows nothing";
    return Opened::NoDisplay;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    error = SDL_GetError();
    return Opened::Failed;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  const qv::Size pixels = pixelSize();
  qv::logTagged("WINDOW", "%dx%d pixels, drawn with SDL's %s renderer", int(pixels.width), int(pixels.height),
                info.name);
  return Opened::Yes;
}

qv::Size Window::pixelSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

qv::Size Window::pointSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

void Window::draw(const qv::Texture& canvas) {
  if (!texture_ || textureWidth_ != canvas.width() || textureHeight_ != canvas.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, canvas.width(),
                                 canvas.height());
    textureWidth_ = canvas.width();
    textureHeight_ = canvas.height();
    if (!texture_) qv::logTagged("WINDOW", "cannot make the canvas texture: %s", SDL_GetError());
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (!texture_) return;
  SDL_UpdateTexture(texture_, nullptr, canvas.pixels().data(), canvas.width() * 4);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void Window::present(const qv::Texture& canvas) {
  draw(canvas);
  SDL_RenderPresent(renderer_);
}

qv::image::Pixels Window::readPixels(const qv::Texture& canvas) {
  draw(canvas);
  const qv::Size size = pixelSize();
  qv::image::Pixels out{int(size.width), int(size.height), {}};
  out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0)
    qv::logTagged("WINDOW", "cannot read the window's pixels: %s", SDL_GetError());
  return out;
}

}  // namespace quavelle
