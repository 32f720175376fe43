#pragma once
// The asset manifest shipped with the pack ("manifest.json" at the first asset root): the pixel size of
// every image and the duration of every sound the game names. The engine uses it where a file is
// missing (a placeholder of the right size) and where a headless run needs a sound's length.
//
// Format: {"images": {"name.png": [w, h], ...}, "sounds": {"name.mp3": seconds, ...},
//          "fallbackFonts": [{"file": "X.ttf", "scripts": ["Arab", ...]}, ...], ...}

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace qv::manifest {

std::optional<Size> imageSize(const std::string& name);
std::optional<float> soundDuration(const std::string& name);

// A font of the pack that draws what a label's own font lacks, for the ISO 15924 scripts it lists.
struct FallbackFont {
  std::string file;
  std::vector<std::string> scripts;
};
// In the order a missing glyph is looked for.
const std::vector<FallbackFont>& fallbackFonts();
// Forgets what was read, so the next query reads the manifest of the current asset roots again.
void reload();

}  // namespace qv::manifest
