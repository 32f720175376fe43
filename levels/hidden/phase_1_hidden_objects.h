#pragma once
// Level 4, the hidden-objects search: 38 objects lost in a room, wanted one by
// one from a strip of eight bubbles at the bottom, with a hint button that
// marks one of them. The construction is in phase_1_hidden_objects.cpp, the
// search in ...Search.cpp, the hint in ...Hint.cpp and the end in
// ...Completion.cpp.

#include <array>
#include <vector>

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "levels/LevelShell.h"
#include "levels/hidden/phase_1_hidden_objectsLayout.h"

class phase_1_hidden_objects : public LevelLayer {
 public:
  phase_1_hidden_objects();
  ~phase_1_hidden_objects() override;
  static qv::Scene* scene();
  QV_CREATE_FUNC(phase_1_hidden_objects)
  bool init() override;

  void onTouchesBegan(const std::vector<qv::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<qv::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<qv::Touch*>& touches) override;

  void set_touch();
  // Puts the bubbles still wanted on the strip in number order, the first
  // eight on show.
  void pos_panel_object();
  void vocal_main_method();
  void hint_method();
  // Marks one object whose bubble is on show; with none on show it marks
  // nothing.
  void check_rand_value();
  void lable_hint();
  void create_layer();

 private:
  void buildRoom();
  void buildStrip();
  void buildHintButton();
  void storeTouch(const std::vector<qv::Touch*>& touches);
  // The first object under `touchPoint` whose bubble is on show; -1 for none.
  int wantedObjectAt() const;
  void find(int index);
  void complete();

  qv::Sprite* background = nullptr;
  qv::Sprite* windowSprite = nullptr;
  qv::Sprite* objectPanel = nullptr;
  qv::MenuItemImage* hintButton = nullptr;
  qv::Label* hintLabel = nullptr;
  std::array<qv::Sprite*, hidden::kObjectCount> roomObjects{};
  std::array<qv::Sprite*, hidden::kObjectCount> bubbles{};
  std::array<qv::Sprite*, hidden::kObjectCount> bubbleImages{};
  std::vector<qv::Vec2> slotPoints;

  qv::Vec2 touchPoint;
  int hintCount = hidden::kHintSeconds;
  int foundCount = 0;
  int vocalIndex = 0;
  unsigned vocalSoundId = 0;
  qv::ParticleSystem* hintParticle = nullptr;
  qv::LayerColor* completeLayer = nullptr;
};
