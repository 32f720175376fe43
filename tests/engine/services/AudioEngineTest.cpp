/*
 * Drives effects and music through the audio service and reads back their ids, states, volumes,
 * log lines and dump. A test starts a sound, moves time with advance() and asks for the state
 * again, so expected ends are worked out from known lengths: 0.5 s for short.mp3, 2.0 s for
 * long.mp3 and 3.0 s for music.mp3. Two tests write their own silent WAV into the assets instead.
 * The last test swaps in the SDL mixer backend and removes it again before it ends.
 */
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/services/AudioEngine.h"
#include "engine/services/ServicesDump.h"
#include "tests/engine/services/ServicesFixture.h"

namespace {

using qv::EffectState;
using qvtest::logLinesWith;

// Adds nothing to the services fixture; it gives these tests their own suite name.
class AudioEngineTest : public qvtest::ServicesTest {};

// A mono 16-bit WAV of `seconds` of silence at 8 kHz.
std::string silentWav(double seconds) {
  // Writes the low `bytes` bytes of v, lowest first, as RIFF wants them: le(8000, 4) gives 40 1F
  // 00 00.
  auto le = [](uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
  };
  // Two bytes a sample. The cast rounds down to whole samples before doubling, so the size is
  // always even: 0.25 s gives 2000 samples and 4000 bytes.
  uint32_t rate = 8000, data = uint32_t(seconds * rate) * 2;
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples. A length read from this header is data size
  // over byte rate, here 4000 / 16000 = 0.25 s.
  return "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) + le(rate * 2, 4) +
         le(2, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

TEST_F(AudioEngineTest, EffectIdsAreFreshAndNonZero) {
  unsigned a = audio()->playEffect("short.mp3");
  unsigned b = audio()->playEffect("short.mp3");
  unsigned c = audio()->playEffect("long.mp3", true);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  for (unsigned id : {a, b, c}) EXPECT_EQ(audio()->getEffectState(id), EffectState::Playing);
  // Zero and an id that none of these plays returned read as stopped, so a caller may ask about an
  // id without checking it first.
  EXPECT_EQ(audio()->getEffectState(0), EffectState::Stopped);
  EXPECT_EQ(audio()->getEffectState(c + 100), EffectState::Stopped);
}

TEST_F(AudioEngineTest, EffectEndsAfterItsManifestDuration) {
  unsigned id = audio()->playEffect("short.mp3");  // 0.5 s
  // One frame short of the end, about 0.483 s in; the next frame reaches 0.5 s and must already
  // report the stop.
  advance(0.5 - 1.0 / 60);
  EXPECT_EQ(audio()->getEffectState(id), EffectState::Playing);
  advance(1.0 / 60);
  EXPECT_EQ(audio()->getEffectState(id), EffectState::Stopped);
  // An ended effect must leave the live list as well, not just change its state.
  EXPECT_TRUE(audio()->liveEffects().empty());
}

TEST_F(AudioEngineTest, LengthOfAnUnlistedWavComesFromItsHeader) {
  assets.write("unlisted.wav", silentWav(0.25));
  // Only the .wav exists, so the .mp3 name must lead to it. The two steps below then bracket its
  // 0.25 s.
  unsigned id = audio()->playEffect("unlisted.mp3");
  advance(0.2);
  EXPECT_EQ(audio()->getEffectState(id), EffectState::Playing);
  advance(0.05);
  EXPECT_EQ(audio()->getEffectState(id), EffectState::Stopped);
}

TEST_F(AudioEngineTest, LoopingEffectPlaysUntilStopped) {
  unsigned id = audio()->playEffect("short.mp3", true);
  // Twenty lengths of the clip, far past the point where a single play would have ended.
  advance(10);
  EXPECT_EQ(audio()->getEffectState(id), EffectState::Playing);
  audio()->stopEffect(id);
  EXPECT_EQ(audio()->getEffectState(id), EffectState::Stopped);
  audio()->stopEffect(id);  // a second stop is harmless
}

TEST_F(AudioEngineTest, PausedTimeDoesNotCountTowardsTheEnd) {
  unsigned id = audio()->playEffect("long.mp3");  // 2.0 s
  advance(1.0);
  audio()->pauseEffect(id);
  // Longer than the whole sound. If paused time counted, the effect would be over here; instead
  // 1.0 s is left, used up by the 0.9 and 0.1 below.
  advance(5.0);
  EXPECT_EQ(audio()->getEffectState(id), EffectState::Paused);
  audio()->resumeEffect(id);
  advance(0.9);
  EXPECT_EQ(audio()->getEffectState(id), EffectState::Playing);
  advance(0.1);
  EXPECT_EQ(audio()->getEffectState(id), EffectState::Stopped);
}

TEST_F(AudioEngineTest, PauseResumeAndStopAll) {
  unsigned a = audio()->playEffect("long.mp3");
  unsigned b = audio()->playEffect("short.mp3", true);
  unsigned ended = audio()->playEffect("short.mp3");
  advance(0.5);  // `ended` is over before the pause
  audio()->pauseAllEffects();
  EXPECT_EQ(audio()->getEffectState(a), EffectState::Paused);
  EXPECT_EQ(audio()->getEffectState(b), EffectState::Paused);
  EXPECT_EQ(audio()->getEffectState(ended), EffectState::Stopped);
  // More than the 1.5 s that `a` has left, so finding it playing after the resume shows that the
  // pause held its position.
  advance(3.0);
  audio()->resumeAllEffects();
  EXPECT_EQ(audio()->getEffectState(a), EffectState::Playing);
  // Resuming everything must not bring back an effect that had ended before the pause.
  EXPECT_EQ(audio()->getEffectState(ended), EffectState::Stopped);
  audio()->stopAllEffects();
  EXPECT_EQ(audio()->getEffectState(a), EffectState::Stopped);
  EXPECT_EQ(audio()->getEffectState(b), EffectState::Stopped);
  EXPECT_TRUE(audio()->liveEffects().empty());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndKept) {
  struct Case {
    float set, expected;
  } cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
  // Both volumes take the same cases: values inside 0 to 1 come back exactly, -1 becomes 0 and 3
  // becomes 1.
  for (const Case& c : cases) {
    audio()->setMusicVolume(c.set);
    audio()->setEffectsVolume(c.set);
    EXPECT_EQ(audio()->getMusicVolume(), c.expected) << c.set;
    EXPECT_EQ(audio()->getEffectsVolume(), c.expected) << c.set;
  }
  // A silent effect still plays (and ends) on time.
  audio()->setEffectsVolume(0);
  EXPECT_EQ(audio()->getEffectState(audio()->playEffect("short.mp3")), EffectState::Playing);
}

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndEnds) {
  audio()->playMusic("music.mp3", false);  // 3.0 s
  EXPECT_TRUE(audio()->isMusicPlaying());
  advance(1.0);
  audio()->pauseMusic();
  EXPECT_FALSE(audio()->isMusicPlaying());
  advance(10);
  audio()->resumeMusic();
  EXPECT_TRUE(audio()->isMusicPlaying());
  // 1.0 s before the pause and 1.9 s now make 2.9 of 3.0 s; the ten paused seconds do not count.
  advance(1.9);
  EXPECT_TRUE(audio()->isMusicPlaying());
  advance(0.1);
  EXPECT_FALSE(audio()->isMusicPlaying());

  audio()->playMusic("music.mp3", true);
  advance(30);
  EXPECT_TRUE(audio()->isMusicPlaying());
  audio()->stopMusic();
  EXPECT_FALSE(audio()->isMusicPlaying());
  audio()->resumeMusic();  // nothing to resume after a stop
  EXPECT_FALSE(audio()->isMusicPlaying());
}

TEST_F(AudioEngineTest, MissingSoundLogsOnceAndItsIdIsAccepted) {
  unsigned first = audio()->playEffect("nowhere.mp3");
  unsigned second = audio()->playEffect("nowhere.mp3", true);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  // One line for two plays of the same name. The music request further down must not add another,
  // so effects and music share the record of what was already reported.
  EXPECT_EQ(logLinesWith("AUDIO: cannot find sound \"nowhere.mp3\""), 1);
  // Calls on ids whose sound was not found must be accepted, and resuming must not make such an
  // effect play.
  audio()->pauseEffect(first);
  audio()->resumeEffect(first);
  audio()->stopEffect(second);
  EXPECT_EQ(audio()->getEffectState(first), EffectState::Stopped);
  audio()->playMusic("nowhere.mp3", true);
  EXPECT_FALSE(audio()->isMusicPlaying());
  EXPECT_EQ(logLinesWith("cannot find sound"), 1);
}

TEST_F(AudioEngineTest, DumpReportsMusicEffectsAndWhatWasPlayedSinceTheLastDump) {
  audio()->playMusic("music.mp3", true);
  audio()->setMusicVolume(0.3f);
  audio()->setEffectsVolume(0.7f);
  unsigned loop = audio()->playEffect("long.mp3", true);
  unsigned paused = audio()->playEffect("long.mp3");
  audio()->pauseEffect(paused);
  audio()->playEffect("short.mp3");
  // Long enough to end short.mp3, which therefore shows up under "played" but not under "effects".
  advance(1.0);

  nlohmann::json dump = qv::services::dumpAudio();
  EXPECT_EQ(dump["music"],
            nlohmann::json::parse(R"({"file": "music.mp3", "playing": true, "loop": true, "volume": 0.3})"));
  // Compared as doubles: 0.7f widened to double is about 0.69999999, not 0.7, so the dump must not
  // pass the float straight through. The 0.3 of the music volume depends on the same thing.
  EXPECT_EQ(dump["effectsVolume"], 0.7);
  EXPECT_EQ(dump["effects"], nlohmann::json::parse(R"([
    {"id": )" + std::to_string(loop) + R"(, "file": "long.mp3", "loop": true, "state": "playing"},
    {"id": )" + std::to_string(paused) + R"(, "file": "long.mp3", "loop": false, "state": "paused"}])"));
  // Starts are listed in call order, music among them, and repeats are kept.
  EXPECT_EQ(dump["played"], nlohmann::json::parse(R"(["music.mp3", "long.mp3", "long.mp3", "short.mp3"])"));
  // Dumping empties the list, so a second dump straight after it has nothing to report.
  EXPECT_EQ(qv::services::dumpAudio()["played"], nlohmann::json::array());
}

TEST_F(AudioEngineTest, SdlMixerBackendPlaysAndStopsOnTheDummyDevice) {
  // Must come before the backend is made, since SDL reads the variable when it picks its audio
  // driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = qv::makeSdlMixerAudioBackend();
  if (!backend) GTEST_SKIP() << "no SDL audio driver";
  assets.write("tone.wav", silentWav(5.0));
  audio()->setBackend(std::move(backend));
  unsigned id = audio()->playEffect("tone.mp3");
  EXPECT_EQ(audio()->getEffectState(id), EffectState::Playing);
  audio()->pauseEffect(id);
  EXPECT_EQ(audio()->getEffectState(id), EffectState::Paused);
  audio()->stopEffect(id);
  EXPECT_EQ(audio()->getEffectState(id), EffectState::Stopped);
  audio()->playMusic("tone.mp3", true);
  EXPECT_TRUE(audio()->isMusicPlaying());
  audio()->setBackend(nullptr);  // closes the device
  EXPECT_FALSE(audio()->isMusicPlaying());
}

}  // namespace
