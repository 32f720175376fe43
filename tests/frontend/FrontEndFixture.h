#pragma once
// The game launched as a phone starts it, with the Java side answering, then played through to the
// screen under test: the splash's play button for the title screen, the title's play button for
// level select. Times are counted from the moment the screen under test entered; the records of
// sounds, Java calls and hits start with the tap that built it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/LanguageSelection.h"
#include "frontend/Main_Screen.h"
#include "frontend/level_select.h"
#include "hosts/headless/JavaSide.h"
#include "support/GameFixture.h"

namespace qvtest {

class FrontEndTest : public GameTest {
 public:
  static constexpr qv::Vec2 kSplashPlay{538, 203};
  static constexpr qv::Vec2 kTitlePlay{511, 157};

  // A fresh process on the device: seeded draws, the Java side answering, the game launched.
  void launchDevice(int width = 1024, int height = 768, const std::string& language = "en") {
    qv::seedRandom(8);
    quavelle::answerJavaSide();
    launch(width, height, language);
  }

  void startOnTitle() {
    if (!director()->getRunningScene()) launchDevice();
    clearRecords();
    tap(kSplashPlay);
    director()->stepFrame();  // the title replaces the splash
    ASSERT_NE(screen<Main_Screen>(), nullptr);
    arrived();
  }
  void startOnLevelSelect() {
    startOnTitle();
    advanceTo(1.1);
    clearRecords();
    tap(kTitlePlay);
    // Level select enters as the fade to it starts; input waits until the fade is over.
    ASSERT_NE(transition(), nullptr);
    arrived();
    advance(1.6);
    ASSERT_NE(screen<level_select>(), nullptr);
  }
  // A new process on the same device data: what was stored stays.
  void restart() {
    newProcess();
    launchDevice();
  }

  // Seconds since the screen under test entered.
  double sinceArrival() const { return director()->getTime() - arrival_; }
  void advanceTo(double seconds) const { advance(seconds - sinceArrival()); }

  // Where a point of a squeezed screen's node space is shown: the screen is 0.8 wide about the centre.
  static qv::Vec2 shownAt(qv::Vec2 node) { return {512 + 0.8f * (node.x - 512), node.y}; }
  // A tap at a point of the running screen's node space.
  static void tapAt(qv::Vec2 node) { tap(shownAt(node)); }
  // The Back key, and one more frame for a scene change it asked for.
  static void back() {
    director()->queueBackKey();
    director()->stepFrame();
    director()->stepFrame();
  }

  // The running scene's first node of that name.
  template <class T = qv::Node>
  static T* find(const std::string& name) {
    qv::Scene* scene = director()->getRunningScene();
    return scene ? dynamic_cast<T*>(scene->findDescendant(name)) : nullptr;
  }
  // The screen layer of the running scene, when it is a T (null during a transition or otherwise).
  template <class T>
  static T* screen() {
    qv::Scene* scene = director()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
  }
  static qv::TransitionFade* transition() { return dynamic_cast<qv::TransitionFade*>(director()->getRunningScene()); }

 private:
  void arrived() { arrival_ = director()->getTime(); }
  static void clearRecords() {
    played();
    javaMethods();
    screenHits();
  }

  double arrival_ = 0;
};

}  // namespace qvtest
