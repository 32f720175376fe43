// The tool panel and the item panel: their arrows, their pages and choosing a
// tool.

#include <span>

#include "levels/makeup/MakeUp_View.h"
#include "levels/makeup/MakeUp_ViewLayout.h"
#include "toolkit/JellyEffects.h"
#include "toolkit/PageEntries.h"
#include "toolkit/Sounds.h"

using namespace makeup;

namespace {

constexpr uint8_t kSettling = 254;  // bgSprite while a tool change settles
constexpr float kPageScaleSeconds = 0.2f;
constexpr float kPageZeroSeconds = 0.3f;  // thumbnails shown by a tool change
constexpr float kToolArrowJelly = 0.2f;
constexpr float kItemArrowJelly = 0.1f;
constexpr float kToolJelly = 0.2f;
constexpr float kToolWobbleDegrees = 3;
constexpr float kToolWobbleSeconds = 0.4f;
constexpr float kToolLockSeconds = 1.5f;

void hide(qv::Sprite* entry) { hideEntry(entry, kPageScaleSeconds); }
void show(qv::Sprite* entry) { showEntry(entry, kPageScaleSeconds, POSX, POSY); }

template <size_t N>
qv::Sprite* entry(const std::array<qv::Sprite*, N>& list, int i) {
  return i > 0 && i < int(N) ? list[size_t(i)] : nullptr;
}

// The turn onto `page`; null when the panel has none.
const PageTurn* findTurn(std::span<const PageTurn> turns, int page) {
  for (const PageTurn& turn : turns)
    if (turn.page == page) return &turn;
  return nullptr;
}

// For each i in [first, last]: i goes and i + step comes (forwards), or the
// other way round. A later start on the same entry decides its state.
template <size_t N>
void turnForward(const std::array<qv::Sprite*, N>& list, int first, int last, int step) {
  for (int i = first; i <= last; ++i) {
    hide(entry(list, i));
    show(entry(list, i + step));
  }
}
template <size_t N>
void turnBack(const std::array<qv::Sprite*, N>& list, int first, int last, int step) {
  for (int i = first; i <= last; ++i) {
    hide(entry(list, i + step));
    show(entry(list, i));
  }
}

}  // namespace

bool MakeUp_View::reacts(const qv::Sprite* arrow) {
  return arrow->getOpacity() == kEnabled && arrow->getNumberOfRunningActions() == 0;
}

void MakeUp_View::touchArrows(qv::Vec2 itemPoint) {
  auto pressed = [](const qv::Sprite* arrow, qv::Vec2 point) { return hits(arrow, point) && reacts(arrow); };
  if (pressed(toolNextArrow, touchPoint))
    pressToolNext();
  else if (pressed(toolPrevArrow, touchPoint))
    pressToolPrev();
  if (pressed(itemNextArrow, itemPoint))
    pressItemNext();
  else if (pressed(itemPrevArrow, itemPoint))
    pressItemPrev();
}

void MakeUp_View::pressToolNext() {
  TapSound();
  JellyEffects::ShakingJelly_Circle(toolNextArrow, kToolArrowJelly, 0);
  ++toolPage;
  downClk(toolSprites);
}

void MakeUp_View::pressToolPrev() {
  TapSound();
  JellyEffects::ShakingJelly_Circle(toolPrevArrow, kToolArrowJelly, 0);
  --toolPage;
  upClk(toolSprites);
}

void MakeUp_View::pressItemNext() {
  TapSound();
  JellyEffects::ShakingJelly_Circle(itemNextArrow, kItemArrowJelly, 0);
  ++itemPage;
  Show_Itemsnext();
}

void MakeUp_View::pressItemPrev() {
  TapSound();
  JellyEffects::ShakingJelly_Circle(itemPrevArrow, kItemArrowJelly, 0);
  --itemPage;
  Show_ItemsPrev();
}

namespace {
void setArrows(MakeUp_View* view, const PageTurn& turn) {
  for (const ArrowChange& change : turn.arrows)
    if (change.arrow) (view->*change.arrow)->setOpacity(change.opacity);
}
}  // namespace

