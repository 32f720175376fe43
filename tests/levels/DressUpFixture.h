#pragma once
// The dress-up level as a child plays it: started as level select starts it,
// its thumbnails, icons and buttons tapped where they show, waiting out the
// touch pause that follows every item put on.

#include "levels/LevelFixture.h"
#include "levels/dressup/DressUp_View.h"
#include "levels/dressup/DressUp_ViewLayout.h"

namespace qvtest {

class DressUpTest : public LevelTest {
 protected:
  static constexpr double kTouchOn = 4.6;       // 1.5 s wait, 3.1 s intro
  static constexpr double kTouchPause = 0.8;    // after an item is put on
  static constexpr double kButtonBounce = 0.6;  // an arrow's or button's jelly

  DressUp_View* start(const Device& device = {}) {
    startLevel(3, device);
    return view();
  }
  // The level with its intro over and the right panel slid in.
  DressUp_View* play(const Device& device = {}) {
    start(device);
    advanceTo(kTouchOn + 0.6);
    return view();
  }
  DressUp_View* view() const { return level<DressUp_View>(); }

  // Thumbnail `index` of category `c` (1 cap ... 5 hand object).
  qv::MenuItemImage* thumb(int c, int index) const { return (view()->*dressup::categoryOf(c).items)[size_t(index)]; }
  // Chooses a category by its icon, once the layer takes touches again.
  void choose(int c) {
    advance(kTouchPause + 0.1);
    tapOn(view()->category_icons[size_t(c)]);
  }
  // Taps item `index` of category `c`, choosing the category first if need be.
  void tapItem(int c, int index) {
    if (view()->category != c) choose(c);
    tapOn(thumb(c, index));
  }
  void wearOneOfEach() {
    for (int c = 1; c <= 5; ++c) tapItem(c, 1);
  }
  // Everything on, the level complete and the done button tapped.
  void finish() {
    wearOneOfEach();
    advance(kTouchPause + 0.1);
    tapOn(view()->done_sprite);
  }
  // Taps an arrow and waits for its bounce to end.
  void turn(qv::Sprite* arrow) {
    tapOn(arrow);
    advance(kButtonBounce + 0.1);
  }
  // The thumbnails of a category at full size, by index.
  std::vector<int> shown(int c) const {
    std::vector<int> on;
    for (int i = 1; i <= dressup::categoryOf(c).count; ++i)
      if (thumb(c, i)->getScaleX() > 0.99f) on.push_back(i);
    return on;
  }
};

}  // namespace qvtest
