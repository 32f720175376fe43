#pragma once
// What a host needs from the game: the Java side's entry points, as plain calls. Hosts fill it from
// the game's host interface; an empty set of hooks runs the bare engine.

#include <functional>
#include <string>

namespace quavelle {

struct GameHooks {
  // The first native initialisation with the frame size, after the device language is known.
  std::function<void(int width, int height, const std::string& language)> launch;
  std::function<void()> surfaceLost;
  std::function<void()> enterBackground;
  std::function<void()> enterForeground;
  std::function<void(const std::string& name, const std::string& argument)> javaCallback;
  std::function<void(const std::string& url)> setAnalyticsUrl;
  // Whether the game has a language of this device code; the others fall back to the game's default.
  std::function<bool(const std::string& code)> knowsLanguage;
};

// The game's hooks (the bare engine when the game provides none).
GameHooks gameHooks();

}  // namespace quavelle
