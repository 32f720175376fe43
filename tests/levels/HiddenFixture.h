#pragma once
// The hidden-objects level as a player meets it: objects and bubbles by their
// number 1 to 38, taps on an object where it lies in the room, and the strip
// read place by place.

#include <string>
#include <vector>

#include "levels/LevelFixture.h"
#include "levels/hidden/phase_1_hidden_objects.h"

namespace qvtest {

class HiddenTest : public LevelTest {
 protected:
  static constexpr double kTouchesOn = 3.0;
  static constexpr double kFindPause = 0.5;

  phase_1_hidden_objects* start(const Device& device = {}) {
    startLevel(4, device);
    return level<phase_1_hidden_objects>();
  }
  // Started and past the opening line's touch lock.
  phase_1_hidden_objects* startPlaying(const Device& device = {}) {
    phase_1_hidden_objects* layer = start(device);
    advanceTo(kTouchesOn + 0.1);
    played();
    return layer;
  }

  static qv::Sprite* object(int n) { return find<qv::Sprite>("roomObjects" + std::to_string(n - 1)); }
  static qv::Sprite* bubble(int n) { return find<qv::Sprite>("bubbles" + std::to_string(n - 1)); }
  static qv::MenuItemImage* hintButton() { return find<qv::MenuItemImage>("hintButton"); }
  static qv::Label* hintLabel() { return find<qv::Label>("hintLabel"); }

  // A tap on the middle of object n, where it lies now.
  void tapObject(int n) const { tapAt(object(n)->getPosition()); }
  // Finds objects from..to in order, each after the last one's pause.
  void findInOrder(int from, int to) const {
    for (int n = from; n <= to; ++n) {
      tapObject(n);
      advance(kFindPause);
    }
  }
  static void tapHint() { tapOn(hintButton()); }

  // A bubble flying to its object counts as found once its opacity is 253.
  static bool found(int n) { return bubble(n)->getOpacity() == 253; }
  // The numbers of the bubbles on show on places 1 to 8, 0 for an empty place.
  static std::vector<int> strip() {
    static constexpr float kPlaces[] = {97, 214, 336, 450, 570, 690, 812, 936};
    std::vector<int> shown;
    for (float x : kPlaces) {
      int number = 0;
      for (int n = 1; n <= 38; ++n)
        if (bubble(n)->isVisible() && bubble(n)->getPosition() == qv::Vec2(x, 60)) number = n;
      shown.push_back(number);
    }
    return shown;
  }
  // Hint markers in the room.
  int markers() const {
    int count = 0;
    for (qv::Node* child : level()->getChildren()) count += child->getName() == "hintParticle";
    return count;
  }
};

}  // namespace qvtest
