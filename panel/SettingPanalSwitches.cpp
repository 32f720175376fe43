// The music and sound-effects switches. They act through the audio engine's volumes only and store
// nothing: every new process starts with both on.
#include "app/Globals.h"
#include "engine/services/AudioEngine.h"
#include "panel/FlipAnimation.h"
#include "panel/SettingPanal.h"
#include "toolkit/Sounds.h"

namespace {

struct Switch {
  int* global;
  const char* onImage;
  const char* offImage;
  void (qv::AudioEngine::*setVolume)(float);
  bool clickWhenSwitchedOff;
};

const Switch kMusic{&music, "Setting_Soundon.png", "Setting_Soundoff.png", &qv::AudioEngine::setMusicVolume, true};
// The effects click only sounds when effects come back on: switched off, they are silent at once.
const Switch kEffects{&effects, "Setting_Micon.png", "Setting_Micoff.png", &qv::AudioEngine::setEffectsVolume, false};

void toggle(qv::MenuItemImage* item, const Switch& s) {
  if (item->getNumberOfRunningActions() > 0) return;
  runFlip(item, {+180, POSXY * 1.1f, 0, 0});
  const bool on = *s.global != 1;
  *s.global = on ? 1 : 0;
  item->setNormalImage(on ? s.onImage : s.offImage);
  (qv::AudioEngine::getInstance()->*s.setVolume)(on ? 1.0f : 0.0f);
  if (on || s.clickWhenSwitchedOff) TapSound();
}

}  // namespace

void SettingPanal::Sound() { toggle(sound_item, kMusic); }

void SettingPanal::Sound_effect() { toggle(mic_item, kEffects); }
