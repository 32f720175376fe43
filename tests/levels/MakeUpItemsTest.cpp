// Make-up put on and taken off through the thumbnails: the globals the
// dress-up level reads, the bursts and voice lines that celebrate, the lock
// between two thumbnails, and the eyes that follow the finger.

#include "engine/particles/ParticleSystem.h"
#include "levels/MakeUpFixture.h"
#include "toolkit/ParticleSetup.h"

namespace qvtest {
namespace {

using ::testing::IsEmpty;

// Counts the direct children that are particle systems. The cast gives null for other kinds of
// child, which then add nothing.
int bursts(const ParticleSetup* layer) {
  int systems = 0;
  for (const qv::Node* child : layer->getChildren()) systems += dynamic_cast<const qv::ParticleSystem*>(child) ? 1 : 0;
  return systems;
}

// The global and preValue both name item 2 before the level starts, so the first tap finds it worn
// and takes it off. Hair is the tool chosen at opening, which is why use() needs no choose()
// before it.
TEST_F(MakeUpTest, TheWornHairComesOffToTheDefaultAndBackOnWithItsBurst) {
  Phs4_hair = 2;
  preValue[1] = 2;
  MakeUp_View* v = play();
  use(2);
  // Taking hair off gives the global its default, 11, while preValue goes to 0, meaning no item is
  // remembered.
  EXPECT_EQ(Phs4_hair, 11);
  EXPECT_EQ(preValue[1], 0);
  EXPECT_EQ(v->hairPart->getImageName(), "Phs4_Char_Hair11.png");
  EXPECT_EQ(bursts(v->burstLayers[0]), 0);
  // A removal alone does not count as using the tool; the second tap, which puts the hair on,
  // does.
  EXPECT_FALSE(v->partDone[1]);
  use(2);
  EXPECT_EQ(Phs4_hair, 2);
  EXPECT_EQ(preValue[1], 2);
  EXPECT_EQ(v->hairPart->getImageName(), "Phs4_Char_Hair2.png");
  // use() has already waited 0.5 s after the tap, longer than the 0.1 s a burst waits.
  EXPECT_EQ(bursts(v->burstLayers[0]), 1);
  EXPECT_TRUE(v->partDone[1]);
}

TEST_F(MakeUpTest, OptionalPartsHideWhenTakenOff) {
  MakeUp_View* v = play();
  struct Optional {
    int tool;
    qv::Sprite* part;
  };
  // For these tools 0 in the global means nothing is worn, so taking the item off hides the sprite
  // instead of giving it a default picture.
  for (const Optional& o : {Optional{3, v->blushPart}, Optional{5, v->eyeShadowPart}, Optional{8, v->earRingPart}}) {
    apply(o.tool, 3);
    EXPECT_TRUE(o.part->isVisible()) << o.tool;
    EXPECT_EQ(*toolRow(o.tool).global, 3);
    EXPECT_EQ(o.part->getImageName(), numberedFile(toolRow(o.tool).partImage, 3));
    use(3);
    EXPECT_FALSE(o.part->isVisible()) << o.tool;
    EXPECT_EQ(*toolRow(o.tool).global, 0) << o.tool;
  }
}

TEST_F(MakeUpTest, AnotherThumbnailOfTheToolReplacesTheItem) {
  MakeUp_View* v = play();
  apply(6, 2);
  // Lips show four a page, so item 7 is on page (7 - 1) / 4 = 1 and use() presses the next arrow
  // once before tapping.
  use(7);
  EXPECT_EQ(Phs4_Lips, 7);
  EXPECT_EQ(preValue[6], 7);
  EXPECT_EQ(v->lipsPart->getImageName(), "Phs4_Char_Lips7.png");
  // Only the last one used wobbles.
  advance(0.1);
  // Exactly 0 is asked for: the earlier thumbnail must be set upright again, not just stopped at
  // whatever angle its wobble had reached.
  EXPECT_FLOAT_EQ(thumb(6, 2)->getRotation(), 0);
  EXPECT_NE(thumb(6, 7)->getRotation(), 0);
}

// The look was reset elsewhere (a new pass from the title screen) while the
// level still remembers the item last used: tapping it puts it on.
TEST_F(MakeUpTest, AnItemRememberedButNoLongerWornGoesOn) {
  // preValue says 3 while the global holds the default 11. Judging by preValue alone would take
  // this tap for a removal and leave the hair at 11.
  preValue[1] = 3;
  Phs4_hair = 11;
  MakeUp_View* v = play();
  use(3);
  EXPECT_EQ(Phs4_hair, 3);
  EXPECT_TRUE(v->partDone[1]);
}

// The position of a point in the list is also the index of the burst layer expected to show it.
struct BurstCase {
  int tool;
  std::vector<qv::Vec2> points;
};
const BurstCase kBursts[] = {
    {1, {{506, 629}}},
    {2, {{440, 404}, {600, 404}}},
    {3, {{411, 320}, {620, 320}}},
    {4, {{440, 404}, {600, 404}}},
    {5, {{411, 400}, {620, 400}}},
    {6, {{512, 300}}},
    {7, {{457, 482}, {585, 489}}},
    {8, {{373, 312}, {654, 312}}},
};

class MakeUpBurstTest : public MakeUpTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(MakeUpBurstTest, AnItemPutOnBurstsWhereTheToolWorks) {
  const BurstCase& c = GetParam();
  MakeUp_View* v = play();
  // Tool 1 is already chosen when the level opens, so choosing it again would just add another
  // wait.
  if (c.tool != 1) choose(c.tool);
  // Empties the list of sounds, so the count below covers nothing but this tap.
  played();
  // Tapped directly, because use() would run 0.5 s on and miss the moment before the burst. The
  // checks fall 0.05 s and 0.15 s after the tap, on either side of the 0.1 s delay.
  tapOn(thumb(c.tool, 1));
  advance(0.05);
  EXPECT_EQ(bursts(v->burstLayers[0]), 0);  // bursts wait 0.1 s
  advance(0.1);
  EXPECT_EQ(count(played(), "particle 1.mp3"), int(c.points.size()));
  // Goes through all the layers, not just those with a point, so a burst on a layer the tool
  // should leave alone also fails.
  for (size_t b = 0; b < makeup::kBurstLayers; ++b) {
    const bool used = b < c.points.size();
    // Has to be an ASSERT: front() on the next lines needs at least one child.
    ASSERT_EQ(bursts(v->burstLayers[b]), used ? 1 : 0) << b;
    if (used) {
      EXPECT_EQ(v->burstLayers[b]->getChildren().front()->getPosition(), c.points[b]) << b;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, MakeUpBurstTest, ::testing::ValuesIn(kBursts),
                         [](const auto& info) { return "Tool" + std::to_string(info.param.tool); });

TEST_F(MakeUpTest, AppreciationComesAtMostOnceInFourAndAHalfSeconds) {
  play();
  // Adds up all the appreciation lines, so the result does not depend on which of them was picked.
  const auto appreciations = [](const std::vector<std::string>& sounds) {
    int lines = 0;
    for (const char* line : makeup::kAppreciations) lines += count(sounds, line);
    return lines;
  };
  // The thumbnails go 1, 2, 3, 1, with no item tapped twice running, so each tap puts something on
  // and none is a removal. The first two fall about 0.5 s apart and give two bursts but one spoken
  // line.
  use(1);
  use(2);
  advance(0.2);
  auto sounds = played();
  EXPECT_EQ(appreciations(sounds), 1);
  EXPECT_EQ(count(sounds, "particle 1.mp3"), 2);
  advanceTo(kPlayable + 4.4);
  use(3);
  // use() has run another 0.5 s by now, so this also shows that the line is dropped and not merely
  // played later.
  EXPECT_EQ(appreciations(played()), 0);
  advanceTo(kPlayable + 4.6);
  use(1);
  EXPECT_EQ(appreciations(played()), 1);
}

TEST_F(MakeUpTest, ASecondThumbnailWithinHalfASecondIsIgnoredButAToolWorks) {
  MakeUp_View* v = play();
  tapOn(thumb(1, 1));
  // Still inside the 0.5 s thumbnail lock. The tap that follows must change nothing and make no
  // sound.
  advance(0.4);
  played();
  tapOn(thumb(1, 2));
  EXPECT_EQ(Phs4_hair, 1);
  EXPECT_THAT(played(), IsEmpty());
  // The thumbnail lock does not hold back the tools, so this tap counts at the same moment.
  tapOn(tool(2));
  EXPECT_EQ(v->currentTool, 2);
  advance(1.5);
  use(4);
  EXPECT_EQ(Phs4_EyeBall, 4);
}

TEST_F(MakeUpTest, NoThumbnailWhileAToolSettles) {
  play();
  tapOn(tool(2));
  advance(0.5);
  tapOn(thumb(2, 1));
  // 10 is the eye colour's default, so the tap half a second into the 1.5 s tool lock put nothing
  // on.
  EXPECT_EQ(Phs4_EyeBall, 10);
}

// Every item is off again by the time the last tool is reached, yet the level still completes, and
// does so once.
TEST_F(MakeUpTest, TakingAnItemOffKeepsTheToolDone) {
  MakeUp_View* v = play();
  for (int t = 1; t <= makeup::kToolCount; ++t) {
    apply(t, 1);
    use(1);  // off again
    EXPECT_EQ(*toolRow(t).global, toolRow(t).removal) << t;
  }
  // A second loop after all the removals, so a removal that cleared the mark of some other tool
  // would show up too.
  for (int t = 1; t <= makeup::kToolCount; ++t) EXPECT_TRUE(v->partDone[size_t(t)]) << t;
  advance(0.6);
  EXPECT_EQ(count(played(), makeup::kCompleteVoice), 1);
}

TEST_F(MakeUpTest, TheEyesFollowTheFingerAndReturnWhenItLifts) {
  MakeUp_View* v = play();
  const qv::Vec2 rest = v->eyeRestPosition;
  // The finger goes down above the eyes and then moves to their right. The checks therefore show
  // that the eyes follow the latest point and not the one first touched.
  down(rest + qv::Vec2(0, 300));
  frame();
  move(rest + qv::Vec2(500, 0));
  frame();
  // A finger 500 to the side moves the eyes by just 2, and one level with them leaves their height
  // alone.
  EXPECT_NEAR(v->eyeColorPart->getPositionX(), rest.x + 2, 1e-3);
  EXPECT_NEAR(v->eyeColorPart->getPositionY(), rest.y, 1e-3);
  up(rest + qv::Vec2(500, 0));
  frame();
  // Compared without a tolerance: the eyes must go back to the stored rest position itself.
  EXPECT_EQ(v->eyeColorPart->getPosition(), rest);
}

}  // namespace
}  // namespace qvtest
