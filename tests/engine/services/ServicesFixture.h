#pragma once
// Engine tests of the services: a running director, a private asset root with its own manifest and
// sounds, and a private writable directory. Every service starts from its launch state.

#include <string>
#include <vector>

#include "engine/base/AssetManifest.h"
#include "engine/base/FileUtils.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Jni.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/MessageBox.h"
#include "engine/services/NotificationCenter.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace qvtest {

// Sounds of the private asset root and their lengths in its manifest.
inline constexpr struct {
  const char* name;
  double seconds;
} kTestSounds[] = {{"short.mp3", 0.5}, {"long.mp3", 2.0}, {"music.mp3", 3.0}};

// Counts log lines containing `text`.
inline int logLinesWith(const std::string& text) {
  int n = 0;
  for (const std::string& line : qv::logcapture::peek()) n += line.find(text) != std::string::npos;
  return n;
}

class ServicesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedRoots_ = qv::files::assetRoots();
    std::string manifest = R"({"images": {}, "sounds": {)";
    for (const auto& s : kTestSounds) {
      manifest += std::string(&s == kTestSounds ? "" : ", ") + "\"" + s.name + "\": " + std::to_string(s.seconds);
      // Generated as ".wav", named ".mp3" by the game, as in the real pack.
      std::string stem = s.name;
      assets.write(stem.substr(0, stem.size() - 4) + ".wav", "RIFF");
    }
    assets.write("manifest.json", manifest + "}}");
    qv::files::setAssetRoots({assets.path()});
    qv::manifest::reload();
    qv::files::setWritablePath(data.path());
    qv::KeyValueStore::getInstance()->close();
    qv::AudioEngine::getInstance()->setBackend(nullptr);
    qv::AudioEngine::getInstance()->reset();
    qv::jni::clearHostMethods();
    qv::jni::takeCalls();
    qv::HttpClient::getInstance()->takeRecords();
    qv::takeMessageBoxes();
    qv::NotificationCenter::getInstance()->clear();
  }
  void TearDown() override {
    qv::AudioEngine::getInstance()->reset();
    qv::KeyValueStore::getInstance()->close();
    qv::files::setWritablePath("");
    qv::files::setAssetRoots(savedRoots_);
    qv::manifest::reload();
    EngineTest::TearDown();
  }

  static qv::AudioEngine* audio() { return qv::AudioEngine::getInstance(); }
  static qv::KeyValueStore* store() { return qv::KeyValueStore::getInstance(); }

  TempDir assets;
  TempDir data;

 private:
  std::vector<std::string> savedRoots_;
};

}  // namespace qvtest
