#pragma once
// A running scene with a canvas-sized layer, fresh game globals on the 1024x768 design canvas, a
// key-value store in a temporary directory and a reset audio engine.

#include <gtest/gtest.h>

#include <memory>

#include "app/Globals.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace qvtest {

class ToolkitTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    resetGlobals();
    setCanvas(1024, 768);
    storeDir_ = std::make_unique<TempDir>();
    store()->open(storeDir_->path());
    audio()->reset();
    layer = qv::Layer::create();
    scene->addChild(layer);
    qv::logcapture::clear();
  }

  void TearDown() override {
    EngineTest::TearDown();
    audio()->reset();
    store()->close();
    storeDir_.reset();
    qv::unseedRandom();
    resetGlobals();
  }

  // The layout canvas; a non-4:3 one makes POSX and POSY differ.
  static void setCanvas(float width, float height) { My_ScreenSize = qv::Size(width, height); }
  static qv::AudioEngine* audio() { return qv::AudioEngine::getInstance(); }
  static qv::KeyValueStore* store() { return qv::KeyValueStore::getInstance(); }
  const std::string& storeDir() const { return storeDir_->path(); }
  static constexpr double kFrame = 1.0 / 60;

  qv::Layer* layer = nullptr;

 private:
  std::unique_ptr<TempDir> storeDir_;
};

}  // namespace qvtest
