// Touches on the level layer: the targets a touch tries in turn, the category
// icons after them, finishing and Menu, the eyes that follow the finger, and
// the pinch and twist of the cap. One touch is read in three spaces: the level
// layer's (buttons, cap, eyes, pinch), the left panel's (icons) and the right
// panel's (arrows).
#include <algorithm>
#include <cmath>

#include "app/SceneRegistry.h"
#include "engine/base/PortableMath.h"
#include "levels/dressup/DressUp_View.h"
#include "levels/dressup/DressUp_ViewLayout.h"
#include "panel/SettingPanal.h"
#include "toolkit/JellyEffects.h"
#include "toolkit/Layout.h"
#include "toolkit/SceneSwitch.h"
#include "toolkit/Sounds.h"

using namespace dressup;

namespace {
constexpr float kJellyStep = 0.2f;
constexpr float kMenuPulse = 0.9f, kMenuPulseSeconds = 0.3f;
constexpr float kPanelsOutSeconds = 0.5f;
constexpr float kPanelsOutX = 1500;  // layout units, both ways
constexpr float kLeaveFadeSeconds = 1.5f;
// The eye moves 0.004 of the finger's distance from the eyeball's origin: a finger 500 units away
// shifts it by 2.
constexpr float kEyeFollow = 0.004f;
constexpr float kCapScaleFloor = 0.25f, kCapScaleCeiling = 3;
constexpr float kDegreesPerRadian = 57.29578f;

// The button sound and springy bounce every level button gives.
void pressButton(qv::Node* button) {
  ::TapSound();
  JellyEffects::BouncingJelly_Circle(button, kJellyStep, 0);
}

float angleOf(qv::Vec2 v) { return qv::portable::atan2(v.y, v.x); }

}  // namespace

// Only the first touch is tested against the targets. The arrows come first, and the level row is
// tried only when no arrow took the touch; the category icons are tested after both, whatever the
// result.
void DressUp_View::onTouchesBegan(const std::vector<qv::Touch*>& touches) {
  if (touches.empty()) return;
  using Tap = TapRow<DressUp_View, qv::Sprite>;
  static constexpr Tap kArrowTaps[] = {
      {&DressUp_View::next_page_arrow, &DressUp_View::onNextArrow, &DressUp_View::nextArrowReady},
      {&DressUp_View::prev_page_arrow, &DressUp_View::onPrevArrow, &DressUp_View::prevArrowReady},
  };
  static constexpr Tap kLevelTaps[] = {
      {&DressUp_View::done_sprite, &DressUp_View::Finishing, &DressUp_View::doneReady},
      {&DressUp_View::menu_sprite, &DressUp_View::Menu, &DressUp_View::menuReady},
      {&DressUp_View::share_sprite, &DressUp_View::Share, &DressUp_View::shareReady},
      {&DressUp_View::cap_sprite, &DressUp_View::armPinch},
  };
  const qv::Vec2 location = touches.front()->getLocation();
  const qv::Vec2 inLeftPanel = left_panel_layer->convertToNodeSpace(location);
  const qv::Vec2 inRightPanel = right_panel_layer->convertToNodeSpace(location);
  // Kept in a member because DoEyeRotation and twistCap read it; each touch handler sets it again
  // before using it.
  touch_point = convertToNodeSpace(location);
  if (!tapFirst(this, std::span<const Tap>(kArrowTaps), inRightPanel))
    tapFirst(this, std::span<const Tap>(kLevelTaps), touch_point);

  // Whatever the chain did; the current category's icon rocks, so it is busy.
  for (int c = 1; c <= 5; ++c) {
    const qv::Sprite* icon = category_icons[size_t(c)];
    if (hits(icon, inLeftPanel) && icon->getNumberOfRunningActions() == 0) {
      chooseCategory(c);
      break;
    }
  }
}

// An arrow is ready only if all three hold: turnPage or Reset_All_Thing left it at kActive, its
// last bounce has ended, and chooseCategory has not hidden it for a category without page arrows.
bool DressUp_View::arrowReady(const qv::Sprite* arrow) {
  return arrow->getOpacity() == kActive && arrow->getNumberOfRunningActions() == 0 && arrow->isVisible();
}
bool DressUp_View::nextArrowReady() const { return arrowReady(next_page_arrow); }
bool DressUp_View::prevArrowReady() const { return arrowReady(prev_page_arrow); }

void DressUp_View::onNextArrow() {
  pressButton(next_page_arrow);
  turnPage(true);
}

void DressUp_View::onPrevArrow() {
  pressButton(prev_page_arrow);
  turnPage(false);
}

// View_Complete sets this opacity and Finishing drops it to 0, so a second tap on Done does
// nothing until another completion.
bool DressUp_View::doneReady() const { return done_sprite->getOpacity() == kActive; }
// Share and Menu wait for the done button's bounce to end.
bool DressUp_View::menuReady() const {
  return menu_sprite->isVisible() && done_sprite->getNumberOfRunningActions() == 0;
}
bool DressUp_View::shareReady() const {
  return share_sprite->isVisible() && done_sprite->getNumberOfRunningActions() == 0;
}

