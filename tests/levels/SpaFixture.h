#pragma once
// The spa level as a player meets it: started from level select, touches on
// once the opening line has finished, tools dragged from the panel with many
// small moves. Points are in the level layer's own space.

#include <initializer_list>
#include <vector>

#include "levels/LevelFixture.h"
#include "levels/spa/Spa_View.h"

namespace qvtest {

class SpaTest : public LevelTest {
 public:
  static constexpr double kTouchesOn = 5.5;

  Spa_View* start() {
    startLevel(1);
    return spa();
  }
  // Started and waited until touches are on and the page-1 tools are in.
  Spa_View* startPlaying() {
    start();
    advanceTo(kTouchesOn + 0.1);
    played();
    return spa();
  }
  Spa_View* spa() const { return level<Spa_View>(); }

  qv::Sprite* item(int tool) const { return spa()->panelItems[size_t(tool)]; }
  qv::Sprite* drag(int tool) const { return spa()->dragSprites[size_t(tool)]; }
  // The centre of a node's box in the level's space (page layers and the face
  // layer stand at the level's origin).
  static qv::Vec2 middle(const qv::Node* node) {
    const qv::Rect box = node->getBoundingBox();
    return {box.midX(), box.midY()};
  }
  // A tap on a page arrow, as a person makes it.
  void tapArrow(const qv::Node* arrow) const { tapAt(middle(arrow)); }
  // Next until `page`, letting each wobble finish.
  void goToPage(int page) {
    while (spa()->pageIndex < page) {
      tapArrow(spa()->nextButton);
      advance(1);
    }
  }

  // A finger put on `tool`'s panel item, moved through `points` in steps of
  // at most `step` units (one move a frame), and, when `lift`, lifted.
  void use(int tool, std::initializer_list<qv::Vec2> points, bool lift = true, float step = 10) {
    useAlong(middle(item(tool)), std::vector<qv::Vec2>(points), lift, step);
  }
  void useAlong(qv::Vec2 from, const std::vector<qv::Vec2>& points, bool lift, float step = 10) {
    down(from);
    frame();
    qv::Vec2 at = from;
    for (qv::Vec2 to : points) {
      const qv::Vec2 d = to - at;
      const int moves = std::max(1, int(std::ceil(std::hypot(d.x, d.y) / step)));
      for (int i = 1; i <= moves; ++i) {
        move(at + d * (float(i) / float(moves)));
        frame();
      }
      at = to;
    }
    if (lift) {
      up(at);
      frame();
    }
  }

  // Where the finger goes for the brush tip to stand on a point.
  static qv::Vec2 brushFingerFor(qv::Vec2 tip) { return tip - qv::Vec2(-20, 110); }
  // The finger path that takes the brush over every checkpoint.
  std::vector<qv::Vec2> overEveryCheckpoint() const {
    std::vector<qv::Vec2> path;
    for (const qv::Sprite* c : spa()->maskCheckpoints) path.push_back(brushFingerFor(middle(c)));
    return path;
  }
  // Paints the mask of `brush` all over.
  void paintAll(int brush) { useAlong(middle(item(brush)), overEveryCheckpoint(), true); }
  // Where the finger holds a shower for its probe to stand on a point.
  static qv::Vec2 showerFingerFor(qv::Vec2 probe) { return probe - qv::Vec2(-133, 14); }
  // Picks the shower up, brings it in one move to stand with its probe on
  // `probeAt` and holds it there for `frames`.
  void holdShower(int shower, qv::Vec2 probeAt, int frames, bool lift = true) {
    const qv::Vec2 at = showerFingerFor(probeAt);
    useAlong(middle(item(shower)) + qv::Vec2(0, 250), {at}, false, 1e6f);
    for (int i = 0; i < frames; ++i) frame();
    if (lift) {
      up(at);
      frame();
    }
  }
  void holdShower(int shower, const qv::Node* over, int frames, bool lift = true) {
    holdShower(shower, middle(over), frames, lift);
  }
  // Where the finger goes for the towel's wipe square to centre on a point.
  static qv::Vec2 towelFingerFor(qv::Vec2 drop) { return drop - qv::Vec2(17.5f, 167.5f); }
  // Wipes every drop with the towel.
  void dryAll(int towel) {
    std::vector<qv::Vec2> path;
    for (const qv::Sprite* d : spa()->waterDrops) path.push_back(towelFingerFor(middle(d)));
    useAlong(middle(item(towel)), path, true);
  }
};

}  // namespace qvtest
