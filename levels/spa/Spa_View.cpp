/*
 * Builds the spa level's scene and gets it running; the handlers for tools, pages and rinsing only
 * find the nodes that init has stored in the members here. The builders run from the face
 * outwards, placing rows of layout data and keeping a pointer to each node that later code moves,
 * fades or tests. Control then passes to timed actions: the eyes blink, the drops drip, the first
 * page of tools grows in, and the opening sequence hands input to the player through TouchOn. From
 * then on viewDone, scheduled in init, watches the level's progress.
 */
#include "levels/spa/Spa_View.h"

#include <algorithm>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "levels/spa/Spa_ViewLayout.h"
#include "panel/SettingPanal.h"
#include "toolkit/CharacterLook.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/NodeBuilders.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SoundAction.h"
#include "toolkit/Sounds.h"

using namespace spa;

namespace {

const LevelShell kShell = {.screenName = "QVLE_Spa_View", .purgeTextures = true, .hidePromotion = true};

// The z values stack the mask canvas (15) over the face layer (10), then the arrows (20), the tool
// pages (25), the hints (27) and the particle effects (30), with the bursts (100) above these.
constexpr int kBurstZ = 100;
constexpr int kHintsZ = 27;
constexpr float kOpeningPause = 1.5f;
constexpr float kOpeningLineSeconds = 4.0f;
constexpr float kApplyLineSeconds = 1.41f;
constexpr float kBlinkOpenSeconds = 3.0f;
constexpr float kBlinkClosedSeconds = 0.3f;
constexpr int kArrowsZ = 20;
constexpr int kPageLayersZ = 25;
constexpr float kPanelGrowDelay = 1.0f;
constexpr int kEffectZ = 30;
constexpr int kMaskCanvasZ = 15;
// The drops drip POSY*8 either side of their place, each after its own pause.
constexpr float kDripPause = 0.5f;
constexpr float kDripSeconds = 2.0f;
constexpr float kDripReach = 8;

// A particle effect that the level moves about; when its definition cannot be
// loaded (the loader has said why) a silent system stands in, so the level
// still plays.
qv::ParticleSystem* addEffect(qv::Node* parent, const char* plist, int z) {
  // The result is never null from a failed load, which the callers rely on: they name the system
  // straight away without a check.
  if (qv::ParticleSystem* system = AddParticle(parent, plist, kParked, false, false, z)) return system;
  qv::ParticleSystem* silent = qv::ParticleSystem::createWithDefinition(qv::EmitterDefinition{});
  silent->setPosition(kParked);
  parent->addChild(silent, z);
  return silent;
}

// Each coordinate is cut to a whole number after scaling: with POSX at 1.5, an x of 101 gives
// 151.5 and becomes 151. The lift is added after the scaling, so it does not grow with the screen.
qv::Vec2 checkpointPoint(qv::Vec2 p) { return {float(int(POSX * p.x)), float(int(POSY * p.y + kCheckpointLift))}; }

}  // namespace

Spa_View::Spa_View() : LevelLayer(kShell) {}

qv::Scene* Spa_View::scene() { return qv::sceneWith<Spa_View>(); }

namespace {
// The constant exists so that registerLevel runs during static initialisation, before any code
// asks for the level.
const bool kRegistered = registerLevel(1, "Spa_View", &Spa_View::scene);
}  // namespace

bool Spa_View::init() {
  if (!initShell()) return false;
  burstLayer = ParticleSetup::create();
  burstLayer->setName("burstLayer");
  addChild(burstLayer, kBurstZ);
  // A new pass through the levels starts from the default look.
  resetCharacterLook();

  for (size_t i = 0; i < hints.size(); ++i) {
    hints[i] = HintAnimation::create();
    hints[i]->setName("hints" + std::to_string(i));
    addChild(hints[i], kHintsZ);
  }
  // buildFace has to come before eyeBlink, which dereferences both eye sprites, and before
  // finishShell, which is given the background and the tool panel.
  buildFace();
  buildArrows();
  buildTools();
  buildEffects();
  eyeBlink();
  startOpening();
  schedule([this](float) { viewDone(); }, "viewDone");
  finishShell({background, toolPanel});
  return true;
}

