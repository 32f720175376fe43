// Touches on the dress-up level: the order the targets are tried in, the done
// button and what follows it, the eyes following a finger, the pinch and twist
// of the cap, and the level's own Share.
#include <filesystem>

#include "engine/media/Image.h"
#include "levels/DressUpFixture.h"

namespace qvtest {
namespace {

using ::testing::Contains;

class DressUpTouchTest : public DressUpTest {
 protected:
  // Two fingers: down together, then moved together in `steps` frames from
  // (a0, b0) to (a1, b1), finger 0 leading. Level-space points.
  void twoFingers(qv::Vec2 a0, qv::Vec2 b0, qv::Vec2 a1, qv::Vec2 b1, int steps = 10) {
    down(a0, 0);
    down(b0, 1);
    frame();
    for (int i = 1; i <= steps; ++i) {
      const float t = float(i) / float(steps);
      move(a0 + (a1 - a0) * t, 0);
      move(b0 + (b1 - b0) * t, 1);
      frame();
    }
    up(a1, 0);
    up(b1, 1);
    frame();
  }
  std::string savedPath() const { return dataDir() / "Image_Save.png"; }
  static std::vector<std::string> sharedFiles() {
    std::vector<std::string> files;
    for (const qv::jni::Call& call : qv::jni::takeCalls())
      if (call.methodName == "SaveImageAndroidJNI") files.push_back(std::get<std::string>(call.args.at(0).value()));
    return files;
  }
  static qv::Color4B pixel(const qv::image::Pixels& p, qv::Vec2 canvas) {
    const size_t x = size_t(canvas.x), y = size_t(p.height - 1 - int(canvas.y));
    const uint8_t* px = &p.rgba[(y * size_t(p.width) + x) * 4];
    return {px[0], px[1], px[2], px[3]};
  }
};

TEST_F(DressUpTouchTest, ADimArrowPassesTheTouchOnAndABusyOneTakesNone) {
  DressUp_View* v = play();
  // The cap stands under the previous-page arrow, which is dim on page 1.
  const qv::Vec2 arrowAt = v->convertToNodeSpace(centreOf(v->prev_page_arrow));
  v->cap_sprite->setPosition(arrowAt);
  tapAt(arrowAt);
  EXPECT_TRUE(v->pinch_armed);
  EXPECT_EQ(v->prev_page_arrow->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(shown(1), (std::vector<int>{1, 2, 3, 4, 5}));

  // On the dresses the next-page arrow stays active after one turn; a tap
  // while its bounce runs is taken by nothing.
  choose(3);
  played();
  tapOn(v->next_page_arrow);
  EXPECT_THAT(played(), Contains("Other button.mp3"));
  advance(0.3);
  tapOn(v->next_page_arrow);
  EXPECT_EQ(v->dress_page, 1);
  EXPECT_EQ(shown(3), (std::vector<int>{4, 5, 6}));
  advance(0.4);
  tapOn(v->next_page_arrow);
  EXPECT_EQ(v->dress_page, 2);
}

TEST_F(DressUpTouchTest, DoneWaitsForCompletionThenClearsTheStage) {
  DressUp_View* v = play();
  tapOn(v->done_sprite);
  EXPECT_FALSE(v->menu_sprite->isVisible());
  EXPECT_EQ(v->done_sprite->getOpacity(), 150);

  finish();
  EXPECT_TRUE(v->menu_sprite->isVisible());
  EXPECT_TRUE(v->share_sprite->isVisible());
  EXPECT_EQ(v->done_sprite->getOpacity(), 0);
  EXPECT_FALSE(panel()->next_item->isVisible());  // the panel hides
  EXPECT_FLOAT_EQ(panel()->setting_holder->getPositionX(), 10000);
  advance(0.6);
  EXPECT_EQ(v->right_panel_layer->getPosition(), qv::Vec2(1500, 0));
  EXPECT_EQ(v->left_panel_layer->getPosition(), qv::Vec2(-1500, 0));
  EXPECT_EQ(v->menu_sprite->getNumberOfRunningActions(), 1u);  // its pulse
  // Her cap can still be pinched and her eyes still follow.
  tapAt(v->cap_sprite->getPosition());
  EXPECT_TRUE(v->pinch_armed);
}

TEST_F(DressUpTouchTest, ShareAndMenuWaitForTheDoneButtonsBounce) {
  DressUp_View* v = play();
  finish();
  advance(0.2);
  tapOn(v->menu_sprite);
  tapOn(v->share_sprite);
  EXPECT_EQ(transition(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(savedPath()));
  advance(kButtonBounce);
  const unsigned voice = audio()->playEffect("Other button.mp3", true);
  tapOn(v->menu_sprite);
  ASSERT_NE(transition(), nullptr);
  EXPECT_FLOAT_EQ(transition()->duration(), 1.5f);
  EXPECT_EQ(audio()->getEffectState(voice),
            qv::EffectState::Playing);  // effects play on
  advance(1.6);
  EXPECT_EQ(runningScreen(), "level_select");
}

TEST_F(DressUpTouchTest, OneFingerMovesOnlyTheEyesAndTheySnapBack) {
  DressUp_View* v = play();
  const qv::Vec2 origin = v->eyeball_origin;
  const qv::Vec2 capBefore = v->cap_sprite->getPosition();
  down({300, 300});
  frame();
  move({512, 372.5f});
  frame();
  const qv::Vec2 expected = origin + (qv::Vec2(512, 372.5f) - origin) * 0.004f;
  EXPECT_NEAR(v->eyeball_sprite->getPositionX(), expected.x, 1e-3);
  EXPECT_NEAR(v->eyeball_sprite->getPositionY(), expected.y, 1e-3);
  EXPECT_EQ(v->cap_sprite->getPosition(), capBefore);
  EXPECT_FLOAT_EQ(v->cap_sprite->getScaleX(), 1);
  up({512, 372.5f});
  frame();
  EXPECT_EQ(v->eyeball_sprite->getPosition(), origin);
  EXPECT_TRUE(logged("\n512.000000*POSX,372.500000*POSY"));
}

TEST_F(DressUpTouchTest, TwoFingersBeforeTheCapIsTouchedChangeOnlyTheEyes) {
  DressUp_View* v = play();
  twoFingers({400, 300}, {700, 300}, {300, 300}, {800, 250});
  EXPECT_FLOAT_EQ(v->cap_sprite->getScaleX(), 1);
  EXPECT_EQ(v->cap_sprite->getRotation(), 0);
  EXPECT_FALSE(logged("1.000000 old scale"));
  EXPECT_EQ(v->eyeball_sprite->getPosition(),
            v->eyeball_origin);  // back after the lift
}

// The hand-object thumbnail takes the old hand object out of the scene while another finger's lift, in the
// same frame, is still on its way to the layer.
TEST_F(DressUpTouchTest, AHandObjectPutOnWhileAnotherFingerLiftsTakesEffect) {
  DressUp_View* v = play();
  choose(5);
  advance(kTouchPause + 0.1);
  const qv::Vec2 onThumb = centreOf(thumb(5, 2));
  const qv::Vec2 elsewhere = onCanvas({300, 300});
  director()->queueTouches(qv::TouchPhase::Began, {at(onThumb, 0), at(elsewhere, 1)});
  frame();
  director()->queueTouches(qv::TouchPhase::Ended, {at(onThumb, 0), at(elsewhere, 1)});
  frame();
  EXPECT_EQ(Phs2_Purse, 2);
  ASSERT_NE(v->hand_object_sprite, nullptr);
  EXPECT_EQ(v->hand_object_sprite->getImageName(), "dressup_handobj2.png");
}

TEST_F(DressUpTouchTest, APinchSizesTheCapWithinItsLimitsAndATwistTurnsIt) {
  DressUp_View* v = play();
  const qv::Vec2 cap = v->cap_sprite->getPosition();
  tapAt(cap);
  ASSERT_TRUE(v->pinch_armed);

  // Apart to four times the distance: the cap grows to 1.5 at most.
  qv::logcapture::clear();
  // Along a line through the cap, so that nothing turns.
  twoFingers(cap + qv::Vec2(-50, 0), cap + qv::Vec2(50, 0), cap + qv::Vec2(-200, 0), cap + qv::Vec2(200, 0), 1);
  EXPECT_FLOAT_EQ(v->cap_sprite->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(v->cap_sprite->getScaleY(), 1.5f);
  EXPECT_TRUE(logged("1.000000 old scale"));
  EXPECT_TRUE(logged("3.000000"));  // the wide clamp first
  EXPECT_TRUE(logged("1.500000"));

  // Together to a tenth: no smaller than 0.5.
  twoFingers(cap + qv::Vec2(-200, 0), cap + qv::Vec2(200, 0), cap + qv::Vec2(-20, 0), cap + qv::Vec2(20, 0), 1);
  EXPECT_FLOAT_EQ(v->cap_sprite->getScaleX(), 0.5f);

  // A quarter turn clockwise about the cap at one distance: the scale stays.
  twoFingers(cap + qv::Vec2(-100, 0), cap + qv::Vec2(100, 0), cap + qv::Vec2(0, 100), cap + qv::Vec2(0, -100), 1);
  EXPECT_NEAR(v->cap_rotation, 90, 1e-3);
  EXPECT_NEAR(v->cap_sprite->getRotation(), 90, 1e-3);
  EXPECT_FLOAT_EQ(v->cap_sprite->getScaleX(), 0.5f);

  // Putting a cap on sets it straight and to its size again.
  tapItem(1, 2);
  EXPECT_EQ(v->cap_rotation, 0);
  EXPECT_EQ(v->cap_sprite->getRotation(), 0);
  EXPECT_FLOAT_EQ(v->cap_sprite->getScaleX(), 1);
  EXPECT_TRUE(v->pinch_armed);
}

TEST_F(DressUpTouchTest, SharesTheDressedGirlWithoutItsButtonsAtTheLevelsWidth) {
  DressUp_View* v = play();
  finish();
  advance(kButtonBounce + 0.1);
  // A marker in the level's corner shows how wide the picture was taken.
  qv::LayerColor* marker = qv::LayerColor::create({255, 0, 0, 255}, 20, 20);
  marker->setPosition(0, 400);
  v->addChild(marker, 1000);
  qv::logcapture::clear();
  qv::jni::takeCalls();
  tapOn(v->share_sprite);
  EXPECT_TRUE(logged("getsscalex===0.800000"));
  EXPECT_TRUE(logged("Image Captured Successfully"));
  EXPECT_EQ(sharedFiles(), std::vector<std::string>{"Image_Save.png"});
  EXPECT_TRUE(v->share_sprite->isVisible());
  EXPECT_TRUE(v->menu_sprite->isVisible());
  EXPECT_FLOAT_EQ(v->getScaleX(), 0.8f);
  auto picture = qv::image::loadPng(savedPath());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1024);
  EXPECT_EQ(picture->height, 768);
  // At 0.8 the corner sits at 512 - 0.8 * 512.
  EXPECT_EQ(pixel(*picture, {110, 410}), qv::Color4B(255, 0, 0, 255));
  EXPECT_NE(pixel(*picture, {5, 410}), qv::Color4B(255, 0, 0, 255));

  // The same picture with the buttons: where they stand, it differs.
  qv::RenderTexture* target = qv::RenderTexture::create(1024, 768);
  target->setPosition(512, 384);
  target->begin();
  target->drawNode(v);
  target->end();
  ASSERT_TRUE(target->saveToFile("with-buttons.png", true));
  auto withButtons = qv::image::loadPng(dataDir() / "with-buttons.png");
  ASSERT_TRUE(withButtons);
  for (const qv::Sprite* button : {v->share_sprite, v->menu_sprite}) {
    const qv::Vec2 at = centreOf(button);
    EXPECT_NE(pixel(*withButtons, at), pixel(*picture, at)) << button->getName();
  }

  // Touch comes back after a second, the Back key after two.
  EXPECT_FALSE(v->isTouchEnabled());
  EXPECT_FALSE(v->isKeypadEnabled());
  advance(1.05);
  EXPECT_TRUE(v->isTouchEnabled());
  EXPECT_FALSE(v->isKeypadEnabled());
  advance(1.0);
  EXPECT_TRUE(v->isKeypadEnabled());
}

TEST_F(DressUpTouchTest, OnSixteenByNineScreensThePictureIsTakenAtFullWidth) {
  DressUp_View* v = play({.frame = {1136, 640}});
  ASSERT_TRUE(isIphone5);
  finish();
  advance(kButtonBounce + 0.1);
  qv::LayerColor* marker = qv::LayerColor::create({255, 0, 0, 255}, 20, 20);
  marker->setPosition(0, 400);
  v->addChild(marker, 1000);
  tapOn(v->share_sprite);
  EXPECT_TRUE(logged("getsscalex===0.800000"));
  EXPECT_FLOAT_EQ(v->getScaleX(), 0.8f);
  auto picture = qv::image::loadPng(savedPath());
  ASSERT_TRUE(picture);
  EXPECT_EQ(pixel(*picture, {5, 410}), qv::Color4B(255, 0, 0, 255));
}

TEST_F(DressUpTouchTest, APictureThatCannotBeSavedIsNotSharedAndTouchComesBack) {
  DressUp_View* v = play();
  finish();
  advance(kButtonBounce + 0.1);
  qv::files::setWritablePath("/proc/no-such-dir/");
  qv::jni::takeCalls();
  qv::logcapture::clear();
  tapOn(v->share_sprite);
  EXPECT_FALSE(logged("Image Captured Successfully"));
  EXPECT_TRUE(logged("SHARE: Image_Save.png was not saved; nothing to share"));
  EXPECT_TRUE(sharedFiles().empty());
  EXPECT_TRUE(v->share_sprite->isVisible());
  advance(2.05);
  EXPECT_TRUE(v->isTouchEnabled());
  EXPECT_TRUE(v->isKeypadEnabled());
}

TEST_F(DressUpTouchTest, BackLeavesForLevelSelectUnlessThePanelsShareIsBeingTaken) {
  DressUp_View* v = play();
  panel()->share_item->runAction(qv::DelayTime::create(0.5f));
  back();
  EXPECT_EQ(transition(), nullptr);
  advance(0.6);
  back();
  ASSERT_NE(transition(), nullptr);
  EXPECT_FALSE(v->isTouchEnabled());
}

}  // namespace
}  // namespace qvtest
