/*
 * Builds a level in which objects are looked for in a furnished room, with a hint button and a
 * strip of bubbles picturing the objects. init drives the set-up: the shell first, then the burst
 * layer, room, hint button and strip, and last finishShell, which needs sprites made by buildRoom.
 * Touches stay off while the spoken introduction starts and are turned on by a timer. The burst
 * layer is also reachable through a global, which the destructor clears.
 */
#include "levels/hidden/phase_1_hidden_objects.h"

#include <string>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "toolkit/Layout.h"
#include "toolkit/NodeBuilders.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SoundAction.h"

using namespace hidden;

namespace {

// The level number 4 is the same one given to registerLevel below.
const LevelShell kShell = {.screenName = "QVLE_Hidden_View",
                           .whichLevel = 4,
                           .panelName = "phase_1_setting",
                           .panelGlobal = &phase_1_setting,
                           .backKeyTimer = "startKeyBack",
                           .backCancelsPending = true};

constexpr int kBurstZ = 101;
constexpr const char* kIntroLine = "SHE HAS LOST SOME OBJECTS CAN YOU HELP HER TO FIND.mp3";
constexpr float kIntroDelay = 0.5f;
constexpr float kIntroSeconds = 4;
constexpr float kTouchDelay = 3;

std::string indexed(const char* field, int index) { return field + std::to_string(index); }

}  // namespace

phase_1_hidden_objects::phase_1_hidden_objects() : LevelLayer(kShell) {}

// The parent test leaves the global alone if it already points at another view's burst layer. It
// works here because this body runs before the base classes are torn down.
phase_1_hidden_objects::~phase_1_hidden_objects() {
  // The global must not outlive the burst layer it points at.
  if (phasse_1_parti && phasse_1_parti->getParent() == this) phasse_1_parti = nullptr;
}

qv::Scene* phase_1_hidden_objects::scene() { return qv::sceneWith<phase_1_hidden_objects>(); }

namespace {
// The constant exists for its initialiser, which registers the level during static initialisation
// without anyone calling it.
const bool kRegistered = registerLevel(4, "phase_1_hidden_objects", &phase_1_hidden_objects::scene);
}  // namespace

bool phase_1_hidden_objects::init() {
  if (!initShell()) return false;
  // Must be set before buildHintButton, which prints it on the label.
  hintCount = kHintSeconds;
  ParticleSetup* bursts = ParticleSetup::create();
  if (!bursts) return false;
  bursts->setName("phasse_1_parti");
  addChild(bursts, kBurstZ);
  phasse_1_parti = bursts;

  buildRoom();
  buildHintButton();
  buildStrip();

  finishShell({background, windowSprite});
  runAction(qv::Sequence::create(qv::DelayTime::create(kIntroDelay), SoundAction::create(kIntroLine, kIntroSeconds)));
  setTouchEnabled(false);
  scheduleOnce([this](float) { set_touch(); }, "set_touch", kTouchDelay);
  return true;
}

// Names count from 0, but tags and image numbers count from 1: the first object is roomObjects0
// with tag 1 and image 1. buildStrip numbers its bubbles the same way, so an object and its bubble
// share a tag.
void phase_1_hidden_objects::buildRoom() {
  background = addSprite(this, kBackground);
  for (int i = 0; i < kObjectCount; ++i) {
    const RoomObject& object = kRoomObjects[size_t(i)];
    const std::string name = indexed("roomObjects", i);
    const std::string image = numberedFile(kObjectImage, i + 1);
    roomObjects[size_t(i)] = addSprite(this, {.name = name.c_str(),
                                              .image = image.c_str(),
                                              .at = object.at,
                                              .z = object.front ? kFrontZ : kBackZ,
                                              .tag = i + 1,
                                              .shift = {object.shiftX, 0}});
  }
  windowSprite = addSprite(this, kWindow);
  for (const SpriteRow& row : kFurniture) addSprite(this, row);
}

void phase_1_hidden_objects::buildHintButton() {
  hintButton = qv::MenuItemImage::create(kHintImage, kHintImage, [this](qv::Node*) { hint_method(); });
  hintButton->setName("hintButton");
  hintButton->setScale(POSX, POSY);
  // The shift is added after the conversion, so it is not converted itself.
  hintButton->setPosition(position(Coords::Units, kHintAt) + qv::Vec2(kHintShiftX, 0));
  qv::Menu* menu = qv::Menu::create(hintButton);
  menu->setName("hintMenu");
  menu->setPosition(0, 0);
  addChild(menu, kHintMenuZ);

  hintLabel = qv::Label::create(std::to_string(hintCount), kHintFont, kHintFontSize);
  hintLabel->setName("hintLabel");
  hintLabel->setPosition(kHintLabelAt);
  hintLabel->setVisible(false);
  // As a child of the button, the label is placed in the button's own space and follows its
  // position and scale.
  hintButton->addChild(hintLabel);
}

void phase_1_hidden_objects::buildStrip() {
  objectPanel = addSprite(this, kObjectPanel);
  slotPoints.reserve(kObjectCount);
  // Each slot is a strip place plus one stride per full group. With eight places, slot 10 is place
  // 2 of group 1, at kPlaceX[2] + kSlotStride. The integer division must come before the cast to
  // float, or the groups would blur.
  for (int k = 0; k < kObjectCount; ++k)
    slotPoints.push_back(units({kPlaceX[size_t(k % kStripPlaces)] + kSlotStride * float(k / kStripPlaces), kStripY}));
  for (int i = 0; i < kObjectCount; ++i) {
    // The first eight stand on their places; the others wait off screen in
    // groups of eight, one stride further for each group.
    const int group = i / kStripPlaces;
    // Every bubble of a later group waits at the same point: bubbles 8 to 15 all start at one
    // stride, hidden.
    const qv::Vec2 at =
        group == 0 ? qv::Vec2(kPlaceX[size_t(i)], kStripY) : qv::Vec2(kSlotStride * float(group), kStripY);
    const std::string name = indexed("bubbles", i);
    bubbles[size_t(i)] = addSprite(
        this,
        {.name = name.c_str(), .image = kBubbleImage, .at = at, .z = kBubbleZ, .tag = i + 1, .visible = group == 0});
    // The picture is a child of its bubble, so it moves, shows and hides with it.
    bubbleImages[size_t(i)] =
        createSprite(bubbles[size_t(i)], numberedFile(kBubbleContentImage, i + 1), kBubbleContentAt);
    bubbleImages[size_t(i)]->setName(indexed("bubbleImages", i));
  }
}

void phase_1_hidden_objects::set_touch() { setTouchEnabled(true); }
