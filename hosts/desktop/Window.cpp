/*
 * Shows the canvas in a resizable SDL window, scaled to a fixed aspect ratio with black bars on
 * the sides left over. open() must succeed first, since drawing and measuring use the window and
 * renderer unchecked. Presenting settles a pending fullscreen change, uploads the changed part of
 * the canvas to a texture, copies that into the fitted rectangle and adds the overlay on top.
 * Mouse positions are fitted in window points but drawing in renderer pixels, as the two differ on
 * high-density displays.
 */
#include "hosts/desktop/Window.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "hosts/desktop/FrameOverlay.h"
#include "hosts/desktop/X11Window.h"

namespace quavelle {
namespace {

// How long a window manager has to carry out a fullscreen change before the window's real size is taken.
constexpr Uint64 kFullscreenSettleMillis = 1000;

// The largest centred rectangle of the given aspect: 1920x1080 at 4:3 gives 1440x1080 with x at
// 240. An empty area comes back unchanged.
qv::Rect fit(float width, float height, float aspect) {
  if (width <= 0 || height <= 0) return {0, 0, width, height};
  const float w = std::min(width, height * aspect), h = std::min(height, width / aspect);
  return {(width - w) / 2, (height - h) / 2, w, h};
}

}  // namespace

// The texture belongs to the renderer and the renderer to the window, so they go in that order;
// after a failed open() some are null.
Window::~Window() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

Window::Opened Window::open(const char* title, int width, int height, bool headlessDriverAllowed, std::string& error) {
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // SDL can create windows on these drivers too, so the driver's name has to be the test.
  if (!headlessDriverAllowed && (driver == "offscreen" || driver == "dummy")) {
    error = "SDL found none and fell back to its " + driver + " driver, which shows nothing";
    return Opened::NoDisplay;
  }
  // The starting size fixes the shape for good; later resizing changes the bars, not the aspect.
  // The height must not be 0.
  aspect_ = float(width) / float(height);
  // SDL reads this hint when a texture is created, so it is set before draw() makes one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);  // a driver without vsync
  // Catches a failed window as well as a failed renderer, because without a window no renderer is
  // tried.
  if (!renderer_) {
    error = SDL_GetError();
    return Opened::Failed;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // Asks what the renderer really got, since a request for vsync need not be honoured.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  const qv::Size pixels = pixelSize();
  qv::logTagged("WINDOW", "%dx%d pixels, drawn with SDL's %s renderer, vsync %s", int(pixels.width), int(pixels.height),
                info.name, vsync_ ? "on" : "off");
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

qv::Rect Window::pictureRect() const {
  const qv::Size points = pointSize();
  return fit(points.width, points.height, aspect_);
}

SDL_Rect Window::picturePixels() const {
  const qv::Size pixels = pixelSize();
  const qv::Rect r = fit(pixels.width, pixels.height, aspect_);
  return {int(std::lround(r.minX())), int(std::lround(r.minY())), int(std::lround(r.size.width)),
          int(std::lround(r.size.height))};
}

// At 4:3 a 1000x600 window holds an 800x600 picture from x = 100: the point (300, 150) gives
// (0.25, 0.25), while x = 50 lies in the bar and gives nothing, or 0 when clamped.
std::optional<qv::Vec2> Window::pictureFraction(int x, int y, bool clamp) const {
  const qv::Rect r = pictureRect();
  if (r.size.width <= 0 || r.size.height <= 0) return std::nullopt;
  qv::Vec2 f{(float(x) - r.minX()) / r.size.width, (float(y) - r.minY()) / r.size.height};
  if (clamp) return qv::Vec2{std::clamp(f.x, 0.f, 1.f), std::clamp(f.y, 0.f, 1.f)};
  if (f.x < 0 || f.x > 1 || f.y < 0 || f.y > 1) return std::nullopt;
  return f;
}

void Window::toggleFullscreen() {
  // With nobody to carry a fullscreen request out, the window covers the screen itself, so SDL's idea
  // of its size stays the real one and the picture fits it.
  if (coveringScreen_ || x11::windowManagerRunning(window_) == false) return toggleCoveringTheScreen();
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    qv::logWarning("WINDOW", "cannot switch fullscreen: %s", SDL_GetError());
    return;
  }
  qv::logTagged("WINDOW", "fullscreen %s", full ? "off" : "on");
  // Switching again before the time is up starts the wait anew.
  settleAt_ = SDL_GetTicks64() + kFullscreenSettleMillis;
}

// SDL takes a fullscreen change as done and draws for the size it asked for; a window manager that
// leaves the window as it was sends no word of it. Once the change has had its time, the size the X
// server has holds.
void Window::settleAfterFullscreen() {
  if (!settleAt_ || SDL_GetTicks64() < *settleAt_) return;
  // Cleared before the comparison, so the size is checked once per switch and not on later frames.
  settleAt_.reset();
  const auto real = x11::windowSize(window_);
  const qv::Size drawn = pixelSize();
  if (!real || (real->width == int(drawn.width) && real->height == int(drawn.height))) return;
  // Fullscreen ends first, because SDL does not apply a new size at once to a fullscreen window.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, real->width, real->height);
  qv::logWarning("WINDOW", "the window manager kept the window at %dx%d; the picture is drawn for that", real->width,
                 real->height);
}

void Window::toggleCoveringTheScreen() {
  if (coveringScreen_) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    coveringScreen_ = false;
    qv::logTagged("WINDOW", "fullscreen off");
    return;
  }
  SDL_Rect screen{};
  // Takes the display the window is on; if its bounds are unknown, nothing has been changed yet.
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) {
    qv::logWarning("WINDOW", "cannot switch fullscreen: %s", SDL_GetError());
    return;
  }
  // The windowed place and size are saved before the move, or switching back would restore the
  // screen's own.
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_SetWindowPosition(window_, screen.x, screen.y);
  SDL_SetWindowSize(window_, screen.w, screen.h);
  coveringScreen_ = true;
  qv::logTagged("WINDOW", "fullscreen on (no window manager: the window covers the screen, %dx%d)", screen.w, screen.h);
}

