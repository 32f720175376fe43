/*
 * Builds the dress-up level's scene and dresses the character from the global look and item
 * numbers, mostly by walking the layout tables. init runs the shared shell start, then makes the
 * burst layer, buttons, both panels and the character, and ends with finishShell. Touches stay off
 * until the intro action reaches TouchOn, which also slides in the right panel and selects the
 * caps. The put-ons and page turns work on the sprites, thumbnails and paging state set up here.
 */
#include "levels/dressup/DressUp_View.h"

#include <string>

#include "app/SceneRegistry.h"
#include "levels/dressup/DressUp_ViewLayout.h"
#include "panel/SettingPanal.h"
#include "toolkit/ImageChangeAction.h"
#include "toolkit/Layout.h"
#include "toolkit/NodeBuilders.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SoundAction.h"

using namespace dressup;

namespace {
// LevelLayer keeps a reference to this record, not a copy, so it must outlive every layer of the
// level.
const LevelShell kShell = {.screenName = "QVLE_DressUp_View",
                           .whichLevel = 3,
                           .panelName = "setting_panel",
                           .panelZ = 100,
                           .panelShiftX = 220,
                           .purgeTextures = true,
                           .hidePromotion = true,
                           .multiTouch = true};

// Equals the settings panel's z-order, so the order among siblings decides which of the two draws
// on top.
constexpr int kBurstZ = 100;
constexpr int kLeftPanelZ = 10, kRightPanelZ = 2, kCharacterZ = 10;
constexpr int kThumbZ = 20;
constexpr int kHandObjectZ = 2;
constexpr float kIntroDelay = 1.5f;
constexpr const char* kIntroVocal = "SHE IS A COP LET'S HELP HER TO DRESS UP.mp3";
constexpr float kIntroSeconds = 3.1f;
constexpr float kPanelSlideSeconds = 0.5f;
constexpr float kPinchFrameSeconds = 0.5f;

}  // namespace

DressUp_View::DressUp_View() : LevelLayer(kShell) {}

qv::Scene* DressUp_View::scene() { return qv::sceneWith<DressUp_View>(); }

namespace {
// The initializer runs the registration at program start, before any scene is asked for by number.
const bool kRegistered = registerLevel(3, "DressUp_View", &DressUp_View::scene);
}  // namespace

bool DressUp_View::init() {
  if (!initShell()) return false;
  // Limits for the cap's scale, from half to one and a half times POSXY: a POSXY of 0.8 gives 0.4
  // to 1.2.
  max_cap_scale = POSXY * 1.5f;
  min_cap_scale = POSXY * 0.5f;

  particle_layer = ParticleSetup::create();
  particle_layer->setName("particle_layer");
  addChild(particle_layer, kBurstZ);
  // The burst layer is made before the panel: the panel draws above it.
  reorderChild(panel(), kShell.panelZ);

  // TouchOn is the last link of this sequence, which runs on the layer itself. Stopping all the
  // layer's actions before it ends would also drop TouchOn and leave the level without touches.
  runAction(qv::Sequence::create(qv::DelayTime::create(kIntroDelay), SoundAction::create(kIntroVocal, kIntroSeconds),
                                 qv::CallFunc::create([this] { TouchOn(); })));

  background_sprite = createSprite(this, "dressup_background.png", {My_ScreenSize.width / 2, My_ScreenSize.height / 2});
  background_sprite->setName("background_sprite");
  buildButtons();
  buildLeftPanel();
  buildRightPanel();
  Create_Character();

  left_panel_layer->setPositionX(kLeftPanelX);
  finishShell({background_sprite});
  return true;
}

void DressUp_View::buildButtons() { addSprites<DressUp_View>(this, this, kButtons); }

void DressUp_View::buildLeftPanel() {
  left_panel_layer = qv::Layer::create();
  left_panel_layer->setName("left_panel_layer");
  addChild(left_panel_layer, kLeftPanelZ);
  addSprites<DressUp_View>(this, left_panel_layer, kLeftPanel);
  // Named by their field and category: shelf_sprites1, category_icons1, ...
  for (int c = 1; c <= 5; ++c) {
    const std::string name = "shelf_sprites" + std::to_string(c);
    shelf_sprites[size_t(c)] =
        addSprite(left_panel_layer, {.name = name.c_str(), .image = "dressup_shelf.png", .at = categoryOf(c).shelf});
  }
  // A loop of its own, so that every icon is added after every shelf and draws above them at equal
  // z-order.
  for (int c = 1; c <= 5; ++c) {
    const std::string name = "category_icons" + std::to_string(c);
    const std::string image = numberedFile("dressup_panelitem%d.png", c);
    category_icons[size_t(c)] =
        addSprite(left_panel_layer, {.name = name.c_str(), .image = image.c_str(), .at = categoryOf(c).icon});
  }
}

