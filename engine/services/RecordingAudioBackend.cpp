// The headless audio backend: no sound, only time. Each voice (the music track or an effect) runs for
// its length from the asset manifest on the director's virtual clock, so headless runs and tests see an
// effect end exactly when its sound would.

#include <cstdint>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/AssetManifest.h"
#include "engine/base/FrameClock.h"
#include "engine/base/Log.h"
#include "engine/services/AudioEngine.h"

namespace qv {
namespace {

// Length of a RIFF/WAVE file from its header: data bytes over bytes per second.
std::optional<double> wavDuration(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return {};
  uint32_t byteRate = 0;
  char header[8];
  while (in.read(header, 8)) {
    uint32_t size =
        uint8_t(header[4]) | uint8_t(header[5]) << 8 | uint8_t(header[6]) << 16 | uint32_t(uint8_t(header[7])) << 24;
    std::string id(header, 4);
    if (id == "fmt ") {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) return {};
      byteRate = uint8_t(fmt[8]) | uint8_t(fmt[9]) << 8 | uint8_t(fmt[10]) << 16 | uint32_t(uint8_t(fmt[11])) << 24;
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (id == "data") {
      if (byteRate == 0) return {};
      return double(size) / byteRate;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return {};
}

// The frame clock made monotonic: a director reset (time back to 0) does not rewind the voices, and
// no director (before the first, or between a reset and the next) stops the clock.
class MonotonicClock {
 public:
  double now() {
    const std::optional<double> t = frameclock::now();
    if (!t) return now_;
    if (last_ >= 0 && *t >= last_) now_ += *t - last_;
    last_ = *t;
    return now_;
  }

 private:
  double last_ = -1;
  double now_ = 0;
};

class RecordingAudioBackend final : public AudioBackend {
 public:
  bool playMusic(const std::string& name, const std::string& path, bool loop) override {
    music_ = start(name, path, loop);
    return true;
  }
  void stopMusic() override { music_.reset(); }
  void pauseMusic() override {
    if (music_) pause(*music_);
  }
  void resumeMusic() override {
    if (music_) resume(*music_);
  }
  bool musicSounding() override { return music_ && sounding(*music_); }
  void setMusicVolume(float) override {}

  bool playEffect(unsigned id, const std::string& name, const std::string& path, bool loop) override {
    effects_[id] = start(name, path, loop);
    return true;
  }
  void stopEffect(unsigned id) override { effects_.erase(id); }
  void pauseEffect(unsigned id) override {
    if (auto it = effects_.find(id); it != effects_.end()) pause(it->second);
  }
  void resumeEffect(unsigned id) override {
    if (auto it = effects_.find(id); it != effects_.end()) resume(it->second);
  }
  bool effectSounding(unsigned id) override {
    auto it = effects_.find(id);
    if (it == effects_.end()) return false;
    if (sounding(it->second)) return true;
    effects_.erase(it);
    return false;
  }
  void setEffectsVolume(float) override {}

 private:
  // A voice has played `played` seconds before `since` (the clock reading it last resumed at).
  struct Voice {
    double duration;
    bool loop;
    bool paused = false;
    double played = 0;
    double since = 0;
  };

  Voice start(const std::string& name, const std::string& path, bool loop) {
    return Voice{duration(name, path), loop, false, 0, clock_.now()};
  }
  void pause(Voice& v) {
    if (v.paused) return;
    v.played += clock_.now() - v.since;
    v.paused = true;
  }
  void resume(Voice& v) {
    if (!v.paused) return;
    v.since = clock_.now();
    v.paused = false;
  }
  bool sounding(const Voice& v) {
    if (v.loop) return true;
    double played = v.played + (v.paused ? 0 : clock_.now() - v.since);
    return played + 1e-9 < v.duration;
  }

  // The manifest's length, else the file's own; a sound of unknown length ends at once.
  double duration(const std::string& name, const std::string& path) {
    if (auto listed = manifest::soundDuration(name)) return *listed;
    if (auto measured = wavDuration(path)) return *measured;
    if (unknown_.insert(name).second) logTagged("AUDIO", "no length known for \"%s\"; it ends at once", name.c_str());
    return 0;
  }

  MonotonicClock clock_;
  std::optional<Voice> music_;
  std::unordered_map<unsigned, Voice> effects_;
  std::unordered_set<std::string> unknown_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeRecordingAudioBackend() { return std::make_unique<RecordingAudioBackend>(); }

}  // namespace qv
