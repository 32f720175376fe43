#pragma once
// Level 3, the dress-up: the girl made up in level 2, a left panel of five
// wardrobe categories and a right panel of the chosen category's thumbnails.
// One class, split by concern: construction and the character here and in
// DressUp_View.cpp, the wardrobe in DressUp_ViewWardrobe.cpp, touches,
// finishing and the pinch in DressUp_ViewTouch.cpp, the level's own Share in
// DressUp_ViewShare.cpp. Item and slot arrays are 1-based; index 0 is unused.

#include <array>
#include <vector>

#include "engine/Engine.h"
#include "levels/LevelShell.h"

class ParticleSetup;
namespace dressup {
struct Wardrobe;
}

class DressUp_View : public LevelLayer {
 public:
  DressUp_View();
  static qv::Scene* scene();
  QV_CREATE_FUNC(DressUp_View)
  bool init() override;

  // The character and where the worn cap, glasses and hand object sit.
  void Create_Character();
  void Cap_Position();
  void Glass_Position();
  void Hand_Position();

  void TouchOn();
  void TouchOff();
  void EnabledKeyBack();

  // The wardrobe.
  void Show_Right_Panel();
  void Reset_All_Thing();
  void downClk(const std::array<qv::MenuItemImage*, 20>& items);
  void upClk(const std::array<qv::MenuItemImage*, 20>& items);
  void touch_thumb(qv::MenuItemImage* item);
  void Stop_Action();
  void Ideal_Effect(qv::MenuItemImage* item);
  void Tap_Effect(qv::MenuItemImage* item);
  void selected_Effect(int index);
  void TapSound();
  void Sparkle_Sound();
  void Appreciation_Vocal();
  void View_Complete();

  // Touches.
  void onTouchesBegan(const std::vector<qv::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<qv::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<qv::Touch*>& touches) override;
  void DoEyeRotation();
  void StopEyeRotation();

  // The level's state, read by tests and the runner's dumps.
  ParticleSetup* particle_layer = nullptr;
  qv::Sprite* background_sprite = nullptr;
  qv::Sprite* done_sprite = nullptr;
  qv::Sprite* share_sprite = nullptr;
  qv::Sprite* menu_sprite = nullptr;
  qv::Sprite* left_panel_sprite = nullptr;
  std::array<qv::Sprite*, 6> shelf_sprites{};
  std::array<qv::Sprite*, 6> category_icons{};
  int category = 1;
  qv::Layer* left_panel_layer = nullptr;
  qv::Layer* right_panel_layer = nullptr;
  qv::Sprite* right_panel_sprite = nullptr;
  qv::Sprite* next_page_arrow = nullptr;
  qv::Sprite* prev_page_arrow = nullptr;
  std::array<qv::MenuItemImage*, 20> cap_items{};
  std::array<qv::MenuItemImage*, 20> glasses_items{};
  std::array<qv::MenuItemImage*, 20> dress_items{};
  std::array<qv::MenuItemImage*, 20> shoe_items{};
  std::array<qv::MenuItemImage*, 20> hand_items{};
  qv::Vec2 touch_point;
  int item_count = 10;
  int page_count = 0, page_offset = 0, page_first = 0, page_last = 0;
  int dress_page = 0;
  qv::Sprite* pinch_pointer = nullptr;
  bool started = false;
  bool pinch_armed = false;
  float max_cap_scale = 0, min_cap_scale = 0;
  float cap_rotation = 0;
  qv::Layer* character_layer = nullptr;
  qv::Sprite* shadow_sprite = nullptr;
  qv::Sprite* body_sprite = nullptr;
  qv::Sprite* face_sprite = nullptr;
  qv::Sprite* face_back_sprite = nullptr;
  qv::Sprite* eyeball_sprite = nullptr;
  qv::Sprite* eyebrow_sprite = nullptr;
  qv::Sprite* eyelash_sprite = nullptr;
  qv::Sprite* lips_sprite = nullptr;
  qv::Sprite* hair_sprite = nullptr;
  qv::Sprite* dress_sprite = nullptr;
  qv::Sprite* shoes_sprite = nullptr;
  qv::Sprite* cap_sprite = nullptr;
  qv::Sprite* glasses_sprite = nullptr;
  qv::Sprite* earring_sprite = nullptr;
  qv::Sprite* blush_sprite = nullptr;
  qv::Sprite* eyeshadow_sprite = nullptr;
  qv::Sprite* hand_object_sprite = nullptr;
  qv::Sprite* finger_sprite = nullptr;
  qv::Vec2 eyeball_origin;
  unsigned prompt_effect_id = 0;
  // 0 never chosen, 1 chosen at least once, 2 the level is complete.
  int cap_chosen = 0, glasses_chosen = 0, dress_chosen = 0, shoes_chosen = 0, hand_chosen = 0;

 private:
  // The category table names the put-ons and take-offs below.
  friend struct dressup::Wardrobe;

  void buildButtons();
  void buildLeftPanel();
  void buildRightPanel();
  void startPinchHint();
  // The dress's place for the worn `Phs2_Dress`.
  void placeDress();

  void chooseCategory(int index);
  void turnPage(bool next);
  // Putting item `index` of a category on, and taking the worn one off.
  void putOnCap(int index);
  void putOnGlasses(int index);
  void putOnDress(int index);
  void putOnShoes(int index);
  void putOnHandObject(int index);
  void takeOffCap();
  void takeOffGlasses();
  void takeOffDress();
  void takeOffShoes();
  void takeOffHandObject();

  // The touch chain's targets and when each is ready.
  static bool arrowReady(const qv::Sprite* arrow);
  bool nextArrowReady() const;
  bool prevArrowReady() const;
  bool doneReady() const;
  bool menuReady() const;
  bool shareReady() const;
  void onNextArrow();
  void onPrevArrow();
  void Finishing();
  void Menu();
  void Share();
  void armPinch();
  void pinchCap(const qv::Touch* a, const qv::Touch* b);
  void twistCap(const qv::Touch* leading);
};
