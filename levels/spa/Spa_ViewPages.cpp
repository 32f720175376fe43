// The tool panel's pages and what a page change puts back.

#include "app/Globals.h"
#include "levels/spa/Spa_View.h"
#include "levels/spa/Spa_ViewLayout.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/NodeEffects.h"

using namespace spa;

namespace {

// An arrow takes a tap only at full opacity and at rest, so one dimmed to 150 or still running an
// action is refused.
bool usable(const qv::MenuItemImage* arrow) {
  return arrow->getOpacity() == 255 && arrow->getNumberOfRunningActions() == 0;
}

void setUsable(qv::MenuItemImage* arrow, bool on) {
  // Switching off dims the arrow but leaves it visible; the opacity of 150 is what usable() then
  // rejects.
  if (on) arrow->setVisible(true);
  arrow->setEnabled(on);
  arrow->setOpacity(on ? 255 : 150);
}

}  // namespace

void Spa_View::navigate(qv::Node* item) {
  const int tag = item->getTag();
  // An item with neither arrow's tag falls into the second branch and is refused.
  if (tag == kNextTag ? !usable(nextButton) : tag != kPrevTag || !usable(prevButton)) return;
  EyeOpen();
  EntrySound();
  resetAllInNextPrev();
  JellyEffect(item, false);
  for (int t = 1; t <= kTools; ++t) {
    // A grow left over from the last page must stop first, or it would scale the item up again
    // after the 0.
    panelItems[size_t(t)]->stopAllActions();
    panelItems[size_t(t)]->setScale(0);
  }
  // Nothing clamps pageIndex; the arrow dimmed at each end page is what stops it there.
  pageIndex += tag == kNextTag ? 1 : -1;
  for (int t = 1; t <= kTools; ++t)
    if (recordOf(t).page == pageIndex) panelItems[size_t(t)]->runAction(qv::ScaleTo::create(kPanelGrowSeconds, 1));
  if (tag == kNextTag && pageIndex == 2) setUsable(prevButton, true);
  if (pageIndex == kPages) setUsable(nextButton, false);
  if (tag == kPrevTag && pageIndex == 1) setUsable(prevButton, false);
  if (tag == kPrevTag && pageIndex == kPages - 1) setUsable(nextButton, true);
}

void Spa_View::resetAllInNextPrev() {
  eyeBlink();
  maskComplete = 0;
  clear();
  for (qv::Sprite* drop : waterDrops) {
    // finishRinse() shows only drops with tag 0, so this lets the next rinse wet the face again.
    drop->setTag(0);
    drop->setOpacity(0);
    drop->setVisible(false);
  }
  for (qv::Sprite* mask : {firstMask, secondMask}) {
    mask->setTag(0);
    mask->setOpacity(0);
    mask->setVisible(false);
  }
  // panelItemReady() wants 255, so a towel at 150 cannot be picked up until finishRinse() restores
  // it.
  panelItems[kRedTowel]->setOpacity(150);
  panelItems[kGreenTowel]->setOpacity(150);
  maskCoverCount = 0;
  for (qv::Sprite* checkpoint : maskCheckpoints) checkpoint->setTag(10);
  eyeSpotRight->setTag(10);
  eyeSpotLeft->setTag(10);
  // Slices on the eyes, the steamer and the strip on the nose come off the face.
  for (const ToolRecord& record : kToolRecords)
    if (record.parkedByPageChange) {
      dragSprites[size_t(record.tool)]->setPosition(kParked);
      dragSprites[size_t(record.tool)]->setTag(record.dragTag);
    }
  hints[kNoseHint]->HideHint();
}
