/*
 * Binds the game's host functions into the table of calls a headless run makes.
 */
#include "hosts/headless/GameHooks.h"

#include "app/Host.h"
#include "app/Language.h"
#include "bridge/NativeCallbacks.h"

namespace quavelle {

GameHooks gameHooks() {
  // A code that maps to the English id counts as unknown unless it is "en" itself.
  return {
      .launch = launchGame,
      .surfaceLost = surfaceLost,
      .enterBackground = enterBackground,
      .enterForeground = enterForeground,
      .javaCallback = javaCallback,
      .setAnalyticsUrl = setAnalyticsUrl,
      .knowsLanguage =
          [](const std::string& code) { return code == "en" || languageIdForCode(code) != kEnglishLanguageId; },
  };
}

}  // namespace quavelle
