/*
 * Holds the keys as one constant table and looks key presses up in it. The search runs from the
 * top and the first match wins, so order matters if two entries share a key. Callers get views and
 * pointers into that static table, which stay valid for the whole run, and a help text built from
 * it lists the same entries the lookup can return.
 */
#include "hosts/desktop/KeyBindings.h"

#include <array>

namespace quavelle {
namespace {

using A = KeyAction;

constexpr std::array kBindings = {
    KeyBinding{SDLK_ESCAPE, false, "Esc", A::Back, nullptr, "", "the Back key"},
    KeyBinding{SDLK_BACKSPACE, false, "Backspace", A::Back, nullptr, "", "the Back key"},
    KeyBinding{SDLK_F1, false, "F1", A::JavaCallback, "ScaleMyView", "89",
               "ScaleMyView 89: a banner wants room, the scene shrinks to 90 %"},
    KeyBinding{SDLK_F2, false, "F2", A::JavaCallback, "ScaleMyView", "99",
               "ScaleMyView 99: the scene back to its full height"},
    KeyBinding{SDLK_F3, false, "F3", A::JavaCallback, "isAdColonyAdAvailable", "",
               "isAdColonyAdAvailable: a video ad is ready"},
    KeyBinding{SDLK_F4, false, "F4", A::JavaCallback, "AdColonyVideoShown", "",
               "AdColonyVideoShown: the video ad was watched"},
    KeyBinding{SDLK_F5, false, "F5", A::JavaCallback, "saveShareCallback", "",
               "saveShareCallback: the share has ended"},
    KeyBinding{SDLK_F10, false, "F10", A::ToggleOverlay, nullptr, "",
               "shows or hides the frame times: bars, the 16.7 ms line, the mean and the rate"},
    KeyBinding{SDLK_F11, false, "F11", A::ToggleFullscreen, nullptr, "", "fullscreen on or off"},
    KeyBinding{SDLK_RETURN, true, "Alt-Enter", A::ToggleFullscreen, nullptr, "", "fullscreen on or off"},
    KeyBinding{SDLK_F12, false, "F12", A::Screenshot, nullptr, "",
               "saves a screenshot of the canvas into the data folder (the log says where)"},
};

}  // namespace

std::span<const KeyBinding> keyBindings() { return kBindings; }

const KeyBinding* findKeyBinding(SDL_Keycode key, Uint16 modifiers) {
  // KMOD_ALT covers the left and the right Alt.
  const bool alt = (modifiers & KMOD_ALT) != 0;
  // Alt is required where an entry asks for it and ignored elsewhere: Return alone finds nothing,
  // while Alt with F1 still finds F1. Ctrl and Shift make no difference.
  for (const KeyBinding& b : kBindings)
    if (b.key == key && (alt || !b.alt)) return &b;
  return nullptr;
}

}  // namespace quavelle
