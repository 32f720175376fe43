#pragma once
// A level with its panel, in a freshly launched game on the 1024x768 canvas,
// with taps on the panel's buttons as a player makes them: at the button's
// centre on screen, one frame down, then up.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "engine/Engine.h"
#include "levels/LevelFixture.h"
#include "panel/SettingPanal.h"

namespace paneltest {

// Stands in for a level: a squeezed layer holding the panel, as every level
// builds it.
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

class PanelTest : public qvtest::LevelTest {
 protected:
  // Runs level `level` of the game, as level select opens it, and returns its
  // panel.
  SettingPanal* startLevel(int level, qv::Size frame = {1024, 768}) {
    return started(LevelTest::startLevel(level, {frame}));
  }
  // Runs a plain layer standing in for level `level` and returns its panel.
  SettingPanal* startStandIn(int level, qv::Size frame = {1024, 768}) {
    return started(startScene(level, {frame}, [] {
      qv::Scene* scene = qv::Scene::create();
      scene->addChild(StandInLevel::create());
      return scene;
    }));
  }
  static SettingPanal* panelOf(const qv::Node* level) {
    if (!level) return nullptr;
    for (qv::Node* child : level->getChildren())
      if (auto* panel = dynamic_cast<SettingPanal*>(child)) return panel;
    return nullptr;
  }

  // Unfolds the column and waits until it takes taps.
  void unfold(SettingPanal* panel) {
    tapOn(panel->setting_item);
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
  // The panel's own lines are what these tests read; the level's start is left
  // out.
  SettingPanal* started(qv::Layer* level) {
    levelLayer = level;
    qv::logcapture::clear();
    return panelOf(level);
  }
};

}  // namespace paneltest
