#include "hosts/desktop/KeyBindings.h"

#include <array>

namespace quavelle {
namespace {

constexpr std::array kBindings = {
    KeyBinding{SDLK_ESCAPE, "Esc", nullptr, "", "the Back key"},
    KeyBinding{SDLK_BACKSPACE, "Backspace", nullptr, "", "the Back key"},
    KeyBinding{SDLK_F1, "F1", "ScaleMyView", "89", "ScaleMyView 89: a banner wants room, the scene shrinks to 90 %"},
    KeyBinding{SDLK_F2, "F2", "ScaleMyView", "99", "ScaleMyView 99: the scene back to its full height"},
    KeyBinding{SDLK_F3, "F3", "isAdColonyAdAvailable", "", "isAdColonyAdAvailable: a video ad is ready"},
    KeyBinding{SDLK_F4, "F4", "AdColonyVideoShown", "", "AdColonyVideoShown: the video ad was watched"},
    KeyBinding{SDLK_F5, "F5", "saveShareCallback", "", "saveShareCallback: the share has ended"},
};

}  // namespace

std::span<const KeyBinding> keyBindings() { return kBindings; }

const KeyBinding* findKeyBinding(SDL_Keycode key) {
  for (const KeyBinding& b : kBindings)
    if (b.key == key) return &b;
  return nullptr;
}

}  // namespace quavelle
