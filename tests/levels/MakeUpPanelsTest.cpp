// The make-up level's two panels: their arrows, their pages and choosing a
// tool, with the locks that keep a quick second tap from counting.

#include "levels/MakeUpFixture.h"

namespace qvtest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using ArrowField = qv::Sprite* MakeUp_View::*;

// Members are named by pointer because the table exists before any level does; v->*c.arrow then
// reads the field of the level that the running test opened.
struct ArrowCase {
  const char* name;
  ArrowField arrow;
  int MakeUp_View::* page;
  // Seconds the arrow refuses a further tap, counted from the tap that turned the page.
  double jelly;
};
const ArrowCase kArrows[] = {
    {"ToolNext", &MakeUp_View::toolNextArrow, &MakeUp_View::toolPage, 1.0},
    {"ItemNext", &MakeUp_View::itemNextArrow, &MakeUp_View::itemPage, 0.5},
};

class MakeUpArrowTest : public MakeUpTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(MakeUpArrowTest, ATapWithinTheJellyOfThePreviousIsIgnored) {
  const ArrowCase& c = GetParam();
  MakeUp_View* v = play();
  tapOn(v->*c.arrow);
  EXPECT_EQ(v->*c.page, 1);
  EXPECT_EQ(count(played(), "Other button.mp3"), 1);
  // The second tap comes 0.1 s before the wait ends, so the page stays at 1 and no sound plays.
  advance(c.jelly - 0.1);
  tapOn(v->*c.arrow);
  EXPECT_EQ(v->*c.page, 1);
  EXPECT_THAT(played(), IsEmpty());
  // The refused tap must not start the wait afresh: for the item arrow, taps at about 0, 0.4 and
  // 0.5 s turn the page to 1, leave it at 1, then turn it to 2.
  advance(0.1);
  tapOn(v->*c.arrow);
  EXPECT_EQ(v->*c.page, 2);
}

INSTANTIATE_TEST_SUITE_P(Arrows, MakeUpArrowTest, ::testing::ValuesIn(kArrows),
                         [](const auto& info) { return std::string(info.param.name); });

// Both panels open on page 0, where there is nothing to go back to. Besides the page and the
// sound, the tool arrow must not even start its jelly.
TEST_F(MakeUpTest, DisabledArrowsDoNothing) {
  MakeUp_View* v = play();
  tapOn(v->toolPrevArrow);
  tapOn(v->itemPrevArrow);
  EXPECT_EQ(v->toolPage, 0);
  EXPECT_EQ(v->itemPage, 0);
  EXPECT_EQ(v->toolPrevArrow->getNumberOfRunningActions(), 0u);
  EXPECT_THAT(played(), IsEmpty());
}

// One arrow press and what shows once it has settled.
struct Turn {
  // True presses the next arrow, false the previous one.
  bool next;
  std::vector<int> shown;
  // 255 for an arrow that can still turn, 150 for one at the end of its pages.
  uint8_t prevOpacity, nextOpacity;
};

TEST_F(MakeUpTest, TheToolPanelShowsTwoToolsAPage) {
  MakeUp_View* v = play();
  // Each row starts from the page the row before it left, so the order matters: three turns on to
  // page 3, then three back to page 0.
  const Turn turns[] = {
      {true, {3, 4}, 255, 255},  {true, {5, 6}, 255, 255},  {true, {7, 8}, 255, 150},
      {false, {5, 6}, 255, 255}, {false, {3, 4}, 255, 255}, {false, {1, 2}, 150, 255},
  };
  for (const Turn& turn : turns) {
    pressAndWait(turn.next ? v->toolNextArrow : v->toolPrevArrow, kToolArrowJelly);
    SCOPED_TRACE(v->toolPage);
    EXPECT_THAT(shownTools(), ElementsAreArray(turn.shown));
    EXPECT_EQ(v->toolPrevArrow->getOpacity(), turn.prevOpacity);
    EXPECT_EQ(v->toolNextArrow->getOpacity(), turn.nextOpacity);
  }
}

TEST_F(MakeUpTest, HairPagesShowThreeThenTheTenthAlone) {
  MakeUp_View* v = play();
  // Tool 1 is already chosen when the level opens. Its ten thumbnails stand three to a page, so
  // number 10 falls on page (10 - 1) / 3 = 3 by itself.
  const Turn turns[] = {
      {true, {4, 5, 6}, 255, 255},  {true, {7, 8, 9}, 255, 255},  {true, {10}, 255, 150},
      {false, {7, 8, 9}, 255, 255}, {false, {4, 5, 6}, 255, 255}, {false, {1, 2, 3}, 150, 255},
  };
  for (const Turn& turn : turns) {
    pressAndWait(turn.next ? v->itemNextArrow : v->itemPrevArrow, kItemArrowJelly);
    SCOPED_TRACE(v->itemPage);
    EXPECT_THAT(shownThumbs(1), ElementsAreArray(turn.shown));
    EXPECT_EQ(v->itemPrevArrow->getOpacity(), turn.prevOpacity);
    EXPECT_EQ(v->itemNextArrow->getOpacity(), turn.nextOpacity);
  }
}

