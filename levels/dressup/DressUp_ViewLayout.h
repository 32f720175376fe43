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
    {QV_FIELD(DressUp_View, shadow_sprite), .image = "dressup_sedow.png", .at = {561.935425f, 52.529449f},
     .scale = {1.2f, 1.2f}},
    // A stand-in until one is worn: Hand_Position adds the worn one.
    {QV_FIELD(DressUp_View, hand_object_sprite), .image = "dressup_handobj1.png", .at = {647.86322f, 365.922729f},
     .z = 2, .visible = false},
    {QV_FIELD(DressUp_View, finger_sprite), .image = "dressup_Fingar.png", .at = {637.811279f, 375.893616f}, .z = 10},
    {QV_FIELD(DressUp_View, body_sprite), .image = "dressup_charbody.png", .at = {573, 317}},
    {QV_FIELD(DressUp_View, face_back_sprite), .image = "dressup_charface_back.png", .at = {561, 621}},
    {QV_FIELD(DressUp_View, eyeball_sprite), .image = "dressup_chareyeball_%d.png", .at = {558.5f, 622.5f},
     .look = &Phs4_EyeBall, .scale = {1, 0.97f}},
    {QV_FIELD(DressUp_View, face_sprite), .image = "dressup_charFace.png", .at = {560, 629}},
    {QV_FIELD(DressUp_View, eyebrow_sprite), .image = "dressup_chareyebrow_%d.png", .at = {559, 635},
     .look = &Phs4_EyeBrow},
    {QV_FIELD(DressUp_View, eyelash_sprite), .image = "dressup_chareyelash_%d.png", .at = {559, 627.5f}, .z = 4,
     .look = &Phs4_EyeLash},
    {QV_FIELD(DressUp_View, lips_sprite), .image = "dressup_charlips_%d.png", .at = {559, 592}, .look = &Phs4_Lips},
    {QV_FIELD(DressUp_View, hair_sprite), .image = "dressup_charhair_%d.png", .at = {559.909424f, 586.578857f}, .z = 5,
     .look = &Phs4_hair},
    // Placed by the dress table below.
    {QV_FIELD(DressUp_View, dress_sprite), .image = "dressup_dressuse_%d.png", .at = {558, 348}, .look = &Phs2_Dress,
     .none = "dressup_chardress_df.png"},
    {QV_FIELD(DressUp_View, shoes_sprite), .image = "dressup_shoesuse_%d.png", .at = {550, 82}, .look = &which_shoes,
     .none = "dressup_charshoes_df.png"},
    // Where the default cap sits; a worn one moves to the cap table's place.
    {QV_FIELD(DressUp_View, cap_sprite), .image = "dressupCap_use_0%d.png", .at = {557, 665}, .z = 10,
     .look = &Which_cap, .none = "dressup_charcap_df.png"},
    {QV_FIELD(DressUp_View, pinch_pointer), .image = "pinchPointer01.png", .at = {575, 677}, .z = 12},
    // Where glasses would sit; worn ones move to the glasses table's place.
    {QV_FIELD(DressUp_View, glasses_sprite), .image = "dressupglaause_%d.png", .at = {561, 622}, .z = 5,
     .look = &which_googles, .hiddenWhenNone = true},
    {QV_FIELD(DressUp_View, earring_sprite), .image = "dressup_charearing_%d.png", .at = {561.935425f, 594.523132f},
     .z = 3, .look = &Phs4_EarRing, .hiddenWhenNone = true},
    {QV_FIELD(DressUp_View, blush_sprite), .image = "dressup_charblush_%d.png", .at = {558.85498f, 597.522461f}, .z = 3,
     .look = &Phs4_Blush, .hiddenWhenNone = true},
    {QV_FIELD(DressUp_View, eyeshadow_sprite), .image = "dressup_chareyeshadow_%d.png", .at = {558.85498f, 629.46167f},
     .z = 3, .look = &Phs4_EyeShadow, .hiddenWhenNone = true},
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

