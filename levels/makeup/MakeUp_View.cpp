/*
 * Builds the make-up screen and hands its touches on to the panels, the thumbnails and the eyes.
 * init sets up the shell first, then the burst layers, the two panels, the background, the
 * thumbnails and the face, each step using what earlier ones made. The tables in the layout header
 * drive the building, and the make-up globals decide which items the face starts with. From then
 * on complete_view polls partDone, which useThumb fills, and celebrates once when the eight tools
 * have been used.
 */
#include "levels/makeup/MakeUp_View.h"

#include "app/SceneRegistry.h"
#include "levels/makeup/MakeUp_ViewLayout.h"
#include "panel/SettingPanal.h"
#include "toolkit/NodeBuilders.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SoundAction.h"

using namespace makeup;

namespace {

constexpr float kBackKeySeconds = 1.5f;
constexpr float kTouchSeconds = 3.0f;
constexpr float kIntroDelay = 0.5f;
constexpr float kIntroSeconds = 3.99f;
constexpr float kCompleteBurstDelay = 0.5f;
constexpr qv::Vec2 kCompleteBurstAt = {512, 384};
// The item layer slides in from the right edge (plain points).
constexpr qv::Vec2 kItemLayerStart = {1044, 0};
constexpr qv::Vec2 kItemLayerRest = {149.6f, 0};
constexpr float kItemSlideDelay = 1.0f;
constexpr float kItemSlideSeconds = 0.5f;
constexpr float kItemSlidePeriod = 0.5f;
constexpr const char* kToolImage = "Phs4_Main_Tool%d.png";
constexpr int kToolZ = 3;
constexpr int kThumbZ = 3;

const LevelShell kShell = {.screenName = "QVLE_Makeup_View",
                           .panelName = "phase_4_setting",
                           .panelGlobal = &phase_4_setting,
                           .backKeyTimer = "startKeyBack",
                           .backKeyDelay = kBackKeySeconds,
                           .backCancelsPending = true};

constexpr int kBurstZ = 1000;
constexpr int kPanelLayerZ = 1000;
// The Next holder moves left by this much in layout units, then right by this
// much in plain points.
constexpr float kNextShiftUnits = 150;
constexpr float kNextShiftPlain = 88;

qv::Layer* addLayer(qv::Node* parent, const char* name, int z) {
  qv::Layer* layer = qv::Layer::create();
  layer->setName(name);
  parent->addChild(layer, z);
  return layer;
}
}  // namespace

MakeUp_View::MakeUp_View() : LevelLayer(kShell) {}

qv::Scene* MakeUp_View::scene() { return qv::sceneWith<MakeUp_View>(); }

namespace {
// Initialised before main for the sake of the call: registering the level is its whole purpose,
// and nothing here reads the value.
const bool kRegistered = registerLevel(2, "MakeUp_View", &MakeUp_View::scene);
}  // namespace

bool MakeUp_View::init() {
  // Nothing is built when the shell fails, and panel() is not touched before this has succeeded.
  if (!initShell()) return false;
  qv::Menu* nextHolder = panel()->next_holder;
  // At a POSX of 1 the holder ends 62 points to the left (150 - 88); a larger POSX widens only the
  // leftward part.
  nextHolder->setPositionX(nextHolder->getPositionX() - POSX * kNextShiftUnits + kNextShiftPlain);

  for (size_t i = 0; i < burstLayers.size(); ++i) {
    burstLayers[i] = ParticleSetup::create();
    burstLayers[i]->setName("burstLayers" + std::to_string(i));
    addChild(burstLayers[i], kBurstZ);
  }
  // Lets the first item put on bring a compliment. useThumb then clears the flag, and
  // startAPPRECIATION sets it again 4.5 s later.
  appreciationReady = true;

  buildToolLayer();
  buildItemLayer();
  // Also serves as the thumbnails' lock: touchThumbs refuses taps while this sprite runs any
  // action, and useThumb gives it an empty half-second move for that. An endless action on it
  // would block the thumbnails for good.
  bgSprite = createSprite(this, "Phs4_Ipad_BG.png", units({512, 384}));
  bgSprite->setName("bgSprite");
  buildThumbs();
  buildFace();

  // By 3 s the item layer has come to rest, since its slide ends at 1.5 s.
  scheduleOnce([this](float) { set_touch(); }, "set_touch", kTouchSeconds);
  runAction(qv::Sequence::create(qv::DelayTime::create(kIntroDelay), SoundAction::create(kIntroVoice, kIntroSeconds)));
  selected_Effect(currentTool);
  schedule([this](float) { complete_view(); }, "complete_view");
  finishShell({bgSprite, mainToolPanel});
  return true;
}

void MakeUp_View::buildToolLayer() {
  toolLayer = addLayer(this, "toolLayer", kPanelLayerZ);
  toolLayer->setPosition(0, 0);
  addSprites<MakeUp_View>(this, toolLayer, kToolPanel);
  for (int tool = 1; tool <= kToolCount; ++tool) {
    toolPositions[tool] = units(kTools[tool].iconAt);
    // The pages share the same area, tools 1 and 3 both standing at x 348, so icons of later pages
    // wait at scale 0 until a page turn brings them in.
    const bool onFirstPage = tool <= kToolsPerPage;
    toolSprites[tool] = createSprite(toolLayer, numberedFile(kToolImage, tool), toolPositions[tool], kToolZ);
    toolSprites[tool]->setName("toolSprites" + std::to_string(tool));
    toolSprites[tool]->setScale(onFirstPage ? POSXY : 0);
  }
  currentTool = kStartTool;
}

