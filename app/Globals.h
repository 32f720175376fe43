#pragma once
// The game state every scene reads: plain process-wide variables, accessed directly. Scenes pass nothing
// to each other except through these. None is persisted; they survive GL re-creation.

#include "engine/base/Types.h"

class SettingPanal;
class ParticleSetup;

// Design canvas the layout units are computed from; 1024x768 after launch.
extern qv::Size My_ScreenSize;
// Screen profile flags, set by the launch from the frame size.
extern bool isIphone;
extern bool isIphone5;
// Language id in use (see app/Language.h for the numbering).
extern int LanguageID;
// Music and sound effects on (1) or off (0); not persisted.
extern int music;
extern int effects;
// 1 once the splash has been left: music may sound only after that.
extern int issplashscreen;
extern bool isMainScreen;
extern bool isMultiLanguagePopupOpen;
// 1 Spa, 2 Make-up, 3 Dress-up, 4 Hidden objects.
extern int which_level;
extern float btn_scale_x;
// Wanted scene height in percent, sent by the Java side, and whether that scale is still pending.
extern float ScalePixels;
extern bool IsScaleWithAnimation;

// The chosen look, carried from the Make-up level into the Dress-up level.
extern int Phs4_hair;
extern int Phs4_EyeBall;
extern int Phs4_EyeBrow;
extern int Phs4_EyeLash;
extern int Phs4_Lips;
extern int Phs4_EyeShadow;
extern int Phs4_Blush;
extern int Phs4_EarRing;
extern int Phs2_Dress;
extern int Phs2_Purse;
extern int Which_cap;
extern int which_googles;
extern int which_shoes;

// Entries 1..8: thumbnail last applied per make-up tool; entries 1..5: item last worn per wardrobe
// category. 0 = none.
constexpr int kPreValueCount = 50;
extern int preValue[kPreValueCount];
extern int pre_value[kPreValueCount];

extern SettingPanal* phase_4_setting;
extern SettingPanal* phase_1_setting;
extern ParticleSetup* phasse_1_parti;

// Every global back to its initial value, as in a fresh process (tests and the runner's fresh launch).
void resetGlobals();

// Layout units, computed from My_ScreenSize wherever they are used: (POSX*511, POSY*157), POSXY*1.2.
inline float layoutUnitX() {
  return My_ScreenSize.width < My_ScreenSize.height ? My_ScreenSize.width / 768 : My_ScreenSize.width / 1024;
}
inline float layoutUnitY() {
  return My_ScreenSize.width > My_ScreenSize.height ? My_ScreenSize.height / 768 : My_ScreenSize.height / 1024;
}
inline float layoutUnitXY() { return (layoutUnitX() + layoutUnitY()) / 2; }

#define POSX (layoutUnitX())
#define POSY (layoutUnitY())
#define POSXY (layoutUnitXY())