void Window::draw(const qv::Texture& canvas, Area changed) {
  if (!texture_ || textureWidth_ != canvas.width() || textureHeight_ != canvas.height()) {
    // A new texture has undefined contents, so forgetting what was shown forces an upload that
    // does not rely on `changed`.
    shown_ = nullptr;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, canvas.width(),
                                 canvas.height());
    textureWidth_ = canvas.width();
    textureHeight_ = canvas.height();
    if (!texture_) qv::logWarning("WINDOW", "cannot make the canvas texture: %s", SDL_GetError());
  }
  // The clear paints the bars, and leaves a black window when there is no texture; the next draw
  // tries to make one again.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (!texture_) return;
  // Only what changed goes up: most frames change a small part of the canvas.
  if (shown_ != &canvas) changed = Area{};
  // With the same canvas at the same version the texture still holds, so a resize or an overlay
  // switch uploads nothing.
  if (shown_ != &canvas || shownVersion_ != canvas.version()) {
    // Keeps the source pointer below inside the pixels: an area from -5 to 40 becomes 0 to 40.
    const int x0 = std::clamp(changed.x0, 0, canvas.width()), x1 = std::clamp(changed.x1, 0, canvas.width());
    const int y0 = std::clamp(changed.y0, 0, canvas.height()), y1 = std::clamp(changed.y1, 0, canvas.height());
    if (x0 < x1 && y0 < y1) {
      const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
      // The source starts at the area's first pixel, for (10, 2) in a canvas 1024 wide at byte (2
      // * 1024 + 10) * 4 = 8232. The pitch stays that of a full canvas row.
      SDL_UpdateTexture(texture_, &area,
                        canvas.pixels().data() + (size_t(y0) * size_t(canvas.width()) + size_t(x0)) * 4,
                        canvas.width() * 4);
    }
    // The whole version now counts as shown, so `changed` must cover everything since the previous
    // draw; anything left out stays stale on screen.
    shown_ = &canvas;
    shownVersion_ = canvas.version();
  }
  const SDL_Rect picture = picturePixels();
  SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
}

void Window::present(const qv::Texture& canvas, std::span<const float> frameMillis, Area changed) {
  // Comes before drawing so that a corrected window size already applies to this frame.
  settleAfterFullscreen();
  draw(canvas, changed);
  if (overlay_) drawFrameOverlay(renderer_, picturePixels(), frameMillis);
  SDL_RenderPresent(renderer_);
}

qv::image::Pixels Window::readPixels(const qv::Texture& canvas, std::span<const float> frameMillis) {
  // Draws afresh because the back buffer's contents are undefined after a present, and reads
  // before the next one.
  draw(canvas);
  if (overlay_) drawFrameOverlay(renderer_, picturePixels(), frameMillis);
  const qv::Size size = pixelSize();
  qv::image::Pixels out{int(size.width), int(size.height), {}};
  out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
  // A failed read is logged, and the image still comes back at full size.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0)
    qv::logWarning("WINDOW", "cannot read the window's pixels: %s", SDL_GetError());
  return out;
}

}  // namespace quavelle
