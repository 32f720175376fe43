/*
 * Plays fixed effect files through the shared audio engine, with playOnce as the single path that
 * turns looping off.
 */
#include "toolkit/Sounds.h"

#include <array>

#include "engine/base/Random.h"
#include "engine/services/AudioEngine.h"

namespace {

void playOnce(const char* file) { qv::AudioEngine::getInstance()->playEffect(file, false); }

constexpr std::array<const char*, 4> kSparkles = {"Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3", "Sparkle 5.mp3"};

}  // namespace

void TapSound() { playOnce("Other button.mp3"); }
void TapButtonSound() { playOnce("tap button.mp3"); }
void PopupOpenSound() { playOnce("window pop up open.mp3"); }
void PopupCloseSound() { playOnce("window pop up close.mp3"); }
void PutSound() { playOnce("put sound.mp3"); }
void ToolEntrySound() { playOnce("tool entry.mp3"); }
// The remainder stays within the array: a random 7 gives 7 % 4 = 3, the last file.
void PlaySparkle() { playOnce(kSparkles[qv::arc4random() % kSparkles.size()]); }
