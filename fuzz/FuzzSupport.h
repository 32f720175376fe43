#pragma once
// What the harnesses share: a scratch folder that is the only asset root and the writable directory, a
// quiet log (its lines are still kept, bounded), a director with a running scene for what needs frames,
// and the fuzzer's bytes as text or as a file there.

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace qvfuzz {

inline std::string text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline const std::string& scratch() {
  // Never destroyed, so the removal at exit still has it.
  static const std::string& dir = *new std::string([] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvfuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratch(), ec);
    });
    qv::logcapture::setEcho(false);
    qv::files::setAssetRoots({pattern});
    qv::files::setWritablePath(pattern);
    return pattern;
  }());
  return dir;
}

// Writes the bytes as `name` in the scratch folder.
inline void writeFile(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream(scratch() + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// A director with a 1024x768 canvas running an empty scene, made once.
inline qv::Scene* runningScene() {
  static qv::Scene* scene = [] {
    scratch();
    auto view = std::make_unique<qv::GLView>();
    view->setFrameSize(1024, 768);
    view->setDesignResolutionSize(1024, 768, qv::ResolutionPolicy::ExactFit);
    qv::Director::getInstance()->setOpenGLView(std::move(view));
    qv::Scene* s = qv::Scene::create();
    s->retain();
    qv::Director::getInstance()->runWithScene(s);
    qv::Director::getInstance()->stepFrame();
    return s;
  }();
  return scene;
}

}  // namespace qvfuzz
