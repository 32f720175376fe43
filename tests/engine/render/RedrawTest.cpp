// Drawing only what changed since the last frame: what is drawn, and that it equals a full redraw.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PixelProbe.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

using qv::Affine;
using qv::BlendFunc;
using qv::Color4B;
using qv::ColorMask;
using qv::SoftwareRenderer;

// The base class drains the release pool after each test, so the raw texture pointers a test holds
// stay valid until its body ends.
class RedrawTest : public qvtest::PixelTest {};

// A frame of a few translucent squares over an opaque background, each at its place this frame.
struct Frame {
  std::vector<qv::Vec2> places;
  Color4B clear{0, 0, 0, 255};
  bool reversed = false;  // the squares drawn in the other order
};

// Draws one whole frame. The clear colour is set before beginFrame so that it belongs to this
// frame. The 100x60 background at (10, 10) leaves a ten-pixel border of a 120x80 canvas bare, and
// that is where a new clear colour shows.
void draw(SoftwareRenderer& r, const Frame& f, const std::vector<qv::Texture*>& squares, qv::Texture* background) {
  r.setClearColor(f.clear);
  r.beginFrame();
  r.drawTexture(*background, qvtest::translation(10, 10), {255, 255, 255, 255}, BlendFunc::alphaBlend(),
                ColorMask::all(), false, false);
  for (size_t k = 0; k < f.places.size(); ++k) {
    // Texture and place share the index, so reversing changes only the order of drawing: with
    // three squares, k = 0, 1, 2 draws squares 2, 1, 0, each still at its own place.
    const size_t i = f.reversed ? f.places.size() - 1 - k : k;
    r.drawTexture(*squares[i], qvtest::translation(f.places[i].x, f.places[i].y), {255, 255, 255, 200},
                  BlendFunc::alphaBlend(), ColorMask::all(), false, false);
  }
  r.endFrame();
}

TEST_F(RedrawTest, EachFrameDrawsOnlyWhereItDiffersAndEqualsAFullRedraw) {
  const std::vector<qv::Texture*> squares{qvtest::solidTexture(12, 12, {250, 20, 20, 160}),
                                          qvtest::solidTexture(12, 12, {20, 250, 20, 90}),
                                          qvtest::solidTexture(12, 12, {20, 20, 250, 220})};
  qv::Texture* background = qvtest::solidTexture(100, 60, {90, 90, 90, 255});
  // The first two squares overlap in x 26..32 and y 24..32, and they are translucent, so swapping
  // their order changes pixels there. The third stands apart.
  const std::vector<qv::Vec2> still{{20, 20}, {26, 24}, {70, 40}};
  struct Step {
    const char* name;
    Frame frame;
    // Whether this frame differs from the step before it. Both renderers live through all the
    // steps, so reordering the table changes the right values.
    bool changes;
  };
  const Step steps[] = {
      {"first frame", {still}, true},
      {"nothing changed", {still}, false},
      {"one square moved", {{{20, 20}, {40, 30}, {70, 40}}}, true},
      {"it moved back", {still}, true},
      {"overlapping squares swapped in order", {still, {0, 0, 0, 255}, true}, true},
      {"the order back", {still}, true},
      {"a square went", {{{20, 20}, {26, 24}}}, true},
      {"it came back", {still}, true},
      {"the clear colour changed", {still, {0, 0, 80, 255}}, true},
  };
  SoftwareRenderer partial(120, 80), whole(120, 80);
  // Only this renderer redraws everything. Both get the same calls, so any stale pixel in the
  // partial one shows as a difference.
  whole.setFullRedraw(true);
  for (const Step& s : steps) {
    // Read before drawing, because the test needs to see whether this one frame moved the version
    // on.
    const uint64_t version = partial.target()->version();
    draw(partial, s.frame, squares, background);
    draw(whole, s.frame, squares, background);
    EXPECT_EQ(partial.target()->pixels(), whole.target()->pixels()) << s.name;
    // Damage must be reported exactly when the step changes something. An empty list on a changed
    // frame fails just as a needless redraw does.
    EXPECT_EQ(!partial.damage().empty(), s.changes) << s.name;
    EXPECT_EQ(partial.target()->version() != version, s.changes) << s.name;
  }
}

TEST_F(RedrawTest, AMovedSpriteRedrawsItsOldAndNewPlaceOnly) {
  qv::Texture* square = qvtest::solidTexture(10, 10, {200, 100, 50, 255});
  SoftwareRenderer r(200, 100);
  // Only the first square's x varies; the second is drawn identically each time and must stay out
  // of the damage.
  auto frame = [&](float x) {
    r.beginFrame();
    r.drawTexture(*square, qvtest::translation(x, 40), {255, 255, 255, 255}, BlendFunc::alphaBlend(), ColorMask::all(),
                  false, false);
    r.drawTexture(*square, qvtest::translation(150, 40), {255, 255, 255, 255}, BlendFunc::alphaBlend(),
                  ColorMask::all(), false, false);
    r.endFrame();
  };
  frame(20);
  frame(60);
  const SoftwareRenderer::Box b = r.damageBounds();
  // Rows 50..59 from the top, columns 20..69, grown to whole tiles; never the still square at 150.
  EXPECT_LE(b.x0, 20);
  // The far ends of a box are exclusive: the moved square covers columns 60..69, so x1 must be at
  // least 70.
  EXPECT_GE(b.x1, 70);
  EXPECT_LE(b.y0, 50);
  EXPECT_GE(b.y1, 60);
  EXPECT_LT(b.x1, 150);
  // The squares are ten rows tall. A limit of 40 leaves room for growing to tiles but fails if all
  // 100 rows were redrawn.
  EXPECT_LT(b.y1 - b.y0, 40);
}

