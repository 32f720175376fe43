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
    {.at = {724, 500}, .shiftX = 30, .front = false},  {.at = {895, 460}, .shiftX = 130, .front = true},
    {.at = {455, 242}, .shiftX = -130, .front = true}, {.at = {591, 264}, .shiftX = -130, .front = false},
    {.at = {7, 350}, .shiftX = -130, .front = true},   {.at = {469, 326}, .shiftX = -130, .front = false},
    {.at = {102, 242}, .shiftX = -130, .front = true}, {.at = {287, 395}, .shiftX = -130, .front = true},
    {.at = {810, 424}, .shiftX = 130, .front = false}, {.at = {638, 369}, .shiftX = 0, .front = true},
    {.at = {210, 308}, .shiftX = -130, .front = true}, {.at = {105, 311}, .shiftX = -130, .front = true},
    {.at = {822, 219}, .shiftX = 0, .front = false},   {.at = {835, 275}, .shiftX = 0, .front = false},
    {.at = {812, 333}, .shiftX = 130, .front = false}, {.at = {31, 287}, .shiftX = -130, .front = true},
    {.at = {329, 352}, .shiftX = -130, .front = true}, {.at = {541, 474}, .shiftX = 0, .front = false},
    {.at = {34, 235}, .shiftX = -130, .front = true},  {.at = {889, 399}, .shiftX = 130, .front = false},
    {.at = {707, 196}, .shiftX = 0, .front = false},   {.at = {544, 319}, .shiftX = -130, .front = false},
    {.at = {823, 490}, .shiftX = 130, .front = true},  {.at = {982, 171}, .shiftX = 130, .front = false},
    {.at = {642, 143}, .shiftX = 0, .front = false},   {.at = {985, 386}, .shiftX = 130, .front = true},
    {.at = {587, 192}, .shiftX = 0, .front = false},   {.at = {1010, 260}, .shiftX = 130, .front = false},
    {.at = {753, 442}, .shiftX = 30, .front = false},  {.at = {207, 243}, .shiftX = -130, .front = true},
    {.at = {695, 343}, .shiftX = 30, .front = false},  {.at = {827, 201}, .shiftX = 130, .front = false},
    {.at = {922, 304}, .shiftX = 44, .front = false},  {.at = {244, 550}, .shiftX = 0, .front = false},
    {.at = {52, 594}, .shiftX = -130, .front = true},  {.at = {513, 545}, .shiftX = 0, .front = false},
    {.at = {739, 260}, .shiftX = 0, .front = false},   {.at = {878, 156}, .shiftX = 130, .front = false},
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