void MakeUp_View::downClk(const ToolSprites& tools) {
  const PageTurn* turn = findTurn(kToolPanelPages.forward, toolPage);
  if (!turn) return;
  setArrows(this, *turn);
  turnForward(tools, turn->first, turn->last, turn->step);
}

void MakeUp_View::upClk(const ToolSprites& tools) {
  const PageTurn* turn = findTurn(kToolPanelPages.back, toolPage);
  if (!turn) return;
  setArrows(this, *turn);
  turnBack(tools, turn->first, turn->last, turn->step);
}

void MakeUp_View::Show_Itemsnext() {
  const PageTurn* turn = findTurn(kTools[size_t(currentTool)].pages.forward, itemPage);
  if (!turn) return;
  setArrows(this, *turn);
  shiftCount = turn->last;
  shiftStep = turn->step;
  downClk_right(thumbSprites[size_t(currentTool)]);
}

void MakeUp_View::Show_ItemsPrev() {
  const PageTurn* turn = findTurn(kTools[size_t(currentTool)].pages.back, itemPage);
  if (!turn) return;
  setArrows(this, *turn);
  shiftFirst = turn->first;
  shiftLast = turn->last;
  shiftStep = turn->step;
  upClk_right(thumbSprites[size_t(currentTool)]);
}

void MakeUp_View::downClk_right(const ThumbSprites& thumbs) { turnForward(thumbs, 1, shiftCount, shiftStep); }

void MakeUp_View::upClk_right(const ThumbSprites& thumbs) { turnBack(thumbs, shiftFirst, shiftLast, shiftStep); }

void MakeUp_View::reset_thumbs() {
  itemPrevArrow->setOpacity(kDisabled);
  itemNextArrow->setOpacity(kEnabled);
  itemPage = 0;
  for (int tool = 1; tool <= kToolCount; ++tool)
    for (int i = 1; i <= kTools[tool].thumbCount; ++i) setEntryScale(thumbSprites[tool][i], 0, 0);
}

// One touch chooses one tool at most, and never one that is leaving its page:
// during a turn the tool coming in stands where the one going out still shows.
void MakeUp_View::touchTools() {
  for (int tool = 1; tool <= kToolCount; ++tool)
    if (hits(toolSprites[tool], touchPoint) && !entryLeaving(toolSprites[tool])) {
      selectTool(tool);
      return;
    }
}

void MakeUp_View::selectTool(int tool) {
  if (bgSprite->getOpacity() != kEnabled) return;
  reset_thumbs();
  TapButtonSound();
  currentTool = tool;
  bgSprite->runAction(qv::Sequence::create(qv::FadeTo::create(0, kSettling), qv::DelayTime::create(kToolLockSeconds),
                                           qv::FadeTo::create(0, kEnabled)));
  for (int i = 1; i <= kToolCount; ++i) {
    qv::Sprite* icon = toolSprites[i];
    // A page change cut short here still ends on its page's state.
    const bool turning = entryScaling(icon);
    icon->stopAllActions();
    icon->setRotation(0);
    if (turning) {
      const bool onPage = (i - 1) / kToolsPerPage == toolPage;
      icon->setScale(onPage ? POSX : 0, onPage ? POSY : 0);
    }
  }
  qv::Sprite* icon = toolSprites[tool];
  JellyEffects::BouncingJelly_Square(icon, kToolJelly, 0);
  // The jelly is the icon's only action now; a page change ends it.
  adoptEntryScaling(icon, icon->getActionByTag(qv::Action::kInvalidTag));
  selected_Effect(tool);
  const Tool& t = kTools[tool];
  thumbCount = t.thumbCount;
  for (int i = 1; i <= t.pageSize; ++i) scaleEntry(thumbSprites[tool][i], qv::ScaleTo::create(kPageZeroSeconds, POSXY));
}

void MakeUp_View::selected_Effect(int tool) {
  toolSprites[tool]->runAction(
      qv::RepeatForever::create(qv::Sequence::create(qv::RotateTo::create(kToolWobbleSeconds, -kToolWobbleDegrees),
                                                     qv::RotateTo::create(kToolWobbleSeconds, kToolWobbleDegrees))));
}
