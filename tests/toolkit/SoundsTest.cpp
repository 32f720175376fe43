// Sound cues: each plays its file once; the sparkle spreads over its four sounds.
#include <gtest/gtest.h>

#include <map>

#include "ToolkitFixture.h"
#include "toolkit/Sounds.h"

using namespace qv;

namespace {

// Calls each sound cue and compares the audio engine's record of played files with the expected
// names.
class SoundsTest : public qvtest::ToolkitTest {};

TEST_F(SoundsTest, EachCuePlaysItsSoundOnceWithoutLooping) {
  const struct {
    void (*cue)();
    const char* file;
  } cases[] = {
      {TapSound, "Other button.mp3"},
      {TapButtonSound, "tap button.mp3"},
      {PopupOpenSound, "window pop up open.mp3"},
      {PopupCloseSound, "window pop up close.mp3"},
      {PutSound, "put sound.mp3"},
      {ToolEntrySound, "tool entry.mp3"},
  };
  for (const auto& c : cases) {
    audio()->stopAllEffects();
    audio()->takePlayed();
    c.cue();
    EXPECT_EQ(audio()->takePlayed(), std::vector<std::string>{c.file});
    for (const auto& effect : audio()->liveEffects()) EXPECT_FALSE(effect.loop) << c.file;
  }
}

TEST_F(SoundsTest, SparkleSpreadsOverItsFourSoundsUnderASeededGenerator) {
  seedRandom(7);
  constexpr int kCalls = 800;
  for (int i = 0; i < kCalls; ++i) PlaySparkle();
  std::map<std::string, int> counts;
  for (const std::string& file : audio()->takePlayed()) ++counts[file];
  // Checked before the lookups below, as counts[file] would add a missing name.
  ASSERT_EQ(counts.size(), 4u);
  for (const char* file : {"Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3", "Sparkle 5.mp3"}) {
    // The even share is 800 / 4 = 200, so each count must lie between 141 and 259.
    EXPECT_GT(counts[file], kCalls / 4 - 60) << file;
    EXPECT_LT(counts[file], kCalls / 4 + 60) << file;
  }
}

}  // namespace
