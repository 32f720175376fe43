// The image-change action: the sprite's image changes exactly when the action's time is up.
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/ImageChangeAction.h"

using namespace qv;

namespace {

constexpr const char* kFirst = "pinchPointer01.png";
constexpr const char* kSecond = "pinchPointer02.png";

class ImageChangeActionTest : public qvtest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    sprite = Sprite::create("Indication.png");
    layer->addChild(sprite);
  }
  const std::string& image() const { return sprite->getImageName(); }
  Sprite* sprite = nullptr;
};

// Eight changes at half-second steps take the one-second pair through four rounds, so the restart
// of the loop is checked as well as the step inside it.
TEST_F(ImageChangeActionTest, LoopingPairAlternatesOnEveryHalfSecond) {
  sprite->runAction(RepeatForever::create(
      Sequence::create(ImageChangeAction::create(kFirst, 0.5f), ImageChangeAction::create(kSecond, 0.5f))));
  const char* expected[] = {kFirst, kSecond};
  EXPECT_EQ(image(), "Indication.png");
  // Change 1 brings kFirst, change 2 kSecond, and so on: odd changes show expected[0], even ones
  // expected[1]. Just before a change the previous image must still stand, which for change 1 is
  // the one the sprite was created with.
  for (int change = 1; change <= 8; ++change) {
    advance(0.5 - kFrame);
    EXPECT_EQ(image(), change == 1 ? "Indication.png" : expected[change % 2]) << "before change " << change;
    advance(kFrame);
    EXPECT_EQ(image(), expected[(change + 1) % 2]) << "at change " << change;
  }
}

// Each row builds its action only when its turn comes. The expected moment is the delay plus the
// action's own length, as in 0.25 + 0.5 = 0.75; without a length it is the end of the delay.
TEST_F(ImageChangeActionTest, ChangeLandsOnTheActionsEndWhereverItStarts) {
  const struct {
    const char* how;
    FiniteTimeAction* (*make)();
    double changeAt;
  } cases[] = {
      {"alone", [] { return static_cast<FiniteTimeAction*>(ImageChangeAction::create(kFirst, 0.5f)); }, 0.5},
      {"after a delay",
       [] {
         return static_cast<FiniteTimeAction*>(
             Sequence::create(DelayTime::create(0.25f), ImageChangeAction::create(kFirst, 0.5f)));
       },
       0.75},
      {"without a duration, after a delay",
       [] {
         return static_cast<FiniteTimeAction*>(
             Sequence::create(DelayTime::create(0.25f), ImageChangeAction::create(kFirst)));
       },
       0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // The rows share one sprite, so the previous row's actions and image are cleared before the
    // next starts.
    sprite->stopAllActions();
    sprite->setTexture("Indication.png");
    sprite->runAction(c.make());
    advance(c.changeAt - kFrame);
    EXPECT_EQ(image(), "Indication.png");
    advance(kFrame);
    EXPECT_EQ(image(), kFirst);
  }
}

// The sequence is stopped at 0.2 s, inside its first step, yet the image still changes at 0.2 +
// 0.3 = 0.5 s: a change once started does not depend on the sequence that started it.
TEST_F(ImageChangeActionTest, StoppingOnlyTheEnclosingSequenceStillChangesTheImage) {
  Action* sequence =
      sprite->runAction(Sequence::create(ImageChangeAction::create(kSecond, 0.5f), DelayTime::create(1)));
  advance(0.2);
  sprite->stopAction(sequence);
  advance(0.3);
  EXPECT_EQ(image(), kSecond);
}

TEST_F(ImageChangeActionTest, CopiesKeepTheFileAndLength) {
  ImageChangeAction* change = ImageChangeAction::create(kFirst, 0.7f);
  ImageChangeAction* copy = change->clone();
  EXPECT_EQ(copy->getFileName(), kFirst);
  EXPECT_FLOAT_EQ(copy->getDuration(), 0.7f);
  // Leaving the length out means 0.
  EXPECT_FLOAT_EQ(ImageChangeAction::create(kFirst)->getDuration(), 0.0f);
}

}  // namespace
