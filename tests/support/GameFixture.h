#pragma once
// A fresh game process for each test: director, audio, Java-call registry, notifications, message
// boxes, HTTP records and globals reset, the store and writable directory in a temporary directory.
// launch() then starts the game as the phone's first native initialisation does.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Host.h"
#include "bridge/NativeCallbacks.h"
#include "engine/Engine.h"
#include "engine/base/ReleasePool.h"
#include "support/TempDir.h"

namespace qvtest {

// The discard port: the game's hits are sent, and recorded, and nobody answers them.
inline constexpr const char* kUnansweredAnalyticsUrl = "http://127.0.0.1:9";

// Everything a new process would start without; the store opens in `dataDir`. Analytics go to
// kUnansweredAnalyticsUrl, as if configured, so the screens' hits can be seen.
inline void resetGameProcess(const std::string& dataDir) {
  // Transfers end first, so no response of this process lands in the next one.
  qv::HttpClient::getInstance()->shutdown();
  qv::HttpClient::getInstance()->takeRecords();
  qv::Director::reset();
  qv::AudioEngine::getInstance()->setBackend(nullptr);
  qv::AudioEngine::getInstance()->reset();
  qv::jni::clearHostMethods();
  qv::jni::takeCalls();
  qv::NotificationCenter::getInstance()->clear();
  qv::takeMessageBoxes();
  qv::Application::setDeviceLanguage("en");
  setAnalyticsUrl(kUnansweredAnalyticsUrl);
  resetGlobals();
  qv::files::setWritablePath(dataDir);
  qv::KeyValueStore::getInstance()->open(dataDir);
  qv::logcapture::clear();
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { resetGameProcess(data_.path()); }
  void TearDown() override {
    resetGameProcess(data_.path());
    store()->close();
  }

  // The first native initialisation with a frame of `width` x `height` pixels; the splash enters.
  void launch(int width = 1024, int height = 768, const std::string& language = "en") {
    launchGame(width, height, language);
    director()->stepFrame();
  }

  // A new process on the same data directory: what was stored stays.
  void newProcess() { resetGameProcess(data_.path()); }

  static qv::Director* director() { return qv::Director::getInstance(); }
  static qv::KeyValueStore* store() { return qv::KeyValueStore::getInstance(); }
  static qv::AudioEngine* audio() { return qv::AudioEngine::getInstance(); }
  static void advance(double seconds) { director()->advance(seconds); }
  const TempDir& dataDir() const { return data_; }

  // Touch events at canvas points (origin bottom left), queued for the next frame.
  static qv::TouchPoint at(qv::Vec2 canvas, int id = 0) {
    return {id, director()->getOpenGLView()->canvasToView(canvas)};
  }
  static void touch(qv::TouchPhase phase, qv::Vec2 canvas) { director()->queueTouches(phase, {at(canvas)}); }
  // Down, one frame, up, one frame.
  static void tap(qv::Vec2 canvas) {
    touch(qv::TouchPhase::Began, canvas);
    director()->stepFrame();
    touch(qv::TouchPhase::Ended, canvas);
    director()->stepFrame();
  }

  static std::string runningLayerClass() {
    qv::Scene* scene = director()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return {};
    return scene->getChildren().front()->className();
  }

  // What the game did since the last look: Java methods called, by name; screen names of the analytics
  // hits sent; sound files started.
  static std::vector<std::string> javaMethods() {
    std::vector<std::string> names;
    for (const qv::jni::Call& call : qv::jni::takeCalls()) names.push_back(call.methodName);
    return names;
  }
  static std::vector<std::string> screenHits() {
    std::vector<std::string> names;
    for (const auto& record : qv::HttpClient::getInstance()->takeRecords()) {
      const auto at = record.url.find("&cd=");
      if (at == std::string::npos) continue;
      const auto end = record.url.find('&', at + 4);
      names.push_back(record.url.substr(at + 4, end - at - 4));
    }
    return names;
  }
  static std::vector<std::string> played() { return audio()->takePlayed(); }

  // Log lines since the last clear that equal `line`.
  static int logCount(const std::string& line) {
    const auto& lines = qv::logcapture::peek();
    return int(std::count(lines.begin(), lines.end(), line));
  }
  static bool logged(const std::string& line) { return logCount(line) > 0; }

 private:
  TempDir data_;
};

}  // namespace qvtest