void Spa_View::buildFace() {
  background = createSprite(this, "spa_bg.png", {My_ScreenSize.width / 2, My_ScreenSize.height / 2});
  background->setName("background");
  faceLayer = qv::Layer::create();
  faceLayer->setName("faceLayer");
  addChild(faceLayer, 10);
  addSprites<Spa_View>(this, faceLayer, kFaceParts);
  addSprites<Spa_View>(this, this, kEyes);
  for (int i = 0; i < kSpots; ++i) {
    // The two rows are templates; each pass copies them and changes only the position, so a spot's
    // dot and its mark share one point and one index.
    SpriteRow dot = kPimpleDot, mark = kPimpleMark;
    dot.at = mark.at = kSpotPoints[size_t(i)];
    pimpleDots[size_t(i)] = addSprite(faceLayer, dot);
    pimpleDots[size_t(i)]->setName(kPimpleDot.name + std::to_string(i));
    pimpleMarks[size_t(i)] = addSprite(faceLayer, mark);
    pimpleMarks[size_t(i)]->setName(kPimpleMark.name + std::to_string(i));
  }
  for (size_t i = 0; i < kBrowHairImages.size(); ++i) {
    // The row below borrows this string's characters, so the string must outlive the addSprite
    // call.
    const std::string name = "browHairs" + std::to_string(i);
    browHairs[i] = addSprite(faceLayer, {.name = name.c_str(),
                                         .image = kBrowHairImages[i].image,
                                         .at = kBrowHairImages[i].at,
                                         .z = 10,
                                         .coords = Coords::Plain,
                                         .tag = 0});
  }
  addSprites<Spa_View>(this, this, kProbesAndPanel);
}

void Spa_View::buildArrows() {
  qv::Menu* menu = qv::Menu::create();
  menu->setName("arrowMenu");
  menu->setPosition(0, 0);
  for (const ArrowRow& a : kArrows) {
    qv::MenuItemImage* item =
        qv::MenuItemImage::create(a.image, a.image, [this](qv::Node* sender) { navigate(sender); });
    item->setName(a.name);
    item->setTag(a.tag);
    // The mirror factor touches the horizontal scale only, so a value of -1 lets one image serve
    // as the arrow facing the other way.
    item->setScale(a.mirror * POSX, POSY);
    item->setPosition(units(a.at) + qv::Vec2(a.shiftX, 0));
    item->setOpacity(a.opacity);
    // Both arrows start disabled whatever their opacity; TouchOn enables the next arrow once the
    // opening line is over.
    item->setEnabled(false);
    menu->addChild(item);
    this->*a.field = item;
  }
  addChild(menu, kArrowsZ);
  pageIndex = 1;
}

void Spa_View::buildTools() {
  for (size_t i = 0; i < pageLayers.size(); ++i) {
    pageLayers[i] = qv::Layer::create();
    pageLayers[i]->setName("pageLayers" + std::to_string(i));
    addChild(pageLayers[i], kPageLayersZ);
  }
  for (int t = 1; t <= kTools; ++t) {
    const ToolRecord& row = recordOf(t);
    const std::string index = std::to_string(t);
    // Pages count from 1 and layers from 0, so a tool of page 1 goes into pageLayers[0].
    qv::Sprite* item = createSprite(pageLayers[size_t(row.page - 1)], row.panelImage, units(row.at), row.panelZ);
    item->setName("panelItems" + index);
    item->setOpacity(row.opacity);
    panelItems[size_t(t)] = item;
    // Without a drag image the tool's dragSprites slot stays null, which marks it as one that
    // cannot be picked up.
    if (!row.dragImage) continue;
    qv::Sprite* drag = createSprite(this, row.dragImage, kParked, row.dragZ);
    drag->setName("dragSprites" + index);
    drag->setAnchorPoint(row.dragAnchor);
    drag->setTag(row.dragTag);
    drag->setRotation(row.dragRotation);
    dragSprites[size_t(t)] = drag;
  }
  // Every item shrinks to nothing, then only page 1 grows, after a one-second delay. Items of
  // pages 2 to 5 stay at scale 0 until something else scales them.
  for (int t = 1; t <= kTools; ++t) panelItems[size_t(t)]->setScale(0);
  for (int t = 1; t <= kTools; ++t)
    if (recordOf(t).page == 1)
      panelItems[size_t(t)]->runAction(
          qv::Sequence::create(qv::DelayTime::create(kPanelGrowDelay), qv::ScaleTo::create(kPanelGrowSeconds, 1)));
}

