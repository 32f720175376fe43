// The hidden-objects search as played: only objects on the strip are found,
// the lowest number first; the strip closes up behind each find; a hint marks
// a wanted object and then rests 12 s with its countdown; the 38th find
// completes the level in the same touch and the popup follows a second later.

#include "levels/HiddenFixture.h"
#include "panel/SettingPanal.h"
#include "toolkit/ParticleSetup.h"

namespace qvtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;

class HiddenSearchTest : public HiddenTest {};

TEST_F(HiddenSearchTest, AFindFliesIntoItsBubbleWithAComplimentAndABurst) {
  startPlaying();
  qv::Sprite* cup = object(3);
  tapObject(3);
  EXPECT_TRUE(found(3));
  EXPECT_EQ(cup->getLocalZOrder(), 10);
  EXPECT_THAT(played(), ElementsAre("object tap sparkle.mp3"));
  EXPECT_FALSE(level()->isTouchEnabled());

  advance(0.25);
  const std::vector<std::string> compliment = played();
  ASSERT_EQ(compliment.size(), 1u);
  EXPECT_THAT(compliment[0], ::testing::EndsWith(".mp3"));
  advance(0.2);  // the burst, at the bubble, 0.4 s after the find
  EXPECT_THAT(played(), ElementsAre("particle 1.mp3"));
  EXPECT_EQ(phasse_1_parti->particlePos, qv::Vec2(336, 60));

  advance(0.1);  // 0.55 s: in the bubble, the bubble gone, touches back
  EXPECT_EQ(cup->getPosition(), qv::Vec2(10000, 10000));
  EXPECT_EQ(cup->getOpacity(), 0);
  EXPECT_FALSE(bubble(3)->isVisible());
  EXPECT_TRUE(level()->isTouchEnabled());
  EXPECT_THAT(strip(), ElementsAre(1, 2, 4, 5, 6, 7, 8, 9));
}

TEST_F(HiddenSearchTest, OnlyObjectsOnTheStripAreFoundTheLowestFirst) {
  startPlaying();
  tapObject(9);  // in plain sight, but its bubble waits off screen
  EXPECT_FALSE(found(9));
  EXPECT_TRUE(played().empty());

  // Two objects laid over each other: the lower number on the strip wins,
  // whichever is drawn on top.
  struct Case {
    int moved, onto, expected;
  };
  for (const Case c : {Case{5, 4, 4}, Case{9, 3, 3}, Case{2, 12, 2}}) {
    object(c.moved)->setPosition(object(c.onto)->getPosition());
    tapObject(c.onto);
    EXPECT_TRUE(found(c.expected)) << c.moved << " onto " << c.onto;
    EXPECT_FALSE(found(c.moved == c.expected ? c.onto : c.moved)) << c.moved << " onto " << c.onto;
    advance(kFindPause);
  }
}

TEST_F(HiddenSearchTest, OneTouchFindsOneObject) {
  startPlaying();
  object(2)->setPosition(object(1)->getPosition());
  down(object(1)->getPosition());
  down(object(1)->getPosition(), 1);
  frame();
  EXPECT_TRUE(found(1));
  EXPECT_FALSE(found(2));
}