struct TwoPages {
  int tool;
  std::vector<int> first, second;
};
// Tool 2 shows five thumbnails a page and tools 3 to 7 show four; the second page holds what is
// left, such as 5 to 7 of tool 4's seven.
const TwoPages kTwoPages[] = {
    {2, {1, 2, 3, 4, 5}, {6, 7, 8, 9}}, {3, {1, 2, 3, 4}, {5, 6, 7, 8}}, {4, {1, 2, 3, 4}, {5, 6, 7}},
    {5, {1, 2, 3, 4}, {5, 6, 7, 8}},    {6, {1, 2, 3, 4}, {5, 6, 7, 8}}, {7, {1, 2, 3, 4}, {5, 6, 7, 8}},
};

class MakeUpTwoPageTest : public MakeUpTest, public ::testing::WithParamInterface<TwoPages> {};

TEST_P(MakeUpTwoPageTest, ItemsTurnToTheSecondPageAndBack) {
  const TwoPages& c = GetParam();
  MakeUp_View* v = play();
  // Tools beyond the first page need the tool panel turned first: tool 7 is on page (7 - 1) / 2 =
  // 3, three presses away.
  choose(c.tool);
  EXPECT_THAT(shownThumbs(c.tool), ElementsAreArray(c.first));
  pressAndWait(v->itemNextArrow, kItemArrowJelly);
  EXPECT_THAT(shownThumbs(c.tool), ElementsAreArray(c.second));
  EXPECT_EQ(v->itemPrevArrow->getOpacity(), 255);
  EXPECT_EQ(v->itemNextArrow->getOpacity(), 150);
  pressAndWait(v->itemPrevArrow, kItemArrowJelly);
  EXPECT_THAT(shownThumbs(c.tool), ElementsAreArray(c.first));
  EXPECT_EQ(v->itemPrevArrow->getOpacity(), 150);
  EXPECT_EQ(v->itemNextArrow->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Tools, MakeUpTwoPageTest, ::testing::ValuesIn(kTwoPages),
                         [](const auto& info) { return "Tool" + std::to_string(info.param.tool); });

TEST_F(MakeUpTest, EarringsPageLikeHair) {
  MakeUp_View* v = play();
  choose(8);
  for (int page = 0; page < 3; ++page) pressAndWait(v->itemNextArrow, kItemArrowJelly);
  EXPECT_THAT(shownThumbs(8), ElementsAre(10));
  EXPECT_EQ(v->itemNextArrow->getOpacity(), 150);
}

// A design canvas wider than 4:3 tells the two layout scales apart.
TEST_F(MakeUpTest, PagesShowAtTheLayoutScalesAndAChosenToolAtTheUniformOne) {
  // The canvas size is set inside the build step, which runs after the launch and just before the
  // scene is made; the device frame itself stays 1024 by 768.
  startScene(2, {}, [] {
    My_ScreenSize = {1280, 768};
    return levelScene(2);
  });
  advanceTo(kPlayable);
  // 1280 is 1.25 times 1024 while the height is unchanged, and 1.125 lies midway between 1.25 and
  // 1. The checks below mean nothing without these values, so the test stops here if they differ.
  ASSERT_FLOAT_EQ(POSX, 1.25f);
  ASSERT_FLOAT_EQ(POSXY, 1.125f);
  MakeUp_View* v = view();
  pressAndWait(v->toolNextArrow, kToolArrowJelly);
  pressAndWait(v->itemNextArrow, kItemArrowJelly);
  for (qv::Sprite* shown : {tool(3), tool(4), thumb(1, 4), thumb(1, 6)}) {
    EXPECT_FLOAT_EQ(shown->getScaleX(), 1.25f) << shown->getName();
    EXPECT_FLOAT_EQ(shown->getScaleY(), 1.0f) << shown->getName();
  }
  // Tool 3 is on the page already showing, so no arrow is pressed. Its thumbnails open at 1.125
  // both ways, unlike those a page turn brings in, which are 1.25 wide and 1 high.
  choose(3);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_FLOAT_EQ(thumb(3, i)->getScaleX(), 1.125f) << i;
    EXPECT_FLOAT_EQ(thumb(3, i)->getScaleY(), 1.125f) << i;
  }
  // The chosen tool's jelly ends at the layout scales.
  EXPECT_FLOAT_EQ(tool(3)->getScaleX(), 1.25f);
}

