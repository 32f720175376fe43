#pragma once
// A level as a player meets it: a freshly launched game on the device (seeded
// draws, the Java side answering), the level opened as level select opens it,
// and touches made where the player sees the level's nodes. Points are in the
// level layer's own space, as the levels' tables give them; the fixture
// converts them through the layer's squeeze to the canvas. Times are counted
// from the moment the level entered; the records of sounds, Java calls, hits
// and log lines start there.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "engine/Engine.h"
#include "hosts/headless/JavaSide.h"
#include "panel/SettingPanal.h"
#include "support/GameFixture.h"

namespace qvtest {

// The phone a level runs on: its frame in pixels and its language.
struct Device {
  qv::Size frame{1024, 768};
  std::string language = "en";
};

class LevelTest : public GameTest {
 public:
  void TearDown() override {
    if (!fullPack_.empty()) {
      qv::files::setAssetRoots(fullPack_);
      qv::TextureCache::instance().purge();
    }
    // The levels' analytics hits may still be in flight; the transfers end
    // before the director does.
    qv::HttpClient::getInstance()->shutdown();
    GameTest::TearDown();
  }

  // Opens level `number` as level select does (which_level set, then its
  // scene); null when it was not built. A second start in one test is a new
  // process on the same device data. Globals set before the first start hold
  // for it.
  qv::Layer* startLevel(int number, const Device& device = {}) {
    return startScene(number, device, [number] { return levelScene(number); });
  }
  // The same with any scene standing in for level `number`.
  qv::Layer* startScene(int number, const Device& device, const std::function<qv::Scene*()>& build) {
    if (director()->getRunningScene()) {
      qv::HttpClient::getInstance()->shutdown();
      newProcess();
    }
    level_ = nullptr;
    qv::seedRandom(8);
    quavelle::answerJavaSide();
    launch(int(device.frame.width), int(device.frame.height), device.language);
    which_level = number;
    clearRecords();
    qv::Scene* scene = build();
    if (!scene) {
      ADD_FAILURE() << "level " << number << " was not built";
      return nullptr;
    }
    director()->replaceScene(scene);
    director()->stepFrame();
    arrival_ = director()->getTime();
    level_ = dynamic_cast<qv::Layer*>(scene->getChildren().empty() ? nullptr : scene->getChildren().front());
    return level_;
  }

  // The level started last, as its class; null when it is another class.
  template <class T = qv::Layer>
  T* level() const {
    return dynamic_cast<T*>(level_);
  }
  // The level's panel.
  SettingPanal* panel() const {
    if (!level_) return nullptr;
    for (qv::Node* child : level_->getChildren())
      if (auto* found = dynamic_cast<SettingPanal*>(child)) return found;
    return nullptr;
  }
  // The first node of that name in the running scene.
  template <class T = qv::Node>
  static T* find(const std::string& name) {
    qv::Scene* scene = director()->getRunningScene();
    return scene ? dynamic_cast<T*>(scene->findDescendant(name)) : nullptr;
  }
  static std::string runningScreen() { return runningLayerClass(); }
  static qv::TransitionFade* transition() { return dynamic_cast<qv::TransitionFade*>(director()->getRunningScene()); }

  // Time since the level entered.
  double sinceArrival() const { return director()->getTime() - arrival_; }
  void advanceTo(double seconds) const { advance(seconds - sinceArrival()); }

  // Where a point of the level layer's space is on the canvas.
  qv::Vec2 onCanvas(qv::Vec2 levelPoint) const { return level_->convertToWorldSpace(levelPoint); }
  // Where a node shows on the canvas: the centre of its box.
  static qv::Vec2 centreOf(const qv::Node* node) {
    const qv::Rect box = node->getBoundingBox();
    return node->getParent()->convertToWorldSpace(qv::Vec2(box.midX(), box.midY()));
  }

  // Touches at points of the level's space; events queued with no frame between
  // them arrive in one frame, as a set, the way two fingers reach a layer.
  void down(qv::Vec2 p, int finger = 0) const { queue(qv::TouchPhase::Began, p, finger); }
  void move(qv::Vec2 p, int finger = 0) const { queue(qv::TouchPhase::Moved, p, finger); }
  void up(qv::Vec2 p, int finger = 0) const { queue(qv::TouchPhase::Ended, p, finger); }
  static void frame() { director()->stepFrame(); }
  // Down, one frame, up, one frame.
  void tapAt(qv::Vec2 p) const {
    down(p);
    frame();
    up(p);
    frame();
  }
  // A tap at the centre of a node's box on screen.
  static void tapOn(const qv::Node* node) { GameTest::tap(centreOf(node)); }
  // Down at `from`, one move a frame in `moves` equal steps to `to`, up there;
  // a frame after each event.
  void drag(qv::Vec2 from, qv::Vec2 to, int moves = 20) const {
    down(from);
    frame();
    for (int i = 1; i <= moves; ++i) {
      move(from + (to - from) * (float(i) / float(moves)));
      frame();
    }
    up(to);
    frame();
  }
  // The Back key, and one more frame for a scene change it asked for.
  static void back() {
    director()->queueBackKey();
    frame();
    frame();
  }

  // A pack holding every file of the current one but `missing` (sounds match by name without their
  // extension), in use until the test ends; textures already loaded are dropped.
  void withoutAssets(const std::vector<std::string>& missing) {
    const std::vector<std::string> roots = qv::files::assetRoots();
    ASSERT_FALSE(roots.empty());
    for (const auto& entry : std::filesystem::directory_iterator(roots.front()))
      if (std::none_of(missing.begin(), missing.end(),
                       [&](const auto& file) { return std::filesystem::path(file).stem() == entry.path().stem(); }))
        std::filesystem::create_symlink(entry.path(),
                                        std::filesystem::path(partialPack_.path()) / entry.path().filename());
    fullPack_ = roots;
    qv::files::setAssetRoots({partialPack_.path()});
    qv::TextureCache::instance().purge();
  }

 private:
  void queue(qv::TouchPhase phase, qv::Vec2 p, int finger) const {
    director()->queueTouches(phase, {at(onCanvas(p), finger)});
  }
  static void clearRecords() {
    played();
    javaMethods();
    screenHits();
    qv::logcapture::clear();
  }

  qv::Layer* level_ = nullptr;
  double arrival_ = 0;
  TempDir partialPack_;
  std::vector<std::string> fullPack_;
};

}  // namespace qvtest