void Spa_View::buildEffects() {
  const std::vector<qv::Sprite*> drops = addSpriteRow(this, kWaterDrop, kDropPoints);
  for (size_t i = 0; i < waterDrops.size(); ++i) {
    waterDrops[i] = drops[i];
    const qv::Vec2 at = drops[i]->getPosition();
    const qv::Vec2 reach(0, POSY * kDripReach);
    // The random part lies between 0 and 1, so a drop pauses 0.5 to 1.5 seconds. It is drawn once
    // per drop and kept for every round, which keeps the drops out of step.
    const float pause = kDripPause + float(double(qv::arc4random()) / 4294967295.0);
    // The targets are absolute, so the loop cannot drift. The first move starts at the drop's own
    // place and covers POSY*8; later ones start from the zero-time jump to at + reach and cover
    // POSY*16 in the same two seconds.
    drops[i]->runAction(qv::RepeatForever::create(qv::Sequence::create(qv::DelayTime::create(pause),
                                                                       qv::MoveTo::create(kDripSeconds, at - reach),
                                                                       qv::MoveTo::create(0, at + reach))));
  }
  eraserDot = addSprite(this, kEraserDot);
  eraserDot->setBlendFunc(qv::BlendFunc::eraser());

  // The canvas is the 1024 by 768 layout area scaled to the screen and cut to whole pixels; its
  // position, 512 by 384, is the centre of that area.
  maskCanvas = qv::RenderTexture::create(int(POSX * 1024), int(POSY * 768));
  maskCanvas->setName("maskCanvas");
  maskCanvas->setPosition(units({512, 384}));
  maskCanvas->setTag(1);
  maskCanvas->getSprite()->setBlendFunc(qv::BlendFunc::alphaBlend());
  addChild(maskCanvas, kMaskCanvasZ);

  std::array<qv::Vec2, kCheckpoints> checkpoints;
  for (size_t i = 0; i < checkpoints.size(); ++i) checkpoints[i] = checkpointPoint(kCheckpointPoints[i]);
  const std::vector<qv::Sprite*> covered = addSpriteRow(this, kCheckpoint, checkpoints);
  // std::copy does not check its destination, so the row must hold no more than kCheckpoints
  // sprites.
  std::copy(covered.begin(), covered.end(), maskCheckpoints.begin());
  addSprites<Spa_View>(this, this, kMasks);
  showerParticle = addEffect(this, "shower_view1_particle.plist", kEffectZ);
  showerParticle->setName("showerParticle");
  showerProbe = addSprite(this, kShowerProbe);
  steamParticle = addEffect(this, "steamParticle.plist", kEffectZ);
  steamParticle->setName("steamParticle");
}

void Spa_View::startOpening() {
  // TouchOn sits between the two voice lines, so the player can already act while the second one
  // plays.
  runAction(qv::Sequence::create(
      qv::DelayTime::create(kOpeningPause),
      SoundAction::create("SHE NEEDS A SPA TREATMENT LET'S HELP HER.mp3", kOpeningLineSeconds),
      qv::CallFunc::create([this] { TouchOn(); }), SoundAction::create("APPLY THE MASK .mp3", kApplyLineSeconds)));
}

void Spa_View::eyeBlink() {
  // Old loops are stopped first, or a second call would stack another pair on the sprites. Both
  // new loops last 3.3 seconds and start together with opposite visibility, so one pair of eyes
  // shows at a time.
  openEyes->stopAllActions();
  closedEyes->stopAllActions();
  closedEyes->runAction(
      qv::RepeatForever::create(qv::Sequence::create(qv::Hide::create(), qv::DelayTime::create(kBlinkOpenSeconds),
                                                     qv::Show::create(), qv::DelayTime::create(kBlinkClosedSeconds))));
  openEyes->runAction(
      qv::RepeatForever::create(qv::Sequence::create(qv::Show::create(), qv::DelayTime::create(kBlinkOpenSeconds),
                                                     qv::Hide::create(), qv::DelayTime::create(kBlinkClosedSeconds))));
}

void Spa_View::EyeClose() {
  // The blink loops must end before the visibility is set, or their next step would undo it. The
  // eyes then stay shut until EyeOpen or eyeBlink runs.
  openEyes->stopAllActions();
  closedEyes->stopAllActions();
  closedEyes->setVisible(true);
  openEyes->setVisible(false);
}

void Spa_View::EyeOpen() {
  openEyes->stopAllActions();
  closedEyes->stopAllActions();
  closedEyes->setVisible(false);
  openEyes->setVisible(true);
  // The restarted loop begins with its three open seconds, so the eyes do not blink straight after
  // opening.
  eyeBlink();
}

void Spa_View::TouchOn() {
  setTouchEnabled(true);
  // Only the next arrow is enabled, and TouchOff does not disable it again.
  nextButton->setEnabled(true);
}

void Spa_View::TouchOff() { setTouchEnabled(false); }

// The level's entry cue is the toolkit's button sound; its tap is the softer
// one.
void Spa_View::EntrySound() { ::TapSound(); }
// Inside the class the plain name TapSound means this member, which is why EntrySound needs the
// leading :: to reach the toolkit's function.
void Spa_View::TapSound() { TapButtonSound(); }
