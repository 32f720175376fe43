// The two mask treatments as a person plays them: paint with the brush, rinse
// with the shower, dry with the towel; and what a page change forgets.

#include <algorithm>
#include <filesystem>

#include "levels/SpaFixture.h"
#include "support/TempDir.h"

namespace qvtest {
namespace {

using ::testing::Contains;
using ::testing::Not;

// Drives both mask treatments with simulated fingers and reads the result from the level's public
// state: canvas pixels, node tags and opacities, treatment flags and the sounds played. A
// treatment runs brush, shower, towel in that order, because the brush gives the shower a mask to
// fade and the rinse wakes the towel. Between steps the tests let time pass with advance(), and
// where sounds matter they call played() first so that earlier ones do not count. The flags
// outlive a page change, while the painting, the drops and the tags do not.
constexpr int kRedBrush = 2, kRedShower = 3, kRedTowel = 4;
// A tool number is also the index that item() and drag() use, so these must match the order of the
// level's panel.
constexpr int kGreenBrush = 6, kGreenShower = 7, kGreenTowel = 8;
constexpr int kFullRinse = 86;  // 85 frames of fading, with a frame to spare

class SpaMaskTest : public SpaTest {
 protected:
  // The canvas alpha at a point of the level's space.
  uint8_t canvasAlpha(qv::Vec2 p) const {
    const qv::image::Pixels px = spa()->maskCanvas->readPixels();
    // Rows are stored from the top while the level's y runs upwards, so y is flipped: on a canvas
    // 768 high, y 300 reads row 467. Nothing checks the range, so the point must lie on the
    // canvas.
    const int x = int(p.x), y = px.height - 1 - int(p.y);
    // Four bytes a pixel, the alpha being the fourth.
    return px.rgba[(size_t(y) * size_t(px.width) + size_t(x)) * 4 + 3];
  }
  // Tag 20 marks a drop left wet by a rinse and tag 0 a dry one, so a count of 28 means that every
  // drop is in that state.
  int drops(int tag) const {
    int n = 0;
    for (const qv::Sprite* d : spa()->waterDrops) n += d->getTag() == tag;
    return n;
  }
  // Makes a single tap and does not look at the page, so it must be called while the red page is
  // showing, as startPlaying() leaves it.
  void goToGreenPage() {
    tapArrow(spa()->nextButton);
    advance(0.5);
  }
};

TEST_F(SpaMaskTest, TheBrushUncoversTheMaskExactlyAlongItsStroke) {
  startPlaying();
  const qv::Vec2 from(400, 300), to(600, 300);  // brush tip points
  // The finger stays down. For the tip to stand on (400, 300) it goes to (420, 190), since the tip
  // is 20 left of the finger and 110 above it.
  useAlong(middle(item(kRedBrush)), {brushFingerFor(from)}, false);
  EXPECT_EQ(spa()->maskCanvas->getTag(), 2);
  EXPECT_TRUE(spa()->firstMask->isVisible());
  EXPECT_EQ(canvasAlpha({500, 300}), 255);  // the snapshot covers the face
  // Starts where the last call stopped, so the stroke is one straight line from x 400 to x 600.
  // Steps of 5 keep it close to a slow hand.
  useAlong(brushFingerFor(from), {brushFingerFor(to)}, true, 5);
  // A limit of 60 rather than 0 leaves room for a brush that does not clear a pixel fully in one
  // pass.
  for (float x : {410.f, 480.f, 590.f}) EXPECT_LT(canvasAlpha({x, 300}), 60) << x;
  // Two points lie 60 above and below the stroke and two lie 100 beyond its ends, so a brush that
  // is too wide or a stroke that runs on is caught.
  for (qv::Vec2 p : {qv::Vec2(500, 360), qv::Vec2(500, 240), qv::Vec2(300, 300), qv::Vec2(700, 300)})
    EXPECT_EQ(canvasAlpha(p), 255) << p.x << "," << p.y;
  EXPECT_FALSE(spa()->mask1Applied);
}

TEST_F(SpaMaskTest, AStrokeShorterThanAUnitPaintsNothing) {
  startPlaying();
  const qv::Vec2 finger = brushFingerFor({500, 300});
  useAlong(middle(item(kRedBrush)), {finger}, false);
  const qv::Vec2 last = spa()->lastBrushPoint;
  const qv::image::Pixels before = spa()->maskCanvas->readPixels();
  // The move is about 0.85 units long (the root of 0.36 + 0.36), just under the one unit that a
  // stroke needs.
  move(finger + qv::Vec2(0.6f, 0.6f));
  frame();
  EXPECT_EQ(spa()->lastBrushPoint, last);
  EXPECT_EQ(spa()->maskCanvas->readPixels().rgba, before.rgba);
}

TEST_F(SpaMaskTest, TheTwentyFourthCheckpointEndsTheToolAndShowsTheWholeMask) {
  startPlaying();
  std::vector<qv::Vec2> path = overEveryCheckpoint();
  // Ten more moves arrive after the last checkpoint has ended the tool. Because the finger is
  // never lifted, a brush that still followed it would end up on this point.
  path.push_back(path.back() + qv::Vec2(0, -100));  // the finger goes on
  useAlong(middle(item(kRedBrush)), path, false);
  EXPECT_EQ(spa()->maskCoverCount, 24);
  EXPECT_EQ(spa()->currentTool, 0);
  EXPECT_EQ(spa()->maskComplete, 1);
  EXPECT_TRUE(spa()->mask1Applied);
  EXPECT_EQ(spa()->maskCanvas->getTag(), 1);
  // The snapshot is gone from the canvas, so the mask also shows where the brush never passed.
  EXPECT_EQ(canvasAlpha({500, 300}), 0);
  EXPECT_NE(drag(kRedBrush)->getPosition(), path.back());  // gone back
  advance(1.1);
  const std::vector<std::string> lines = played();
  EXPECT_THAT(lines, Contains("dirty mask.mp3"));
  EXPECT_THAT(lines, Contains("LOOKS BETTER .mp3"));
}

TEST_F(SpaMaskTest, LiftingTheFingerKeepsThePainting) {
  startPlaying();
  std::vector<qv::Vec2> path = overEveryCheckpoint();
  const std::vector<qv::Vec2> firstHalf(path.begin(), path.begin() + 10);
  useAlong(middle(item(kRedBrush)), firstHalf, true);
  // Ten points were visited, but the count may be higher, since the brush can cross other
  // checkpoints on its way.
  const int covered = spa()->maskCoverCount;
  EXPECT_GE(covered, 10);
  const uint8_t painted = canvasAlpha(middle(spa()->maskCheckpoints[0]));
  EXPECT_LT(painted, 255);
  advance(0.6);
  useAlong(middle(item(kRedBrush)), {path[10]}, false);
  EXPECT_GE(spa()->maskCoverCount, covered);  // no fresh snapshot
  // A fresh snapshot would have put this pixel back to 255, so the same alpha shows that the
  // second stroke went on with the old canvas.
  EXPECT_EQ(canvasAlpha(middle(spa()->maskCheckpoints[0])), painted);
}

TEST_F(SpaMaskTest, RedTreatmentPaintedRinsedAndDried) {
  startPlaying();
  paintAll(kRedBrush);
  advance(1.5);
  played();
  // The shower rinses only through the smaller hit box below the mask.
  const qv::Rect box = spa()->firstMaskHitBox->getBoundingBox();
  const qv::Rect mask = spa()->firstMask->getBoundingBox();
  // A point 50 above the top of the hit box. The next check makes sure it is still more than 50
  // below the top of the mask, so the shower really stands over the mask and misses only the box.
  const qv::Vec2 overMaskOnly(mask.midX(), box.maxY() + 50);
  ASSERT_LT(overMaskOnly.y + 50, mask.maxY());
  holdShower(kRedShower, overMaskOnly, 30);
  EXPECT_EQ(spa()->firstMask->getOpacity(), 255);
  advance(0.6);

  holdShower(kRedShower, spa()->firstMaskHitBox, kFullRinse);
  EXPECT_TRUE(spa()->mask1Rinsed);
  EXPECT_FALSE(spa()->firstMask->isVisible());
  EXPECT_EQ(item(kRedTowel)->getOpacity(), 255);
  EXPECT_EQ(drops(20), 28);
  const std::vector<std::string> lines = played();
  // Counted rather than searched for, because the line must be spoken once however many frames the
  // shower is held.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "FEELING REFRESHED .mp3"), 1);
  EXPECT_EQ(spa()->showerParticle->getLocalZOrder(), -30);

  advance(1);
  dryAll(kRedTowel);
  EXPECT_TRUE(spa()->towel1Done);
  EXPECT_EQ(drops(0), 28);
  // An opacity of 150 is the greyed state in which the towel cannot be picked up, and 255 the
  // usable one.
  EXPECT_EQ(item(kRedTowel)->getOpacity(), 150);
  EXPECT_THAT(played(), Contains("towel RUB.mp3"));
}

TEST_F(SpaMaskTest, ARinseInterruptedGoesOnFromWhereItStopped) {
  startPlaying();
  paintAll(kRedBrush);
  advance(1);
  // 40 frames are fewer than the 85 a full fade takes, so the mask is left part faded.
  holdShower(kRedShower, spa()->firstMaskHitBox, 40);
  const uint8_t half = spa()->firstMask->getOpacity();
  EXPECT_GT(half, 0);
  EXPECT_LT(half, 255);
  EXPECT_EQ(spa()->firstMask->getTag(), 10);
  EXPECT_EQ(spa()->currentTool, 0);
  advance(1);
  EXPECT_EQ(spa()->firstMask->getOpacity(), half);
  // The finger is left down here, so the fade runs on through the following advance(1) and
  // finishes there: 40 and 10 frames are done, about 35 remain.
  holdShower(kRedShower, spa()->firstMaskHitBox, 10, false);
  EXPECT_LT(spa()->firstMask->getOpacity(), half);
  advance(1);
  EXPECT_TRUE(spa()->mask1Rinsed);
}

TEST_F(SpaMaskTest, EachShowerRinsesOnlyItsOwnMask) {
  startPlaying();
  goToGreenPage();
  paintAll(kGreenBrush);
  advance(1);
  tapArrow(spa()->prevButton);  // back to the red page: the green mask goes
  advance(0.5);
  EXPECT_FALSE(spa()->secondMask->isVisible());
  EXPECT_EQ(spa()->secondMask->getTag(), 0);
  EXPECT_TRUE(spa()->mask2Applied);  // a finished treatment stays finished
  // Red paint begun, then the green page's shower does nothing to it.
  useAlong(middle(item(kRedBrush)), {overEveryCheckpoint()[0]}, true);
  EXPECT_EQ(spa()->firstMask->getTag(), 10);
  advance(1);
  // The red shower over the red mask does nothing to the green one.
  holdShower(kRedShower, spa()->firstMaskHitBox, 10);
  EXPECT_EQ(spa()->secondMask->getOpacity(), 255);
  EXPECT_EQ(spa()->secondMask->getTag(), 0);
  // Shows that the shower was really running. Without this the two checks on the green mask would
  // pass even if nothing had been sprayed.
  EXPECT_LT(spa()->firstMask->getOpacity(), 255);
}

TEST_F(SpaMaskTest, APageChangeForgetsPartialPaintingButNotFinishedFlags) {
  startPlaying();
  paintAll(kRedBrush);
  advance(1);
  // A whole treatment comes first so that the finished flags are set. The short stroke after it
  // then gives the page change some partial painting to forget.
  holdShower(kRedShower, spa()->firstMaskHitBox, kFullRinse);
  advance(1);
  useAlong(middle(item(kRedBrush)), {overEveryCheckpoint()[0]}, true);
  EXPECT_GT(spa()->maskCoverCount, 0);
  goToGreenPage();
  EXPECT_EQ(spa()->maskCoverCount, 0);
  EXPECT_EQ(spa()->maskCanvas->getTag(), 1);
  EXPECT_EQ(canvasAlpha({500, 300}), 0);
  EXPECT_FALSE(spa()->firstMask->isVisible());
  // The drops dry without the towel, and so the towel goes back to grey below.
  EXPECT_EQ(drops(0), 28);
  for (const qv::Sprite* c : spa()->maskCheckpoints) EXPECT_EQ(c->getTag(), 10);
  EXPECT_EQ(item(kRedTowel)->getOpacity(), 150);
  EXPECT_TRUE(spa()->mask1Applied);
  EXPECT_TRUE(spa()->mask1Rinsed);
}

TEST_F(SpaMaskTest, ASecondPaintingOfARinsedMaskSetsNothing) {
  startPlaying();
  paintAll(kRedBrush);
  advance(2);
  holdShower(kRedShower, spa()->firstMaskHitBox, kFullRinse);
  advance(1.5);
  played();
  paintAll(kRedBrush);
  // Still 1 and not 2: painting the same mask again is not counted a second time.
  EXPECT_EQ(spa()->maskComplete, 1);
  advance(1.5);
  holdShower(kRedShower, spa()->firstMaskHitBox, kFullRinse);
  advance(1.5);
  const std::vector<std::string> lines = played();
  EXPECT_THAT(lines, Not(Contains("LOOKS BETTER .mp3")));
  EXPECT_THAT(lines, Not(Contains("FEELING REFRESHED .mp3")));
  EXPECT_EQ(drops(20), 28);  // still wet: the towel is usable again
  EXPECT_EQ(item(kRedTowel)->getOpacity(), 255);
}

TEST_F(SpaMaskTest, TheTowelWaitsForARinse) {
  startPlaying();
  // The whole wiping gesture is made, so the flag stays false because the pick-up was refused and
  // not because the drops were missed.
  dryAll(kRedTowel);  // greyed: nothing picked up
  EXPECT_EQ(spa()->currentTool, 0);
  EXPECT_FALSE(spa()->towel1Done);
  EXPECT_EQ(item(kRedTowel)->getScaleX(), 1);
}

TEST_F(SpaMaskTest, TheGreenRinseTakesTheDarkCirclesForGood) {
  startPlaying();
  goToGreenPage();
  paintAll(kGreenBrush);
  EXPECT_TRUE(spa()->skinOverlay->isVisible());
  advance(1.5);
  holdShower(kGreenShower, spa()->secondMaskHitBox, kFullRinse);
  EXPECT_TRUE(spa()->mask2Rinsed);
  EXPECT_EQ(spa()->darkCircleLeft->getOpacity(), 0);
  EXPECT_EQ(spa()->darkCircleRight->getOpacity(), 0);
  EXPECT_EQ(spa()->skinOverlay->getOpacity(), 0);
  EXPECT_EQ(spa()->skinOverlayGone, 1);
  advance(1);
  dryAll(kGreenTowel);
  EXPECT_TRUE(spa()->towel2Done);
  // The second painting runs after everything is finished, to show that it brings back neither the
  // circles nor the overlay.
  paintAll(kGreenBrush);
  advance(1);
  EXPECT_EQ(spa()->darkCircleLeft->getOpacity(), 0);
  EXPECT_EQ(spa()->skinOverlay->getOpacity(), 0);
}

TEST_F(SpaMaskTest, APartlyPaintedGreenMaskRinsedKeepsTheSkinOverlay) {
  startPlaying();
  goToGreenPage();
  // One checkpoint is far from the 24 that complete a mask. The rinse still fades the mask and the
  // circles and wets the drops, but the flag and the overlay wait for a completed painting.
  useAlong(middle(item(kGreenBrush)), {overEveryCheckpoint()[0]}, true);
  advance(1);
  holdShower(kGreenShower, spa()->secondMaskHitBox, kFullRinse);
  EXPECT_FALSE(spa()->mask2Rinsed);
  EXPECT_EQ(spa()->darkCircleLeft->getOpacity(), 0);
  EXPECT_EQ(spa()->skinOverlay->getOpacity(), 255);
  EXPECT_EQ(drops(20), 28);
}

// The canvas's picture of the face was taken with the dark circles on it; once
// a rinse has taken them, it must not go on showing them.
TEST_F(SpaMaskTest, APartlyPaintedGreenMaskRinsedLeavesNoDarkCirclesOnShow) {
  startPlaying();
  goToGreenPage();
  useAlong(middle(item(kGreenBrush)), {overEveryCheckpoint()[0]}, true);
  const std::vector<qv::Sprite*> circles = {spa()->darkCircleLeft, spa()->darkCircleRight};
  // The snapshot must cover both circles at this point, or the zero alpha expected after the rinse
  // would prove nothing.
  for (const qv::Sprite* circle : circles) ASSERT_EQ(canvasAlpha(middle(circle)), 255);
  advance(1);
  holdShower(kGreenShower, spa()->secondMaskHitBox, kFullRinse);
  ASSERT_EQ(spa()->secondMask->getOpacity(), 0);
  for (const qv::Sprite* circle : circles) EXPECT_EQ(canvasAlpha(middle(circle)), 0) << circle->getName();
  advance(1);
  dryAll(kGreenTowel);
  EXPECT_TRUE(spa()->towel2Done);
  for (const qv::Sprite* circle : circles) {
    EXPECT_EQ(circle->getOpacity(), 0) << circle->getName();
    EXPECT_EQ(canvasAlpha(middle(circle)), 0) << circle->getName();
  }
}

TEST_F(SpaMaskTest, TheLastTreatmentCompletesTheLevelOnceCuttingTheLine) {
  startPlaying();
  Spa_View* level = spa();
  // Nine of the ten flags are set by hand. The one left out is mask1Applied, which the painting
  // below sets.
  for (bool* flag :
       {&level->mask1Rinsed, &level->mask2Applied, &level->mask2Rinsed, &level->towel1Done, &level->towel2Done,
        &level->cucumbersDone, &level->steamDone, &level->noseStripDone, &level->eyebrowsDone})
    *flag = true;
  advance(0.5);
  // Setting flags does not complete the level by itself; the Next button starts to pulse only once
  // a treatment ends.
  EXPECT_EQ(panel()->next_item->getNumberOfRunningActions(), 0u);
  level->vocalIndex = 2;
  level->PlayVocal();
  const unsigned line = level->vocalSoundId;
  // A line must really be playing here, or finding it stopped later would say nothing about the
  // cut.
  ASSERT_EQ(audio()->getEffectState(line), qv::EffectState::Playing);
  played();
  paintAll(kRedBrush);  // the tenth treatment
  EXPECT_EQ(audio()->getEffectState(line), qv::EffectState::Stopped);
  EXPECT_THAT(played(), Contains("WOW THE FACE IS GLOWING THANK YOU SO MUCH .mp3"));
  EXPECT_GT(panel()->next_item->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(level->isScheduled("viewDone"));
}

TEST_F(SpaMaskTest, MissingPicturesSoundsAndSprayLeavePlaceholdersAndPlayOn) {
  // Must come before the level starts, because the pictures are loaded while it is being built.
  withoutAssets({"spa_redmaskbottle_brush.png", "spa_first_mask.png", "Shower.mp3", "shower_view1_particle.plist"});

  startPlaying();
  EXPECT_TRUE(spa()->firstMask->getTexture()->isPlaceholder());
  paintAll(kRedBrush);
  advance(1.5);
  holdShower(kRedShower, spa()->firstMaskHitBox, kFullRinse);
  advance(1);
  dryAll(kRedTowel);

  EXPECT_TRUE(spa()->mask1Applied);
  EXPECT_TRUE(spa()->mask1Rinsed);
  EXPECT_TRUE(spa()->towel1Done);
  EXPECT_TRUE(logged("TEXTURE: image not found: spa_first_mask.png"));
  EXPECT_TRUE(logged("TEXTURE: image not found: spa_redmaskbottle_brush.png"));
  EXPECT_TRUE(logged("AUDIO: cannot find sound \"Shower.mp3\""));
  // Looks only for the file name, so the wording of the message for a missing spray is left free.
  EXPECT_TRUE(std::any_of(qv::logcapture::peek().begin(), qv::logcapture::peek().end(), [](const std::string& line) {
    return line.find("shower_view1_particle.plist") != std::string::npos;
  }));
}

}  // namespace
}  // namespace qvtest
