// The dress-up level as it is built: the girl in the look carried from the
// make-up level and the clothes worn last, the panels, and its quiet start.
#include "levels/DressUpFixture.h"
#include "toolkit/ParticleSetup.h"

namespace qvtest {
namespace {

using ::testing::Contains;

// Starts the dress-up level and reads back what it built: image names, places, visibility and
// opacity. The globals that carry earlier choices must be set before start() or play(), since the
// sprites are made from them while the level starts. Tests that call start() see the level before
// its intro, and those that need touches use play() or move the clock past kTouchOn. Times given
// to advanceTo count from the start of the level, while advance adds to the present time.
class DressUpLookTest : public DressUpTest {};

TEST_F(DressUpLookTest, WithNothingChosenSheWearsTheDefaultsAndHerDefaultLook) {
  DressUp_View* v = start();
  EXPECT_EQ(v->cap_sprite->getImageName(), "dressup_charcap_df.png");
  EXPECT_EQ(v->cap_sprite->getPosition(), qv::Vec2(557, 665));
  EXPECT_EQ(v->dress_sprite->getImageName(), "dressup_chardress_df.png");
  EXPECT_EQ(v->dress_sprite->getPosition(), qv::Vec2(558, 348));
  EXPECT_EQ(v->shoes_sprite->getImageName(), "dressup_charshoes_df.png");
  // Glasses and hand object have no default picture to show, unlike the cap, dress and shoes, so
  // their sprites exist but stay hidden until something is chosen.
  EXPECT_FALSE(v->glasses_sprite->isVisible());
  EXPECT_FALSE(v->hand_object_sprite->isVisible());
  for (const qv::Sprite* s : {v->eyeshadow_sprite, v->blush_sprite, v->earring_sprite})
    EXPECT_FALSE(s->isVisible()) << s->getName();
  // Hair, eyes and lips always need a picture, so with no choice made they fall back to fixed
  // numbers: 11, 10 and 9.
  EXPECT_EQ(v->hair_sprite->getImageName(), "dressup_charhair_11.png");
  EXPECT_EQ(v->eyeball_sprite->getImageName(), "dressup_chareyeball_10.png");
  EXPECT_EQ(v->lips_sprite->getImageName(), "dressup_charlips_9.png");
  EXPECT_FLOAT_EQ(v->eyeball_sprite->getScaleY(), 0.97f);
  // The eyes return to this point after following a finger, so it has to match where they are
  // first placed.
  EXPECT_EQ(v->eyeball_origin, qv::Vec2(558.5f, 622.5f));
  // Eighteen sprites and the pinch hint, which draws above the cap.
  EXPECT_EQ(v->character_layer->getChildrenCount(), 19u);
  EXPECT_EQ(v->character_layer->getLocalZOrder(), 10);
  EXPECT_GT(v->pinch_pointer->getLocalZOrder(), v->cap_sprite->getLocalZOrder());
}

TEST_F(DressUpLookTest, SheWearsTheMakeUpAndClothesChosenBefore) {
  // Every choice gets a different number where it can, so a sprite that read the wrong global
  // would mostly show a wrong image name.
  Phs4_hair = 3;
  Phs4_EyeShadow = 2;
  Phs4_Blush = 5;
  Phs4_EarRing = 7;
  Which_cap = 4;
  which_googles = 2;
  which_shoes = 6;
  Phs2_Purse = 2;
  DressUp_View* v = start();
  EXPECT_EQ(v->hair_sprite->getImageName(), "dressup_charhair_3.png");
  EXPECT_EQ(v->eyeshadow_sprite->getImageName(), "dressup_chareyeshadow_2.png");
  EXPECT_EQ(v->blush_sprite->getImageName(), "dressup_charblush_5.png");
  EXPECT_EQ(v->earring_sprite->getImageName(), "dressup_charearing_7.png");
  for (const qv::Sprite* s : {v->eyeshadow_sprite, v->blush_sprite, v->earring_sprite, v->glasses_sprite})
    EXPECT_TRUE(s->isVisible()) << s->getName();
  // Cap numbers are padded to two digits in the file name, 4 giving "04", while the other items
  // use the plain number. The place depends on the number as well: cap 4 sits at (561, 683) and
  // the default at (557, 665).
  EXPECT_EQ(v->cap_sprite->getImageName(), "dressupCap_use_04.png");
  EXPECT_EQ(v->cap_sprite->getPosition(), qv::Vec2(561, 683));
  EXPECT_EQ(v->glasses_sprite->getImageName(), "dressupglaause_2.png");
  EXPECT_EQ(v->glasses_sprite->getPosition(), qv::Vec2(562, 616));
  EXPECT_EQ(v->shoes_sprite->getImageName(), "dressup_shoesuse_6.png");
  EXPECT_EQ(v->hand_object_sprite->getImageName(), "dressup_handobj2.png");
  EXPECT_TRUE(v->hand_object_sprite->isVisible());
  EXPECT_EQ(v->hand_object_sprite->getPosition(), qv::Vec2(732.656128f, 254.135529f));
  // The sprite can also be found by its member's name, the way the script test looks up nodes in a
  // dump.
  EXPECT_EQ(find("hand_object_sprite"), v->hand_object_sprite);
}

// One case for the test below: a dress number and the place its sprite must take.
struct DressPlace {
  int dress;
  qv::Vec2 at;
};
// Adds a parameter to the level fixture, so that each dress gets a freshly started level.
class DressPlaceTest : public DressUpTest, public ::testing::WithParamInterface<DressPlace> {};

// Against the usual place (558, 348), dress 5 is 5 points lower and dress 6 is 3 points to the
// right. Dresses 2 and 7 stand for those that keep the usual place.
TEST_P(DressPlaceTest, DressesFiveAndSixSitLowerAndFurtherRight) {
  Phs2_Dress = GetParam().dress;
  DressUp_View* v = start();
  EXPECT_EQ(v->dress_sprite->getImageName(), "dressup_dressuse_" + std::to_string(GetParam().dress) + ".png");
  EXPECT_EQ(v->dress_sprite->getPosition(), GetParam().at);
}
INSTANTIATE_TEST_SUITE_P(Dresses, DressPlaceTest,
                         ::testing::Values(DressPlace{5, {558, 343}}, DressPlace{6, {561, 348}},
                                           DressPlace{2, {558, 348}}, DressPlace{7, {558, 348}}),
                         [](const auto& info) { return "Dress" + std::to_string(info.param.dress); });

// The numbers lie on either side of the valid range: 11 is one past the ten caps and -1 is below
// the first glasses. Neither may be used to look up a place, so both sprites keep the position
// they were created with.
TEST_F(DressUpLookTest, CapsAndGlassesOutsideTheirTablesStayWhereTheyWereMade) {
  Which_cap = 11;
  which_googles = -1;
  DressUp_View* v = start();
  EXPECT_EQ(v->cap_sprite->getPosition(), qv::Vec2(557, 665));
  EXPECT_EQ(v->glasses_sprite->getPosition(), qv::Vec2(561, 622));
}

TEST_F(DressUpLookTest, AMissingImageLeavesAPlaceholderAndTheLevelPlaysOn) {
  Phs4_Lips = 99;
  DressUp_View* v = play();
  // Even a missing image must leave a texture on the sprite, and the next line reads through this
  // pointer.
  ASSERT_NE(v->lips_sprite->getTexture(), nullptr);
  EXPECT_TRUE(v->lips_sprite->getTexture()->isPlaceholder());
  EXPECT_TRUE(logged("TEXTURE: image not found: dressup_charlips_99.png"));
  // Putting on one item from each of the five categories completes the level, which raises the
  // done button from its dim 150 to the full 255 checked below.
  wearOneOfEach();
  advance(0.3);
  EXPECT_EQ(v->done_sprite->getOpacity(), 255);
}

TEST_F(DressUpLookTest, PanelsAndButtonsStandWhereTheLevelPutsThem) {
  DressUp_View* v = start();
  EXPECT_EQ(v->done_sprite->getPosition(), qv::Vec2(824, 698));
  EXPECT_EQ(v->done_sprite->getOpacity(), 150);
  EXPECT_FLOAT_EQ(v->done_sprite->getScaleX(), 1.1f);
  EXPECT_FALSE(v->share_sprite->isVisible());
  EXPECT_FALSE(v->menu_sprite->isVisible());
  EXPECT_EQ(v->share_sprite->getPosition(), qv::Vec2(-60, 711));
  EXPECT_EQ(v->menu_sprite->getPosition(), qv::Vec2(27, 711));
  EXPECT_FLOAT_EQ(v->left_panel_layer->getPositionX(), -123.2f);
  // Far to the right of the 1024-wide canvas, so the panel is out of sight until it slides in to x
  // = 132 after the intro.
  EXPECT_EQ(v->right_panel_layer->getPosition(), qv::Vec2(2000, 0));
  EXPECT_FLOAT_EQ(panel()->getPositionX(), 220);
  // These two limits bound the cap's scale when it is pinched with two fingers.
  EXPECT_FLOAT_EQ(v->max_cap_scale, 1.5f);
  EXPECT_FLOAT_EQ(v->min_cap_scale, 0.5f);
  EXPECT_THAT(javaMethods(), Contains("multitouchon"));
  // The panel draws above the burst layer, which was made first.
  const auto& children = v->getChildren();
  // Gives a child's place in the list, so that two children can be compared by the order they are
  // held in.
  const auto at = [&](const qv::Node* n) { return std::find(children.begin(), children.end(), n); };
  EXPECT_LT(at(v->particle_layer), at(panel()));
  EXPECT_EQ(v->category, 1);
  EXPECT_EQ(v->item_count, 10);
  // Only the first five of the ten caps are at full size, which makes them page one. shown() goes
  // by scale, so the other categories count as empty though their thumbnails already exist.
  EXPECT_EQ(shown(1), (std::vector<int>{1, 2, 3, 4, 5}));
  for (int c = 2; c <= 5; ++c) EXPECT_TRUE(shown(c).empty()) << c;
}

// Follows the clock through the intro: the voice is heard by 1.6 s, a tap at 4.5 s does nothing,
// touches work by 4.65 s, and half a second later the right panel is in place.
TEST_F(DressUpLookTest, NothingAnswersUntilTheIntroHasSpoken) {
  DressUp_View* v = start();
  advanceTo(1.6);
  EXPECT_THAT(played(), Contains("SHE IS A COP LET'S HELP HER TO DRESS UP.mp3"));
  advanceTo(kTouchOn - 0.1);
  EXPECT_FALSE(v->isTouchEnabled());
  // The same tap is made again at the end, where it does arm the pinch, so the time is the only
  // reason it fails here.
  tapAt(v->cap_sprite->getPosition());
  EXPECT_FALSE(v->pinch_armed);
  EXPECT_EQ(v->category_icons[1]->getNumberOfRunningActions(), 0u);
  advanceTo(kTouchOn + 0.05);
  EXPECT_TRUE(v->isTouchEnabled());
  EXPECT_TRUE(v->started);
  EXPECT_EQ(v->category_icons[1]->getNumberOfRunningActions(), 1u);
  advance(0.5);
  EXPECT_EQ(v->right_panel_layer->getPosition(), qv::Vec2(132, 0));
  tapAt(v->cap_sprite->getPosition());
  EXPECT_TRUE(v->pinch_armed);
  // The hint has done its work once the cap is touched, so the tap that arms the pinch also hides
  // it.
  EXPECT_FALSE(v->pinch_pointer->isVisible());
}

// Looks at the hint three times, half a second apart, and expects frames 01, 02 and 01. The third
// look shows that the swap repeats instead of stopping on the second frame. Each look comes 0.05 s
// after a half-second mark, which leaves room for the length of a frame.
TEST_F(DressUpLookTest, ThePinchHintSwapsItsTwoFrames) {
  DressUp_View* v = start();
  advanceTo(0.55);
  EXPECT_EQ(v->pinch_pointer->getImageName(), "pinchPointer01.png");
  advanceTo(1.05);
  EXPECT_EQ(v->pinch_pointer->getImageName(), "pinchPointer02.png");
  advanceTo(1.55);
  EXPECT_EQ(v->pinch_pointer->getImageName(), "pinchPointer01.png");
}

}  // namespace
}  // namespace qvtest
