// The make-up level as it opens: the face drawn from the chosen look, the two
// panels, the late touches, the intro line, and the completion once every tool
// has been used.

#include "engine/particles/ParticleSystem.h"
#include "levels/MakeUpFixture.h"
#include "support/TempDir.h"

namespace qvtest {
namespace {

using ::testing::ElementsAre;

// The arrays have nine entries so that tool numbers 1 to 8 index them directly; entry 0 is filler
// and is not checked.
struct Look {
  const char* name;
  std::array<int, 9> globals;  // by tool
  std::array<const char*, 9> images;
  std::array<bool, 9> visible;
};

// Gives the address of the tool's own global, so a test can write the look through it as well as
// read it.
int* lookGlobal(int tool) { return makeup::kTools[size_t(tool)].global; }

// A part whose global is 0 still carries picture 1 but is hidden: blush 0 expects
// Phs4_Char_Blush1.png and false. The third look mixes chosen items with hidden optional parts,
// which the first two do not.
const Look kLooks[] = {
    {"Default",
     {0, 11, 10, 0, 8, 0, 9, 9, 0},
     {"", "Phs4_Char_Hair11.png", "Phs4_Char_EyeColor10.png", "Phs4_Char_Blush1.png", "Phs4_Char_EyeLash8.png",
      "Phs4_Char_EyeShadow1.png", "Phs4_Char_Lips9.png", "Phs4_Char_EarBrow9.png", "Phs4_Char_EarRing1.png"},
     {false, true, true, false, true, false, true, true, false}},
    {"Chosen",
     {0, 4, 7, 2, 5, 8, 3, 6, 10},
     {"", "Phs4_Char_Hair4.png", "Phs4_Char_EyeColor7.png", "Phs4_Char_Blush2.png", "Phs4_Char_EyeLash5.png",
      "Phs4_Char_EyeShadow8.png", "Phs4_Char_Lips3.png", "Phs4_Char_EarBrow6.png", "Phs4_Char_EarRing10.png"},
     {false, true, true, true, true, true, true, true, true}},
    {"ChosenWithoutTheOptionalParts",
     {0, 2, 1, 0, 1, 0, 8, 1, 0},
     {"", "Phs4_Char_Hair2.png", "Phs4_Char_EyeColor1.png", "Phs4_Char_Blush1.png", "Phs4_Char_EyeLash1.png",
      "Phs4_Char_EyeShadow1.png", "Phs4_Char_Lips8.png", "Phs4_Char_EarBrow1.png", "Phs4_Char_EarRing1.png"},
     {false, true, true, false, true, false, true, true, false}},
};

class MakeUpLookTest : public MakeUpTest, public ::testing::WithParamInterface<Look> {};

TEST_P(MakeUpLookTest, TheFaceShowsTheLookInTheGlobals) {
  const Look& look = GetParam();
  // Written before the level starts, because the face takes its look from the globals while it is
  // being built. No time passes before the checks.
  for (int t = 1; t <= makeup::kToolCount; ++t) *lookGlobal(t) = look.globals[size_t(t)];
  startLevel(2);
  for (int t = 1; t <= makeup::kToolCount; ++t) {
    // The tool row names the part as a pointer to a member, so one loop can check all eight
    // sprites.
    const qv::Sprite* part = view()->*toolRow(t).part;
    EXPECT_EQ(part->getImageName(), look.images[size_t(t)]) << t;
    EXPECT_EQ(part->isVisible(), look.visible[size_t(t)]) << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, MakeUpLookTest, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MakeUpTest, AVisitShowsTheLookChosenOnThePreviousOne) {
  play();
  apply(1, 5);
  apply(3, 2);
  advance(2);
  back();
  advance(1.6);
  ASSERT_EQ(runningScreen(), "level_select");
  // No global is written between the two visits, so the look on the second can come only from what
  // the first left behind.
  director()->replaceScene(levelScene(2));
  frame();
  // The scene was replaced by hand here, so the new view is taken from the running scene, where it
  // must be the first child.
  auto* again = dynamic_cast<MakeUp_View*>(director()->getRunningScene()->getChildren().front());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->hairPart->getImageName(), "Phs4_Char_Hair5.png");
  EXPECT_EQ(again->blushPart->getImageName(), "Phs4_Char_Blush2.png");
  EXPECT_TRUE(again->blushPart->isVisible());
  // No earring was chosen, so that part must still be hidden.
  EXPECT_FALSE(again->earRingPart->isVisible());
}

TEST_F(MakeUpTest, FacePartsCarryTheirTagsAndTheEyesTheirRest) {
  startLevel(2);
  const std::pair<const char*, int> tags[] = {{"hairPart", 7000},    {"eyeColorPart", 7001}, {"eyeBrowPart", 7002},
                                              {"eyeLashPart", 7003}, {"lipsPart", 7005},     {"eyeShadowPart", 7006},
                                              {"blushPart", 7007},   {"earRingPart", 7008}};
  for (const auto& [name, tag] : tags) EXPECT_EQ(find(name)->getTag(), tag) << name;
  EXPECT_EQ(view()->eyeRestPosition, qv::Vec2(512, 419));
  // The back of the eyes is the first child, so it lies behind the other face parts.
  EXPECT_EQ(view()->characterLayer->getChildren().front(), view()->eyeBackSprite);
}

TEST_F(MakeUpTest, OpensOnTheFirstToolPageWithHairThumbnails) {
  // No time is advanced before the checks, so they describe the level exactly as it is built.
  MakeUp_View* v = startLevel(2) ? view() : nullptr;
  ASSERT_NE(v, nullptr);
  EXPECT_THAT(shownTools(), ElementsAre(1, 2));
  EXPECT_THAT(shownThumbs(1), ElementsAre(1, 2, 3));
  // The other tools' thumbnails already exist, scaled down to 0, and that is what hides them.
  for (int t = 2; t <= makeup::kToolCount; ++t) EXPECT_TRUE(shownThumbs(t).empty()) << t;
  EXPECT_EQ(v->thumbCount, 10);
  EXPECT_EQ(v->currentTool, 1);
  EXPECT_EQ(v->toolPrevArrow->getOpacity(), 150);
  EXPECT_EQ(v->toolNextArrow->getOpacity(), 255);
  EXPECT_EQ(v->itemPrevArrow->getOpacity(), 150);
  EXPECT_EQ(v->itemNextArrow->getOpacity(), 255);
  EXPECT_EQ(v->toolPrevArrow->getPosition(), qv::Vec2(16, 90));
  EXPECT_EQ(v->toolNextArrow->getPosition(), qv::Vec2(991, 90));
  EXPECT_FLOAT_EQ(v->mainToolPanel->getScaleX(), 1.3f);
  // Positions are indexed by tool and then by item, both from 1; this is the last of tool 4's
  // seven.
  EXPECT_EQ(v->thumbPositions[4][7], qv::Vec2(940, 360));
  EXPECT_EQ(v->toolPositions[8], qv::Vec2(677, 123));
  // The selected tool wobbles from the start.
  advance(0.2);
  EXPECT_LT(tool(1)->getRotation(), -1);
}

TEST_F(MakeUpTest, ChildrenStandInTheirDrawingOrder) {
  startLevel(2);
  std::vector<std::pair<std::string, int>> children;
  // A child without a name is listed by its class name, so it still has a place in the comparison.
  for (const qv::Node* child : view()->getChildren())
    children.emplace_back(child->getName().empty() ? child->className() : child->getName(), child->getLocalZOrder());
  std::vector<std::pair<std::string, int>> expected = {
      {"bgSprite", 0}, {"characterLayer", 0}, {"GoogleAnalytics", 0}, {"phase_4_setting", 101}};
  // The burst layers share depth 1000 with the two panels, so it is the order in which they were
  // added that tells them apart. The comparison covers order as well as depth.
  for (int i = 0; i < makeup::kBurstLayers; ++i) expected.emplace_back("burstLayers" + std::to_string(i), 1000);
  expected.emplace_back("toolLayer", 1000);
  expected.emplace_back("itemLayer", 1000);
  EXPECT_EQ(children, expected);
}

TEST_F(MakeUpTest, TheNextButtonStandsLeftOfItsPlace) {
  startLevel(2);
  // The place itself is 88, and the level shifts it 150 to the left, to -62.
  EXPECT_FLOAT_EQ(panel()->next_holder->getPositionX(), -150 + 88);
}

TEST_F(MakeUpTest, TheItemPanelSlidesInBetweenOneAndOneAndAHalfSeconds) {
  startLevel(2);
  // Just before 1 s and just after 1.5 s, a little outside the slide at either end, so the exact
  // frame it starts or stops on does not matter.
  advanceTo(0.99);
  EXPECT_NEAR(view()->itemLayer->getPositionX(), 1044, 0.01);
  advanceTo(1.25);
  EXPECT_LT(view()->itemLayer->getPositionX(), 1044);
  advanceTo(1.51);
  EXPECT_NEAR(view()->itemLayer->getPositionX(), 149.6, 0.01);
  // On screen: 149.6 + 943, squeezed by 0.8 about the centre.
  EXPECT_NEAR(centreOf(thumb(1, 1)).x, 512 + (149.6 + 943 - 512) * 0.8, 0.01);
}

TEST_F(MakeUpTest, TouchesWaitThreeSeconds) {
  startLevel(2);
  // The tool is on show by now, so if the tap does nothing it is because touches are still off.
  advanceTo(2.9);
  tapOn(tool(2));
  EXPECT_EQ(view()->currentTool, 1);
  advanceTo(3.0);
  tapOn(tool(2));
  EXPECT_EQ(view()->currentTool, 2);
}

TEST_F(MakeUpTest, TheIntroLineStartsAtHalfASecondAndIsCutWhenItsTimeIsUp) {
  startLevel(2);
  advanceTo(0.45);
  EXPECT_EQ(count(played(), makeup::kIntroVoice), 0);
  advanceTo(0.55);
  EXPECT_EQ(count(played(), makeup::kIntroVoice), 1);
  // The level's single running action stands for the time given to the line; by 4.55 s it has
  // ended.
  EXPECT_EQ(view()->getNumberOfRunningActions(), 1u);
  advanceTo(4.55);
  EXPECT_EQ(view()->getNumberOfRunningActions(), 0u);
}

TEST_F(MakeUpTest, EveryToolUsedOnceCompletesTheLevelOnce) {
  play();
  // Stops one short of the last tool, so seven tools have been used when tool 8 is chosen.
  for (int t = 1; t < makeup::kToolCount; ++t) apply(t, 2);
  choose(8);
  // A whole second with tool 8 merely chosen: choosing a tool must not count as using it.
  advance(1);
  EXPECT_EQ(panel()->next_item->getNumberOfRunningActions(), 0u);
  played();
  // Tapped directly, with a wait of 0.6 s in place of the 0.5 s in use(), to leave time for the
  // completion to run.
  tapOn(thumb(8, 2));
  advance(0.6);
  EXPECT_GT(panel()->next_item->getNumberOfRunningActions(), 0u);
  // The completion must have taken itself off the schedule, or it would come round again.
  EXPECT_FALSE(view()->isScheduled("complete_view"));
  const auto sounds = played();
  EXPECT_EQ(count(sounds, makeup::kCompleteVoice), 1);
  EXPECT_EQ(count(sounds, "SFX_fullScreen_Sparcle.mp3"), 1);
  // More changes afterwards bring no second completion.
  apply(6, 2);
  // Lips 2 is still worn from the loop, so the line above takes it off and this one puts on item
  // 3. Both a removal and a new item are tried after completion.
  apply(6, 3);
  advance(1);
  const auto later = played();
  EXPECT_EQ(count(later, makeup::kCompleteVoice), 0);
  EXPECT_EQ(count(later, "SFX_fullScreen_Sparcle.mp3"), 0);
}

TEST_F(MakeUpTest, TouchEndedLogsThePoint) {
  play();
  tapAt({300, 600});
  // The log gives the point as it was touched: the layer's 0.8 squeeze does not alter the 300.
  EXPECT_TRUE(logged("ccp(POSX*300,POSY*600)"));
}

TEST_F(MakeUpTest, PlaysOnPlaceholdersWhenItsPicturesAndSoundsAreMissing) {
  // The asset roots are shared by the whole program, so they are kept here to be put back.
  const std::vector<std::string> pack = qv::files::assetRoots();
  TempDir empty;
  qv::files::setAssetRoots({empty.path()});
  // Textures cached by earlier tests would otherwise be found here, and no placeholder would be
  // needed.
  qv::TextureCache::instance().removeAllTextures();
  MakeUp_View* v = play();
  apply(2, 4);
  // Put back before the checks, so the tests that follow get the real pack whatever the checks
  // find.
  qv::files::setAssetRoots(pack);
  qv::TextureCache::instance().removeAllTextures();  // no placeholder outlives the test
  EXPECT_TRUE(logged("TEXTURE: image not found: Phs4_Character.png"));
  EXPECT_TRUE(logged("AUDIO: cannot find sound \"tap button.mp3\""));
  EXPECT_EQ(Phs4_EyeBall, 4);
  // The sprite keeps the name of the picture it asked for even when a placeholder is drawn, so the
  // name alone would not show that the file was missing.
  EXPECT_EQ(v->eyeColorPart->getImageName(), "Phs4_Char_EyeColor4.png");
  EXPECT_TRUE(v->eyeColorPart->getTexture()->isPlaceholder());
}

}  // namespace
}  // namespace qvtest