TEST_F(MakeUpTest, ChoosingAToolOnALaterHairPageOpensItsFirstPage) {
  MakeUp_View* v = play();
  pressAndWait(v->itemNextArrow, kItemArrowJelly);
  pressAndWait(v->itemNextArrow, kItemArrowJelly);
  ASSERT_THAT(shownThumbs(1), ElementsAre(7, 8, 9));
  // The item page stood at 2, which tool 4 with its two pages does not have, so the choice has to
  // reset it along with the arrows and the count.
  choose(4);
  EXPECT_EQ(v->itemPage, 0);
  EXPECT_THAT(shownThumbs(1), IsEmpty());
  EXPECT_THAT(shownThumbs(4), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(v->itemPrevArrow->getOpacity(), 150);
  EXPECT_EQ(v->itemNextArrow->getOpacity(), 255);
  EXPECT_EQ(v->thumbCount, 7);
}

TEST_F(MakeUpTest, AToolChangeLocksTheToolsForOneAndAHalfSeconds) {
  MakeUp_View* v = play();
  tapOn(tool(2));
  EXPECT_EQ(count(played(), "tap button.mp3"), 1);
  // The background's opacity tells the lock's state: 254 while it holds, 255 once it is over.
  EXPECT_EQ(v->bgSprite->getOpacity(), 254);
  advance(1.4);
  tapOn(tool(1));
  EXPECT_EQ(v->currentTool, 2);
  EXPECT_THAT(played(), IsEmpty());
  // As with the arrows, the tap refused at 1.4 s does not lengthen the lock, which still ends 1.5
  // s after the first choice.
  advance(0.1);
  EXPECT_EQ(v->bgSprite->getOpacity(), 255);
  tapOn(tool(1));
  EXPECT_EQ(v->currentTool, 1);
  // Only the chosen tool wobbles.
  advance(0.2);
  EXPECT_LT(tool(1)->getRotation(), -1);
  EXPECT_FLOAT_EQ(tool(2)->getRotation(), 0);
}

TEST_F(MakeUpTest, ChoosingTheChosenToolAgainReturnsToItsFirstPage) {
  MakeUp_View* v = play();
  pressAndWait(v->itemNextArrow, kItemArrowJelly);
  // choose() taps the tool even when it is the current one, unlike apply(), which would skip it.
  choose(1);
  EXPECT_THAT(shownThumbs(1), ElementsAre(1, 2, 3));
  EXPECT_EQ(v->itemPage, 0);
}

// A second tap follows the first closer than the page animations last.
TEST_F(MakeUpTest, AToolChosenWhileItemsTurnShowsOnlyItsFirstPage) {
  MakeUp_View* v = play();
  tapOn(v->itemNextArrow);
  // No wait in between: thumbnails 4 to 6 of tool 1 are still coming in and must be hidden again,
  // not left to finish growing.
  tapOn(tool(2));
  advance(1);
  EXPECT_THAT(shownThumbs(1), IsEmpty());
  EXPECT_THAT(shownThumbs(2), ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(MakeUpTest, ItemsTurnedWhileAToolOpensShowOnlyTheSecondPage) {
  MakeUp_View* v = play();
  tapOn(tool(2));
  // The tool lock does not hold the item arrow. Thumbnails 1 to 5 are still opening when the turn
  // sends them away, and must not end up on show beside 6 to 9.
  tapOn(v->itemNextArrow);
  advance(1);
  EXPECT_THAT(shownThumbs(2), ElementsAre(6, 7, 8, 9));
}

TEST_F(MakeUpTest, ToolsTurnedAwayJustAfterAChoiceStayAway) {
  MakeUp_View* v = play();
  tapOn(tool(2));
  // Tool 2 is still in its jelly as its page leaves; the jelly must not bring it back to full
  // scale.
  tapOn(v->toolNextArrow);
  advance(1);
  EXPECT_THAT(shownTools(), ElementsAre(3, 4));
  // And a tool chosen while the tools turn leaves the new page whole.
  advance(1);
  tapOn(v->toolNextArrow);
  // Tool 5 was hidden at scale 0 until this turn; the frame lets the turn get under way before the
  // tap is aimed at its box.
  frame();
  tapOn(tool(5));
  advance(1);
  EXPECT_THAT(shownTools(), ElementsAre(5, 6));
}

}  // namespace
}  // namespace qvtest
