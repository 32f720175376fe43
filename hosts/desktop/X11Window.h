#pragma once
// What the X server itself says about a window, asked through the X library that SDL has loaded. SDL
// takes a fullscreen request as done, and draws for the screen's size, even where no window manager
// is there to carry it out and the window keeps its size.

#include <SDL.h>

#include <optional>

namespace quavelle::x11 {

// Whether a window manager runs on the window's X server (one that announces itself, as current ones
// do); nullopt under another video driver or where the X library cannot be reached.
std::optional<bool> windowManagerRunning(SDL_Window* window);

// The window's size as the X server has it, in pixels; nullopt as above.
struct PixelSize {
  int width = 0, height = 0;
};
std::optional<PixelSize> windowSize(SDL_Window* window);

}  // namespace quavelle::x11
