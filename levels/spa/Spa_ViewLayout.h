/*
 * Drives the level from constant data: rows name Spa_View members by pointer, and the level's
 * methods apply them to the running instance, so one block can serve several tools. A tool number
 * leads through recordOf to its record, whose pick block takes the tool up and whose move block
 * follows the finger. The mask blocks also go through treatmentOf to learn which mask, towel and
 * flags are theirs. The points become sprites whose boxes the move blocks test, and the sprites'
 * tags hold the progress. Nothing here changes at run time, but position counts: tools are looked
 * up by number, and spots and hairs share their index with the hints.
 */
#pragma once
// The spa level's constant tables: every node it builds, its tools and pages,
// the points of its drops, checkpoints, spots and hairs, and the values that
// tell the red and the green mask treatment apart.

#include <array>

#include "levels/spa/Spa_View.h"
#include "toolkit/Layout.h"

namespace spa {

using Field = qv::Sprite* Spa_View::*;
using Flag = bool Spa_View::*;

// Far outside the face, so that a sprite put here meets no box on it. The probes wait here until a
// tool moves them, and moveSpotTool sends each treated pimple or mark here. It does so after
// starting the particle, which still needs the old position.
inline constexpr qv::Vec2 kParked = {10000, 10000};

// The face parts, children of faceLayer.
inline constexpr std::array<SpriteField<Spa_View>, 9> kFaceParts = {{
    {QV_FIELD(Spa_View, eyeSpotLeft), .row = {.image = "spa_eye_back_Left.png", .at = {438, 407}, .z = 1, .tag = 10}},
    {QV_FIELD(Spa_View, eyeSpotRight), .row = {.image = "spa_eye_back_right.png", .at = {596, 415}, .z = 1, .tag = 10}},
    {.row = {.name = "eyeballs", .image = "spa_Eye_ball_.png", .at = {512, 417}, .z = 1}},
    {.row = {.name = "face", .image = "spa_face.png", .at = {512, 384}, .z = 1}},
    {QV_FIELD(Spa_View, skinOverlay),
     .row = {.image = "spa_Injeut_mask_02.png", .at = {521, 396}, .z = 1, .scale = {1, 0.9f}}},
    {QV_FIELD(Spa_View, noseDust), .row = {.image = "spa_nose_dust.png", .at = {515, 369}, .z = 1}},
    {QV_FIELD(Spa_View, darkCircleLeft), .row = {.image = "spa_eyedown_L.png", .at = {434, 386}, .z = 3}},
    {QV_FIELD(Spa_View, darkCircleRight), .row = {.image = "spa_eyedown_R.png", .at = {594, 392}, .z = 3}},
    {.row = {.name = "hairTowel", .image = "spa_towel.png", .at = {491, 562}, .z = 3}},
}};

// Two pictures of the same eyes at the same z. The closed pair starts hidden, so the level begins
// with the eyes open.
inline constexpr std::array<SpriteField<Spa_View>, 2> kEyes = {{
    {QV_FIELD(Spa_View, openEyes), .row = {.image = "spa_Eye_lash1.png", .at = {512, 421}, .z = 17}},
    {QV_FIELD(Spa_View, closedEyes), .row = {.image = "spa_charEB.png", .at = {513, 419}, .z = 17, .visible = false}},
}};

// Pimples and their marks, made as pairs; design points.
inline constexpr SpriteRow kPimpleDot = {
    .name = "pimpleDots", .image = "spa_pimpledots.png", .at = {}, .z = 6, .coords = Coords::Plain, .tag = 0};
// Sits one z below its pimple, which covers it until moveSpotTool parks the pimple. Tag 0 means
// untreated and 10 treated. Once all are at 10 the first is set to 20, so the check for a finished
// set fails from then on and the ending runs once.
inline constexpr SpriteRow kPimpleMark = {
    .name = "pimpleMarks", .image = "spa_pimple_marks.png", .at = {}, .z = 5, .coords = Coords::Plain, .tag = 0};
// The index matters beyond the place: ringSpots and moveSpotTool use hints[i] for spot i. The
// cucumber slices use hints 0 and 1 as well, so a hint belongs to no single tool.
inline constexpr std::array<qv::Vec2, Spa_View::kSpots> kSpotPoints = {{
    {548, 268},
    {570, 322},
    {611, 355},
    {542, 519},
    {477, 506},
    {410, 355},
    {436, 295},
}};

// Unlike the pimples, which share one row, each hair has its own picture and so brings its image
// along with its point.
struct BrowHair {
  const char* image;
  qv::Vec2 at;  // design points
};
// Four hairs stand on each side of the face, smaller x first. moveTweezers hides hints[i] when it
// plucks hair i, tags it 10, and finishes when all carry 10, so a hair out of the tweezers' reach
// would keep the treatment open.
inline constexpr std::array<BrowHair, Spa_View::kBrowHairs> kBrowHairImages = {{
    {.image = "eye_brow_hair_L1.png", .at = {392, 480}},
    {.image = "eye_brow_hair_L2.png", .at = {415, 498}},
    {.image = "eye_brow_hair_L3.png", .at = {444, 494}},
    {.image = "eye_brow_hair_L4.png", .at = {458, 491}},
    {.image = "eye_brow_hair_R1.png", .at = {549, 491}},
    {.image = "eye_brow_hair_R2.png", .at = {579, 492}},
    {.image = "eye_brow_hair_R3.png", .at = {602, 500}},
    {.image = "eye_brow_hair_R4.png", .at = {632, 489}},
}};

// Probes that stand in for a tool's working point; drawn behind everything.
inline constexpr std::array<SpriteField<Spa_View>, 3> kProbesAndPanel = {{
    {QV_FIELD(Spa_View, brushProbe),
     .row = {.image = "pimplyeDumy.png", .at = kParked, .z = -100, .coords = Coords::Plain}},
    {QV_FIELD(Spa_View, spotProbe), .row = {.image = "pimplyeDumy2.png",
                                            .at = kParked,
                                            .z = -100,
                                            .coords = Coords::Plain,
                                            .scale = {0.1f, 0.1f},
                                            .scaling = Scaling::Plain}},
    {QV_FIELD(Spa_View, toolPanel), .row = {.image = "spa_panel.png", .at = {503, 45}, .z = 20}},
}};

// The page arrows: at POSX*x + shiftX, POSY*y; the previous one is mirrored.
struct ArrowRow {
  qv::MenuItemImage* Spa_View::* field;
  const char* name;
  const char* image;
  int tag;
  qv::Vec2 at;
  // Added after scaling, so it keeps its size on every screen. With POSX at 2 the next arrow
  // stands at 2 * 966 + 44 = 1976 and the previous one at 2 * 53 - 44 = 62.
  float shiftX;
  float mirror;
  uint8_t opacity;
};
inline constexpr int kNextTag = 1;
inline constexpr int kPrevTag = 2;
inline constexpr std::array<ArrowRow, 2> kArrows = {{
    {QV_FIELD(Spa_View, nextButton), .image = "spa_next.png", .tag = kNextTag, .at = {966, 51}, .shiftX = 44,
     .mirror = 1, .opacity = 255},
    {QV_FIELD(Spa_View, prevButton), .image = "spa_previous.png", .tag = kPrevTag, .at = {53, 48}, .shiftX = -44,
     .mirror = -1, .opacity = 150},
}};

// Everything the level knows of one tool: where its panel item stands, what
// it drags, what a touch on it does and what it sounds like, whether a page
// change parks it, and the completion flag its treatment sets. A tool without
// a drag image is decoration and never picked up.
struct ToolRecord {
  // Has to equal the row's index in kRows, which the static_assert below the table checks.
  Tool tool = kNoTool;
  int page = 0;
  const char* panelImage = nullptr;
  qv::Vec2 at = {};
  // Only the starting value; play changes it. The cotton swab starts at 150 and moveSpotTool
  // raises it to 255 when the last pimple is gone, while pickBrush and moveTowel put the towel
  // back to 150.
  uint8_t opacity = 255;
  // The steamer's shadow and the nose strip's panel use 0 to lie beneath the tools that stand on
  // them at 1.
  int panelZ = 1;
  const char* dragImage = nullptr;
  // The point of the picture that lies on the sprite's position, as a fraction of its width and
  // height. With {0.5, 0} the picture stands on the middle of its lower edge; {0.8, 0.2} holds the
  // brush near its lower right.
  qv::Vec2 dragAnchor = {0.5f, 0.5f};
  float dragRotation = 0;
  // The slices' 28, the spray's kShowerWorkingZ of 29 and the default 30 are meant to stay in that
  // order: slice, spray, held tool. moveNoseStrip lowers the strip from 30 to 25 when it lands.
  int dragZ = 30;
  // The slices need a start at 0 because their tag is their state: placeCucumber sets 20 on an
  // eye, and moveCucumberShower sets 30 when it rinses them off and returns them to 0 in the same
  // call.
  int dragTag = -1;
  // A touch on the item, in the order of the table: the sound it starts with
  // (kept as the loop when it loops), the block that picks the tool up (null:
  // toolBegan alone), the loop of a working tool and a line now and then.
  const char* pickSound = nullptr;
  bool pickSoundLoops = false;
  // A block named here replaces the plain call, so it has to call toolBegan itself, as the five
  // blocks in the table do.
  void (Spa_View::*pick)(Tool) = nullptr;
  const char* workLoop = nullptr;
  const char* line = nullptr;
  long lineChance = 9;
  // Takes no tool, so a block shared by several rows, such as moveBrush or moveSpotTool, reads
  // currentTool to find its own. Some blocks let go of the tool: placeCucumber and moveNoseStrip
  // set currentTool to 0, so it may differ after the call.
  void (Spa_View::*move)() = nullptr;  // while the finger carries it
  bool waitsForReturn = false;         // picked up only once back in the panel
  bool endsTouch = false;              // the touch tests nothing after it
  // Set for the slices and the nose strip, which can rest on the face with no finger holding them,
  // and for the steamer.
  bool parkedByPageChange = false;     // a page change takes it off the face
  // Null for the pimple remover and the cotton swab, whose progress is kept in their targets'
  // tags, and for decoration. The nose strip's flag is set when the strip is peeled off, not when
  // it lands.
  Flag completes = nullptr;
};

// A friend of the level, so its rows may name the level's private blocks.
struct ToolTable {
  // One row more than there are tools, because row 0 stands for no tool. The red and green rows
  // name the same blocks; what differs between the treatments comes from kMaskTreatments. A new
  // tool needs its row at the place of its number.
  static constexpr std::array<ToolRecord, Spa_View::kTools + 1> kRows = {{
      {.tool = kNoTool},
      {.tool = kRedBottle, .page = 1, .panelImage = "spa_redmaskbottle.png", .at = {233.464f, 82.384f}, .opacity = 254},
      {.tool = kRedBrush,
       .page = 1,
       .panelImage = "spa_redmaskbottle_brush.png",
       .at = {257, 95},
       .dragImage = "spa_redmaskbottle_brush.png",
       .dragAnchor = {0.8f, 0.2f},
       .pick = &Spa_View::pickBrush,
       .line = "APPLY THE MASK .mp3",
       .move = &Spa_View::moveBrush,
       .completes = &Spa_View::mask1Applied},
      {.tool = kRedShower,
       .page = 1,
       .panelImage = "spa_showerpanel.png",
       .at = {770, -200},
       .dragImage = "spa_showerpaneluse.png",
       .dragAnchor = {0.65f, 0.8f},
       .pickSound = "Shower.mp3",
       .pickSoundLoops = true,
       .pick = &Spa_View::pickShower,
       .line = "RINSE IT .mp3",
       .move = &Spa_View::moveShower,
       .waitsForReturn = true,
       .completes = &Spa_View::mask1Rinsed},
      {.tool = kRedTowel,
       .page = 1,
       .panelImage = "spa_towelpanel.png",
       .at = {512.553f, 52.471f},
       .opacity = 150,
       .dragImage = "spa_towel_use.png",
       .dragAnchor = {0.5f, 0},
       .line = "WIPE THE FACE .mp3",
       .move = &Spa_View::moveTowel,
       .completes = &Spa_View::towel1Done},
      {.tool = kGreenBottle,
       .page = 2,
       .panelImage = "spa_greenmaskbottle.png",
       .at = {222.440f, 82.442f},
       .opacity = 254},
      {.tool = kGreenBrush,
       .page = 2,
       .panelImage = "spa_greenmaskbottle_brush.png",
       .at = {246, 91},
       .dragImage = "spa_greenmaskbottle_brush.png",
       .dragAnchor = {0.8f, 0.2f},
       .pick = &Spa_View::pickBrush,
       .line = "APPLY ANOTHER MASK .mp3",
       .move = &Spa_View::moveBrush,
       .completes = &Spa_View::mask2Applied},
      {.tool = kGreenShower,
       .page = 2,
       .panelImage = "spa_showerpanel.png",
       .at = {770, -200},
       .dragImage = "spa_showerpaneluse.png",
       .dragAnchor = {0.65f, 0.8f},
       .pickSound = "Shower.mp3",
       .pickSoundLoops = true,
       .pick = &Spa_View::pickShower,
       .line = "RINSE IT .mp3",
       .move = &Spa_View::moveShower,
       .waitsForReturn = true,
       .completes = &Spa_View::mask2Rinsed},
      {.tool = kGreenTowel,
       .page = 2,
       .panelImage = "spa_towelpanel.png",
       .at = {512.553f, 52.471f},
       .opacity = 150,
       .dragImage = "spa_towel_use.png",
       .dragAnchor = {0.5f, 0},
       .line = "WIPE THE FACE .mp3",
       .lineChance = 33,
       .move = &Spa_View::moveTowel,
       .completes = &Spa_View::towel2Done},
      {.tool = kCucumberDish,
       .page = 3,
       .panelImage = "spa_cucumberDish.png",
       .at = {332.362f, 81.469f},
       .opacity = 254},
      {.tool = kLeftCucumber,
       .page = 3,
       .panelImage = "spa_cucumberFace_Left.png",
       .at = {290, 110},
       .dragImage = "spa_cucumberFace_Left1.png",
       .dragAnchor = {0.5f, 0},
       .dragZ = 28,
       .dragTag = 0,
       .pickSound = "Cucumber pick out.mp3",
       .move = &Spa_View::moveCucumber,
       .endsTouch = true,
       .parkedByPageChange = true},
      {.tool = kRightCucumber,
       .page = 3,
       .panelImage = "spa_cucumberFace_right.png",
       .at = {380, 110},
       .dragImage = "spa_cucumberFace_right1.png",
       .dragAnchor = {0.5f, 0},
       .dragZ = 28,
       .dragTag = 0,
       .pickSound = "Cucumber pick out.mp3",
       .move = &Spa_View::moveCucumber,
       .endsTouch = true,
       .parkedByPageChange = true},
      {.tool = kCucumberShower,
       .page = 3,
       .panelImage = "spa_showerpanel.png",
       .at = {770, -200},
       .dragImage = "spa_showerpaneluse.png",
       .dragAnchor = {0.65f, 0.8f},
       .pick = &Spa_View::pickCucumberShower,
       .workLoop = "Shower.mp3",
       .line = "RINSE IT .mp3",
       .move = &Spa_View::moveCucumberShower,
       .waitsForReturn = true,
       .completes = &Spa_View::cucumbersDone},
      {.tool = kPimpleRemover,
       .page = 4,
       .panelImage = "spa_pimpleremover_tool.png",
       .at = {277.401f, 52.529f},
       .dragImage = "spa_Moving_pimple.png",
       .dragAnchor = {0.83f, 0},
       .dragRotation = 21,
       .pick = &Spa_View::pickSpotTool,
       .line = "REMOVE THE PIMPLES .mp3",
       .move = &Spa_View::moveSpotTool},
      {.tool = kCottonSwab,
       .page = 4,
       .panelImage = "spa_cottonswab_tool.png",
       .at = {770.964f, 53.502f},
       .opacity = 150,
       .dragImage = "spa_cotton_swab_s_face.png",
       .dragAnchor = {0.12f, 0},
       .dragRotation = -31,
       .pick = &Spa_View::pickSpotTool,
       .line = "REMOVE THE MARKS .mp3",
       .move = &Spa_View::moveSpotTool},
      {.tool = kTweezers,
       .page = 5,
       .panelImage = "spa_eyebrow_remover.png",
       .at = {262.485f, 50.470f},
       .dragImage = "spa_eyebrow_remover_1.png",
       .dragAnchor = {0.1f, 0.1f},
       .line = "SHAPE UP THE EYE BROWS .mp3",
       .move = &Spa_View::moveTweezers,
       .completes = &Spa_View::eyebrowsDone},
      {.tool = kSteamer,
       .page = 5,
       .panelImage = "spa_steamerpanel.png",
       .at = {770.075f, 110.385f},
       .dragImage = "spa_steamerpanel.png",
       .dragAnchor = {0.5f, 0},
       .workLoop = "steam machine.mp3",
       .line = "IT'S TIME FOR STEAM .mp3",
       .move = &Spa_View::moveSteamer,
       .parkedByPageChange = true,
       .completes = &Spa_View::steamDone},
      {.tool = kNoseStrip,
       .page = 5,
       .panelImage = "spa_nose_mask1_panelitem.png",
       .at = {512, 52},
       .dragImage = "spa_nose_mask_on_face.png",
       .dragAnchor = {0.5f, 0},
       .pick = &Spa_View::pickNoseStrip,
       .move = &Spa_View::moveNoseStrip,
       .parkedByPageChange = true,
       .completes = &Spa_View::noseStripDone},
      {.tool = kSteamerShadow, .page = 5, .panelImage = "spa_steamerpanelshadow.png", .at = {771, 25}, .panelZ = 0},
      {.tool = kNoseStripPanel, .page = 5, .panelImage = "spa_nose_mask1_panel.png", .at = {512, 52}, .panelZ = 0},
  }};
};
// Gives the rest of the level the table by reference. The pointers to private members were formed
// inside the friend struct, so readers of the rows need no access of their own.
inline constexpr const auto& kToolRecords = ToolTable::kRows;
// Does no range check: the number must lie between 0 and Spa_View::kTools, and a negative one
// would turn into a huge index. 0 is valid and yields the empty record, whose images and blocks
// are null.
inline const ToolRecord& recordOf(int tool) { return kToolRecords[size_t(tool)]; }
// Runs at compile time. A swapped pair fails, and so does a forgotten row: later rows slip down by
// one, and the unfilled last row keeps the default kNoTool, which does not match its index.
static_assert(
    [] {
      for (size_t t = 0; t < kToolRecords.size(); ++t)
        if (kToolRecords[t].tool != Tool(t)) return false;
      return true;
    }(),
    "each tool's record stands at its number");

inline constexpr float kPanelGrowSeconds = 0.2f;

// Water drops, at ((int)(POSX*x), (int)(POSY*y)).
inline constexpr SpriteRow kWaterDrop = {.name = "waterDrops",
                                         .image = "phase4_Water_Drop_animation.png",
                                         .at = {},
                                         .z = 16,
                                         .coords = Coords::CutUnits,
                                         .tag = 0,
                                         .opacity = 0,
                                         .visible = false};
// The cast cuts the fraction: at a scale of 1.5, {525, 491} gives 787.5 and 736.5 and becomes
// (787, 736). moveTowel ends only when all drops are wiped, so each must be reachable by its wipe
// square, which begins 150 units above the finger. A finger at {500, 100} wipes x 500 to 535 and y
// 250 to 285, which takes in the drop at {512, 257}.
inline constexpr std::array<qv::Vec2, Spa_View::kWaterDrops> kDropPoints = {{
    {432, 524}, {466, 542}, {503, 557}, {494, 509}, {526, 531}, {564, 537}, {589, 527},
    {525, 491}, {506, 457}, {516, 418}, {515, 373}, {388, 358}, {422, 333}, {450, 359},
    {479, 347}, {453, 321}, {405, 327}, {434, 306}, {453, 279}, {484, 275}, {512, 257},
    {553, 276}, {553, 363}, {587, 352}, {620, 375}, {634, 337}, {602, 322}, {587, 288},
}};

// Kept out of sight by distance instead of being hidden, since paintStroke draws this very sprite
// into the canvas. It moves the dot along the stroke with a random turn for each stamp and leaves
// it at the last one.
inline constexpr SpriteRow kEraserDot = {.name = "eraserDot",
                                         .image = "White_Dot.png",
                                         .at = {-100000, 100000},
                                         .z = -100,
                                         .coords = Coords::Plain,
                                         .scaling = Scaling::Uniform};

// Checkpoints, at ((int)(POSX*x), (int)(POSY*y + 20)); only their boxes count.
inline constexpr SpriteRow kCheckpoint = {.name = "maskCheckpoints",
                                          .image = "pimplyeDumy.png",
                                          .at = {},
                                          .z = 100,
                                          .coords = Coords::Plain,
                                          .scale = {0.5f, 0.5f},
                                          .scaling = Scaling::Uniform,
                                          .tag = 10,
                                          .visible = false};
// moveBrush finishes a mask when the number covered equals kCheckpoints, so a point the brush
// cannot reach would leave the mask unfinished. Each counts once, because coverCheckpoints turns
// its tag from 10 to 20; reset turns it back for the next painting.
inline constexpr std::array<qv::Vec2, Spa_View::kCheckpoints> kCheckpointPoints = {{
    {457, 337}, {440, 518}, {482, 498}, {509, 524}, {547, 510}, {591, 521}, {513, 475}, {516, 430},
    {517, 379}, {385, 374}, {422, 352}, {394, 337}, {428, 308}, {453, 272}, {499, 247}, {549, 249},
    {581, 279}, {575, 350}, {625, 368}, {597, 321}, {626, 337}, {611, 298}, {472, 525}, {521, 500},
}};
// Added after the scaling but before the cut, so it does not grow with the screen. At a POSY of
// 1.5, y 337 gives 505.5 + 20 = 525.5 and becomes 525.
inline constexpr float kCheckpointLift = 20;

// The masks start hidden and clear; pickBrush shows one, and reset makes it opaque beneath the
// canvas's picture of the face. firstMask also stands for the face elsewhere: moveTowel tests its
// box in both treatments, moveSteamer does so too, and the spot tools and tweezers burst at its
// position. Moving or resizing it therefore affects other pages.
inline constexpr std::array<SpriteField<Spa_View>, 4> kMasks = {{
    {QV_FIELD(Spa_View, firstMask),
     .row = {.image = "spa_first_mask.png", .at = {512, 412}, .z = 12, .tag = 0, .opacity = 0, .visible = false}},
    {QV_FIELD(Spa_View, secondMask),
     .row = {.image = "spa_second_mask.png", .at = {512, 412}, .z = 12, .tag = 0, .opacity = 0, .visible = false}},
    {QV_FIELD(Spa_View, firstMaskHitBox),
     .row = {.image = "spa_first_mask.png", .at = {510, 346}, .z = 12, .scale = {0.7f, 0.7f}, .visible = false}},
    {QV_FIELD(Spa_View, secondMaskHitBox),
     .row = {.image = "spa_second_mask.png", .at = {510, 346}, .z = 12, .scale = {0.7f, 0.7f}, .visible = false}},
}};

// placeShower carries it along at a fixed offset from the finger, and moveCucumberShower tests its
// box against the eyes. Its picture and tilt thus decide how near the shower must come to rinse
// off the slices.
inline constexpr SpriteRow kShowerProbe = {.name = "showerProbe",
                                           .image = "showerDumy.png",
                                           .at = kParked,
                                           .z = -100,
                                           .coords = Coords::Plain,
                                           .rotation = -50};
// Both pick blocks of the showers raise the spray to this value before restarting the particles.
inline constexpr int kShowerWorkingZ = 29;

// What tells the red and the green mask treatment apart; each of its three
// tools' records has the rest (lines, chances, the flag it sets).
struct MaskTreatment {
  Tool brush, shower, towel;
  Field mask, hitBox;
  // Where the first stroke starts. While moving, the brush paints from {-20, 110} in both
  // treatments, so red starts with no stroke at all. Green starts at {-30, 125}: at scale 1 that
  // is hypot(10, 15), about 18.03, so the first move lays 18 stamps even if the finger has hardly
  // moved.
  qv::Vec2 tipAtPickUp;  // layout units from the finger
  Field shownWithMask;   // null: none
  Flag oneShot;          // the line after the first painting was played
  // moveBrush copies it into the level's own vocalIndex just before it schedules PlayVocal one
  // second later, as that call takes no argument.
  int vocalIndex;
  bool fadesFaceMarks;  // the dark circles, and skinOverlay once
  // When set, moveTowel plays a random vocal after the last drop is wiped.
  bool complimentWhenDried;
};
inline constexpr std::array<MaskTreatment, 2> kMaskTreatments = {{
    {.brush = kRedBrush,
     .shower = kRedShower,
     .towel = kRedTowel,
     .mask = &Spa_View::firstMask,
     .hitBox = &Spa_View::firstMaskHitBox,
     .tipAtPickUp = {-20, 110},
     .shownWithMask = nullptr,
     .oneShot = &Spa_View::looksBetterPlayed,
     .vocalIndex = 2,
     .fadesFaceMarks = false,
     .complimentWhenDried = false},
    {.brush = kGreenBrush,
     .shower = kGreenShower,
     .towel = kGreenTowel,
     .mask = &Spa_View::secondMask,
     .hitBox = &Spa_View::secondMaskHitBox,
     .tipAtPickUp = {-30, 125},
     .shownWithMask = &Spa_View::skinOverlay,
     .oneShot = &Spa_View::feelingGoodPlayed,
     .vocalIndex = 5,
     .fadesFaceMarks = true,
     .complimentWhenDried = true},
}};
// The treatment a tool belongs to; null for the other tools.
inline const MaskTreatment* treatmentOf(int tool) {
  for (const MaskTreatment& m : kMaskTreatments)
    if (tool == m.brush || tool == m.shower || tool == m.towel) return &m;
  // pickBrush, moveBrush and moveTowel use the result without a null check, so a record may name
  // them only if its tool is listed in kMaskTreatments. The shower blocks do not ask for a
  // treatment; the cucumber shower gets null here.
  return nullptr;
}

// Shared by the bursts that end a treatment, except for the nose strip, which waits a little
// longer while it is pulled away.
inline constexpr float kBurstDelay = 0.1f;
// The hint that rings the nose and shows the hand on the nose strip.
inline constexpr int kNoseHint = 7;

}  // namespace spa
