/*
 * Passes the engine's audio calls on to functions the page provides. The backend keeps no state:
 * whether a voice is sounding is asked of the page each time. Music and effects share the same
 * play, stop and pause functions and differ by voice number.
 */
#include "hosts/web/WebAudio.h"

namespace quavelle {
namespace {

// The page's side (page/library.js). Voice 0 is the music; effects keep the engine's ids, shifted by one.
extern "C" {
int quavelle_audio_play(unsigned voice, const char* path, int loop);
void quavelle_audio_stop(unsigned voice);
void quavelle_audio_pause(unsigned voice, int paused);
int quavelle_audio_sounding(unsigned voice);
// Volume goes by group, not by voice: music is 1 for the music and 0 for all effects together.
void quavelle_audio_volume(int music, float volume);
}

constexpr unsigned kMusic = 0;

class WebAudioBackend final : public qv::AudioBackend {
 public:
  // The unnamed first string is ignored; the page gets the path.
  bool playMusic(const std::string&, const std::string& path, bool loop) override {
    return quavelle_audio_play(kMusic, path.c_str(), loop) != 0;
  }
  void stopMusic() override { quavelle_audio_stop(kMusic); }
  void pauseMusic() override { quavelle_audio_pause(kMusic, 1); }
  void resumeMusic() override { quavelle_audio_pause(kMusic, 0); }
  bool musicSounding() override { return quavelle_audio_sounding(kMusic) != 0; }
  void setMusicVolume(float volume) override { quavelle_audio_volume(1, volume); }

  bool playEffect(unsigned id, const std::string&, const std::string& path, bool loop) override {
    // The shift keeps effect 0 off the music's voice: it plays as voice 1. Every effect method
    // must add the same 1, or it would reach another sound.
    return quavelle_audio_play(id + 1, path.c_str(), loop) != 0;
  }
  void stopEffect(unsigned id) override { quavelle_audio_stop(id + 1); }
  void pauseEffect(unsigned id) override { quavelle_audio_pause(id + 1, 1); }
  void resumeEffect(unsigned id) override { quavelle_audio_pause(id + 1, 0); }
  bool effectSounding(unsigned id) override { return quavelle_audio_sounding(id + 1) != 0; }
  void setEffectsVolume(float volume) override { quavelle_audio_volume(0, volume); }
};

}  // namespace

std::unique_ptr<qv::AudioBackend> makeWebAudioBackend() { return std::make_unique<WebAudioBackend>(); }

}  // namespace quavelle
