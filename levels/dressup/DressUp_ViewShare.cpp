// The level's own Share, once she is dressed: the girl between the panels'
// empty places, without the Share and Menu buttons, saved and handed to the
// share sheet. The picture keeps the level's squeeze except on 16:9 screens.
#include "app/Globals.h"
#include "levels/dressup/DressUp_View.h"
#include "panel/LevelSnapshot.h"
#include "toolkit/JellyEffects.h"
#include "toolkit/Sounds.h"

namespace {
constexpr float kTouchBackSeconds = 1.0f;
constexpr float kBackKeyBackSeconds = 2.0f;
}  // namespace

void DressUp_View::Share() {
  ::TapSound();
  JellyEffects::BouncingJelly_Circle(share_sprite, 0.2f, 0);
  TouchOff();
  setKeypadEnabled(false);
  qv::TextureCache::instance().removeAllTextures();

  bool saved = false;
  {
    HiddenNodes buttons{share_sprite, menu_sprite};
    saved = saveSharedPicture(this, isIphone5 ? 1.0f : getScaleX());
  }
  sharePicture(saved);
  scheduleOnce([this](float) { TouchOn(); }, "TouchOn", kTouchBackSeconds);
  scheduleOnce([this](float) { EnabledKeyBack(); }, "EnabledKeyBack", kBackKeyBackSeconds);
}
