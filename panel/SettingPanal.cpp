/*
 * Builds the panel's buttons from one table and then folds, unfolds, hides and locks them. init()
 * creates the nodes first, since the sound icons and level rules work on them. Setting() toggles
 * setting_state between 1 and 2, flips the column's items to match and schedules the change of
 * their touch. Hiding is separate from folding: it moves the column's holders aside and leaves
 * setting_state alone, so showing brings the column back as it was. Previous and Next stand
 * outside the column and are handled by visibility and their enabled flag.
 */
#include "panel/SettingPanal.h"

#include <array>

#include "app/Globals.h"
#include "app/InspectedNodeGlobal.h"
#include "app/SceneRegistry.h"
#include "panel/FlipAnimation.h"
#include "toolkit/Layout.h"
#include "toolkit/Sounds.h"

namespace {

using ItemField = qv::MenuItemImage* SettingPanal::*;
using Handler = void (SettingPanal::*)();

// A member of the panel and the name its node takes, written once with QV_FIELD.
template <class Node>
struct Bound {
  // A pointer to member, so that buildButtons() can store each new node in the panel's own field
  // straight from the table.
  Node* SettingPanal::* field;
  const char* name;
};

// One button: its item and the menu holding it, where they stand (in POSX, POSY units; a place left out
// is the origin), its scale in POSXY units (0: folded away until the column opens), its holder's z-order
// and whether the holder takes touches from the start.
struct ButtonLayout {
  Bound<qv::MenuItemImage> item;
  Bound<qv::Menu> holder;
  const char* image;
  qv::Vec2 holderAt{};
  // Column buttons place the holder and leave the item at its origin, so moving the holder moves
  // the button. Previous and Next do the reverse: their holder stays at the origin and the item
  // carries the position.
  qv::Vec2 itemAt{};
  float scale = 0;
  int z = 0;
  bool touch = false;
  Handler onTap = nullptr;
};

// Used by the table and by showSettingPanal(), which must put the holders back exactly where they
// were built.
constexpr float kColumnX = -30;

const std::array<ButtonLayout, 7> kButtons = {{
    {.item = {QV_FIELD(SettingPanal, setting_item)},
     .holder = {QV_FIELD(SettingPanal, setting_holder)},
     .image = "Setting_Setting.png",
     .holderAt = {kColumnX, 700},
     .scale = 1.1f,
     .z = 499,
     .touch = true,
     .onTap = &SettingPanal::Setting},
    {.item = {QV_FIELD(SettingPanal, menu_item)},
     .holder = {QV_FIELD(SettingPanal, menu_holder)},
     .image = "Setting_Menu.png",
     .holderAt = {kColumnX, 590},
     .scale = 0,
     .z = 502,
     .touch = false,
     .onTap = &SettingPanal::Menu},
    {.item = {QV_FIELD(SettingPanal, sound_item)},
     .holder = {QV_FIELD(SettingPanal, sound_holder)},
     .image = "Setting_Soundon.png",
     .holderAt = {kColumnX, 480},
     .scale = 0,
     .z = 503,
     .touch = false,
     .onTap = &SettingPanal::Sound},
    {.item = {QV_FIELD(SettingPanal, mic_item)},
     .holder = {QV_FIELD(SettingPanal, mic_holder)},
     .image = "Setting_Micon.png",
     .holderAt = {kColumnX, 370},
     .scale = 0,
     .z = 503,
     .touch = false,
     .onTap = &SettingPanal::Sound_effect},
    {.item = {QV_FIELD(SettingPanal, share_item)},
     .holder = {QV_FIELD(SettingPanal, share_holder)},
     .image = "Setting_Share.png",
     .holderAt = {kColumnX, 260},
     .scale = 0,
     .z = 504,
     .touch = false,
     .onTap = &SettingPanal::Share},
    {.item = {QV_FIELD(SettingPanal, pre_item)},
     .holder = {QV_FIELD(SettingPanal, pre_holder)},
     .image = "Setting_Pre.png",
     .itemAt = {80, 700},
     .scale = 1.1f,
     .z = 505,
     .touch = true,
     .onTap = &SettingPanal::Pre},
    {.item = {QV_FIELD(SettingPanal, next_item)},
     .holder = {QV_FIELD(SettingPanal, next_holder)},
     .image = "Setting_nxt.png",
     .itemAt = {1050, 700},
     .scale = 1.1f,
     .z = 506,
     .touch = true,
     .onTap = &SettingPanal::Next},
}};

// Far to the side of the screen, and used as it stands, without POSX.
constexpr float kHiddenX = 10000;
constexpr float kLevel3NextShift = 350;
constexpr float kUnfoldedScale = 1.1f;
// Keeps an action running on the Setting button after its flip, and Setting() ignores taps as long
// as one runs.
constexpr float kSettingGuardSeconds = 0.5f;
// Counted from the tap, so the column's buttons take no touch while they start to unfold.
constexpr float kColumnTouchDelay = 1.0f;

// The column's flips, in order, with their leading delays; the Setting button itself leads.
struct ColumnFlip {
  ItemField item;
  float delay;
};
const std::array<ColumnFlip, 4> kColumnFlips = {{
    {&SettingPanal::menu_item, 0.1f},
    {&SettingPanal::sound_item, 0.2f},
    {&SettingPanal::mic_item, 0.2f},
    {&SettingPanal::share_item, 0.3f},
}};

// Sets both flags together, so a hidden arrow is also a disabled one.
void setShown(qv::MenuItem* item, bool shown) {
  item->setVisible(shown);
  item->setEnabled(shown);
}

}  // namespace