void DressUp_View::buildRightPanel() {
  right_panel_layer = qv::Layer::create();
  right_panel_layer->setName("right_panel_layer");
  right_panel_layer->setPositionX(POSX * kRightPanelOffX);
  addChild(right_panel_layer, kRightPanelZ);
  addSprites<DressUp_View>(this, right_panel_layer, kRightPanel);
  prev_page_arrow->setFlippedX(true);

  // Slot 1 of glasses_shoe_holder, for example, gets glasses_items1 with tag 11 and shoe_items1
  // with tag 31. The slots decide how many thumbnails are built, so each category's count in its
  // table must equal the length of its column's slots.
  for (const ThumbColumn& column : kColumns) {
    for (size_t slot = 0; slot < column.slots.size(); ++slot) {
      const int index = int(slot) + 1;
      std::vector<qv::MenuItem*> thumbs;
      for (int c : column.categories) {
        // A column that lists one category has its second entry zero-filled, which is kNoCategory;
        // categoryOf would index before the table for it.
        if (c == 0) continue;
        const Category& category = categoryOf(c);
        const std::string image = numberedFile(category.thumb, index);
        qv::MenuItemImage* item = qv::MenuItemImage::create(
            image, image, [this](qv::Node* sender) { touch_thumb(static_cast<qv::MenuItemImage*>(sender)); });
        item->setName(category.itemName + std::to_string(index));
        item->setTag(category.tagBase + index);
        // Scale 0 is how a thumbnail is hidden. Glasses and shoes share a holder and would overlap
        // if both were shown.
        item->setScale(0);
        (this->*category.items)[size_t(index)] = item;
        thumbs.push_back(item);
      }
      qv::Menu* holder = qv::Menu::create(thumbs);
      holder->setName(column.holderName + std::to_string(index));
      holder->setPosition(POSX * kSlotX, POSY * column.slots[slot]);
      right_panel_layer->addChild(holder, kThumbZ);
    }
  }
  // Opens on the caps: firstPage is 5, so caps 1 to 5 get a visible scale and 6 to 10 stay at 0
  // until the page is turned.
  category = kCap;
  item_count = categoryOf(kCap).count;
  for (int i = 1; i <= categoryOf(kCap).firstPage; ++i) cap_items[size_t(i)]->setScale(POSXY);
}

void DressUp_View::Create_Character() {
  character_layer = qv::Layer::create();
  character_layer->setName("character_layer");
  addChild(character_layer, kCharacterZ);
  for (const CharacterPart& part : kCharacter) {
    // With Which_cap at 0 the cap row shows dressup_charcap_df.png, and at 3 it shows
    // dressupCap_use_03.png. Rows without a look global keep their fixed image.
    const bool none = part.look && *part.look == 0;
    const std::string image = none && part.none ? std::string(part.none)
                              : part.look       ? numberedFile(part.image, *part.look)
                                                : std::string(part.image);
    this->*part.field = addSprite(character_layer, {.name = part.name,
                                                    .image = image.c_str(),
                                                    .at = part.at,
                                                    .z = part.z,
                                                    .scale = part.scale,
                                                    .visible = part.visible && !(none && part.hiddenWhenNone)});
  }
  // Read after the loop, which creates and places the eyeball; this is the resting place that eye
  // movement starts from.
  eyeball_origin = eyeball_sprite->getPosition();
  // The table gives each item one default place; these calls then correct it for the item worn,
  // and need the sprites the loop has just made.
  Cap_Position();
  Glass_Position();
  Hand_Position();
  placeDress();
  startPinchHint();
}

void DressUp_View::startPinchHint() {
  pinch_pointer->runAction(qv::RepeatForever::create(
      qv::Sequence::create(ImageChangeAction::create("pinchPointer01.png", kPinchFrameSeconds),
                           ImageChangeAction::create("pinchPointer02.png", kPinchFrameSeconds))));
}

void DressUp_View::Cap_Position() {
  // With no cap worn the number is 0, placeOf returns null and the sprite keeps its present place.
  if (const qv::Vec2* at = placeOf(kCapPlaces, Which_cap)) cap_sprite->setPosition(units(*at));
}

void DressUp_View::Glass_Position() {
  if (const qv::Vec2* at = placeOf(kGlassesPlaces, which_googles)) glasses_sprite->setPosition(units(*at));
}

void DressUp_View::Hand_Position() {
  if (Phs2_Purse < 1 || Phs2_Purse > int(std::size(kHandObjects))) return;
  const HandObject& object = kHandObjects[size_t(Phs2_Purse - 1)];
  // The name goes with the field: a stand-in left behind keeps none.
  if (hand_object_sprite) hand_object_sprite->setName({});
  // Adds a new sprite on each call; the earlier one loses its name and the field but stays a child
  // of the character layer.
  hand_object_sprite = addSprite(
      character_layer, {.name = "hand_object_sprite", .image = object.image, .at = object.at, .z = kHandObjectZ});
}

void DressUp_View::placeDress() {
  // Dress 5 sits at y 343 and dress 6 at x 561, so a number outside the table must set the default
  // place again rather than leave the sprite where it was.
  const qv::Vec2* at = placeOf(kDressPlaces, Phs2_Dress);
  dress_sprite->setPosition(units(at ? *at : kDefaultDressPlace));
}

void DressUp_View::TouchOn() {
  setTouchEnabled(true);
  // Later calls only switch touches back on; the slide and the opening choice of caps happen once
  // per level.
  if (started) return;
  started = true;
  right_panel_layer->runAction(qv::EaseBounceInOut::create(qv::MoveTo::create(kPanelSlideSeconds, kRightPanelIn)));
  selected_Effect(kCap);
}

void DressUp_View::TouchOff() { setTouchEnabled(false); }

void DressUp_View::EnabledKeyBack() { setKeypadEnabled(true); }
