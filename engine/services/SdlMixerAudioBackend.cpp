// The desktop audio backend: SDL2_mixer, one channel per sounding effect, chunks cached by file.

#include <SDL.h>
#include <SDL_mixer.h>

#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/services/AudioEngine.h"

namespace qv {
namespace {

// Plays music and effects through SDL2_mixer. The caller knows effects by id and the mixer by
// channel: owners_ holds the id last started on each channel, and channelOf() searches it to get
// back. open() must succeed before playback; the destructor then undoes it.
class SdlMixerAudioBackend final : public AudioBackend {
 public:
  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      logTagged("AUDIO", "no audio device: %s", SDL_GetError());
      return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      logWarning("AUDIO", "cannot open the mixer: %s", Mix_GetError());
      // Undoes the steps above in reverse, since opened_ is still false and the destructor will do
      // nothing.
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(kChannels);
    // Indexed by channel number, so its size must match the mixer's channel count; 0 fills the
    // slots not used yet.
    owners_.assign(kChannels, 0);
    opened_ = true;
    return true;
  }

  ~SdlMixerAudioBackend() override {
    if (!opened_) return;
    // Playback stops before the music and chunks are freed, and they are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool playMusic(const std::string& name, const std::string& path, bool loop) override {
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    // The mixer counts plays for music but repeats for channels, so playing once is 1 here and 0
    // in playEffect. A track that loads but does not start stays in music_ until the next
    // stopMusic() or the destructor.
    if (!music_ || Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
      logWarning("AUDIO", "cannot play music \"%s\": %s", name.c_str(), Mix_GetError());
      return false;
    }
    return true;
  }
  void stopMusic() override {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  void pauseMusic() override { Mix_PauseMusic(); }
  void resumeMusic() override { Mix_ResumeMusic(); }
  bool musicSounding() override { return music_ && Mix_PlayingMusic(); }
  void setMusicVolume(float volume) override { Mix_VolumeMusic(int(volume * MIX_MAX_VOLUME)); }

  bool playEffect(unsigned id, const std::string& name, const std::string& path, bool loop) override {
    Mix_Chunk* chunk = load(name, path);
    if (!chunk) return false;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {  // every channel busy: double them and try once more
      // The table and the mixer grow together, from 32 to 64 the first time. New channels start at
      // full volume, so the current volume is applied again.
      owners_.resize(owners_.size() * 2, 0);
      Mix_AllocateChannels(int(owners_.size()));
      Mix_Volume(-1, volume_);
      channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
      logWarning("AUDIO", "cannot play \"%s\": %s", name.c_str(), Mix_GetError());
      return false;
    }
    Mix_Volume(channel, volume_);
    owners_[size_t(channel)] = id;
    return true;
  }
  void stopEffect(unsigned id) override {
    if (int c = channelOf(id); c >= 0) Mix_HaltChannel(c);
  }
  void pauseEffect(unsigned id) override {
    if (int c = channelOf(id); c >= 0) Mix_Pause(c);
  }
  void resumeEffect(unsigned id) override {
    if (int c = channelOf(id); c >= 0) Mix_Resume(c);
  }
  // A paused effect still counts as sounding, because Mix_Playing reports paused channels as
  // playing.
  bool effectSounding(unsigned id) override { return channelOf(id) >= 0; }
  void setEffectsVolume(float volume) override {
    // A volume of 0.5 becomes 64 of the mixer's 128. It is kept for effects started later.
    volume_ = int(volume * MIX_MAX_VOLUME);
    Mix_Volume(-1, volume_);
  }

 private:
  static constexpr int kChannels = 32;

  // Chunks stay cached by path until the destructor, so a replay does not load the file again. A
  // failure is not cached, and the next request retries it.
  Mix_Chunk* load(const std::string& name, const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      logWarning("AUDIO", "cannot load \"%s\": %s", name.c_str(), Mix_GetError());
      return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
  }

  // The channel still sounding effect `id`, or -1 once it has finished or the channel was reused.
  int channelOf(unsigned id) const {
    // A finished effect leaves its id in the slot until the channel is reused, so a match must
    // also still be playing.
    for (size_t c = 0; c < owners_.size(); ++c)
      if (owners_[c] == id) return Mix_Playing(int(c)) ? int(c) : -1;
    return -1;
  }

  bool opened_ = false;
  Mix_Music* music_ = nullptr;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::vector<unsigned> owners_;
  int volume_ = MIX_MAX_VOLUME;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSdlMixerAudioBackend() {
  auto backend = std::make_unique<SdlMixerAudioBackend>();
  // A failed open() has already cleaned up, so the backend is simply dropped and the caller gets
  // null.
  if (!backend->open()) return nullptr;
  return backend;
}

}  // namespace qv
