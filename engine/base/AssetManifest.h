#pragma once
// The asset manifest shipped with the pack ("manifest.json" at the first asset root): the pixel size of
// every image and the duration of every sound the game names. The engine uses it where a file is
// missing (a placeholder of the right size) and where a headless run needs a sound's length.
//
// Format: {"images": {"name.png": [w, h], ...}, "sounds": {"name.mp3": seconds, ...}, ...}

#include <optional>
#include <string>

#include "engine/base/Types.h"

namespace qv::manifest {

std::optional<Size> imageSize(const std::string& name);
std::optional<float> soundDuration(const std::string& name);
// Forgets what was read, so the next query reads the manifest of the current asset roots again.
void reload();

}  // namespace qv::manifest
