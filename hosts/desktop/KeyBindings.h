#pragma once
// What the keyboard stands for in the window: the phone's Back key, and the native callbacks the Java
// side sends (ad and share events, the banner's scene scaling), which a desktop has no other way to raise.

#include <SDL.h>

#include <span>

namespace quavelle {

struct KeyBinding {
  SDL_Keycode key;
  const char* keyName;
  const char* callback;  // the Java side's native callback; null for the Back key
  const char* argument;
  const char* meaning;
};

std::span<const KeyBinding> keyBindings();
// The binding of a key, or null.
const KeyBinding* findKeyBinding(SDL_Keycode key);

}  // namespace quavelle
