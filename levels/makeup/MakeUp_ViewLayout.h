#pragma once
// The make-up level's constant tables: its panels, the eight tools with their
// thumbnails, globals, face parts and bursts, the face, and the page turns of
// both panels. Points are in layout units (POSX*x, POSY*y) unless marked plain.

#include <array>
#include <initializer_list>

#include "app/Globals.h"
#include "levels/makeup/MakeUp_View.h"
#include "toolkit/Layout.h"

namespace makeup {

using Field = qv::Sprite* MakeUp_View::*;

constexpr uint8_t kEnabled = 255;
constexpr uint8_t kDisabled = 150;
constexpr uint8_t kSettling = 254;  // bgSprite while a tool change settles

// The two tool arrows stand this far (plain points) outside their unit places.
constexpr float kToolArrowOutset = 44;

// The tool panel, in toolLayer.
inline const std::array<SpriteField<MakeUp_View>, 3> kToolPanel = {{
    {QV_FIELD(MakeUp_View, mainToolPanel), .row = {.image = "Phs4_Main_Tool_Panel.png", .at = {512, 39}}},
    {QV_FIELD(MakeUp_View, toolPrevArrow), .row = {.image = "Phs4_Main_Tool_Prev.png",
                                                   .at = {60, 90},
                                                   .z = 10,
                                                   .opacity = kDisabled,
                                                   .shift = {-kToolArrowOutset, 0}}},
    {QV_FIELD(MakeUp_View, toolNextArrow),
     .row = {.image = "Phs4_Main_Tool_Next.png", .at = {947, 90}, .z = 10, .shift = {kToolArrowOutset, 0}}},
}};

// The item panel, in itemLayer.
inline const std::array<SpriteField<MakeUp_View>, 3> kItemPanel = {{
    {QV_FIELD(MakeUp_View, itemPanel), .row = {.image = "Phs4_SubPanel.png", .at = {945, 418}}},
    {QV_FIELD(MakeUp_View, itemPrevArrow),
     .row = {.image = "Phs4_Main_Tool_Prev.png", .at = {945, 673}, .z = 10, .rotation = 90, .opacity = kDisabled}},
    {QV_FIELD(MakeUp_View, itemNextArrow),
     .row = {.image = "Phs4_Main_Tool_Next.png", .at = {945, 165}, .z = 10, .rotation = 90}},
}};
// The item layer slides in from the right edge (plain points).
constexpr qv::Vec2 kItemLayerStart = {1044, 0};
constexpr qv::Vec2 kItemLayerRest = {149.6f, 0};
constexpr float kItemSlideDelay = 1.0f;
constexpr float kItemSlideSeconds = 0.5f;
constexpr float kItemSlidePeriod = 0.5f;

constexpr const char* kToolImage = "Phs4_Main_Tool%d.png";
constexpr int kToolZ = 3;
constexpr int kThumbZ = 3;
constexpr int kToolsPerPage = 2;
constexpr int kLastToolPage = kToolCount / kToolsPerPage - 1;

// One tool: its icon's place; its thumbnails (image pattern, count, page size
// and places); the global that holds its item and that global's value when
// nothing is chosen (0: the face part is hidden); its face part; the bursts
// that celebrate an item put on.
struct Tool {
  qv::Vec2 iconAt;
  const char* thumbImage;
  int thumbCount;
  int pageSize;
  float thumbX;
  std::array<float, kMostThumbs> thumbY;
  int* global;
  int removal;
  Field part;
  const char* partImage;
  int burstCount;
  std::array<qv::Vec2, 2> bursts;
};

inline const std::array<Tool, kToolCount + 1> kTools = {{
    {},
    {{348, 74},
     "Phs4_Thumb_Hair%d.png",
     10,
     3,
     943,
     {582, 427, 272, 575, 427, 272, 560, 415, 272, 572},
     &Phs4_hair,
     11,
     &MakeUp_View::hairPart,
     "Phs4_Char_Hair%d.png",
     1,
     {{{506, 629}}}},
    {{655, 59},
     "Phs4_Thumb_EyeColor%d.png",
     9,
     5,
     943,
     {590, 510, 430, 350, 270, 590, 510, 430, 350},
     &Phs4_EyeBall,
     10,
     &MakeUp_View::eyeColorPart,
     "Phs4_Char_EyeColor%d.png",
     2,
     {{{440, 404}, {600, 404}}}},
    {{348, 86},
     "Phs4_Thumb_Blush%d.png",
     8,
     4,
     943,
     {590, 485, 380, 275, 590, 485, 380, 275},
     &Phs4_Blush,
     0,
     &MakeUp_View::blushPart,
     "Phs4_Char_Blush%d.png",
     2,
     {{{411, 320}, {620, 320}}}},
    {{633, 93},
     "Phs4_Thumb_EyeLash%d.png",
     7,
     4,
     940,
     {580, 470, 360, 250, 580, 470, 360},
     &Phs4_EyeLash,
     8,
     &MakeUp_View::eyeLashPart,
     "Phs4_Char_EyeLash%d.png",
     2,
     {{{440, 404}, {600, 404}}}},
    {{343, 79},
     "Phs4_Thumb_Eyeshadow%d.png",
     8,
     4,
     943,
     {580, 475, 370, 264, 580, 475, 370, 264},
     &Phs4_EyeShadow,
     0,
     &MakeUp_View::eyeShadowPart,
     "Phs4_Char_EyeShadow%d.png",
     2,
     {{{411, 400}, {620, 400}}}},
    {{644, 95},
     "Phs4_Thumb_Lips%d.png",
     8,
     4,
     943,
     {580, 475, 370, 264, 580, 475, 370, 264},
     &Phs4_Lips,
     9,
     &MakeUp_View::lipsPart,
     "Phs4_Char_Lips%d.png",
     1,
     {{{512, 300}}}},
    {{310, 58},
     "Phs4_Thumb_EyeBrow%d.png",
     8,
     4,
     943,
     {580, 475, 370, 264, 580, 475, 370, 264},
     &Phs4_EyeBrow,
     9,
     &MakeUp_View::eyeBrowPart,
     "Phs4_Char_EarBrow%d.png",
     2,
     {{{457, 482}, {585, 489}}}},
    {{677, 123},
     "Phs4_Thumb_EarRing%d.png",
     10,
     3,
     950,
     {580, 430, 280, 580, 430, 280, 580, 430, 280, 580},
     &Phs4_EarRing,
     0,
     &MakeUp_View::earRingPart,
     "Phs4_Char_EarRing%d.png",
     2,
     {{{373, 312}, {654, 312}}}},
}};
constexpr int kStartTool = 1;

// The character and its face parts, in characterLayer, in the order they are
// drawn. A part of a tool shows the image of its tool's global; a part whose
// tool can be without an item (removal value 0) is created with image 1 and
// hidden while the global is 0.
struct FacePart {
  Field field;
  const char* name;
  int tool;  // 0: a fixed image
  const char* image;
  qv::Vec2 at;
  int z;
  int tag;
};
inline const std::array<FacePart, 10> kFace = {{
    {&MakeUp_View::eyeBackSprite, "eyeBackSprite", 0, "Phs4_Eye_Back.png", {515, 408}, 1, -1},
    {&MakeUp_View::characterSprite, "characterSprite", 0, "Phs4_Character.png", {512, 384}, 1, -1},
    {&MakeUp_View::blushPart, "blushPart", 3, nullptr, {512, 311}, 2, 7007},
    {&MakeUp_View::eyeBrowPart, "eyeBrowPart", 7, nullptr, {510, 481}, 2, 7002},
    {&MakeUp_View::eyeColorPart, "eyeColorPart", 2, nullptr, {512, 419}, 2, 7001},
    {&MakeUp_View::eyeShadowPart, "eyeShadowPart", 5, nullptr, {513, 435}, 2, 7006},
    {&MakeUp_View::eyeLashPart, "eyeLashPart", 4, nullptr, {512, 427}, 2, 7003},
    {&MakeUp_View::hairPart, "hairPart", 1, nullptr, {507, 297}, 2, 7000},
    {&MakeUp_View::lipsPart, "lipsPart", 6, nullptr, {508, 297}, 2, 7005},
    {&MakeUp_View::earRingPart, "earRingPart", 8, nullptr, {517, 304}, 2, 7008},
}};

// An arrow whose opacity a page turn sets; a null arrow is no change.
struct ArrowChange {
  Field arrow = nullptr;
  uint8_t opacity = kEnabled;
};

// One page turn: on reaching `page` (of one of `tools`, for the item panel),
// for each i from `first` to `last` the turn forwards hides i and shows
// i + step, the turn backwards hides i + step and shows i.
struct PageTurn {
  unsigned tools;  // item panel: the tools it applies to, one bit each
  int page;
  std::array<ArrowChange, 2> arrows;
  int first;
  int last;
  int step;
};

constexpr unsigned toolsOf(std::initializer_list<int> tools) {
  unsigned bits = 0;
  for (int tool : tools) bits |= 1u << tool;
  return bits;
}

constexpr ArrowChange toolPrev(uint8_t o) { return {&MakeUp_View::toolPrevArrow, o}; }
constexpr ArrowChange toolNext(uint8_t o) { return {&MakeUp_View::toolNextArrow, o}; }
constexpr ArrowChange itemPrev(uint8_t o) { return {&MakeUp_View::itemPrevArrow, o}; }
constexpr ArrowChange itemNext(uint8_t o) { return {&MakeUp_View::itemNextArrow, o}; }

// downClk and upClk.
inline const std::array<PageTurn, 3> kToolsForward = {{
    {0, 1, {toolPrev(kEnabled)}, 1, 2, 2},
    {0, 2, {}, 1, 4, 2},
    {0, 3, {toolNext(kDisabled)}, 1, 6, 2},
}};
inline const std::array<PageTurn, 3> kToolsBack = {{
    {0, 2, {toolNext(kEnabled)}, 5, 6, 2},
    {0, 1, {}, 3, 4, 2},
    {0, 0, {toolPrev(kDisabled)}, 1, 2, 2},
}};

// Show_Itemsnext (first is always 1, last is shiftCount) and Show_ItemsPrev.
constexpr unsigned kThreeAPage = toolsOf({1, 8});
constexpr unsigned kFourAPage = toolsOf({3, 5, 6, 7});
inline const std::array<PageTurn, 6> kItemsForward = {{
    {kThreeAPage, 1, {itemPrev(kEnabled)}, 1, 3, 3},
    {kThreeAPage, 2, {}, 1, 6, 3},
    {kThreeAPage, 3, {itemNext(kDisabled)}, 1, 9, 1},
    {toolsOf({2}), 1, {itemPrev(kEnabled), itemNext(kDisabled)}, 1, 5, 4},
    {kFourAPage, 1, {itemPrev(kEnabled), itemNext(kDisabled)}, 1, 4, 4},
    {toolsOf({4}), 1, {itemPrev(kEnabled), itemNext(kDisabled)}, 1, 4, 3},
}};
inline const std::array<PageTurn, 6> kItemsBack = {{
    {kThreeAPage, 2, {itemNext(kEnabled)}, 7, 9, 1},
    {kThreeAPage, 1, {}, 4, 6, 3},
    {kThreeAPage, 0, {itemPrev(kDisabled)}, 1, 3, 3},
    {toolsOf({2}), 0, {itemNext(kEnabled), itemPrev(kDisabled)}, 1, 5, 4},
    {kFourAPage, 0, {itemNext(kEnabled), itemPrev(kDisabled)}, 1, 4, 4},
    {toolsOf({4}), 0, {itemNext(kEnabled), itemPrev(kDisabled)}, 1, 4, 3},
}};

// Hiding and showing a panel entry.
constexpr float kPageScaleSeconds = 0.2f;
constexpr float kPageZeroSeconds = 0.3f;  // thumbnails shown by a tool change

// Jellies and wobbles.
constexpr float kToolArrowJelly = 0.2f;
constexpr float kItemArrowJelly = 0.1f;
constexpr float kToolJelly = 0.2f;
constexpr float kToolWobbleDegrees = 3;
constexpr float kToolWobbleSeconds = 0.4f;
constexpr float kThumbWobbleDegrees = 4;
constexpr float kThumbWobbleSeconds = 0.2f;

// Locks and timers.
constexpr float kBackKeySeconds = 1.5f;
constexpr float kTouchSeconds = 3.0f;
constexpr float kToolLockSeconds = 1.5f;
constexpr float kThumbLockSeconds = 0.5f;
constexpr float kAppreciationPause = 4.5f;
constexpr float kBurstDelay = 0.1f;
constexpr float kCompleteBurstDelay = 0.5f;
constexpr qv::Vec2 kCompleteBurstAt = {512, 384};

// Voice lines.
constexpr float kIntroDelay = 0.5f;
constexpr const char* kIntroVoice = "SHE WANTS TO LOOK BEAUTIFUL CAN YOU HELP HER FOR MAKDE UP.mp3";
constexpr float kIntroSeconds = 3.99f;
constexpr const char* kCompleteVoice = "WOW I LOOK SO PERFECT THANK YOU SO MUCH .mp3";
inline const std::array<const char*, 8> kAppreciations = {"BRAVO .mp3",     "EXCELLENT .mp3",  "GENIUS .mp3",
                                                          "GOOD JOB.mp3",   "IMPRESSIVE .mp3", "MARVELOUS .mp3",
                                                          "SO CLEVER .mp3", "SUPERB.mp3"};

// The eyes follow a finger this fraction of its distance from them.
constexpr float kEyeFollow = 0.004f;

}  // namespace makeup
