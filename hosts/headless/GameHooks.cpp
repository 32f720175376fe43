#include "hosts/headless/GameHooks.h"

#include "app/Host.h"
#include "bridge/NativeCallbacks.h"

namespace quavelle {

GameHooks gameHooks() {
  return {launchGame, surfaceLost, enterBackground, enterForeground, javaCallback, setAnalyticsUrl};
}

}  // namespace quavelle