void DressUp_View::Finishing() {
  // The pulse from View_Complete repeats forever. Unless it ends here, the button never runs out
  // of actions and menuReady and shareReady stay false. The stop must also come before
  // pressButton, or it would cut the new bounce.
  done_sprite->stopAllActions();
  pressButton(done_sprite);
  panel()->hideSettingPanal();
  menu_sprite->setVisible(true);
  share_sprite->setVisible(true);
  menu_sprite->runAction(qv::RepeatForever::create(qv::Sequence::create(
      qv::ScaleTo::create(kMenuPulseSeconds, POSXY * kMenuPulse), qv::ScaleTo::create(kMenuPulseSeconds, POSXY))));
  done_sprite->setOpacity(0);
  // The arrows and icons are read in their panels' own spaces, so they leave together with the
  // panels, 1500 * POSX to either side.
  right_panel_layer->runAction(
      qv::EaseBounceInOut::create(qv::MoveTo::create(kPanelsOutSeconds, {POSX * kPanelsOutX, 0})));
  left_panel_layer->runAction(
      qv::EaseBounceInOut::create(qv::MoveTo::create(kPanelsOutSeconds, {POSX * -kPanelsOutX, 0})));
}

void DressUp_View::Menu() {
  // Ends the endless pulse that Finishing started before the press bounce begins.
  menu_sprite->stopAllActions();
  TouchOff();
  pressButton(menu_sprite);
  // The sound effects play on into level select.
  replaceWithRoundFade(kLeaveFadeSeconds, sceneNamed("level_select"));
}

// A touch on the cap arms the pinch; until then onTouchesMoved turns the eyes but leaves the cap
// alone. onTouchesEnded does not clear the flag.
void DressUp_View::armPinch() {
  pinch_pointer->setVisible(false);
  pinch_armed = true;
}

void DressUp_View::onTouchesMoved(const std::vector<qv::Touch*>& touches) {
  if (touches.empty()) return;
  const qv::Touch* leading = touches.front();
  touch_point = convertToNodeSpace(leading->getLocation());
  DoEyeRotation();
  if (!pinch_armed || touches.size() != 2) return;
  pinchCap(touches[0], touches[1]);
  twistCap(leading);
}

// Scales the cap by the change in the distance between the two fingers since their previous
// positions: from 200 to 220 units gives a ratio of 1.1, so a scale of 1 becomes 1.1 if the limits
// allow it.
void DressUp_View::pinchCap(const qv::Touch* a, const qv::Touch* b) {
  const float now = (convertToNodeSpace(a->getLocation()) - convertToNodeSpace(b->getLocation())).length();
  const float before =
      (convertToNodeSpace(a->getPreviousLocation()) - convertToNodeSpace(b->getPreviousLocation())).length();
  // Fingers at the same point would divide by zero or shrink the cap to its floor, so the ratio 1
  // keeps the scale as it is.
  const float ratio = now > 0 && before > 0 ? now / before : 1;
  qv::log("%f old scale", double(cap_sprite->getScaleX()));
  float scale = std::clamp(cap_sprite->getScaleX() * ratio, POSXY * kCapScaleFloor, POSXY * kCapScaleCeiling);
  qv::log("%f", double(scale));
  // This second clamp has the last word over the POSXY limits. std::clamp needs min_cap_scale to
  // be no greater than max_cap_scale.
  scale = std::clamp(scale, min_cap_scale, max_cap_scale);
  qv::log("%f", double(scale));
  cap_sprite->setScale(scale);
}

// Turns the cap by the angle the leading finger swept around its centre, read from touch_point,
// which onTouchesMoved has just set. A change from 0.10 to 0.15 radians takes about 2.9 degrees
// off cap_rotation. Where atan2 wraps, from 3.13 to -3.13, the sum gains about 358.7 degrees,
// which draws the same as losing 1.3.
void DressUp_View::twistCap(const qv::Touch* leading) {
  const qv::Vec2 centre = cap_sprite->getPosition();
  const float now = angleOf(touch_point - centre);
  const float before = angleOf(convertToNodeSpace(leading->getPreviousLocation()) - centre);
  cap_rotation -= (now - before) * kDegreesPerRadian;
  cap_sprite->setRotation(cap_rotation);
}

void DressUp_View::onTouchesEnded(const std::vector<qv::Touch*>& touches) {
  if (touches.empty()) return;
  touch_point = convertToNodeSpace(touches.front()->getLocation());
  StopEyeRotation();
  qv::log("\n%1f*POSX,%1f*POSY", double(touch_point.x), double(touch_point.y));
}

void DressUp_View::DoEyeRotation() {
  // Worked out from the fixed origin and not from the current position, so repeated moves do not
  // add up and the eye cannot drift.
  eyeball_sprite->setPosition(eyeball_origin + (touch_point - eyeball_origin) * kEyeFollow);
}

void DressUp_View::StopEyeRotation() { eyeball_sprite->setPosition(eyeball_origin); }
