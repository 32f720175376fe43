// The wardrobe: categories, pages, putting items on and taking them off, and
// completion once every category has been used.
#include <set>

#include "levels/DressUpFixture.h"
#include "toolkit/ParticleSetup.h"

namespace qvtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Plays the dress-up level through taps and checks that its records agree: the globals naming the
// worn items, pre_value with one slot per category from 1 to 5, the view's sprites and its chosen
// flags. A tap on an unworn thumbnail puts the item on, and a tap on the worn one takes it off. A
// flag reads 1 after a put-on and 2 once completion has run. Calling played() hands over the
// sounds since the previous call, so a test calls it early to drop older ones, and time-dependent
// results need an advance first.
class DressUpWardrobeTest : public DressUpTest {};

TEST_F(DressUpWardrobeTest, TheRockingThumbnailTakesItsItemOffAndPutsItBackOn) {
  DressUp_View* v = play();
  tapItem(1, 3);
  EXPECT_EQ(Which_cap, 3);
  EXPECT_EQ(pre_value[1], 3);
  EXPECT_EQ(v->cap_sprite->getImageName(), "dressupCap_use_03.png");
  EXPECT_EQ(v->cap_sprite->getPosition(), qv::Vec2(563, 679));
  EXPECT_EQ(v->cap_chosen, 1);
  EXPECT_FALSE(v->isTouchEnabled());  // the touch pause
  advance(0.5);
  EXPECT_NE(thumb(1, 3)->getRotation(), 0);  // it rocks: the worn item
  advance(kTouchPause);
  EXPECT_TRUE(v->isTouchEnabled());

  // Kept because the layer would store a new point here if the coming tap reached it; an unchanged
  // value proves that the thumbnail's menu swallowed the touch.
  const qv::Vec2 lastTouch = v->touch_point;
  tapOn(thumb(1, 3));
  EXPECT_EQ(v->touch_point, lastTouch);  // its menu took the tap, not the layer
  EXPECT_EQ(Which_cap, 0);
  EXPECT_EQ(pre_value[1], 0);
  EXPECT_EQ(v->cap_sprite->getImageName(), "dressup_charcap_df.png");
  EXPECT_EQ(v->cap_sprite->getPosition(), qv::Vec2(557, 665));
  EXPECT_EQ(thumb(1, 3)->getRotation(), 0);
  EXPECT_TRUE(v->isTouchEnabled());  // taking off pauses nothing
  EXPECT_EQ(v->cap_chosen, 1);       // and does not undo the choice

  tapOn(thumb(1, 3));
  EXPECT_EQ(Which_cap, 3);
  EXPECT_EQ(v->cap_sprite->getImageName(), "dressupCap_use_03.png");
}

TEST_F(DressUpWardrobeTest, EachCategoryDressesItsOwnPart) {
  DressUp_View* v = play();
  tapItem(2, 4);
  EXPECT_EQ(which_googles, 4);
  EXPECT_TRUE(v->glasses_sprite->isVisible());
  EXPECT_EQ(v->glasses_sprite->getImageName(), "dressupglaause_4.png");
  EXPECT_EQ(v->glasses_sprite->getPosition(), qv::Vec2(561, 620));
  tapItem(3, 2);
  EXPECT_EQ(Phs2_Dress, 2);
  EXPECT_EQ(v->dress_sprite->getImageName(), "dressup_dressuse_2.png");
  tapItem(4, 5);
  EXPECT_EQ(which_shoes, 5);
  EXPECT_EQ(v->shoes_sprite->getImageName(), "dressup_shoesuse_5.png");
  advance(kTouchPause + 0.1);
  tapOn(thumb(4, 5));
  EXPECT_EQ(which_shoes, 0);
  EXPECT_EQ(v->shoes_sprite->getImageName(), "dressup_charshoes_df.png");
  // The same call that put the glasses on now takes them off, since item 4 is still worn. Glasses
  // have no default picture to return to, so their sprite is hidden, where cap and shoes swap back
  // to a _df image.
  tapItem(2, 4);
  EXPECT_EQ(which_googles, 0);
  EXPECT_FALSE(v->glasses_sprite->isVisible());
  // The end pointer is exclusive, so this reads slots 1 to 5. Only the dress was left on, hence
  // the single 2 in slot 3.
  EXPECT_THAT(std::vector<int>(pre_value + 1, pre_value + 6), ElementsAre(0, 0, 2, 0, 0));
}

