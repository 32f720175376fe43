// Moving between the levels and back to level select, and the signals a level gives when it is done.
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "bridge/demoClass.h"
#include "engine/services/AudioEngine.h"
#include "panel/FlipAnimation.h"
#include "panel/SettingPanal.h"
#include "toolkit/SceneSwitch.h"
#include "toolkit/Sounds.h"

namespace {

constexpr float kFadeSeconds = 1.0f;
constexpr int kPulseTag = 99999;
constexpr float kPulseSeconds = 0.3f;

qv::Action* pulse(qv::Node* item) {
  qv::Action* forever = qv::RepeatForever::create(qv::Sequence::create(
      qv::ScaleTo::create(kPulseSeconds, POSX, POSY), qv::ScaleTo::create(kPulseSeconds, POSX * 1.1f, POSY * 1.1f)));
  forever->setTag(kPulseTag);
  return item->runAction(forever);
}

// Menu and Share at the top left, for a level that ends without a next one.
void showDoneButtons(SettingPanal& panel, float shareScale) {
  panel.menu_item->setVisible(true);
  panel.share_item->setVisible(true);
  panel.share_holder->setTouchEnabled(true);
  panel.menu_holder->setTouchEnabled(true);
  runFlip(panel.menu_item, {+180, POSXY * 1.1f, 0.1f, 0});
  runFlip(panel.share_item, {+180, shareScale, 0.1f, 0});
  panel.menu_holder->setPosition(POSX * 70, POSY * 700);
}

}  // namespace

// Every tap on Next, Previous or Menu freezes the level and the panel before anything else is decided.
void SettingPanal::leaveLevel(bool dropTextures) {
  if (dropTextures) qv::TextureCache::instance().removeUnusedTextures();
  qv::AudioEngine::getInstance()->stopAllEffects();
  if (qv::Node* level = getParent()) {
    level->stopAllActions();
    level->unscheduleAllCallbacks();
  }
  TapSound();
  disable_all_button();
}

void SettingPanal::goToLevel(qv::MenuItemImage* item, int level) {
  item->setEnabled(false);
  runFlip(item, {+180, POSXY * 1.1f, 0, 0});
  which_level = level;
  if (level >= 1 && level <= levelCount()) replaceWithRoundFade(kFadeSeconds, levelScene(level));
}

void SettingPanal::Next() {
  leaveLevel(true);
  // The pulse of a finished level does not count as the button being busy; a flip beside it does, so a
  // second call while the first one's flip runs goes no further than the leaving steps.
  const size_t pulses = next_item->getActionByTag(kPulseTag) ? 1 : 0;
  if (next_item->getNumberOfRunningActions() > pulses) return;
  goToLevel(next_item, which_level + 1);
}

void SettingPanal::Pre() {
  leaveLevel(true);
  if (pre_item->getNumberOfRunningActions() > 0) return;
  goToLevel(pre_item, which_level - 1);
}

void SettingPanal::Menu() {
  leaveLevel(false);
  runFlip(menu_item, {+180, POSXY * 1.1f, 0, 0});
  setting_state = 1;
  replaceWithRoundFade(kFadeSeconds, sceneNamed("level_select"));
}

void SettingPanal::effects_next() { pulse(next_item); }

void SettingPanal::effects_level() { pulse(menu_item); }

void SettingPanal::isdoneview() { showDoneButtons(*this, POSXY * 1.2f); }

void SettingPanal::isdoneview12() {
  showDoneButtons(*this, POSXY * 1.1f);
  share_holder->setPosition(POSX * 70, POSY * 600);
}

void SettingPanal::Change_Level() {
  qv::AudioEngine::getInstance()->stopAllEffects();
  demoClass::ULOPromotion_HideMoreButton();
}
