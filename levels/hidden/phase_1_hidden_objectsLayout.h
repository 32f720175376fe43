#pragma once
// The room of the hidden-objects level as constants: where the 38 objects lie
// and which stand in front of the furniture, the furniture itself, the bubble
// strip and the hint button. Positions are in layout units (POSX*x, POSY*y)
// with a shift in plain design points, as in (POSX*895 + 130, POSY*460); the
// layer is drawn at 0.8 of its width, so x from -128 to 1152 fills the screen.

#include <array>

#include "toolkit/Layout.h"

namespace hidden {

inline constexpr int kObjectCount = 38;
inline constexpr int kHintSeconds = 10;

// One object of the room: object n is row n - 1, tagged n, drawn from
// kObjectImage with n.
struct RoomObject {
  qv::Vec2 at;
  float shiftX;
  bool front;  // drawn over the furniture
};
inline constexpr const char* kObjectImage = "lavel_01_boject_main_%d.png";
inline constexpr int kBackZ = 0;
inline constexpr int kFrontZ = 3;
inline constexpr std::array<RoomObject, kObjectCount> kRoomObjects = {{
    {{724, 500}, 30, false},  {{895, 460}, 130, true},   {{455, 242}, -130, true}, {{591, 264}, -130, false},
    {{7, 350}, -130, true},   {{469, 326}, -130, false}, {{102, 242}, -130, true}, {{287, 395}, -130, true},
    {{810, 424}, 130, false}, {{638, 369}, 0, true},     {{210, 308}, -130, true}, {{105, 311}, -130, true},
    {{822, 219}, 0, false},   {{835, 275}, 0, false},    {{812, 333}, 130, false}, {{31, 287}, -130, true},
    {{329, 352}, -130, true}, {{541, 474}, 0, false},    {{34, 235}, -130, true},  {{889, 399}, 130, false},
    {{707, 196}, 0, false},   {{544, 319}, -130, false}, {{823, 490}, 130, true},  {{982, 171}, 130, false},
    {{642, 143}, 0, false},   {{985, 386}, 130, true},   {{587, 192}, 0, false},   {{1010, 260}, 130, false},
    {{753, 442}, 30, false},  {{207, 243}, -130, true},  {{695, 343}, 30, false},  {{827, 201}, 130, false},
    {{922, 304}, 44, false},  {{244, 550}, 0, false},    {{52, 594}, -130, true},  {{513, 545}, 0, false},
    {{739, 260}, 0, false},   {{878, 156}, 130, false},
}};

inline const SpriteRow kBackground = {.name = "background", .image = "lavel_01_BG.png", .at = {512, 384}};
// Added after the objects at their z-order, so they hide the objects behind.
inline const SpriteRow kWindow = {.name = "windowSprite", .image = "p1_window.png", .at = {512, 384}};
inline const std::array<SpriteRow, 4> kFurniture = {{
    {.name = "firstChair", .image = "p1_chair.png", .at = {269, 336}, .shift = {-130, 0}},
    {.name = "secondChair", .image = "p1_chair.png", .at = {-5, 345}, .shift = {-130, 0}},
    {.name = "stool", .image = "p1_stool.png", .at = {430, 178}, .shift = {-130, 0}},
    {.name = "table", .image = "p1_table_.png", .at = {200, 184}, .shift = {-130, 0}},
}};

// The strip: its panel, its eight places and the bubbles standing on them.
// Bubble k (from 0) of those still wanted stands on slot point k: place
// k mod 8 moved kSlotStride to the right k div 8 times, so only the first
// eight show.
inline const SpriteRow kObjectPanel = {.name = "objectPanel", .image = "level_01_panel.png", .at = {517, 63}};
inline constexpr int kStripPlaces = 8;
inline constexpr std::array<float, kStripPlaces> kPlaceX = {97, 214, 336, 450, 570, 690, 812, 936};
inline constexpr float kStripY = 60;
inline constexpr float kSlotStride = 1300;
// A bubble close to a place by this much in x and y is on show.
inline constexpr float kOnPlace = 10;
inline constexpr const char* kBubbleImage = "level_01_Bubuls.png";
// A found bubble stays on show for its last half second at this opacity.
inline constexpr uint8_t kFoundOpacity = 253;
inline constexpr int kBubbleZ = 100;
// Each bubble's picture, at the bubble's middle in its own space.
inline constexpr const char* kBubbleContentImage = "lavel_01_boject_panel_main_%d.png";
inline constexpr qv::Vec2 kBubbleContentAt = {50, 50};

// The hint button and its countdown, in the button's own space.
inline constexpr const char* kHintImage = "Level_1_Hit_Button.png";
inline constexpr qv::Vec2 kHintAt = {945, 680};
inline constexpr float kHintShiftX = 130;
inline constexpr int kHintMenuZ = 15;
inline constexpr const char* kHintFont = "Arial Rounded Mt Bold";
inline constexpr float kHintFontSize = 50;
inline constexpr qv::Vec2 kHintLabelAt = {55, 60};

}  // namespace hidden
