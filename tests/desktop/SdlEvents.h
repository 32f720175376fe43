#pragma once
// Window events as SDL delivers them, for driving the desktop player without a person at the mouse.
// The player runs on SDL's offscreen video driver and the dummy sound driver.

#include <SDL.h>

#include <cstdlib>

#include "hosts/desktop/DesktopPlayer.h"

namespace qvtest {

inline void useOffscreenSdl() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The player needs no GL; loading the system's EGL would only leave its allocations to the leak checker.
  setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
}

inline void pushMouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

inline void pushMouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

inline void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = modifiers;
  SDL_PushEvent(&e);
}

inline void pushWindowEvent(const quavelle::DesktopPlayer& player, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = player.window().id();
  e.window.event = what;
  SDL_PushEvent(&e);
}

// Turns of the player's loop covering `seconds` of simulated time, one frame's worth each.
inline void play(quavelle::DesktopPlayer& player, double seconds) {
  const double frame = 1.0 / 60.0;
  for (double t = 0; t < seconds - frame / 2 && !player.finished(); t += frame) {
    player.pumpEvents();
    player.advance(frame);
    player.present();
  }
}

}  // namespace qvtest
