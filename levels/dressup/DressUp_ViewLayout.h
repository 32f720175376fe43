#pragma once
// The dress-up level's tables: the character's sprites in drawing order, where
// each worn item sits, the two panels and their thumbnails, and the five
// wardrobe categories. Positions are in layout units unless said otherwise.

#include <array>
#include <span>
#include <string>

#include "app/Globals.h"
#include "levels/dressup/DressUp_View.h"
#include "toolkit/Layout.h"

namespace dressup {

// One sprite of the character. Its image is fixed, or numbered by a global of
// the chosen look; while that global is 0 it shows `none` when given, and is
// hidden when `hiddenWhenNone`.
struct CharacterPart {
  qv::Sprite* DressUp_View::* field;
  const char* name;
  const char* image;
  qv::Vec2 at;
  int z = 0;
  const int* look = nullptr;
  const char* none = nullptr;
  bool hiddenWhenNone = false;
  bool visible = true;
  qv::Vec2 scale = {1, 1};
};

// In the character layer, in this order (equal z-orders draw in this order).
// The pinch hint is not one of them: it is added with the cap, above it.
inline const CharacterPart kCharacter[] = {
    {.field = &DressUp_View::shadow_sprite,
     .name = "shadow_sprite",
     .image = "dressup_sedow.png",
     .at = {561.935425f, 52.529449f},
     .scale = {1.2f, 1.2f}},
    // A stand-in until one is worn: Hand_Position adds the worn one.
    {.field = &DressUp_View::hand_object_sprite,
     .name = "hand_object_sprite",
     .image = "dressup_handobj1.png",
     .at = {647.86322f, 365.922729f},
     .z = 2,
     .visible = false},
    {.field = &DressUp_View::finger_sprite,
     .name = "finger_sprite",
     .image = "dressup_Fingar.png",
     .at = {637.811279f, 375.893616f},
     .z = 10},
    {.field = &DressUp_View::body_sprite, .name = "body_sprite", .image = "dressup_charbody.png", .at = {573, 317}},
    {.field = &DressUp_View::face_back_sprite,
     .name = "face_back_sprite",
     .image = "dressup_charface_back.png",
     .at = {561, 621}},
    {.field = &DressUp_View::eyeball_sprite,
     .name = "eyeball_sprite",
     .image = "dressup_chareyeball_%d.png",
     .at = {558.5f, 622.5f},
     .look = &Phs4_EyeBall,
     .scale = {1, 0.97f}},
    {.field = &DressUp_View::face_sprite, .name = "face_sprite", .image = "dressup_charFace.png", .at = {560, 629}},
    {.field = &DressUp_View::eyebrow_sprite,
     .name = "eyebrow_sprite",
     .image = "dressup_chareyebrow_%d.png",
     .at = {559, 635},
     .look = &Phs4_EyeBrow},
    {.field = &DressUp_View::eyelash_sprite,
     .name = "eyelash_sprite",
     .image = "dressup_chareyelash_%d.png",
     .at = {559, 627.5f},
     .z = 4,
     .look = &Phs4_EyeLash},
    {.field = &DressUp_View::lips_sprite,
     .name = "lips_sprite",
     .image = "dressup_charlips_%d.png",
     .at = {559, 592},
     .look = &Phs4_Lips},
    {.field = &DressUp_View::hair_sprite,
     .name = "hair_sprite",
     .image = "dressup_charhair_%d.png",
     .at = {559.909424f, 586.578857f},
     .z = 5,
     .look = &Phs4_hair},
    // Placed by the dress table below.
    {.field = &DressUp_View::dress_sprite,
     .name = "dress_sprite",
     .image = "dressup_dressuse_%d.png",
     .at = {558, 348},
     .look = &Phs2_Dress,
     .none = "dressup_chardress_df.png"},
    {.field = &DressUp_View::shoes_sprite,
     .name = "shoes_sprite",
     .image = "dressup_shoesuse_%d.png",
     .at = {550, 82},
     .look = &which_shoes,
     .none = "dressup_charshoes_df.png"},
    // Where the default cap sits; a worn one moves to the cap table's place.
    {.field = &DressUp_View::cap_sprite,
     .name = "cap_sprite",
     .image = "dressupCap_use_0%d.png",
     .at = {557, 665},
     .z = 10,
     .look = &Which_cap,
     .none = "dressup_charcap_df.png"},
    {.field = &DressUp_View::pinch_pointer,
     .name = "pinch_pointer",
     .image = "pinchPointer01.png",
     .at = {575, 677},
     .z = 12},
    // Where glasses would sit; worn ones move to the glasses table's place.
    {.field = &DressUp_View::glasses_sprite,
     .name = "glasses_sprite",
     .image = "dressupglaause_%d.png",
     .at = {561, 622},
     .z = 5,
     .look = &which_googles,
     .hiddenWhenNone = true},
    {.field = &DressUp_View::earring_sprite,
     .name = "earring_sprite",
     .image = "dressup_charearing_%d.png",
     .at = {561.935425f, 594.523132f},
     .z = 3,
     .look = &Phs4_EarRing,
     .hiddenWhenNone = true},
    {.field = &DressUp_View::blush_sprite,
     .name = "blush_sprite",
     .image = "dressup_charblush_%d.png",
     .at = {558.85498f, 597.522461f},
     .z = 3,
     .look = &Phs4_Blush,
     .hiddenWhenNone = true},
    {.field = &DressUp_View::eyeshadow_sprite,
     .name = "eyeshadow_sprite",
     .image = "dressup_chareyeshadow_%d.png",
     .at = {558.85498f, 629.46167f},
     .z = 3,
     .look = &Phs4_EyeShadow,
     .hiddenWhenNone = true},
};

// The place of item n (1-based) in a table; null for any other n.
inline const qv::Vec2* placeOf(std::span<const qv::Vec2> table, int n) {
  return n >= 1 && n <= int(table.size()) ? &table[size_t(n - 1)] : nullptr;
}

// Where caps 1..10 and glasses 1..9 sit.
inline constexpr qv::Vec2 kCapPlaces[] = {{560, 666},    {560, 666}, {563, 679}, {561, 683}, {561, 668},
                                          {558.5f, 663}, {559, 666}, {562, 674}, {565, 674}, {560, 678}};
inline constexpr qv::Vec2 kGlassesPlaces[] = {{561, 622}, {562, 616}, {562, 615}, {561, 620}, {560, 617},
                                              {562, 616}, {562, 616}, {561, 620}, {561, 620}};
// Dresses 1..7, and the default dress for any other number: 5 sits 5 points
// lower, 6 three points further right.
inline constexpr qv::Vec2 kDressPlaces[] = {{558, 348}, {558, 348}, {558, 348}, {558, 348},
                                            {558, 343}, {561, 348}, {558, 348}};
inline constexpr qv::Vec2 kDefaultDressPlace = {558, 348};
inline constexpr qv::Vec2 kDefaultCapPlace = {557, 665};

// Hand objects 1..3, each a sprite of its own.
struct HandObject {
  const char* image;
  qv::Vec2 at;
};
inline constexpr int kHandObjectZ = 2;
inline constexpr HandObject kHandObjects[] = {
    {"dressup_handobj1.png", {647.86322f, 365.922729f}},
    {"dressup_handobj2.png", {732.656128f, 254.135529f}},
    {"dressup_handobj3.png", {647.86322f, 365.922729f}},
};

// The level's own buttons: done, dim until the level is complete, and the
// Share and Menu that come once it is done.
inline const SpriteField<DressUp_View> kButtons[] = {
    {QV_FIELD(DressUp_View, done_sprite),
     .row = {.image = "done.png", .at = {736, 708}, .scale = {1.1f, 1.1f}, .opacity = 150, .shift = {88, -10}}},
    {QV_FIELD(DressUp_View, share_sprite),
     .row = {.image = "Setting_Share.png", .at = {50, 711}, .visible = false, .shift = {-110, 0}}},
    {QV_FIELD(DressUp_View, menu_sprite),
     .row = {.image = "Setting_Menu.png", .at = {137, 711}, .visible = false, .shift = {-110, 0}}},
};

// The left panel: the panel, and per category a shelf under its icon.
inline const SpriteField<DressUp_View> kLeftPanel[] = {
    {QV_FIELD(DressUp_View, left_panel_sprite), .row = {.image = "dressup_leftPanel.png", .at = {120, 384}}},
};
inline constexpr float kLeftPanelX = -123.2f;  // plain points, once squeezed
struct CategoryShelf {
  qv::Vec2 shelf, icon;
};
inline constexpr CategoryShelf kShelves[] = {
    {{110, 658}, {110, 686}}, {{110, 517}, {107, 554}}, {{110, 375}, {112, 430}},
    {{110, 234}, {110, 274}}, {{110, 91}, {110, 153}},
};

// The right panel: off screen until the intro ends, then slid in.
// An arrow is active at opacity 255, dim at 150.
inline constexpr uint8_t kActive = 255, kDim = 150;
// The previous-page arrow is also mirrored.
inline const SpriteField<DressUp_View> kRightPanel[] = {
    {QV_FIELD(DressUp_View, right_panel_sprite), .row = {.image = "dressup_rightPanel.png", .at = {930, 405}}},
    {QV_FIELD(DressUp_View, prev_page_arrow),
     .row = {.image = "spa_next.png", .at = {937, 705}, .tag = 20, .rotation = 90, .opacity = kDim}},
    {QV_FIELD(DressUp_View, next_page_arrow),
     .row = {.image = "spa_previous.png", .at = {937, 98}, .tag = 10, .rotation = 90, .opacity = kActive}},
};
inline constexpr float kRightPanelOffX = 2000;       // layout units
inline constexpr qv::Vec2 kRightPanelIn = {132, 0};  // plain points
inline constexpr float kPanelsOutX = 1500;           // layout units, both ways

// Thumbnail slots: x is 936 for all; y by slot, pages following one another.
inline constexpr float kSlotX = 936;
inline constexpr float kCapSlots[] = {612, 513, 406, 309, 185, 612, 513, 406, 309, 210};
inline constexpr float kGlassesShoeSlots[] = {612, 513, 400, 302, 215, 612, 513, 406, 309};
inline constexpr float kDressSlots[] = {590, 420, 240, 590, 427, 240, 500};
inline constexpr float kHandSlots[] = {600, 400, 200};
inline constexpr int kThumbZ = 20;
inline constexpr int kCap = 1, kGlasses = 2, kDress = 3, kShoes = 4, kHand = 5;
// One menu per slot, holding the thumbnail of each category listed (glasses i
// and shoes i share one).
struct ThumbColumn {
  const char* holderName;  // holders are named holderName1, holderName2, ...
  std::span<const float> slots;
  std::array<int, 2> categories;  // 0: none
};
inline constexpr ThumbColumn kColumns[] = {
    {"cap_holder", kCapSlots, {kCap, 0}},
    {"glasses_shoe_holder", kGlassesShoeSlots, {kGlasses, kShoes}},
    {"dress_holder", kDressSlots, {kDress, 0}},
    {"hand_holder", kHandSlots, {kHand, 0}},
};

// The five wardrobe categories, 1-based by their place in the table.
struct Category {
  const char* itemName;  // thumbnails are named itemName1, itemName2, ...
  const char* thumb;     // normal and selected image, numbered 1..count
  int count;
  int tagBase;  // a thumbnail's tag is tagBase + its index
  std::array<qv::MenuItemImage*, 20> DressUp_View::* items;
  int* worn;                   // the global of the item worn, 0 for none
  int DressUp_View::* chosen;  // the chosen flag
  int firstPage;               // thumbnails on the first page
  const char* prompt;          // the vocal that may ask for this category
  unsigned promptChance;       // 1 in this many
};
inline const Category kCategories[] = {
    {"cap_items", "dressupCap_thumb_0%d.png", 10, 0, &DressUp_View::cap_items, &Which_cap, &DressUp_View::cap_chosen, 5,
     "CHOOSE THE CAP .mp3", 5},
    {"glasses_items", "dressupglaathumb_%d.png", 9, 10, &DressUp_View::glasses_items, &which_googles,
     &DressUp_View::glasses_chosen, 5, "CHOOSE THE GLASSES .mp3", 11},
    {"dress_items", "dressup_dressthumb_%d.png", 7, 20, &DressUp_View::dress_items, &Phs2_Dress,
     &DressUp_View::dress_chosen, 3, "SELECT THE DRESS.mp3", 7},
    {"shoe_items", "dressup_shoesthumb_%d.png", 9, 30, &DressUp_View::shoe_items, &which_shoes,
     &DressUp_View::shoes_chosen, 5, "PICK THE FOOT WEAR .mp3", 33},
    {"hand_items", "dressup_handthumbj%d.png", 3, 50, &DressUp_View::hand_items, &Phs2_Purse,
     &DressUp_View::hand_chosen, 3, "CHOOSE WHAT YOU LIKE .mp3", 34},
};
inline const Category& categoryOf(int index) { return kCategories[size_t(index - 1)]; }

// Page turns. A next-page turn hides thumbnails 1..first and shows each one
// `offset` further on; a previous-page turn hides first+offset..last+offset and
// shows first..last. Where a thumbnail is both hidden and shown, the later
// action wins. Dresses have three pages: their turns are told apart by the
// page they lead to. An arrow opacity of 0 leaves that arrow as it is.
struct PageTurn {
  int category;
  bool next;
  int toDressPage;  // -1 outside the dresses
  int first, last, offset;
  uint8_t prevArrow, nextArrow;
};
inline constexpr PageTurn kPageTurns[] = {
    {kCap, true, -1, 5, 0, 5, kActive, kDim},     {kCap, false, -1, 1, 5, 5, kDim, kActive},
    {kGlasses, true, -1, 5, 0, 4, kActive, kDim}, {kGlasses, false, -1, 1, 5, 4, kDim, kActive},
    {kShoes, true, -1, 5, 0, 4, kActive, kDim},   {kShoes, false, -1, 1, 5, 4, kDim, kActive},
    {kDress, true, 1, 3, 0, 3, kActive, 0},       {kDress, true, 2, 6, 0, 1, kActive, kDim},
    {kDress, false, 1, 4, 6, 1, 0, kActive},      {kDress, false, 0, 1, 3, 3, kDim, kActive},
};

// The praise that may follow a put-on, by a random number modulo 7.
inline constexpr const char* kPraises[] = {"AMAZING .mp3",  "COOL .mp3",   "LOOKING GOOD .mp3", "NICE CHOICE .mp3",
                                           "SUITABLE .mp3", "SUPERB .mp3", "WONDERFUL .mp3"};

}  // namespace dressup