TEST_F(RedrawTest, DrawingOnTheCanvasOutsideAFrameRedrawsTheNextWhole) {
  qv::Texture* square = qvtest::solidTexture(10, 10, {200, 100, 50, 255});
  SoftwareRenderer r(64, 64);
  // Both calls draw the same thing, so any damage in the second frame comes from what happened to
  // the canvas between them.
  auto frame = [&] {
    r.beginFrame();
    r.drawTexture(*square, qvtest::translation(5, 5), {255, 255, 255, 255}, BlendFunc::alphaBlend(), ColorMask::all(),
                  false, false);
    r.endFrame();
  };
  frame();
  // This paints the canvas outside beginFrame and endFrame, so the previous frame's draws no
  // longer describe what is on it.
  r.clear({255, 255, 255, 255});
  frame();
  ASSERT_EQ(r.damage().size(), 1u);
  EXPECT_EQ(r.damage()[0].x1 - r.damage()[0].x0, 64);
  // The square covers only 5..14 in both axes, so this pixel would still be white had the second
  // frame not cleared the whole canvas to opaque black.
  EXPECT_EQ(qvtest::probe(*r.target(), 40, 40), (Color4B{0, 0, 0, 255}));
}

TEST_F(RedrawTest, AStillOpaqueScaledPictureIsKeptAtItsScaleAndDrawsTheSame) {
  // An opaque picture with texels that differ everywhere, so any other sampling would show.
  std::vector<uint8_t> px(size_t(90) * 70 * 4);
  // Every fourth byte is alpha and stays 255, which keeps the picture opaque. The others step by
  // 37 modulo 251: the first texel is 0, 37, 74 and the next starts at 148.
  for (size_t i = 0; i < px.size(); ++i) px[i] = i % 4 == 3 ? 255 : uint8_t(i * 37 % 251);
  qv::Texture* picture = qv::Texture::create(90, 70, std::move(px));
  qv::Texture* sprite = qvtest::solidTexture(8, 8, {250, 250, 0, 128});
  struct Case {
    const char* name;
    Affine place;
    // How many pictures the renderer should hold at their drawn scale once the frames are done.
    size_t kept;
  };
  const Case cases[] = {
      {"widened", {1.04f, 0, 0, 1, 3.3f, 4.1f}, 1},
      {"squeezed and mirrored", {-0.8f, 0, 0, 0.9f, 95.5f, 2.25f}, 1},
      {"partly off the canvas", {1.3f, 0, 0, 1.2f, -20.4f, -10.7f}, 1},
      {"at its own size", {1, 0, 0, 1, 5, 5}, 0},  // a copy already
      {"turned", {0.99f, 0.05f, -0.05f, 0.99f, 8, 3}, 0},
  };
  for (const Case& c : cases) {
    // A new renderer for each case, so that a picture kept for an earlier placement cannot count
    // towards this one.
    SoftwareRenderer r(100, 80);
    // Without this the still picture would be redrawn only around the moving sprite, and a wrong
    // pixel in a kept copy could go unseen elsewhere.
    r.setFullRedraw(true);
    std::vector<uint8_t> first;
    for (int frame = 0; frame < 3; ++frame) {
      r.beginFrame();
      r.drawTexture(*picture, c.place, {255, 255, 255, 255}, BlendFunc::alphaBlend(), ColorMask::all(), false, false);
      // Something over it that moves every frame is never kept.
      r.drawTexture(*sprite, qvtest::translation(float(10 + 20 * frame), 30), {255, 255, 255, 255},
                    BlendFunc::alphaBlend(), ColorMask::all(), false, false);
      r.drawTexture(*sprite, qvtest::translation(float(10 + 20 * frame), 30), {255, 255, 255, 255},
                    BlendFunc::alphaBlend(), ColorMask::all(), false, false);
      r.endFrame();
      // This renderer has seen no earlier frame, so it has nothing kept and gives the pixels that
      // sampling the picture directly yields.
      SoftwareRenderer direct(100, 80);
      direct.beginFrame();
      direct.drawTexture(*picture, c.place, {255, 255, 255, 255}, BlendFunc::alphaBlend(), ColorMask::all(), false,
                         false);
      direct.drawTexture(*sprite, qvtest::translation(float(10 + 20 * frame), 30), {255, 255, 255, 255},
                         BlendFunc::alphaBlend(), ColorMask::all(), false, false);
      direct.drawTexture(*sprite, qvtest::translation(float(10 + 20 * frame), 30), {255, 255, 255, 255},
                         BlendFunc::alphaBlend(), ColorMask::all(), false, false);
      direct.endFrame();
      EXPECT_EQ(r.target()->pixels(), direct.target()->pixels()) << c.name << ", frame " << frame;
    }
    // Counted after the last frame. The sprite is drawn in every case too, so an expected 0 also
    // shows that it was not kept.
    EXPECT_EQ(r.prescaledPictures(), c.kept) << c.name;
  }
}

}  // namespace
