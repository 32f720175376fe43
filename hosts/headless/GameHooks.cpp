#include "hosts/headless/GameHooks.h"

namespace quavelle {

GameHooks gameHooks() { return {}; }

}  // namespace quavelle