SettingPanal* SettingPanal::create() { return qv::createAutoreleased<SettingPanal>(); }

namespace {
// Evaluated at start-up for the sake of the two calls; the second is made only if the first
// returns true.
const bool kInspected =
    inspectNodeGlobal("phase_4_setting", phase_4_setting) && inspectNodeGlobal("phase_1_setting", phase_1_setting);
}  // namespace

bool SettingPanal::init() {
  if (!qv::Layer::init()) return false;
  qv::TextureCache::instance().removeUnusedTextures();
  // Folded, in step with the scale of 0 that the table gives the column's buttons.
  setting_state = 1;
  buildButtons();
  // The table starts with the "on" pictures, so a setting already switched off has to change its
  // icon here.
  if (music == 0) sound_item->setNormalImage("Setting_Soundoff.png");
  if (effects == 0) mic_item->setNormalImage("Setting_Micoff.png");
  next_item->setEnabled(true);
  applyLevelRules();
  // Level 3 has its Next button further left: 1050 - 350 puts it at 700 in POSX units. It is a
  // shift of the built position, so it must come after buildButtons() and run once.
  if (which_level == 3) next_item->setPositionX(next_item->getPositionX() - POSX * kLevel3NextShift);
  return true;
}

void SettingPanal::buildButtons() {
  for (const ButtonLayout& b : kButtons) {
    // Copied out so that the callback holds the handler itself. The callback also holds the panel,
    // which owns the item through its holder.
    const Handler onTap = b.onTap;
    qv::MenuItemImage* item = qv::MenuItemImage::create(b.image, "", [this, onTap](qv::Node*) { (this->*onTap)(); });
    item->setName(b.item.name);
    item->setPosition(units(b.itemAt));
    item->setScale(POSXY * b.scale);
    qv::Menu* holder = qv::Menu::create(item);
    holder->setName(b.holder.name);
    holder->setPosition(units(b.holderAt));
    holder->setTouchEnabled(b.touch);
    // The z-order belongs to the holder, because the item is alone inside it and has no neighbours
    // to be sorted against.
    addChild(holder, b.z);
    // From here on the rest of the class reaches the nodes through these fields; they are null
    // until the table's row has been built.
    this->*b.item.field = item;
    this->*b.holder.field = holder;
  }
}

// Previous and Next have holders too but are left out, so callers that hide or lock the whole
// panel deal with those two items separately.
std::vector<qv::Menu*> SettingPanal::columnHolders() const {
  return {setting_holder, menu_holder, share_holder, sound_holder, mic_holder};
}

std::vector<qv::MenuItemImage*> SettingPanal::allItems() const {
  std::vector<qv::MenuItemImage*> items;
  for (const ButtonLayout& b : kButtons) items.push_back(this->*b.item.field);
  return items;
}

// The column's four holders; the Setting holder always keeps its touch.
void SettingPanal::setColumnTouch(bool on) {
  for (qv::Menu* holder : {sound_holder, mic_holder, share_holder, menu_holder}) holder->setTouchEnabled(on);
}

// No Previous on the first level, no Next on the last.
void SettingPanal::applyLevelRules() {
  // The two tests are independent: with a single level both arrows go, and on a level in between
  // both stay as built.
  if (which_level == 1) setShown(pre_item, false);
  if (which_level == levelCount()) setShown(next_item, false);
}