TEST_F(HiddenSearchTest, TheStripShowsTheFirstEightStillWantedDownToTheLast) {
  startPlaying();
  for (int n = 1; n <= 37; ++n) {
    tapObject(n);
    advance(kFindPause);
    std::vector<int> expected;
    for (int k = n + 1; k <= n + 8; ++k) expected.push_back(k <= 38 ? k : 0);
    ASSERT_THAT(strip(), ElementsAreArray(expected)) << "after " << n;
  }
  // After the 31st find seven were left, the eighth place empty, and so on.
  EXPECT_THAT(strip(), ElementsAre(38, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(HiddenSearchTest, AHintMarksAWantedObjectAndRestsTwelveSeconds) {
  startPlaying();
  tapHint();
  EXPECT_THAT(played(), ElementsAre("Other button.mp3"));
  ASSERT_EQ(markers(), 1);
  qv::Node* marker = find("hintParticle");
  EXPECT_EQ(marker->getLocalZOrder(), 20);
  int marked = 0;
  for (int n = 1; n <= 38; ++n)
    if (object(n)->getPosition() == marker->getPosition()) marked = n;
  EXPECT_GE(marked, 1);
  EXPECT_LE(marked, 8);
  EXPECT_GT(object(marked)->getNumberOfRunningActions(), 0u);  // it wobbles
  EXPECT_GT(hintButton()->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(level()->isTouchEnabled());
  advance(0.55);
  EXPECT_TRUE(level()->isTouchEnabled());

  advance(11.3);  // 11.95 s after the hint: still resting
  tapHint();
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(markers(), 1);
  advance(0.1);
  tapHint();
  EXPECT_THAT(played(), ElementsAre("Other button.mp3"));
  EXPECT_EQ(markers(), 2);  // the first one stays where it was
}

TEST_F(HiddenSearchTest, TheCountdownShowsTenToZeroThenVanishes) {
  startPlaying();
  tapHint();
  std::vector<std::string> shown;
  for (int second = 0; second <= 11; ++second) {
    shown.push_back(hintLabel()->isVisible() ? hintLabel()->getString() : "");
    advance(1);
  }
  EXPECT_THAT(shown, ElementsAre("10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0", ""));
}

// A bubble found a moment ago shows for half a second more, while its object
// flies into it; a hint then must not catch the object in mid-flight.
TEST_F(HiddenSearchTest, AHintRightAfterAFindLeavesTheFoundObjectFlyingIntoItsBubble) {
  startPlaying();
  tapObject(1);
  for (int n = 2; n <= 8; ++n)  // leave the one just found as the only bubble on show
    bubble(n)->setVisible(false);
  tapHint();
  EXPECT_EQ(markers(), 0);
  EXPECT_TRUE(hintLabel()->isVisible());  // the hint is used all the same
  advance(1);
  EXPECT_EQ(object(1)->getPosition(), qv::Vec2(10000, 10000));
  EXPECT_EQ(object(1)->getOpacity(), 0);
  EXPECT_FALSE(bubble(1)->isVisible());
}

TEST_F(HiddenSearchTest, AHintWithNothingOnTheStripMarksNothing) {
  startPlaying();
  for (int n = 1; n <= 38; ++n) bubble(n)->setVisible(false);
  tapHint();  // would draw forever if it waited for a bubble on show
  EXPECT_EQ(markers(), 0);
  EXPECT_TRUE(logged("HIDDEN: hint: no object is wanted on the strip; no marker"));
  EXPECT_TRUE(hintLabel()->isVisible());  // the countdown runs all the same
}

struct Language {
  const char* device;
  int stored;  // -1 for no stored choice
  const char* text;
};

class HiddenCompletionTest : public HiddenTest, public ::testing::WithParamInterface<Language> {};

TEST_P(HiddenCompletionTest, TheLastFindCompletesAndThePopupFollows) {
  const Language& language = GetParam();
  if (language.stored >= 0) {
    store()->setBool("IsLocalAppLanguage", true);
    store()->setInt("MyMultiLanguageID", language.stored);
    store()->flush();
  }
  startPlaying({.language = language.device});
  findInOrder(1, 37);
  played();
  tapObject(38);
  EXPECT_TRUE(found(38));
  EXPECT_THAT(played(), ElementsAre("object tap sparkle.mp3", "Other button.mp3"));
  EXPECT_FALSE(hintButton()->isEnabled());
  EXPECT_EQ(panel()->setting_state, 2);
  EXPECT_FALSE(level()->isTouchEnabled());
  EXPECT_TRUE(phasse_1_parti->isPhaseComplete);

  advance(0.95);
  EXPECT_EQ(find("completeLayer"), nullptr);
  advance(0.1);
  auto* popup = find<qv::LayerColor>("completeLayer");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), 50);
  EXPECT_EQ(popup->getOpacity(), 0);
  EXPECT_LT(popup->getScaleX(), 1);
  advance(0.5);
  EXPECT_FLOAT_EQ(popup->getScaleX(), 1);
  auto* label = find<qv::Label>("greatJobLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), language.text);
  EXPECT_EQ(label->getFontName(), "BD Cartoon Shout");
  EXPECT_EQ(label->getColor(), (qv::Color3B{255, 0, 0}));
  EXPECT_EQ(label->getParent()->getName(), "goodJobSprite");
  EXPECT_FLOAT_EQ(find("popupBackground")->getScaleX(), 2);

  // Nothing is left to find and the hint stays locked.
  tapHint();
  EXPECT_EQ(markers(), 0);
}

INSTANTIATE_TEST_SUITE_P(StoredLanguage, HiddenCompletionTest,
                         ::testing::Values(Language{"en", -1, "Great Job"}, Language{"de", 19, "Bon travail"}),
                         [](const auto& info) { return std::string(info.param.device); });

}  // namespace
}  // namespace qvtest