// Hand objects 1..3, each a sprite of its own.
struct HandObject {
  const char* image;
  qv::Vec2 at;
};
inline constexpr HandObject kHandObjects[] = {
    {.image = "dressup_handobj1.png", .at = {647.86322f, 365.922729f}},
    {.image = "dressup_handobj2.png", .at = {732.656128f, 254.135529f}},
    {.image = "dressup_handobj3.png", .at = {647.86322f, 365.922729f}},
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

// Thumbnail slots: x is 936 for all; y by slot, pages following one another.
inline constexpr float kSlotX = 936;
inline constexpr float kCapSlots[] = {612, 513, 406, 309, 185, 612, 513, 406, 309, 210};
inline constexpr float kGlassesShoeSlots[] = {612, 513, 400, 302, 215, 612, 513, 406, 309};
inline constexpr float kDressSlots[] = {590, 420, 240, 590, 427, 240, 500};
inline constexpr float kHandSlots[] = {600, 400, 200};
// The five wardrobe categories, numbered as the left panel shows them.
enum CategoryId : int { kNoCategory, kCap, kGlasses, kDress, kShoes, kHand };
// One menu per slot, holding the thumbnail of each category listed (glasses i
// and shoes i share one).
struct ThumbColumn {
  const char* holderName;  // holders are named holderName1, holderName2, ...
  std::span<const float> slots;
  std::array<CategoryId, 2> categories;  // kNoCategory: none
};
inline constexpr ThumbColumn kColumns[] = {
    {.holderName = "cap_holder", .slots = kCapSlots, .categories = {kCap}},
    {.holderName = "glasses_shoe_holder", .slots = kGlassesShoeSlots, .categories = {kGlasses, kShoes}},
    {.holderName = "dress_holder", .slots = kDressSlots, .categories = {kDress}},
    {.holderName = "hand_holder", .slots = kHandSlots, .categories = {kHand}},
};

// Page turns. A next-page turn hides thumbnails 1..first and shows each one
// `offset` further on; a previous-page turn hides first+offset..last+offset and
// shows first..last. Where a thumbnail is both hidden and shown, the later
// action wins. Dresses have three pages: their turns are told apart by the
// page they lead to. An arrow opacity of 0 leaves that arrow as it is.
struct PageTurn {
  bool next;
  int toDressPage = -1;  // -1 outside the dresses
  int first, last = 0, offset;
  uint8_t prevArrow, nextArrow;
};
// Caps, glasses and shoes: two pages of five and the rest.
template <int Offset>
inline constexpr PageTurn kTwoPageTurns[] = {
    {.next = true, .first = 5, .offset = Offset, .prevArrow = kActive, .nextArrow = kDim},
    {.next = false, .first = 1, .last = 5, .offset = Offset, .prevArrow = kDim, .nextArrow = kActive},
};
inline constexpr PageTurn kDressTurns[] = {
    {.next = true, .toDressPage = 1, .first = 3, .offset = 3, .prevArrow = kActive, .nextArrow = 0},
    {.next = true, .toDressPage = 2, .first = 6, .offset = 1, .prevArrow = kActive, .nextArrow = kDim},
    {.next = false, .toDressPage = 1, .first = 4, .last = 6, .offset = 1, .prevArrow = 0, .nextArrow = kActive},
    {.next = false, .toDressPage = 0, .first = 1, .last = 3, .offset = 3, .prevArrow = kDim, .nextArrow = kActive},
};

// Everything the level knows of one wardrobe category: its shelf and icon on
// the left panel; its thumbnails (names, images, count, tags, first page and
// how they page); the global of the item worn and how an item is put on and
// taken off; the chosen flag that completion reads; the vocal that may ask
// for it.
struct Category {
  CategoryId id;
  qv::Vec2 shelf, icon;
  const char* itemName;  // thumbnails are named itemName1, itemName2, ...
  const char* thumb;     // normal and selected image, numbered 1..count
  int count;
  int tagBase;  // a thumbnail's tag is tagBase + its index
  std::array<qv::MenuItemImage*, 20> DressUp_View::* items;
  int firstPage;  // thumbnails on the first page
  std::span<const PageTurn> turns;
  bool pageArrows;  // whether the page arrows show
  int* worn;        // the global of the item worn, 0 for none
  void (DressUp_View::*putOn)(int index);
  void (DressUp_View::*takeOff)();
  int DressUp_View::* chosen;  // the chosen flag
  const char* prompt;          // the vocal that may ask for this category
  unsigned promptChance;       // 1 in this many
};

// A friend of the level, so its rows may name the level's private put-ons and
// take-offs.
struct Wardrobe {
  static constexpr std::array<Category, 5> kCategories = {{
      {.id = kCap,
       .shelf = {110, 658},
       .icon = {110, 686},
       .itemName = "cap_items",
       .thumb = "dressupCap_thumb_0%d.png",
       .count = 10,
       .tagBase = 0,
       .items = &DressUp_View::cap_items,
       .firstPage = 5,
       .turns = kTwoPageTurns<5>,
       .pageArrows = true,
       .worn = &Which_cap,
       .putOn = &DressUp_View::putOnCap,
       .takeOff = &DressUp_View::takeOffCap,
       .chosen = &DressUp_View::cap_chosen,
       .prompt = "CHOOSE THE CAP .mp3",
       .promptChance = 5},
      {.id = kGlasses,
       .shelf = {110, 517},
       .icon = {107, 554},
       .itemName = "glasses_items",
       .thumb = "dressupglaathumb_%d.png",
       .count = 9,
       .tagBase = 10,
       .items = &DressUp_View::glasses_items,
       .firstPage = 5,
       .turns = kTwoPageTurns<4>,
       .pageArrows = true,
       .worn = &which_googles,
       .putOn = &DressUp_View::putOnGlasses,
       .takeOff = &DressUp_View::takeOffGlasses,
       .chosen = &DressUp_View::glasses_chosen,
       .prompt = "CHOOSE THE GLASSES .mp3",
       .promptChance = 11},
      {.id = kDress,
       .shelf = {110, 375},
       .icon = {112, 430},
       .itemName = "dress_items",
       .thumb = "dressup_dressthumb_%d.png",
       .count = 7,
       .tagBase = 20,
       .items = &DressUp_View::dress_items,
       .firstPage = 3,
       .turns = kDressTurns,
       .pageArrows = true,
       .worn = &Phs2_Dress,
       .putOn = &DressUp_View::putOnDress,
       .takeOff = &DressUp_View::takeOffDress,
       .chosen = &DressUp_View::dress_chosen,
       .prompt = "SELECT THE DRESS.mp3",
       .promptChance = 7},
      {.id = kShoes,
       .shelf = {110, 234},
       .icon = {110, 274},
       .itemName = "shoe_items",
       .thumb = "dressup_shoesthumb_%d.png",
       .count = 9,
       .tagBase = 30,
       .items = &DressUp_View::shoe_items,
       .firstPage = 5,
       .turns = kTwoPageTurns<4>,
       .pageArrows = true,
       .worn = &which_shoes,
       .putOn = &DressUp_View::putOnShoes,
       .takeOff = &DressUp_View::takeOffShoes,
       .chosen = &DressUp_View::shoes_chosen,
       .prompt = "PICK THE FOOT WEAR .mp3",
       .promptChance = 33},
      {.id = kHand,
       .shelf = {110, 91},
       .icon = {110, 153},
       .itemName = "hand_items",
       .thumb = "dressup_handthumbj%d.png",
       .count = 3,
       .tagBase = 50,
       .items = &DressUp_View::hand_items,
       .firstPage = 3,
       .turns = {},
       .pageArrows = false,
       .worn = &Phs2_Purse,
       .putOn = &DressUp_View::putOnHandObject,
       .takeOff = &DressUp_View::takeOffHandObject,
       .chosen = &DressUp_View::hand_chosen,
       .prompt = "CHOOSE WHAT YOU LIKE .mp3",
       .promptChance = 34},
  }};
};
inline constexpr const auto& kCategories = Wardrobe::kCategories;
inline const Category& categoryOf(int id) { return kCategories[size_t(id - 1)]; }
static_assert(
    [] {
      for (size_t i = 0; i < kCategories.size(); ++i)
        if (kCategories[i].id != CategoryId(i + 1)) return false;
      return true;
    }(),
    "each category's row stands at its number");

// The praise that may follow a put-on, by a random number modulo 7.
inline constexpr const char* kPraises[] = {"AMAZING .mp3",  "COOL .mp3",   "LOOKING GOOD .mp3", "NICE CHOICE .mp3",
                                           "SUITABLE .mp3", "SUPERB .mp3", "WONDERFUL .mp3"};

}  // namespace dressup
