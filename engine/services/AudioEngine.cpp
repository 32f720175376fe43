/*
 * Tracks one music track and a list of effects, and forwards each change to the backend that makes
 * the sound. A play request is recorded, resolved to a path and handed to the backend; it counts
 * as started only if the backend accepts it. The end of a sound is found by asking: methods that
 * report state query the backend first and drop what has ended.
 */
#include "engine/services/AudioEngine.h"

#include <algorithm>
#include <utility>

#include "engine/base/BoundedRecord.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace qv {

const char* effectStateName(EffectState state) {
  switch (state) {
    case EffectState::Playing:
      return "playing";
    case EffectState::Paused:
      return "paused";
    case EffectState::Stopped:
      return "stopped";
  }
  return "stopped";
}

AudioEngine* AudioEngine::getInstance() {
  static AudioEngine engine;
  return &engine;
}

AudioEngine::AudioEngine() : backend_(makeRecordingAudioBackend()) {}

AudioEngine::~AudioEngine() = default;

// Everything is stopped while the old backend is still in place, because the effect ids were
// handed to that one. The stored volumes are then passed on, so a swap keeps the current levels.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  stopMusic();
  stopAllEffects();
  backend_ = backend ? std::move(backend) : makeRecordingAudioBackend();
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::reset() {
  stopMusic();
  stopAllEffects();
  musicFile_.clear();
  musicLoop_ = false;
  // The setters are used rather than plain assignments so that the backend gets the restored
  // volumes too.
  setMusicVolume(1.0f);
  setEffectsVolume(1.0f);
  // Numbering restarts, so an id kept from before the reset can later name a different effect.
  nextId_ = 1;
  played_.clear();
  reportedMissing_.clear();
}

std::optional<std::string> AudioEngine::resolve(const std::string& file) {
  if (auto path = files::resolveAssetByStem(file)) return path;
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), file) == reportedMissing_.end()) {
    reportedMissing_.push_back(file);
    logWarning("AUDIO", "cannot find sound \"%s\"", file.c_str());
  }
  return std::nullopt;
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
  appendRecord(played_, file);
  if (musicStarted_) backend_->stopMusic();
  // Stored before the file is resolved, so musicState() names a missing track too, with playing
  // false.
  musicFile_ = file;
  musicLoop_ = loop;
  musicStarted_ = false;
  musicPaused_ = false;
  if (auto path = resolve(file)) musicStarted_ = backend_->playMusic(file, *path, loop);
}

void AudioEngine::stopMusic() {
  if (musicStarted_) backend_->stopMusic();
  musicStarted_ = false;
  musicPaused_ = false;
}

void AudioEngine::pauseMusic() {
  if (!musicStarted_ || musicPaused_) return;
  backend_->pauseMusic();
  musicPaused_ = true;
}

void AudioEngine::resumeMusic() {
  if (!musicStarted_ || !musicPaused_) return;
  backend_->resumeMusic();
  musicPaused_ = false;
}

bool AudioEngine::isMusicPlaying() {
  // The end of a track is noticed here, when the state is asked for; until then musicStarted_
  // stays true.
  if (musicStarted_ && !backend_->musicSounding()) musicStarted_ = false;
  return musicStarted_ && !musicPaused_;
}

void AudioEngine::setMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
  unsigned id = nextId_++;
  // After the largest unsigned value the counter wraps to 0, which is skipped because ids are
  // non-zero.
  if (nextId_ == 0) nextId_ = 1;
  appendRecord(played_, file);
  // Sweeping on each play keeps the list from filling up with effects that ended while no one
  // asked.
  forgetEnded();
  if (auto path = resolve(file); path && backend_->playEffect(id, file, *path, loop))
    effects_.push_back({id, file, loop, false});
  return id;
}

// The pointer leads into effects_, so it must not be used after an effect is added or erased.
AudioEngine::Effect* AudioEngine::findEffect(unsigned id) {
  auto it = std::find_if(effects_.begin(), effects_.end(), [id](const Effect& e) { return e.id == id; });
  return it == effects_.end() ? nullptr : &*it;
}

// Paused effects are kept without asking the backend, so they can still be resumed however long
// they wait.
void AudioEngine::forgetEnded() {
  std::erase_if(effects_, [this](const Effect& e) { return !e.paused && !backend_->effectSounding(e.id); });
}

void AudioEngine::stopEffect(unsigned id) {
  if (!findEffect(id)) return;
  backend_->stopEffect(id);
  std::erase_if(effects_, [id](const Effect& e) { return e.id == id; });
}

void AudioEngine::pauseEffect(unsigned id) {
  // Without this sweep an effect that had already ended could be marked paused, and forgetEnded()
  // would then keep it.
  forgetEnded();
  if (Effect* e = findEffect(id); e && !e->paused) {
    backend_->pauseEffect(id);
    e->paused = true;
  }
}

void AudioEngine::resumeEffect(unsigned id) {
  if (Effect* e = findEffect(id); e && e->paused) {
    backend_->resumeEffect(id);
    e->paused = false;
  }
}

void AudioEngine::pauseAllEffects() {
  forgetEnded();
  for (Effect& e : effects_) {
    if (e.paused) continue;
    backend_->pauseEffect(e.id);
    e.paused = true;
  }
}

void AudioEngine::resumeAllEffects() {
  for (Effect& e : effects_) {
    if (!e.paused) continue;
    backend_->resumeEffect(e.id);
    e.paused = false;
  }
}

void AudioEngine::stopAllEffects() {
  for (const Effect& e : effects_) backend_->stopEffect(e.id);
  effects_.clear();
}

EffectState AudioEngine::getEffectState(unsigned id) {
  forgetEnded();
  const Effect* e = findEffect(id);
  if (!e) return EffectState::Stopped;
  return e->paused ? EffectState::Paused : EffectState::Playing;
}

void AudioEngine::setEffectsVolume(float volume) {
  // A volume of 1.5 is stored and sent as 1.0, and -0.2 as 0.0.
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setEffectsVolume(effectsVolume_);
}

AudioEngine::MusicState AudioEngine::musicState() { return {musicFile_, isMusicPlaying(), musicLoop_, musicVolume_}; }

std::vector<AudioEngine::EffectInfo> AudioEngine::liveEffects() {
  forgetEnded();
  std::vector<EffectInfo> out;
  for (const Effect& e : effects_)
    out.push_back({e.id, e.file, e.loop, e.paused ? EffectState::Paused : EffectState::Playing});
  return out;
}

std::vector<std::string> AudioEngine::takePlayed() { return std::exchange(played_, {}); }

}  // namespace qv
