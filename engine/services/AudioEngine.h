#pragma once
// The audio engine: one background-music track and any number of sound effects, each effect known by a
// non-zero id. Sounds are named as the game names them ("tap button.mp3") and found with
// files::resolveAssetByStem, so a generated ".wav" answers for an ".mp3".
//
// The bookkeeping (ids, loop flags, volumes, what was started) lives here; a backend makes the sound.
// The recording backend (the default, for headless runs and tests) makes none: it takes each sound's
// length from the asset manifest and runs on the director's virtual clock, so an effect plays until its
// duration has passed, it is stopped, or it is paused. The SDL2_mixer backend plays through the sound card.
//
// A sound that cannot be found logs once per name; playEffect still returns a fresh id, which stop,
// pause and resume accept and ignore. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

enum class EffectState { Playing, Paused, Stopped };

// What makes the sound. Ids come from the engine; a backend only has to know which are still sounding.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // `name` is the game's file name (the manifest's key), `path` the resolved file.
  virtual bool playMusic(const std::string& name, const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // False once a track that does not loop has reached its end (a paused track still counts as playing).
  virtual bool musicSounding() = 0;
  virtual void setMusicVolume(float volume) = 0;

  virtual bool playEffect(unsigned id, const std::string& name, const std::string& path, bool loop) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void pauseEffect(unsigned id) = 0;
  virtual void resumeEffect(unsigned id) = 0;
  // False once the effect has ended by itself.
  virtual bool effectSounding(unsigned id) = 0;
  virtual void setEffectsVolume(float volume) = 0;
};

// Plays nothing; knows durations from the manifest and time from the director's frames.
std::unique_ptr<AudioBackend> makeRecordingAudioBackend();
// Opens the sound device; null (with a logged error) when there is none. Built apart from the engine
// library, so only what links it (the window module) maps SDL.
std::unique_ptr<AudioBackend> makeSdlMixerAudioBackend();

class AudioEngine {
 public:
  static AudioEngine* getInstance();

  // Replaces the backend (stopping everything first). Null restores the recording backend.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  // Stops every sound, restores both volumes to 1.0 and forgets what was played: a fresh launch.
  void reset();

  // Background music.
  void playMusic(const std::string& file, bool loop);
  void stopMusic();
  void pauseMusic();
  void resumeMusic();
  // True from play until stop or the end of a track that does not loop, except while paused.
  bool isMusicPlaying();
  float getMusicVolume() const { return musicVolume_; }
  // Clamped to 0..1.
  void setMusicVolume(float volume);

  // Sound effects.
  unsigned playEffect(const std::string& file, bool loop = false);
  void stopEffect(unsigned id);
  void pauseEffect(unsigned id);
  void resumeEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  // Stopped for ids that ended, were stopped, were never found or were never handed out.
  EffectState getEffectState(unsigned id);
  float getEffectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);

  // State for the runner's dump.
  struct MusicState {
    std::string file;
    bool playing = false;
    bool loop = false;
    float volume = 1.0f;
  };
  struct EffectInfo {
    unsigned id = 0;
    std::string file;
    bool loop = false;
    EffectState state = EffectState::Playing;
  };
  MusicState musicState();
  // Effects still playing or paused, oldest first.
  std::vector<EffectInfo> liveEffects();
  // Files the game asked to play (music and effects, found or not) since the last take, in order.
  std::vector<std::string> takePlayed();

  ~AudioEngine();

 private:
  AudioEngine();
  struct Effect {
    unsigned id;
    std::string file;
    bool loop;
    bool paused;
  };
  void forgetEnded();
  Effect* findEffect(unsigned id);
  std::optional<std::string> resolve(const std::string& file);

  std::unique_ptr<AudioBackend> backend_;
  std::string musicFile_;
  bool musicLoop_ = false;
  bool musicStarted_ = false;  // played and found, not stopped or ended since
  bool musicPaused_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  unsigned nextId_ = 1;
  std::vector<Effect> effects_;
  std::vector<std::string> played_;
  std::vector<std::string> reportedMissing_;
};

const char* effectStateName(EffectState state);

}  // namespace qv
