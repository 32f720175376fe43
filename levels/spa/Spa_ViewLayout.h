#pragma once
// The spa level's constant tables: every node it builds, its tools and pages,
// the points of its drops, checkpoints, spots and hairs, and the values that
// tell the red and the green mask treatment apart.

#include <array>

#include "levels/spa/Spa_View.h"
#include "toolkit/Layout.h"

namespace spa {

using Field = qv::Sprite* Spa_View::*;
using Flag = bool Spa_View::*;

inline constexpr qv::Vec2 kParked = {10000, 10000};

// The face parts, children of faceLayer.
inline constexpr std::array<SpriteField<Spa_View>, 9> kFaceParts = {{
    {&Spa_View::eyeSpotLeft,
     {.name = "eyeSpotLeft", .image = "spa_eye_back_Left.png", .at = {438, 407}, .z = 1, .tag = 10}},
    {&Spa_View::eyeSpotRight,
     {.name = "eyeSpotRight", .image = "spa_eye_back_right.png", .at = {596, 415}, .z = 1, .tag = 10}},
    {nullptr, {.name = "eyeballs", .image = "spa_Eye_ball_.png", .at = {512, 417}, .z = 1}},
    {nullptr, {.name = "face", .image = "spa_face.png", .at = {512, 384}, .z = 1}},
    {&Spa_View::skinOverlay,
     {.name = "skinOverlay", .image = "spa_Injeut_mask_02.png", .at = {521, 396}, .z = 1, .scale = {1, 0.9f}}},
    {&Spa_View::noseDust, {.name = "noseDust", .image = "spa_nose_dust.png", .at = {515, 369}, .z = 1}},
    {&Spa_View::darkCircleLeft, {.name = "darkCircleLeft", .image = "spa_eyedown_L.png", .at = {434, 386}, .z = 3}},
    {&Spa_View::darkCircleRight, {.name = "darkCircleRight", .image = "spa_eyedown_R.png", .at = {594, 392}, .z = 3}},
    {nullptr, {.name = "hairTowel", .image = "spa_towel.png", .at = {491, 562}, .z = 3}},
}};

inline constexpr std::array<SpriteField<Spa_View>, 2> kEyes = {{
    {&Spa_View::openEyes, {.name = "openEyes", .image = "spa_Eye_lash1.png", .at = {512, 421}, .z = 17}},
    {&Spa_View::closedEyes,
     {.name = "closedEyes", .image = "spa_charEB.png", .at = {513, 419}, .z = 17, .visible = false}},
}};

// Pimples and their marks, made as pairs; design points.
inline constexpr SpriteRow kPimpleDot = {
    .name = "pimpleDots", .image = "spa_pimpledots.png", .at = {}, .z = 6, .coords = Coords::Plain, .tag = 0};
inline constexpr SpriteRow kPimpleMark = {
    .name = "pimpleMarks", .image = "spa_pimple_marks.png", .at = {}, .z = 5, .coords = Coords::Plain, .tag = 0};
inline constexpr std::array<qv::Vec2, Spa_View::kSpots> kSpotPoints = {{
    {548, 268},
    {570, 322},
    {611, 355},
    {542, 519},
    {477, 506},
    {410, 355},
    {436, 295},
}};

struct BrowHair {
  const char* image;
  qv::Vec2 at;  // design points
};
inline constexpr std::array<BrowHair, Spa_View::kBrowHairs> kBrowHairImages = {{
    {"eye_brow_hair_L1.png", {392, 480}},
    {"eye_brow_hair_L2.png", {415, 498}},
    {"eye_brow_hair_L3.png", {444, 494}},
    {"eye_brow_hair_L4.png", {458, 491}},
    {"eye_brow_hair_R1.png", {549, 491}},
    {"eye_brow_hair_R2.png", {579, 492}},
    {"eye_brow_hair_R3.png", {602, 500}},
    {"eye_brow_hair_R4.png", {632, 489}},
}};

// Probes that stand in for a tool's working point; drawn behind everything.
inline constexpr std::array<SpriteField<Spa_View>, 3> kProbesAndPanel = {{
    {&Spa_View::brushProbe,
     {.name = "brushProbe", .image = "pimplyeDumy.png", .at = kParked, .z = -100, .coords = Coords::Plain}},
    {&Spa_View::spotProbe,
     {.name = "spotProbe",
      .image = "pimplyeDumy2.png",
      .at = kParked,
      .z = -100,
      .coords = Coords::Plain,
      .scale = {0.1f, 0.1f},
      .scaling = Scaling::Plain}},
    {&Spa_View::toolPanel, {.name = "toolPanel", .image = "spa_panel.png", .at = {503, 45}, .z = 20}},
}};

// The page arrows: at POSX*x + shiftX, POSY*y; the previous one is mirrored.
struct ArrowRow {
  const char* name;
  qv::MenuItemImage* Spa_View::* field;
  const char* image;
  int tag;
  qv::Vec2 at;
  float shiftX;
  float mirror;
  uint8_t opacity;
};
inline constexpr int kNextTag = 1;
inline constexpr int kPrevTag = 2;
inline constexpr std::array<ArrowRow, 2> kArrows = {{
    {"nextButton", &Spa_View::nextButton, "spa_next.png", kNextTag, {966, 51}, 44, 1, 255},
    {"prevButton", &Spa_View::prevButton, "spa_previous.png", kPrevTag, {53, 48}, -44, -1, 150},
}};
inline constexpr int kArrowsZ = 20;
inline constexpr int kPageLayersZ = 25;

// The tool table, by tool number (t = row + 1). A tool without a drag image is
// decoration and never picked up.
struct ToolRow {
  int page;
  const char* panelImage;
  qv::Vec2 at;
  uint8_t opacity;
  int panelZ = 1;
  const char* dragImage = nullptr;
  qv::Vec2 dragAnchor = {0.5f, 0.5f};
  float dragRotation = 0;
  int dragZ = 30;
  int dragTag = -1;
};
// clang-format off
inline constexpr std::array<ToolRow, Spa_View::kTools> kToolRows = {{
    {1, "spa_redmaskbottle.png", {233.464f, 82.384f}, 254},
    {1, "spa_redmaskbottle_brush.png", {257, 95}, 255, 1, "spa_redmaskbottle_brush.png", {0.8f, 0.2f}},
    {1, "spa_showerpanel.png", {770, -200}, 255, 1, "spa_showerpaneluse.png", {0.65f, 0.8f}},
    {1, "spa_towelpanel.png", {512.553f, 52.471f}, 150, 1, "spa_towel_use.png", {0.5f, 0}},
    {2, "spa_greenmaskbottle.png", {222.440f, 82.442f}, 254},
    {2, "spa_greenmaskbottle_brush.png", {246, 91}, 255, 1, "spa_greenmaskbottle_brush.png", {0.8f, 0.2f}},
    {2, "spa_showerpanel.png", {770, -200}, 255, 1, "spa_showerpaneluse.png", {0.65f, 0.8f}},
    {2, "spa_towelpanel.png", {512.553f, 52.471f}, 150, 1, "spa_towel_use.png", {0.5f, 0}},
    {3, "spa_cucumberDish.png", {332.362f, 81.469f}, 254},
    {3, "spa_cucumberFace_Left.png", {290, 110}, 255, 1, "spa_cucumberFace_Left1.png", {0.5f, 0}, 0, 28, 0},
    {3, "spa_cucumberFace_right.png", {380, 110}, 255, 1, "spa_cucumberFace_right1.png", {0.5f, 0}, 0, 28, 0},
    {3, "spa_showerpanel.png", {770, -200}, 255, 1, "spa_showerpaneluse.png", {0.65f, 0.8f}},
    {4, "spa_pimpleremover_tool.png", {277.401f, 52.529f}, 255, 1, "spa_Moving_pimple.png", {0.83f, 0}, 21},
    {4, "spa_cottonswab_tool.png", {770.964f, 53.502f}, 150, 1, "spa_cotton_swab_s_face.png", {0.12f, 0}, -31},
    {5, "spa_eyebrow_remover.png", {262.485f, 50.470f}, 255, 1, "spa_eyebrow_remover_1.png", {0.1f, 0.1f}},
    {5, "spa_steamerpanel.png", {770.075f, 110.385f}, 255, 1, "spa_steamerpanel.png", {0.5f, 0}},
    {5, "spa_nose_mask1_panelitem.png", {512, 52}, 255, 1, "spa_nose_mask_on_face.png", {0.5f, 0}},
    {5, "spa_steamerpanelshadow.png", {771, 25}, 255, 0},
    {5, "spa_nose_mask1_panel.png", {512, 52}, 255, 0},
}};
// clang-format on
inline const ToolRow& toolRow(int tool) { return kToolRows[size_t(tool - 1)]; }

// Tool numbers the code names.
inline constexpr int kRedTowel = 4;
inline constexpr int kGreenTowel = 8;
inline constexpr int kLeftCucumber = 10;
inline constexpr int kRightCucumber = 11;
inline constexpr int kCucumberShower = 12;
inline constexpr int kPimpleRemover = 13;
inline constexpr int kCottonSwab = 14;
inline constexpr int kTweezers = 15;
inline constexpr int kSteamer = 16;
inline constexpr int kNoseStrip = 17;
inline constexpr int kSteamerShadow = 18;
inline constexpr int kNoseStripPanel = 19;

inline constexpr float kPanelGrowDelay = 1.0f;
inline constexpr float kPanelGrowSeconds = 0.2f;

// Water drops, at ((int)(POSX*x), (int)(POSY*y)), dripping POSY*8 either side.
inline constexpr SpriteRow kWaterDrop = {.name = "waterDrops",
                                         .image = "phase4_Water_Drop_animation.png",
                                         .at = {},
                                         .z = 16,
                                         .coords = Coords::CutUnits,
                                         .tag = 0,
                                         .opacity = 0,
                                         .visible = false};
inline constexpr std::array<qv::Vec2, Spa_View::kWaterDrops> kDropPoints = {{
    {432, 524}, {466, 542}, {503, 557}, {494, 509}, {526, 531}, {564, 537}, {589, 527},
    {525, 491}, {506, 457}, {516, 418}, {515, 373}, {388, 358}, {422, 333}, {450, 359},
    {479, 347}, {453, 321}, {405, 327}, {434, 306}, {453, 279}, {484, 275}, {512, 257},
    {553, 276}, {553, 363}, {587, 352}, {620, 375}, {634, 337}, {602, 322}, {587, 288},
}};
inline constexpr float kDripPause = 0.5f;
inline constexpr float kDripSeconds = 2.0f;
inline constexpr float kDripReach = 8;

inline constexpr SpriteRow kEraserDot = {.name = "eraserDot",
                                         .image = "White_Dot.png",
                                         .at = {-100000, 100000},
                                         .z = -100,
                                         .coords = Coords::Plain,
                                         .scaling = Scaling::Uniform};
inline constexpr int kMaskCanvasZ = 15;

// Checkpoints, at ((int)(POSX*x), (int)(POSY*y + 20)); only their boxes count.
inline constexpr SpriteRow kCheckpoint = {.name = "maskCheckpoints",
                                          .image = "pimplyeDumy.png",
                                          .at = {},
                                          .z = 100,
                                          .coords = Coords::Plain,
                                          .scale = {0.5f, 0.5f},
                                          .scaling = Scaling::Uniform,
                                          .tag = 10,
                                          .visible = false};
inline constexpr std::array<qv::Vec2, Spa_View::kCheckpoints> kCheckpointPoints = {{
    {457, 337}, {440, 518}, {482, 498}, {509, 524}, {547, 510}, {591, 521}, {513, 475}, {516, 430},
    {517, 379}, {385, 374}, {422, 352}, {394, 337}, {428, 308}, {453, 272}, {499, 247}, {549, 249},
    {581, 279}, {575, 350}, {625, 368}, {597, 321}, {626, 337}, {611, 298}, {472, 525}, {521, 500},
}};
inline constexpr float kCheckpointLift = 20;

inline constexpr std::array<SpriteField<Spa_View>, 4> kMasks = {{
    {&Spa_View::firstMask,
     {.name = "firstMask",
      .image = "spa_first_mask.png",
      .at = {512, 412},
      .z = 12,
      .tag = 0,
      .opacity = 0,
      .visible = false}},
    {&Spa_View::secondMask,
     {.name = "secondMask",
      .image = "spa_second_mask.png",
      .at = {512, 412},
      .z = 12,
      .tag = 0,
      .opacity = 0,
      .visible = false}},
    {&Spa_View::firstMaskHitBox,
     {.name = "firstMaskHitBox",
      .image = "spa_first_mask.png",
      .at = {510, 346},
      .z = 12,
      .scale = {0.7f, 0.7f},
      .visible = false}},
    {&Spa_View::secondMaskHitBox,
     {.name = "secondMaskHitBox",
      .image = "spa_second_mask.png",
      .at = {510, 346},
      .z = 12,
      .scale = {0.7f, 0.7f},
      .visible = false}},
}};

inline constexpr SpriteRow kShowerProbe = {.name = "showerProbe",
                                           .image = "showerDumy.png",
                                           .at = kParked,
                                           .z = -100,
                                           .coords = Coords::Plain,
                                           .rotation = -50};
inline constexpr int kEffectZ = 30;
inline constexpr int kShowerWorkingZ = 29;
inline constexpr int kShowerParkedZ = -30;
// Where the shower's spray and probe sit from the finger, in design points.
inline constexpr qv::Vec2 kSprayOffset = {-55, 190};
inline constexpr qv::Vec2 kShowerProbeOffset = {-133, 14};

// What tells the red and the green mask treatment apart.
struct MaskTreatment {
  int brush, shower, towel;
  Field mask, hitBox;
  qv::Vec2 tipAtPickUp;  // layout units from the finger
  Field shownWithMask;   // null: none
  const char* pickUpLine;
  long pickUpChance;
  Flag applied, oneShot;
  int vocalIndex;
  long towelChance;
  Flag rinsed, dried;
  bool fadesFaceMarks;  // the dark circles, and skinOverlay once
  bool complimentWhenDried;
};
inline constexpr std::array<MaskTreatment, 2> kMaskTreatments = {{
    {2,
     3,
     kRedTowel,
     &Spa_View::firstMask,
     &Spa_View::firstMaskHitBox,
     {-20, 110},
     nullptr,
     "APPLY THE MASK .mp3",
     9,
     &Spa_View::mask1Applied,
     &Spa_View::looksBetterPlayed,
     2,
     9,
     &Spa_View::mask1Rinsed,
     &Spa_View::towel1Done,
     false,
     false},
    {6,
     7,
     kGreenTowel,
     &Spa_View::secondMask,
     &Spa_View::secondMaskHitBox,
     {-30, 125},
     &Spa_View::skinOverlay,
     "APPLY ANOTHER MASK .mp3",
     9,
     &Spa_View::mask2Applied,
     &Spa_View::feelingGoodPlayed,
     5,
     33,
     &Spa_View::mask2Rinsed,
     &Spa_View::towel2Done,
     true,
     true},
}};
// The treatment a tool belongs to; null for the other tools.
inline const MaskTreatment* treatmentOf(int tool) {
  for (const MaskTreatment& m : kMaskTreatments)
    if (tool == m.brush || tool == m.shower || tool == m.towel) return &m;
  return nullptr;
}

// The brush paints from this far from the finger while it moves.
inline constexpr qv::Vec2 kBrushTip = {-20, 110};  // layout units
inline constexpr float kDirtySoundPause = 1.1f;
inline constexpr float kRubSoundPause = 1.0f;
// The towel's rub and wipe squares, above the finger, in layout units.
inline constexpr qv::Vec2 kRubLift = {0, 50};
inline constexpr qv::Vec2 kWipeLift = {0, 150};
inline constexpr qv::Vec2 kTowelSquare = {35, 35};

inline constexpr float kToolBackSeconds = 0.5f;
inline constexpr float kBurstDelay = 0.1f;
inline constexpr long kLineChance = 9;

// The rinse lowers opacity this much a frame.
inline constexpr int kRinseStep = 3;
inline constexpr float kDropFadeSeconds = 1.0f;

// Lines of PlayVocal, by vocalIndex (1 to 9).
inline constexpr std::array<const char*, 9> kVocals = {
    "APPLY THE MASK .mp3", "LOOKS BETTER .mp3",         "SOAP IS VERY NICE .mp3",
    "FEELING FRESH.mp3",   "HMM FEELING GOOD .mp3",     "WOW REFRESHING .mp3",
    "NO MORE PIMPLES.mp3", "NO MORE DARK CIRCLES .mp3", "LOVE THE STEAM .mp3",
};
// Compliments of RandomVocal, by arc4random() % 5; the last draw says nothing.
inline constexpr std::array<const char*, 5> kCompliments = {"IMPRESSIVE .mp3", "MARVELOUS .mp3", "SO CLEVER .mp3",
                                                            "SUPERB .mp3", nullptr};

inline constexpr std::array<Flag, 10> kCompletionFlags = {
    &Spa_View::mask1Applied,  &Spa_View::mask1Rinsed,  &Spa_View::mask2Applied,  &Spa_View::mask2Rinsed,
    &Spa_View::towel1Done,    &Spa_View::towel2Done,   &Spa_View::cucumbersDone, &Spa_View::steamDone,
    &Spa_View::noseStripDone, &Spa_View::eyebrowsDone,
};
inline constexpr float kCompleteBurstDelay = 0.5f;

}  // namespace spa

