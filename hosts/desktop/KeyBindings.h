#pragma once
// What the keyboard stands for in the window: the phone's Back key, the native callbacks the Java side
// sends (ad and share events, the banner's scene scaling), which a desktop has no other way to raise,
// and the window's own keys.

#include <SDL.h>

#include <span>

namespace quavelle {

enum class KeyAction { Back, JavaCallback, ToggleOverlay, ToggleFullscreen, Screenshot };

struct KeyBinding {
  SDL_Keycode key;
  bool alt;  // held with Alt
  const char* keyName;
  KeyAction action;
  const char* callback;  // the Java side's native callback, for KeyAction::JavaCallback
  const char* argument;
  const char* meaning;
};

std::span<const KeyBinding> keyBindings();
// The binding of a key pressed with `modifiers` held, or null.
const KeyBinding* findKeyBinding(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);

}  // namespace quavelle
