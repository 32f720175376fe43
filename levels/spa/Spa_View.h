#pragma once
// Level 1, the spa facial: masks painted on with brushes and rinsed off with a
// shower, towels, cucumber slices, pimple tools, tweezers, a steamer and a nose
// strip, dragged from a five-page tool panel onto the face. One class split by
// concern: construction and the eyes here and in Spa_View.cpp, the pages in
// Spa_ViewPages.cpp, the touch dispatch and the common pick-up in
// Spa_ViewTools.cpp, the masks, showers and towels in Spa_ViewMask.cpp, the
// per-frame rinse and completion in Spa_ViewRinse.cpp, the tools of pages 3 to
// 5 in Spa_ViewFaceTools.cpp.

#include <array>

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "levels/LevelShell.h"

class HintAnimation;
class ParticleSetup;
namespace spa {
// The tools, numbered as the panel counts them, page by page; they index
// panelItems and dragSprites. The bottles, the dish and the two panel parts of
// page 5 are shown but never picked up.
enum Tool : int {
  kNoTool,
  kRedBottle,
  kRedBrush,
  kRedShower,
  kRedTowel,
  kGreenBottle,
  kGreenBrush,
  kGreenShower,
  kGreenTowel,
  kCucumberDish,
  kLeftCucumber,
  kRightCucumber,
  kCucumberShower,
  kPimpleRemover,
  kCottonSwab,
  kTweezers,
  kSteamer,
  kNoseStrip,
  kSteamerShadow,
  kNoseStripPanel,
};
struct MaskTreatment;
struct ToolTable;
}  // namespace spa

class Spa_View : public LevelLayer {
 public:
  // Tool numbers index panelItems and dragSprites; 0 is no tool.
  static constexpr int kTools = spa::kNoseStripPanel;
  static constexpr int kPages = 5;
  static constexpr int kWaterDrops = 28;
  static constexpr int kCheckpoints = 24;
  static constexpr int kSpots = 7;
  static constexpr int kBrowHairs = 8;
  static constexpr int kHints = 8;

  Spa_View();
  static qv::Scene* scene();
  QV_CREATE_FUNC(Spa_View)
  bool init() override;

  void update(float dt) override;
  void onTouchesBegan(const std::vector<qv::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<qv::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<qv::Touch*>& touches) override;

  // Pages and the face's neutral state.
  void navigate(qv::Node* item);
  void resetAllInNextPrev();
  // Eyes, input and the short sounds.
  void EyeOpen();
  void EyeClose();
  void eyeBlink();
  void TouchOn();
  void TouchOff();
  void EntrySound();
  void TapSound();
  // Tools.
  void toolBegan(int tool, bool unused = false);
  void toolEnd(int tool, bool stopEffects);
  // Timers of the steamer and the nose strip.
  void steamComplition();
  void NoseMaskComplete();
  // The mask canvas, completion and the voice lines.
  void reset();
  void clear();
  void viewDone();
  void RandomVocal();
  void PlayVocal();

  // Nodes, by the names they carry.
  ParticleSetup* burstLayer = nullptr;
  std::array<HintAnimation*, kHints> hints{};
  qv::Sprite* background = nullptr;
  qv::Layer* faceLayer = nullptr;
  qv::Sprite* eyeSpotLeft = nullptr;
  qv::Sprite* eyeSpotRight = nullptr;
  qv::Sprite* skinOverlay = nullptr;
  qv::Sprite* noseDust = nullptr;
  qv::Sprite* darkCircleLeft = nullptr;
  qv::Sprite* darkCircleRight = nullptr;
  std::array<qv::Sprite*, kSpots> pimpleDots{};
  std::array<qv::Sprite*, kSpots> pimpleMarks{};
  std::array<qv::Sprite*, kBrowHairs> browHairs{};
  qv::Sprite* openEyes = nullptr;
  qv::Sprite* closedEyes = nullptr;
  qv::Sprite* brushProbe = nullptr;
  qv::Sprite* spotProbe = nullptr;
  qv::Sprite* toolPanel = nullptr;
  qv::MenuItemImage* nextButton = nullptr;
  qv::MenuItemImage* prevButton = nullptr;
  std::array<qv::Layer*, kPages + 1> pageLayers{};
  std::array<qv::Sprite*, kTools + 1> panelItems{};   // [0] unused
  std::array<qv::Sprite*, kTools + 1> dragSprites{};  // null: never picked up
  std::array<qv::Sprite*, kWaterDrops> waterDrops{};
  qv::Sprite* eraserDot = nullptr;
  qv::RenderTexture* maskCanvas = nullptr;
  std::array<qv::Sprite*, kCheckpoints> maskCheckpoints{};
  qv::Sprite* firstMask = nullptr;
  qv::Sprite* secondMask = nullptr;
  qv::Sprite* firstMaskHitBox = nullptr;
  qv::Sprite* secondMaskHitBox = nullptr;
  qv::ParticleSystem* showerParticle = nullptr;
  qv::Sprite* showerProbe = nullptr;
  qv::ParticleSystem* steamParticle = nullptr;

  // Level state.
  int pageIndex = 1;
  int currentTool = 0;
  qv::Vec2 touchPoint;
  qv::Vec2 lastBrushPoint, brushPoint;
  int maskCoverCount = 0;
  int maskComplete = 0;
  int skinOverlayGone = 0;
  unsigned loopSoundId = 0;
  unsigned vocalSoundId = 0;
  int vocalIndex = 0;
  bool looksBetterPlayed = false, feelingGoodPlayed = false;
  bool mask1Applied = false, mask1Rinsed = false;
  bool mask2Applied = false, mask2Rinsed = false;
  bool towel1Done = false, towel2Done = false;
  bool cucumbersDone = false, steamDone = false;
  bool noseStripDone = false, eyebrowsDone = false;

 private:
  // The tool table names the handlers below.
  friend struct spa::ToolTable;

  // Construction, in the order the scene is built.
  void buildFace();
  void buildArrows();
  void buildTools();
  void buildEffects();
  void startOpening();

  // What picking up and moving each tool does (the tool table says which);
  // a tool without a pick-up block is simply picked up.
  void pickBrush(spa::Tool tool);
  void pickShower(spa::Tool tool);
  void pickCucumberShower(spa::Tool tool);
  void pickSpotTool(spa::Tool tool);
  void pickNoseStrip(spa::Tool tool);
  void moveBrush();
  void moveShower();
  void moveTowel();
  void moveCucumber();
  void moveCucumberShower();
  void moveSpotTool();
  void moveTweezers();
  void moveSteamer();
  void moveNoseStrip();

  bool panelItemReady(int tool) const;
  bool idleInPanel(int tool) const;
  // The completion flag a tool's treatment sets.
  bool& done(spa::Tool tool);
  void paintStroke();
  void coverCheckpoints(const spa::MaskTreatment& mask);
  void placeShower();
  void parkEffects();
  // The per-frame rinse of one mask.
  void rinse(const spa::MaskTreatment& mask);
  void finishRinse(const spa::MaskTreatment& mask);
  bool fadesSkinOverlay() const;
  void peelNoseStrip();
  void placeCucumber(qv::Sprite* slice, qv::Sprite* eye, HintAnimation* hint, qv::Vec2 at);
  void ringSpots(const std::array<qv::Sprite*, kSpots>& spots);
  void burstAt(qv::Vec2 at, float delay);
  // Cuts the voice line playing and plays `file` (null: none) in its place.
  void playVoice(const char* file);
  // Plays `file` with a chance of 1 in `chance`.
  void playSometimes(const char* file, long chance);
};