TEST_F(DressUpWardrobeTest, AnItemPutOnAnswersWithABurstAndASparkle) {
  DressUp_View* v = play();
  played();
  tapItem(1, 2);
  const auto sounds = played();
  EXPECT_THAT(sounds, Contains("tap button.mp3"));
  // Matches by prefix, because rfind with position 0 can only succeed at the start of the string.
  // Any one sparkle sound will do, but two would fail.
  const auto sparkles =
      std::count_if(sounds.begin(), sounds.end(), [](const std::string& s) { return s.rfind("Sparkle ", 0) == 0; });
  EXPECT_EQ(sparkles, 1);
  // Counted before the next frame because the burst joins the layer during that frame; counting
  // later would miss the change.
  const size_t before = v->particle_layer->getChildrenCount();
  frame();
  EXPECT_EQ(v->particle_layer->getChildrenCount(), before + 1);
  EXPECT_EQ(v->particle_layer->getChildren().back()->getPosition(), qv::Vec2(560, 666));
  EXPECT_THAT(played(), ::testing::Not(Contains("particle 1.mp3")));  // silent in this level
}

TEST_F(DressUpWardrobeTest, FiveCategoriesCompleteAFifthOfASecondAfterTheFifthAndStayComplete) {
  DressUp_View* v = play();
  for (int c = 1; c <= 4; ++c) tapItem(c, 1);
  // Lets the touch pause of the fourth put-on run out before the bare taps that follow.
  advance(kTouchPause + 0.1);
  tapOn(v->category_icons[5]);
  played();
  // Tapped directly so that the clock starts at the fifth put-on. The checks at about 0.15 s and
  // 0.25 s then lie on either side of the 0.2 s delay: still dimmed at 150, then full at 255.
  tapOn(thumb(5, 1));
  advance(0.15);
  EXPECT_EQ(v->done_sprite->getOpacity(), 150);
  advance(0.1);
  EXPECT_EQ(v->done_sprite->getOpacity(), 255);
  EXPECT_EQ(v->done_sprite->getNumberOfRunningActions(), 1u);  // the pulse
  for (int flag : {v->cap_chosen, v->glasses_chosen, v->dress_chosen, v->shoes_chosen, v->hand_chosen})
    EXPECT_EQ(flag, 2);
  const auto sounds = played();
  // Either closing line is accepted, so the test does not depend on which one is drawn.
  EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), "THANKS FOR YOUR HELP .mp3") != sounds.end() ||
              std::find(sounds.begin(), sounds.end(), "endvocal.mp3") != sounds.end());
  advance(0.5);
  EXPECT_THAT(played(), Contains("SFX_fullScreen_Sparcle.mp3"));
  advance(0.3);
  EXPECT_LT(v->done_sprite->getScaleX(), 1.0f);

  // Taking things off keeps the level complete.
  advance(kTouchPause);
  tapOn(thumb(5, 1));
  EXPECT_EQ(Phs2_Purse, 0);
  EXPECT_EQ(v->hand_object_sprite, nullptr);
  // Longer than the 0.2 s completion delay, so a late change to the button or the flags would show
  // here.
  advance(0.3);
  EXPECT_EQ(v->done_sprite->getOpacity(), 255);
  EXPECT_EQ(v->hand_chosen, 2);
}

TEST_F(DressUpWardrobeTest, AFurtherPutOnInEveryCategoryCompletesAgain) {
  DressUp_View* v = play();
  wearOneOfEach();
  advance(0.3);
  // The rest needs a finished first completion: only a flag already at 2 can show the drop back to
  // 1.
  ASSERT_EQ(v->cap_chosen, 2);
  // Item 2 differs from the item 1 worn in each category, so these are put-ons. Four flags fall to
  // 1 while the hand's stays 2, and that mix must not complete the level until the hand object
  // changes too.
  for (int c = 1; c <= 4; ++c) tapItem(c, 2);
  advance(0.3);
  EXPECT_EQ(v->cap_chosen, 1);
  EXPECT_EQ(v->hand_chosen, 2);
  tapItem(5, 2);
  advance(0.3);
  EXPECT_EQ(v->cap_chosen, 2);
  EXPECT_EQ(v->done_sprite->getNumberOfRunningActions(),
            1u);  // one pulse, not two
}

