#pragma once
// A level with its panel, in a freshly launched game on the 1024x768 canvas, with taps on the panel's
// buttons as a player makes them: at the button's centre on screen, one frame down, then up.

#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "engine/Engine.h"
#include "hosts/headless/JavaSide.h"
#include "levels/LevelScenes.h"
#include "panel/SettingPanal.h"
#include "support/GameFixture.h"

namespace paneltest {

// Stands in for a level: a squeezed layer holding the panel, as every level builds it.
class StandInLevel : public qv::Layer {
 public:
  QV_CREATE_FUNC(StandInLevel)
  bool init() override {
    if (!qv::Layer::init()) return false;
    addChild(SettingPanal::create(), 101);
    setScaleX(0.8f);
    return true;
  }
};

class PanelTest : public qvtest::GameTest {
 protected:
  void TearDown() override {
    stopHttp();
    GameTest::TearDown();
  }
  // Runs level `level` of the game, as level select opens it, and returns its panel. Globals set
  // before the first start of a test hold for it.
  SettingPanal* startLevel(int level, qv::Size frame = {1024, 768}) {
    return start(level, frame, [level] { return levelScene(level); });
  }
  // Runs a plain layer standing in for level `level` and returns its panel.
  SettingPanal* startStandIn(int level, qv::Size frame = {1024, 768}) {
    return start(level, frame, [] {
      qv::Scene* scene = qv::Scene::create();
      scene->addChild(StandInLevel::create());
      return scene;
    });
  }
  static SettingPanal* panelOf(const qv::Node* level) {
    if (!level) return nullptr;
    for (qv::Node* child : level->getChildren())
      if (auto* panel = dynamic_cast<SettingPanal*>(child)) return panel;
    return nullptr;
  }

  // Where a node shows on the canvas: the centre of its box.
  static qv::Vec2 onScreen(const qv::Node* node) {
    const qv::Rect box = node->getBoundingBox();
    return node->getParent()->convertToWorldSpace(qv::Vec2(box.midX(), box.midY()));
  }
  static void tapAt(qv::Vec2 canvas) { GameTest::tap(canvas); }
  static void tap(const qv::Node* node) { tapAt(onScreen(node)); }

  // Unfolds the column and waits until it takes taps.
  void unfold(SettingPanal* panel) {
    tap(panel->setting_item);
    advance(1.1);
  }

  // The layer of the running scene, once no transition runs.
  static qv::Node* runningLevel() {
    qv::Scene* scene = director()->getRunningScene();
    if (!scene || director()->isInTransition() || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
  }

  qv::Node* levelLayer = nullptr;

 private:
  // The levels' analytics hits are still in flight when a test moves on; the transfer thread must be
  // done with the director before the director goes.
  static void stopHttp() { qv::HttpClient::getInstance()->shutdown(); }

  template <class Build>
  SettingPanal* start(int level, qv::Size frame, Build build) {
    if (director()->getRunningScene()) {  // a second level of the same test starts afresh
      stopHttp();
      newProcess();
    }
    levelLayer = nullptr;
    quavelle::answerJavaSide();
    launch(int(frame.width), int(frame.height));
    which_level = level;
    qv::Scene* scene = build();
    if (!scene) {
      ADD_FAILURE() << "level " << level << " was not built";
      return nullptr;
    }
    director()->replaceScene(scene);
    director()->stepFrame();
    levelLayer = scene->getChildren().front();
    qv::logcapture::clear();
    return panelOf(levelLayer);
  }
};

}  // namespace paneltest
