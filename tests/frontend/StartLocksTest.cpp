// The title screen and level select only animate until their touches and Back key come on.

#include <algorithm>

#include "frontend/FrontEndFixture.h"

namespace qvtest {
namespace {

struct Lock {
  const char* screen;
  void (FrontEndTest::*start)();
  qv::Vec2 target;   // a button that answers a tap, in node space
  double touchesOn;  // seconds after arrival
  double backKeyOn;
};

const Lock kLocks[] = {
    {"title", &FrontEndTest::startOnTitle, {511, 157}, 1.0, 1.5},
    {"level select", &FrontEndTest::startOnLevelSelect, {365, 479}, 3.0, 2.0},
};

class StartLocksTest : public FrontEndTest, public ::testing::WithParamInterface<Lock> {
 protected:
  static bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  }
  // A tap on the target starts the celebration sound on both screens.
  static bool tapAnswered() { return contains(played(), "particle 1.mp3"); }
  // Back leaves for the Java side on the title and fades to the title from level select.
  static bool backAnswered() { return contains(javaMethods(), "getInstance") || transition() != nullptr; }
};

TEST_P(StartLocksTest, TouchesComeOnLate) {
  const Lock& lock = GetParam();
  (this->*lock.start)();
  advanceTo(lock.touchesOn - 0.1);
  played();
  tapAt(lock.target);
  EXPECT_FALSE(tapAnswered()) << "too early";
  advanceTo(lock.touchesOn + 0.1);
  tapAt(lock.target);
  EXPECT_TRUE(tapAnswered());
}

TEST_P(StartLocksTest, BackKeyComesOnLate) {
  const Lock& lock = GetParam();
  (this->*lock.start)();
  advanceTo(lock.backKeyOn - 0.1);
  javaMethods();
  back();
  EXPECT_FALSE(backAnswered()) << "too early";
  advanceTo(lock.backKeyOn + 0.1);
  back();
  EXPECT_TRUE(backAnswered());
}

INSTANTIATE_TEST_SUITE_P(FrontEnd, StartLocksTest, ::testing::ValuesIn(kLocks),
                         [](const auto& info) { return info.index == 0 ? "Title" : "LevelSelect"; });

}  // namespace
}  // namespace qvtest