TEST_F(DressUpWardrobeTest, DressesPageNextNextPreviousPreviousWithTheArrowsDimmed) {
  DressUp_View* v = play();
  choose(3);
  EXPECT_EQ(shown(3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v->item_count, 7);
  struct Step {
    bool next;
    std::vector<int> shown;
    int dressPage;
    uint8_t prev, nextArrow;
  };
  // Seven dresses at three a page give pages 0, 1 and 2, the last holding only dress 7. Opacity
  // 150 marks the arrow that has no page left in its direction.
  const Step steps[] = {
      {true, {4, 5, 6}, 1, 255, 255},
      {true, {7}, 2, 255, 150},
      {false, {4, 5, 6}, 1, 255, 255},
      {false, {1, 2, 3}, 0, 150, 255},
  };
  for (const Step& s : steps) {
    turn(s.next ? v->next_page_arrow : v->prev_page_arrow);
    EXPECT_EQ(shown(3), s.shown);
    EXPECT_EQ(v->dress_page, s.dressPage);
    EXPECT_EQ(v->prev_page_arrow->getOpacity(), s.prev);
    EXPECT_EQ(v->next_page_arrow->getOpacity(), s.nextArrow);
  }
  // A dimmed arrow turns nothing.
  turn(v->prev_page_arrow);
  EXPECT_EQ(shown(3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v->dress_page, 0);
}

TEST_F(DressUpWardrobeTest, CapsGlassesAndShoesHaveTwoPages) {
  struct Case {
    int category;
    std::vector<int> second;
  };
  DressUp_View* v = play();
  for (const Case& c : {Case{1, {6, 7, 8, 9, 10}}, Case{2, {6, 7, 8, 9}}, Case{4, {6, 7, 8, 9}}}) {
    SCOPED_TRACE(c.category);
    // Skips the category already open, whose icon takes no tap.
    if (v->category != c.category) choose(c.category);
    turn(v->next_page_arrow);
    EXPECT_EQ(shown(c.category), c.second);
    EXPECT_EQ(v->next_page_arrow->getOpacity(), 150);
    EXPECT_EQ(v->prev_page_arrow->getOpacity(), 255);
    turn(v->prev_page_arrow);
    EXPECT_EQ(shown(c.category), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(v->next_page_arrow->getOpacity(), 255);
    EXPECT_EQ(v->prev_page_arrow->getOpacity(), 150);
  }
}

TEST_F(DressUpWardrobeTest, HandObjectsShowNoArrowsAndCapsShowThemAgain) {
  DressUp_View* v = play();
  // Leaves the caps on their second page, so the return below proves that choosing a category
  // starts again from its first page.
  turn(v->next_page_arrow);
  choose(5);
  EXPECT_FALSE(v->next_page_arrow->isVisible());
  EXPECT_FALSE(v->prev_page_arrow->isVisible());
  EXPECT_EQ(shown(5), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(shown(1).empty());
  choose(1);
  EXPECT_TRUE(v->next_page_arrow->isVisible());
  EXPECT_TRUE(v->prev_page_arrow->isVisible());
  EXPECT_EQ(v->prev_page_arrow->getOpacity(), 150);
  EXPECT_EQ(shown(1), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(DressUpWardrobeTest, TheRockingIconMarksTheCategoryAndTakesNoTap) {
  DressUp_View* v = play();
  choose(2);
  EXPECT_EQ(v->category, 2);
  EXPECT_EQ(v->category_icons[1]->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(v->category_icons[1]->getRotation(), 0);
  EXPECT_EQ(v->category_icons[2]->getNumberOfRunningActions(), 1u);
  // Drops the sounds of choosing category 2, so the empty record below speaks for the second tap
  // alone.
  played();
  tapOn(v->category_icons[2]);
  EXPECT_TRUE(played().empty());
}

TEST_F(DressUpWardrobeTest, HandObjectTwoReplacesOne) {
  DressUp_View* v = play();
  tapItem(5, 1);
  tapItem(1, 2);
  advance(kTouchPause + 0.1);
  tapOn(thumb(1, 2));  // a take-off elsewhere in between
  tapItem(5, 2);
  size_t shownHands = 0;
  // Counts the sprites on the character instead of trusting hand_object_sprite, which points at
  // one sprite and could not reveal a leftover. The cast is unchecked, so every visible child of
  // this layer must be a Sprite.
  for (const qv::Node* child : v->character_layer->getChildren())
    if (child->isVisible() && static_cast<const qv::Sprite*>(child)->getImageName().rfind("dressup_handobj", 0) == 0)
      ++shownHands;
  EXPECT_EQ(shownHands, 1u);
  EXPECT_EQ(v->hand_object_sprite->getImageName(), "dressup_handobj2.png");
  EXPECT_EQ(Phs2_Purse, 2);
}

// An item put on in an earlier visit, reset since, is no longer worn: its
// first tap puts it on instead of taking nothing off.
TEST_F(DressUpWardrobeTest, AnItemNoLongerWornIsPutOnByItsFirstTap) {
  // Set before play() so that the level opens with the two records disagreeing: pre_value still
  // names cap 3 while Which_cap says that none is worn.
  pre_value[1] = 3;
  Which_cap = 0;
  DressUp_View* v = play();
  tapOn(thumb(1, 3));
  EXPECT_EQ(Which_cap, 3);
  EXPECT_EQ(v->cap_sprite->getImageName(), "dressupCap_use_03.png");
  EXPECT_EQ(v->cap_chosen, 1);
}

TEST_F(DressUpWardrobeTest, AThumbnailTappedTwiceQuicklyEndsAtFullSize) {
  play();
  tapOn(thumb(1, 2));
  advance(0.1);  // its squeeze still runs
  // Takes the cap off in mid-squeeze. If the interrupted action left its scale behind, the
  // thumbnail would stay the wrong size, which the checks after 0.5 s would catch.
  tapOn(thumb(1, 2));
  EXPECT_EQ(Which_cap, 0);
  advance(0.5);
  EXPECT_FLOAT_EQ(thumb(1, 2)->getScaleX(), 1.0f);
  EXPECT_EQ(thumb(1, 2)->getRotation(), 0);
}

TEST_F(DressUpWardrobeTest, ACategoryChosenWhileAPageTurnsShowsOnlyItsOwnThumbnails) {
  DressUp_View* v = play();
  // A bare tap, so the turn is still under way when the next category is chosen; its late end must
  // not bring cap thumbnails back.
  tapOn(v->next_page_arrow);
  tapOn(v->category_icons[2]);  // within the 0.2 s turn
  advance(0.3);
  EXPECT_TRUE(shown(1).empty());
  EXPECT_EQ(shown(2), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(DressUpWardrobeTest, PromptsAndPraisesComeByChance) {
  // Over many category changes and put-ons the likelier prompts and some
  // praise speak.
  play();
  std::set<std::string> heard;
  for (int round = 0; round < 20; ++round)
    for (int c = 1; c <= 5; ++c) {
      // Items run 1, 2, 3, 1 and so on, so each round differs from the one before and no tap is a
      // take-off. Twenty rounds of five categories give 100 put-ons, enough for the chance lines
      // to turn up.
      tapItem(c, 1 + round % 3);
      for (const std::string& s : played()) heard.insert(s);
    }
  for (const char* prompt : {"CHOOSE THE CAP .mp3", "SELECT THE DRESS.mp3"}) EXPECT_TRUE(heard.count(prompt)) << prompt;
  int praises = 0;
  // The set holds each name once, so this counts different praises heard, not how often they
  // played.
  for (const char* praise : dressup::kPraises) praises += int(heard.count(praise));
  EXPECT_GT(praises, 0);
}

}  // namespace
}  // namespace qvtest