namespace spa {

// The face-detail tools, in design points unless said otherwise.
inline constexpr qv::Vec2 kLeftEyeRest = {421, 358};   // layout units
inline constexpr qv::Vec2 kRightEyeRest = {605, 358};  // layout units
inline constexpr float kSlideOnSeconds = 0.2f;
inline constexpr qv::Vec2 kCucumbersBurst = {534, 459};

// The pimple remover and the cotton swab: where the probe stands from the
// finger (x in layout units, y in design points), what it takes off, and the
// sound of each.
struct SpotTool {
  int tool;
  float probeUnitsX;
  float probeY;
  std::array<qv::Sprite*, Spa_View::kSpots> Spa_View::* targets;
  const char* sound;
};
inline constexpr std::array<SpotTool, 2> kSpotTools = {{
    {kPimpleRemover, 5, 210, &Spa_View::pimpleDots, "pimple remove.mp3"},
    {kCottonSwab, -10, 210, &Spa_View::pimpleMarks, "Cotton Swab.mp3"},
}};
inline constexpr const char* kSpotParticle = "EatingView_OrangeFruit.plist";
inline constexpr int kSpotParticleZ = 100;
inline constexpr float kRingDelay = 0.1f;
inline constexpr long kSpotlessChance = 3;

// Tweezers: the plucking spot's corner from the finger and its side, in
// layout units; the hair's flight.
inline constexpr qv::Vec2 kPluckCorner = {90, 180};
inline constexpr float kPluckSide = 5;
inline constexpr float kTweezerSnap = 0.1f;
inline constexpr float kHairJumpHeight = 100;
inline constexpr float kHairSpinSeconds = 0.5f;
inline constexpr float kHairFall = -2000;
inline constexpr float kHairFallSeconds = 1.0f;

inline constexpr float kSteamLift = 246;
inline constexpr float kSteamSeconds = 2.0f;
inline constexpr qv::Vec2 kSteamBurst = {512, 384};

// The nose strip, in layout units: it hangs 100 above the finger and lands
// when its 10 by 10 square meets the nose's.
inline constexpr float kStripLift = 100;
inline constexpr float kStripSquare = 10;
inline constexpr qv::Vec2 kNoseCorner = {513, 359};
inline constexpr qv::Vec2 kStripOnNose = {513, 344};
inline constexpr qv::Vec2 kNoseRing = {513, 359};
inline constexpr qv::Vec2 kNoseHand = {563, 309};
inline constexpr float kNoseHandDelay = 1.0f;
inline constexpr int kStripOnNoseZ = 25;
inline constexpr float kInputBackSeconds = 1.0f;
inline constexpr float kTouchBackSeconds = 0.2f;
inline constexpr qv::Vec2 kStripPulledTo = {1500, 344};
inline constexpr float kPeelSeconds = 0.3f;
inline constexpr float kPeelBurstDelay = 0.2f;

}  // namespace spa