void SettingPanal::Setting() {
  // Covers the flip and its 0.5 s guard, so a quick second tap cannot reverse a column that is
  // still moving.
  if (setting_item->getNumberOfRunningActions() > 0) return;
  TapSound();
  qv::log("numberOfRunningActions%d", int(setting_item->getNumberOfRunningActions()));
  for (qv::Menu* holder : columnHolders()) holder->stopAllActions();

  const float unfoldedScale = POSXY * kUnfoldedScale;
  if (setting_state == 1) {
    share_item->stopAllActions();
    setting_state = 2;
    runFlip(setting_item, {+180, unfoldedScale, 0, kSettingGuardSeconds});
    // The leading delays of 0.1 to 0.3 s make the buttons open one after another behind the
    // Setting button.
    for (const ColumnFlip& f : kColumnFlips) runFlip(this->*f.item, {+180, unfoldedScale, f.delay, 0});
    // Clears a switch-on still pending, so that just one is waiting and its second counts from
    // this tap.
    unschedule("fun_settingTouchOn");
    scheduleOnce([this](float) { fun_settingTouchOn(); }, "fun_settingTouchOn", kColumnTouchDelay);
  } else if (setting_state == 2) {
    setting_state = 1;
    share_item->stopAllActions();
    runFlip(setting_item, {-180, unfoldedScale, 0, kSettingGuardSeconds});
    // The same delays as when opening, but turning the other way and ending at scale 0, which is
    // the folded state.
    for (const ColumnFlip& f : kColumnFlips) runFlip(this->*f.item, {-180, 0, f.delay, 0});
    // Without this, a column folded before its second was up would have its touch switched on
    // again after closing.
    unschedule("fun_settingTouchOn");
    unschedule("fun_settingTouchOff");
    scheduleOnce([this](float) { fun_settingTouchOff(); }, "fun_settingTouchOff", 0);
  }
}

void SettingPanal::fun_settingTouchOn() { setColumnTouch(true); }

void SettingPanal::fun_settingTouchOff() { setColumnTouch(false); }

// Moves the column away instead of hiding it, so scales, running flips and setting_state survive.
// toolBegan() in the spa level calls this to clear the screen while a tool is in use.
void SettingPanal::hideSettingPanal() {
  for (qv::Menu* holder : columnHolders()) holder->setPositionX(kHiddenX);
  next_item->setVisible(false);
  pre_item->setVisible(false);
}

void SettingPanal::showSettingPanal() {
  for (qv::Menu* holder : columnHolders()) holder->setPositionX(POSX * kColumnX);
  // Repeats the first and last level rule, because hideSettingPanal() has switched both arrows off
  // whatever the level.
  next_item->setVisible(which_level != levelCount());
  pre_item->setVisible(which_level != 1);
}

// Unfolds the column whatever its state, with touch on at once instead of after a second, and with
// no guard time after the Setting button's flip.
void SettingPanal::open_setting_button() {
  setting_state = 2;
  enable_all_button();
  const float unfoldedScale = POSXY * kUnfoldedScale;
  runFlip(setting_item, {+180, unfoldedScale, 0, 0});
  for (const ColumnFlip& f : kColumnFlips) runFlip(this->*f.item, {+180, unfoldedScale, f.delay, 0});
  // This pulse never ends by itself. It does not block the button, since Menu() does not ask for
  // running actions.
  menu_item->runAction(qv::RepeatForever::create(
      qv::Sequence::create(qv::ScaleTo::create(0.3f, POSXY * 0.9f), qv::ScaleTo::create(0.3f, POSXY))));
}

// leaveLevel() calls this so that no further tap gets through during the change of scene. Next and
// Previous are locked by their items, the others by their holders.
void SettingPanal::disable_all_button() {
  for (qv::Menu* holder : columnHolders()) holder->setTouchEnabled(false);
  next_item->setEnabled(false);
  pre_item->setEnabled(false);
}

// Gives touch to the column even when it is folded and leaves setting_state alone;
// open_setting_button() therefore sets the state itself.
void SettingPanal::enable_all_button() {
  for (qv::Menu* holder : columnHolders()) holder->setTouchEnabled(true);
  next_item->setEnabled(true);
  pre_item->setEnabled(true);
}

void SettingPanal::onTouchesBegan(const std::vector<qv::Touch*>& touches) {
  // An empty list leaves the last point standing.
  if (!touches.empty()) touch_point = touches.front()->getLocation();
}

void SettingPanal::onTouchesMoved(const std::vector<qv::Touch*>& touches) {
  if (!touches.empty()) touch_point = touches.front()->getLocation();
}

// A layout aid: the touched point, written as a layout position to paste into a table.
void SettingPanal::onTouchesEnded(const std::vector<qv::Touch*>& touches) {
  if (touches.empty()) return;
  touch_point = touches.front()->getLocation();
  static const std::string kSeparator(44, '=');
  qv::log("%s", kSeparator.c_str());
  qv::log("ccp(POSX*%2.0f,POSY*%2.0f)", touch_point.x, touch_point.y);
  qv::log("%s", kSeparator.c_str());
}
