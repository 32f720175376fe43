#pragma once
// The page's sound: music and effects played by the browser's audio graph (page/library.js), silent
// until the first touch or key lets the page make sound.

#include <memory>

#include "engine/services/AudioEngine.h"

namespace quavelle {

std::unique_ptr<qv::AudioBackend> makeWebAudioBackend();

}  // namespace quavelle
