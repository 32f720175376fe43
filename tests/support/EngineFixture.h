#pragma once
// A fresh director with a 1024x768 view and design canvas and one running scene, for engine tests.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"

namespace qvtest {

inline void resetEngine(float frameWidth = 1024, float frameHeight = 768) {
  qv::Director::reset();
  auto view = std::make_unique<qv::GLView>();
  view->setFrameSize(frameWidth, frameHeight);
  view->setDesignResolutionSize(1024, 768, qv::ResolutionPolicy::ExactFit);
  qv::Director::getInstance()->setOpenGLView(std::move(view));
  qv::logcapture::clear();
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetEngine();
    scene = qv::Scene::create();
    director()->runWithScene(scene);
    director()->stepFrame();  // the scene enters
  }
  void TearDown() override { qv::Director::reset(); }

  static qv::Director* director() { return qv::Director::getInstance(); }
  // Runs whole frames covering `seconds`.
  static void advance(double seconds) { director()->advance(seconds); }

  qv::Scene* scene = nullptr;
};

}  // namespace qvtest
