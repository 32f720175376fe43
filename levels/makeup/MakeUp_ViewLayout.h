#pragma once
// The make-up level's constant tables: its panels, the eight tools with their
// thumbnails, globals, face parts and bursts, the face, and the page turns of
// both panels. Points are in layout units (POSX*x, POSY*y) unless marked plain.

#include <array>
#include <span>

#include "app/Globals.h"
#include "levels/makeup/MakeUp_View.h"
#include "toolkit/Layout.h"

namespace makeup {

using Field = qv::Sprite* MakeUp_View::*;

constexpr uint8_t kEnabled = 255;
constexpr uint8_t kDisabled = 150;

// The two tool arrows stand this far (plain points) outside their unit places.
constexpr float kToolArrowOutset = 44;

constexpr int kToolsPerPage = 2;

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

// An arrow whose opacity a page turn sets; a null arrow is no change.
struct ArrowChange {
  Field arrow = nullptr;
  uint8_t opacity = kEnabled;
};

// One page turn: on reaching `page`, for each i from `first` to `last` the turn
// forwards hides i and shows i + step, the turn backwards hides i + step and
// shows i.
struct PageTurn {
  int page;
  std::array<ArrowChange, 2> arrows;
  int first;
  int last;
  int step;
};
// The turns of one panel, forwards (onto pages 1, 2, ...) and back.
struct Pages {
  std::span<const PageTurn> forward, back;
};

constexpr ArrowChange toolPrev(uint8_t o) { return {&MakeUp_View::toolPrevArrow, o}; }
constexpr ArrowChange toolNext(uint8_t o) { return {&MakeUp_View::toolNextArrow, o}; }
constexpr ArrowChange itemPrev(uint8_t o) { return {&MakeUp_View::itemPrevArrow, o}; }
constexpr ArrowChange itemNext(uint8_t o) { return {&MakeUp_View::itemNextArrow, o}; }

// downClk and upClk.
inline constexpr PageTurn kToolsForward[] = {
    {.page = 1, .arrows = {toolPrev(kEnabled)}, .first = 1, .last = 2, .step = 2},
    {.page = 2, .arrows = {}, .first = 1, .last = 4, .step = 2},
    {.page = 3, .arrows = {toolNext(kDisabled)}, .first = 1, .last = 6, .step = 2},
};
inline constexpr PageTurn kToolsBack[] = {
    {.page = 2, .arrows = {toolNext(kEnabled)}, .first = 5, .last = 6, .step = 2},
    {.page = 1, .arrows = {}, .first = 3, .last = 4, .step = 2},
    {.page = 0, .arrows = {toolPrev(kDisabled)}, .first = 1, .last = 2, .step = 2},
};
inline constexpr Pages kToolPanelPages = {kToolsForward, kToolsBack};

// How a tool's thumbnails page: Show_Itemsnext (first is always 1, last is
// shiftCount) and Show_ItemsPrev.
inline constexpr PageTurn kThreeAPageForward[] = {
    {.page = 1, .arrows = {itemPrev(kEnabled)}, .first = 1, .last = 3, .step = 3},
    {.page = 2, .arrows = {}, .first = 1, .last = 6, .step = 3},
    {.page = 3, .arrows = {itemNext(kDisabled)}, .first = 1, .last = 9, .step = 1},
};
inline constexpr PageTurn kThreeAPageBack[] = {
    {.page = 2, .arrows = {itemNext(kEnabled)}, .first = 7, .last = 9, .step = 1},
    {.page = 1, .arrows = {}, .first = 4, .last = 6, .step = 3},
    {.page = 0, .arrows = {itemPrev(kDisabled)}, .first = 1, .last = 3, .step = 3},
};
inline constexpr Pages kThreeAPage = {kThreeAPageForward, kThreeAPageBack};
// Two pages, the second `step` on from the first.
template <int Last, int Step>
inline constexpr PageTurn kSecondPageForward[] = {
    {.page = 1, .arrows = {itemPrev(kEnabled), itemNext(kDisabled)}, .first = 1, .last = Last, .step = Step},
};
template <int Last, int Step>
inline constexpr PageTurn kSecondPageBack[] = {
    {.page = 0, .arrows = {itemNext(kEnabled), itemPrev(kDisabled)}, .first = 1, .last = Last, .step = Step},
};
inline constexpr Pages kFiveThenFour = {kSecondPageForward<5, 4>, kSecondPageBack<5, 4>};
inline constexpr Pages kFourAPage = {kSecondPageForward<4, 4>, kSecondPageBack<4, 4>};
inline constexpr Pages kFourThenThree = {kSecondPageForward<4, 3>, kSecondPageBack<4, 3>};

// The eight tools, numbered as the panel shows them; they index the level's
// tool and thumbnail lists.
enum ToolId : int { kNoTool, kHair, kEyeColour, kBlush, kEyeLash, kEyeShadow, kLips, kEyeBrow, kEarRing };

// Everything the level knows of one tool: its icon's place; its thumbnails
// (image pattern, count, page size, places and how they page); the global
// that holds its item and that global's value when nothing is chosen (0: the
// face part is hidden); its face part; the bursts that celebrate an item put
// on. Its completion is partDone at its number.
struct Tool {
  ToolId tool = kNoTool;
  qv::Vec2 iconAt = {};
  const char* thumbImage = nullptr;
  int thumbCount = 0;
  int pageSize = 0;
  float thumbX = 0;
  std::array<float, kMostThumbs> thumbY = {};
  Pages pages = {};
  int* global = nullptr;
  int removal = 0;
  Field part = nullptr;
  const char* partImage = nullptr;
  int burstCount = 0;
  std::array<qv::Vec2, 2> bursts = {};
};

inline constexpr std::array<Tool, kToolCount + 1> kTools = {{
    {},
    {.tool = kHair,
     .iconAt = {348, 74},
     .thumbImage = "Phs4_Thumb_Hair%d.png",
     .thumbCount = 10,
     .pageSize = 3,
     .thumbX = 943,
     .thumbY = {582, 427, 272, 575, 427, 272, 560, 415, 272, 572},
     .pages = kThreeAPage,
     .global = &Phs4_hair,
     .removal = 11,
     .part = &MakeUp_View::hairPart,
     .partImage = "Phs4_Char_Hair%d.png",
     .burstCount = 1,
     .bursts = {{{506, 629}}}},
    {.tool = kEyeColour,
     .iconAt = {655, 59},
     .thumbImage = "Phs4_Thumb_EyeColor%d.png",
     .thumbCount = 9,
     .pageSize = 5,
     .thumbX = 943,
     .thumbY = {590, 510, 430, 350, 270, 590, 510, 430, 350},
     .pages = kFiveThenFour,
     .global = &Phs4_EyeBall,
     .removal = 10,
     .part = &MakeUp_View::eyeColorPart,
     .partImage = "Phs4_Char_EyeColor%d.png",
     .burstCount = 2,
     .bursts = {{{440, 404}, {600, 404}}}},
    {.tool = kBlush,
     .iconAt = {348, 86},
     .thumbImage = "Phs4_Thumb_Blush%d.png",
     .thumbCount = 8,
     .pageSize = 4,
     .thumbX = 943,
     .thumbY = {590, 485, 380, 275, 590, 485, 380, 275},
     .pages = kFourAPage,
     .global = &Phs4_Blush,
     .removal = 0,
     .part = &MakeUp_View::blushPart,
     .partImage = "Phs4_Char_Blush%d.png",
     .burstCount = 2,
     .bursts = {{{411, 320}, {620, 320}}}},
    {.tool = kEyeLash,
     .iconAt = {633, 93},
     .thumbImage = "Phs4_Thumb_EyeLash%d.png",
     .thumbCount = 7,
     .pageSize = 4,
     .thumbX = 940,
     .thumbY = {580, 470, 360, 250, 580, 470, 360},
     .pages = kFourThenThree,
     .global = &Phs4_EyeLash,
     .removal = 8,
     .part = &MakeUp_View::eyeLashPart,
     .partImage = "Phs4_Char_EyeLash%d.png",
     .burstCount = 2,
     .bursts = {{{440, 404}, {600, 404}}}},
    {.tool = kEyeShadow,
     .iconAt = {343, 79},
     .thumbImage = "Phs4_Thumb_Eyeshadow%d.png",
     .thumbCount = 8,
     .pageSize = 4,
     .thumbX = 943,
     .thumbY = {580, 475, 370, 264, 580, 475, 370, 264},
     .pages = kFourAPage,
     .global = &Phs4_EyeShadow,
     .removal = 0,
     .part = &MakeUp_View::eyeShadowPart,
     .partImage = "Phs4_Char_EyeShadow%d.png",
     .burstCount = 2,
     .bursts = {{{411, 400}, {620, 400}}}},
    {.tool = kLips,
     .iconAt = {644, 95},
     .thumbImage = "Phs4_Thumb_Lips%d.png",
     .thumbCount = 8,
     .pageSize = 4,
     .thumbX = 943,
     .thumbY = {580, 475, 370, 264, 580, 475, 370, 264},
     .pages = kFourAPage,
     .global = &Phs4_Lips,
     .removal = 9,
     .part = &MakeUp_View::lipsPart,
     .partImage = "Phs4_Char_Lips%d.png",
     .burstCount = 1,
     .bursts = {{{512, 300}}}},
    {.tool = kEyeBrow,
     .iconAt = {310, 58},
     .thumbImage = "Phs4_Thumb_EyeBrow%d.png",
     .thumbCount = 8,
     .pageSize = 4,
     .thumbX = 943,
     .thumbY = {580, 475, 370, 264, 580, 475, 370, 264},
     .pages = kFourAPage,
     .global = &Phs4_EyeBrow,
     .removal = 9,
     .part = &MakeUp_View::eyeBrowPart,
     .partImage = "Phs4_Char_EarBrow%d.png",
     .burstCount = 2,
     .bursts = {{{457, 482}, {585, 489}}}},
    {.tool = kEarRing,
     .iconAt = {677, 123},
     .thumbImage = "Phs4_Thumb_EarRing%d.png",
     .thumbCount = 10,
     .pageSize = 3,
     .thumbX = 950,
     .thumbY = {580, 430, 280, 580, 430, 280, 580, 430, 280, 580},
     .pages = kThreeAPage,
     .global = &Phs4_EarRing,
     .removal = 0,
     .part = &MakeUp_View::earRingPart,
     .partImage = "Phs4_Char_EarRing%d.png",
     .burstCount = 2,
     .bursts = {{{373, 312}, {654, 312}}}},
}};
static_assert(
    [] {
      for (size_t t = 1; t < kTools.size(); ++t)
        if (kTools[t].tool != ToolId(t)) return false;
      return true;
    }(),
    "each tool's row stands at its number");
constexpr ToolId kStartTool = kHair;

// The character and its face parts, in characterLayer, in the order they are
// drawn. A part of a tool shows the image of its tool's global; a part whose
// tool can be without an item (removal value 0) is created with image 1 and
// hidden while the global is 0.
struct FacePart {
  Field field;
  const char* name;
  ToolId tool = kNoTool;  // none: a fixed image
  const char* image = nullptr;
  qv::Vec2 at;
  int z;
  int tag;
};
inline const std::array<FacePart, 10> kFace = {{
    {QV_FIELD(MakeUp_View, eyeBackSprite), .image = "Phs4_Eye_Back.png", .at = {515, 408}, .z = 1, .tag = -1},
    {QV_FIELD(MakeUp_View, characterSprite), .image = "Phs4_Character.png", .at = {512, 384}, .z = 1, .tag = -1},
    {QV_FIELD(MakeUp_View, blushPart), .tool = kBlush, .at = {512, 311}, .z = 2, .tag = 7007},
    {QV_FIELD(MakeUp_View, eyeBrowPart), .tool = kEyeBrow, .at = {510, 481}, .z = 2, .tag = 7002},
    {QV_FIELD(MakeUp_View, eyeColorPart), .tool = kEyeColour, .at = {512, 419}, .z = 2, .tag = 7001},
    {QV_FIELD(MakeUp_View, eyeShadowPart), .tool = kEyeShadow, .at = {513, 435}, .z = 2, .tag = 7006},
    {QV_FIELD(MakeUp_View, eyeLashPart), .tool = kEyeLash, .at = {512, 427}, .z = 2, .tag = 7003},
    {QV_FIELD(MakeUp_View, hairPart), .tool = kHair, .at = {507, 297}, .z = 2, .tag = 7000},
    {QV_FIELD(MakeUp_View, lipsPart), .tool = kLips, .at = {508, 297}, .z = 2, .tag = 7005},
    {QV_FIELD(MakeUp_View, earRingPart), .tool = kEarRing, .at = {517, 304}, .z = 2, .tag = 7008},
}};

// Voice lines.
constexpr const char* kIntroVoice = "SHE WANTS TO LOOK BEAUTIFUL CAN YOU HELP HER FOR MAKDE UP.mp3";
constexpr const char* kCompleteVoice = "WOW I LOOK SO PERFECT THANK YOU SO MUCH .mp3";
inline const std::array<const char*, 8> kAppreciations = {"BRAVO .mp3",     "EXCELLENT .mp3",  "GENIUS .mp3",
                                                          "GOOD JOB.mp3",   "IMPRESSIVE .mp3", "MARVELOUS .mp3",
                                                          "SO CLEVER .mp3", "SUPERB.mp3"};

}  // namespace makeup
