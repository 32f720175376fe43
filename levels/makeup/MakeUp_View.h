#pragma once
// Level 2, the make-up: eight tools along the bottom, two at a time, and the
// item panel at the right with the selected tool's thumbnails, a page at a
// time. A thumbnail puts its item on the face (or takes it off again) and
// writes the choice to the make-up globals, which the dress-up level reads.
// Sprite lists are counted from 1, as the tools and thumbnails are numbered;
// entry 0 is never used.

#include <array>

#include "engine/Engine.h"
#include "levels/LevelShell.h"

class ParticleSetup;

namespace makeup {
constexpr int kToolCount = 8;
constexpr int kMostThumbs = 10;  // the most thumbnails any tool has
constexpr int kBurstLayers = 10;
}  // namespace makeup

class MakeUp_View : public LevelLayer {
 public:
  using ToolSprites = std::array<qv::Sprite*, makeup::kToolCount + 1>;
  using ThumbSprites = std::array<qv::Sprite*, makeup::kMostThumbs + 1>;

  MakeUp_View();
  static qv::Scene* scene();
  QV_CREATE_FUNC(MakeUp_View)
  bool init() override;

  void onTouchesBegan(const std::vector<qv::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<qv::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<qv::Touch*>& touches) override;

  void set_touch();
  void complete_view();

  // Panels (MakeUp_ViewPanels.cpp).
  void downClk(const ToolSprites& tools);
  void upClk(const ToolSprites& tools);
  void Show_Itemsnext();
  void Show_ItemsPrev();
  void downClk_right(const ThumbSprites& thumbs);
  void upClk_right(const ThumbSprites& thumbs);
  void reset_thumbs();
  void selected_Effect(int tool);

  // Items on the face (MakeUp_ViewItems.cpp).
  void Ideal_Effect(qv::Node* thumb);
  void appreciationVocal();
  void startAPPRECIATION();
  void DoEyeRotation(const qv::Touch* touch);
  void StopEyeRotation(const qv::Touch* touch);

  qv::Sprite* bgSprite = nullptr;
  qv::Vec2 touchPoint;
  std::array<ParticleSetup*, makeup::kBurstLayers> burstLayers{};
  std::array<bool, makeup::kToolCount + 1> partDone{};
  unsigned vocalId = 0;
  bool appreciationReady = false;
  qv::Layer* characterLayer = nullptr;
  qv::Layer* toolLayer = nullptr;
  int thumbCount = 0;
  std::array<qv::Vec2, makeup::kToolCount + 1> toolPositions{};
  std::array<std::array<qv::Vec2, makeup::kMostThumbs + 1>, makeup::kToolCount + 1> thumbPositions{};
  ToolSprites toolSprites{};
  int toolPage = 0;
  int currentTool = 1;
  qv::Layer* itemLayer = nullptr;
  qv::Sprite* itemPanel = nullptr;
  qv::Sprite* itemNextArrow = nullptr;
  qv::Sprite* itemPrevArrow = nullptr;
  int itemPage = 0;
  std::array<ThumbSprites, makeup::kToolCount + 1> thumbSprites{};
  qv::Sprite* characterSprite = nullptr;
  qv::Sprite* mainToolPanel = nullptr;
  qv::Sprite* toolPrevArrow = nullptr;
  qv::Sprite* toolNextArrow = nullptr;
  qv::Sprite* eyeBackSprite = nullptr;
  qv::Sprite* blushPart = nullptr;
  qv::Sprite* earRingPart = nullptr;
  qv::Sprite* eyeBrowPart = nullptr;
  qv::Sprite* eyeColorPart = nullptr;
  qv::Sprite* eyeLashPart = nullptr;
  qv::Sprite* eyeShadowPart = nullptr;
  qv::Sprite* hairPart = nullptr;
  qv::Sprite* lipsPart = nullptr;
  qv::Vec2 eyeRestPosition;
  int shiftCount = 0;
  int shiftStep = 0;
  int shiftFirst = 0;
  int shiftLast = 0;

 private:
  void buildToolLayer();
  void buildItemLayer();
  void buildThumbs();
  void buildFace();
  // The touch-began steps: the four arrows, the tools, the thumbnails.
  void touchArrows(qv::Vec2 itemPoint);
  void touchTools();
  void touchThumbs(qv::Vec2 itemPoint);
  void selectTool(int tool);
  void useThumb(int thumb);
  // Whether an arrow that was hit takes the press: enabled and its jelly over.
  static bool reacts(const qv::Sprite* arrow);
  void pressToolNext();
  void pressToolPrev();
  void pressItemNext();
  void pressItemPrev();
  // The layer's own point of a touch: the squeeze undone.
  qv::Vec2 layerPoint(const qv::Touch* touch) const;
};
