#pragma once
// The make-up level played as a child plays it: paging the tool panel to a
// tool, choosing it, paging its items and tapping a thumbnail, each waiting
// out the lock or jelly of the step before.

#include <algorithm>

#include "levels/LevelFixture.h"
#include "levels/makeup/MakeUp_View.h"
#include "levels/makeup/MakeUp_ViewLayout.h"

namespace qvtest {

class MakeUpTest : public LevelTest {
 public:
  static constexpr double kPlayable = 3.0;
  static constexpr double kToolArrowJelly = 1.0;
  static constexpr double kItemArrowJelly = 0.5;
  static constexpr double kToolLock = 1.5;
  static constexpr double kThumbLock = 0.5;

  // The level, with touches on; the sounds played so far are taken.
  MakeUp_View* play() {
    startLevel(2);
    advanceTo(kPlayable);
    played();
    return view();
  }
  MakeUp_View* view() const { return level<MakeUp_View>(); }
  qv::Sprite* tool(int t) const { return view()->toolSprites[size_t(t)]; }
  qv::Sprite* thumb(int t, int i) const { return view()->thumbSprites[size_t(t)][size_t(i)]; }
  static const makeup::Tool& toolRow(int t) { return makeup::kTools[size_t(t)]; }

  // The tool panel turned to tool t's page and t chosen; the tool lock over.
  void choose(int t) {
    const int page = (t - 1) / 2;
    while (view()->toolPage < page) pressAndWait(view()->toolNextArrow, kToolArrowJelly);
    while (view()->toolPage > page) pressAndWait(view()->toolPrevArrow, kToolArrowJelly);
    tapOn(tool(t));
    advance(kToolLock);
  }
  // Thumbnail i of the chosen tool brought into view and tapped; the lock over.
  void use(int i) {
    const int page = (i - 1) / toolRow(view()->currentTool).pageSize;
    while (view()->itemPage < page) pressAndWait(view()->itemNextArrow, kItemArrowJelly);
    while (view()->itemPage > page) pressAndWait(view()->itemPrevArrow, kItemArrowJelly);
    tapOn(thumb(view()->currentTool, i));
    advance(kThumbLock);
  }
  void apply(int t, int i) {
    if (view()->currentTool != t) choose(t);
    use(i);
  }
  static void pressAndWait(const qv::Node* arrow, double seconds) {
    tapOn(arrow);
    advance(seconds);
  }

  // The thumbnails of tool t that show (scale above 0), in order.
  std::vector<int> shownThumbs(int t) const {
    std::vector<int> shown;
    for (int i = 1; i <= toolRow(t).thumbCount; ++i)
      if (thumb(t, i)->getScaleX() > 0) shown.push_back(i);
    return shown;
  }
  std::vector<int> shownTools() const {
    std::vector<int> shown;
    for (int t = 1; t <= makeup::kToolCount; ++t)
      if (tool(t)->getScaleX() > 0) shown.push_back(t);
    return shown;
  }
  static int count(const std::vector<std::string>& sounds, const std::string& file) {
    return int(std::count(sounds.begin(), sounds.end(), file));
  }
};

}  // namespace qvtest