void MakeUp_View::buildItemLayer() {
  itemLayer = addLayer(this, "itemLayer", kPanelLayerZ);
  itemLayer->setPosition(kItemLayerStart);
  // The thumbnails are added to this layer later in init, but well within the one-second wait, so
  // they ride in with the panel.
  itemLayer->runAction(qv::Sequence::create(
      qv::DelayTime::create(kItemSlideDelay),
      qv::EaseElasticOut::create(qv::MoveTo::create(kItemSlideSeconds, kItemLayerRest), kItemSlidePeriod)));
  addSprites<MakeUp_View>(this, itemLayer, kItemPanel);
}

void MakeUp_View::buildThumbs() {
  for (int tool = 1; tool <= kToolCount; ++tool) {
    const Tool& t = kTools[tool];
    // Thumbnails count from 1 while thumbY counts from 0. Entries past a tool's count stay null:
    // the eyelash tool has 7, so its entries 8 to 10 must not be used.
    for (int i = 1; i <= t.thumbCount; ++i) {
      thumbPositions[tool][i] = units({t.thumbX, t.thumbY[i - 1]});
      qv::Sprite* thumb = createSprite(itemLayer, numberedFile(t.thumbImage, i), thumbPositions[tool][i], kThumbZ);
      thumb->setName("thumbSprites" + std::to_string(tool) + "_" + std::to_string(i));
      // Of the ten hair thumbnails 1 to 3 start visible; number 4 waits at scale 0 at y 575,
      // almost on top of number 1 at 582.
      const bool shown = tool == kStartTool && i <= t.pageSize;
      thumb->setScale(shown ? POSXY : 0);
      thumbSprites[tool][i] = thumb;
    }
  }
  // Must always belong to currentTool: touchThumbs and useThumb walk that tool's list up to this
  // count and would meet null entries if it were too high.
  thumbCount = kTools[kStartTool].thumbCount;
}

void MakeUp_View::buildFace() {
  characterLayer = addLayer(this, "characterLayer", 0);
  for (const FacePart& part : kFace) {
    const Tool& tool = kTools[part.tool];
    // Blush has removal 0, so with its global at 0 it gets picture 1 and is hidden. Hair has
    // removal 11, so a global of 11 loads picture 11 and the part stays visible.
    const bool optional = part.tool != 0 && tool.removal == 0;
    const int chosen = part.tool != 0 ? *tool.global : 0;
    const std::string image = part.tool == 0            ? part.image
                              : optional && chosen == 0 ? numberedFile(tool.partImage, 1)
                                                        : numberedFile(tool.partImage, chosen);
    qv::Sprite* sprite = createSprite(characterLayer, image, units(part.at), part.z);
    sprite->setName(part.name);
    sprite->setTag(part.tag);
    if (optional) sprite->setVisible(chosen != 0);
    // Stores the sprite in the member the row names; useThumb later reaches the same sprite
    // through the tool's own part pointer.
    this->*part.field = sprite;
  }
  // DoEyeRotation measures from this point and StopEyeRotation returns to it. A finger 250 points
  // away moves the eyes by 1 point.
  eyeRestPosition = eyeColorPart->getPosition();
}

void MakeUp_View::set_touch() { setTouchEnabled(true); }

void MakeUp_View::complete_view() {
  // A tool counts once an item has been put on; useThumb leaves its mark set when the item is
  // taken off again.
  for (int tool = 1; tool <= kToolCount; ++tool)
    if (!partDone[tool]) return;
  // Stops the polling before the celebration, which would otherwise start again at the next call.
  unschedule("complete_view");
  panel()->effects_next();
  burstLayers[0]->ResetParticle(true, units(kCompleteBurstAt), kCompleteBurstDelay);
  qv::AudioEngine::getInstance()->playEffect(kCompleteVoice, false);
}

qv::Vec2 MakeUp_View::layerPoint(const qv::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

void MakeUp_View::onTouchesBegan(const std::vector<qv::Touch*>& touches) {
  if (touches.empty()) return;
  // Only the first finger counts. At a POSX of 1 and with the panel at rest, a thumbnail at 943 in
  // itemLayer lies at 1092.6 in this layer, so the two points are not interchangeable.
  touchPoint = layerPoint(touches.front());
  // The item panel has its own space: it slid in and sits off the origin.
  const qv::Vec2 itemPoint = itemLayer->convertToNodeSpace(touches.front()->getLocation());
  touchArrows(itemPoint);
  touchTools();
  touchThumbs(itemPoint);
}

void MakeUp_View::onTouchesMoved(const std::vector<qv::Touch*>& touches) {
  if (!touches.empty()) DoEyeRotation(touches.front());
}

void MakeUp_View::onTouchesEnded(const std::vector<qv::Touch*>& touches) {
  if (touches.empty()) return;
  // Puts the eyes back and also refreshes touchPoint, so the log shows where the finger was
  // lifted.
  StopEyeRotation(touches.front());
  qv::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}
