// Ten simulated minutes of careless play on the spa level: tools dragged
// anywhere, taps, the arrows, two fingers at once, Back, pause and resume. The
// level must survive all of it with its state in bounds.

#include <random>

#include "app/Host.h"
#include "levels/SpaFixture.h"

namespace qvtest {
namespace {

class SpaSoakTest : public SpaTest {
 protected:
  std::mt19937 rng{20261224};

  float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng); }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
  qv::Vec2 anywhere() { return {uniform(-80, 1100), uniform(0, 768)}; }
  // A finger wandering from `from` in `moves` steps of up to 30 units.
  qv::Vec2 wander(qv::Vec2 from, int moves, int finger = 0) {
    for (int i = 0; i < moves; ++i) {
      from = from + qv::Vec2(uniform(-30, 30), uniform(-20, 40));
      move(from, finger);
      frame();
    }
    return from;
  }
  void dragATool() {
    const int tool = between(1, Spa_View::kTools);
    const qv::Vec2 from = middle(item(tool)) + qv::Vec2(0, tool % 4 == 3 ? 250 : 0);
    down(from);
    frame();
    up(wander(from, between(1, 60)));
    frame();
  }
  void twoFingers() {
    const qv::Vec2 a = anywhere(), b = anywhere();
    down(a, 0);
    down(b, 1);
    frame();
    for (int i = 0; i < between(1, 20); ++i) {
      move(a + qv::Vec2(uniform(-40, 40), uniform(-40, 40)), 0);
      move(b + qv::Vec2(uniform(-40, 40), uniform(-40, 40)), 1);
      frame();
    }
    up(a, 0);
    up(b, 1);
    frame();
  }
  // Whether the level is still on screen: Back, or the panel's Next,
  // Previous or Menu, takes the player elsewhere.
  bool stillHere() const { return transition() == nullptr && runningScreen() == "Spa_View"; }
};

TEST_F(SpaSoakTest, TenMinutesOfCarelessPlayLeaveTheLevelSound) {
  startPlaying();
  double earlierVisits = 0;
  while (earlierVisits + sinceArrival() < 600) {
    if (!stillHere()) {
      advance(2);
      earlierVisits += sinceArrival();
      startPlaying();  // the player picks the level again
    }
    const int roll = between(0, 99);
    if (roll < 45)
      dragATool();
    else if (roll < 65)
      tapAt(anywhere());
    else if (roll < 78)
      tapArrow(roll % 2 ? spa()->nextButton : spa()->prevButton);
    else if (roll < 88)
      twoFingers();
    else if (roll < 96)
      advance(uniform(0.1f, 3));
    else if (roll < 99) {
      enterBackground();
      advance(uniform(0, 1));
      enterForeground();
    } else {
      back();
      continue;
    }
    if (!stillHere()) continue;
    ASSERT_GE(spa()->pageIndex, 1);
    ASSERT_LE(spa()->pageIndex, Spa_View::kPages);
    ASSERT_GE(spa()->maskCoverCount, 0);
    ASSERT_LE(spa()->maskCoverCount, Spa_View::kCheckpoints);
  }
}

}  // namespace
}  // namespace qvtest
