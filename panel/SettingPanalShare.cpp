// The screenshot Share: the level as the player made it, without the panel or the level's own controls,
// unsqueezed to the full 1024x768 canvas, saved as "Image_Save.png" and handed to the Java side.
#include <vector>

#include "app/Globals.h"
#include "panel/FlipAnimation.h"
#include "panel/LevelSnapshot.h"
#include "panel/SettingPanal.h"
#include "toolkit/Sounds.h"

namespace {

constexpr float kShareCooldown = 2.0f;

// The level's own on-screen controls, by the names the levels give them, left out of the picture.
struct LevelControls {
  int level;
  std::vector<const char*> names;
};
const LevelControls kHiddenForCapture[] = {
    {1, {"nextButton", "prevButton"}},
    {2, {"toolPrevArrow", "toolNextArrow", "itemLayer"}},
    {3, {"left_panel_layer", "right_panel_layer", "done_sprite"}},
    {4, {"hintButton"}},
};

// Hides the current level's controls for as long as it lives, then gives each its visibility back.
class HiddenControls : public HiddenNodes {
 public:
  explicit HiddenControls(qv::Node* level) {
    for (const LevelControls& c : kHiddenForCapture) {
      if (c.level != which_level) continue;
      for (const char* name : c.names) hide(level->findDescendant(name));
    }
  }
};

}  // namespace

void SettingPanal::Share() {
  if (share_item->getNumberOfRunningActions() > 0) return;
  runFlip(share_item, {+180, POSXY * 1.1f, 0, 0});
  TapSound();
  qv::TextureCache::instance().removeAllTextures();

  qv::Node* level = getParent();
  if (!level) {
    qv::logTagged("SHARE", "the panel is on no level; nothing to capture");
    return;
  }
  // One share sheet at a time: the Java side needs a moment to pick the file up.
  share_holder->setEnabled(false);
  sharePicture(captureLevel(level));
  scheduleOnce([this](float) { startShareTouch(); }, "startShareTouch", kShareCooldown);
}

bool SettingPanal::captureLevel(qv::Node* level) {
  bool saved = false;
  {
    HiddenControls controls(level);
    for (qv::MenuItemImage* item : allItems()) item->setVisible(false);
    saved = saveSharedPicture(level, 1.0f);
  }
  for (qv::MenuItemImage* item : allItems()) item->setVisible(true);
  applyLevelRules();
  return saved;
}

void SettingPanal::startShareTouch() { share_holder->setEnabled(true); }
