#pragma once
// A running scene with a canvas-sized layer, the design canvas of the layout units, a key-value store
// in a fresh temporary directory and a silent, reset audio engine.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace qvtest {

class ToolkitTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setCanvas(1024, 768);
    which_level = 0;
    storeDir_ = std::filesystem::temp_directory_path() /
                ("quavelle-toolkit-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_));
    std::filesystem::create_directories(storeDir_);
    qv::KeyValueStore::getInstance()->open(storeDir_.string());
    audio()->reset();
    layer = qv::Layer::create();
    scene->addChild(layer);
    qv::logcapture::clear();
  }

  void TearDown() override {
    EngineTest::TearDown();
    audio()->reset();
    qv::KeyValueStore::getInstance()->close();
    std::filesystem::remove_all(storeDir_);
    qv::unseedRandom();
    setCanvas(1024, 768);
  }

  // The layout canvas; a non-4:3 one makes POSX and POSY differ.
  static void setCanvas(float width, float height) { My_ScreenSize = qv::Size(width, height); }
  static qv::AudioEngine* audio() { return qv::AudioEngine::getInstance(); }
  static qv::KeyValueStore* store() { return qv::KeyValueStore::getInstance(); }
  static double now() { return director()->getTime(); }
  static constexpr double kFrame = 1.0 / 60;

  qv::Layer* layer = nullptr;

 private:
  std::filesystem::path storeDir_;
  static inline int serial_ = 0;
};

}  // namespace qvtest
