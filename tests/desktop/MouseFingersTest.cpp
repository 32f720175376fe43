// One mouse as one finger, or as two mirrored fingers with Ctrl.
#include <gtest/gtest.h>

#include "hosts/desktop/MouseFingers.h"

using namespace quavelle;
using qv::TouchPhase;

namespace {

struct Finger {
  int id;
  float x, y;
};

void expectSet(const std::optional<TouchSet>& set, TouchPhase phase, std::vector<Finger> fingers) {
  ASSERT_TRUE(set.has_value());
  EXPECT_EQ(set->phase, phase);
  ASSERT_EQ(set->points.size(), fingers.size());
  for (size_t i = 0; i < fingers.size(); ++i) {
    EXPECT_EQ(set->points[i].id, fingers[i].id);
    EXPECT_FLOAT_EQ(set->points[i].view.x, fingers[i].x);
    EXPECT_FLOAT_EQ(set->points[i].view.y, fingers[i].y);
  }
}

TEST(MouseFingersTest, APlainDragIsOneFinger) {
  MouseFingers mouse;
  expectSet(mouse.press({100, 200}, false), TouchPhase::Began, {{0, 100, 200}});
  expectSet(mouse.move({110, 190}), TouchPhase::Moved, {{0, 110, 190}});
  expectSet(mouse.release({120, 180}), TouchPhase::Ended, {{0, 120, 180}});
  EXPECT_FALSE(mouse.isDown());
}

TEST(MouseFingersTest, ACtrlDragMirrorsTheSecondFingerAboutWhereItBegan) {
  MouseFingers mouse;
  expectSet(mouse.press({500, 400}, true), TouchPhase::Began, {{0, 500, 400}, {1, 500, 400}});
  expectSet(mouse.move({560, 380}), TouchPhase::Moved, {{0, 560, 380}, {1, 440, 420}});  // a pinch opening
  expectSet(mouse.move({500, 460}), TouchPhase::Moved, {{0, 500, 460}, {1, 500, 340}});  // a twist
  expectSet(mouse.release({520, 460}), TouchPhase::Ended, {{0, 520, 460}, {1, 480, 340}});
  // Ctrl counts when the drag begins: the next plain drag is one finger again.
  expectSet(mouse.press({10, 10}, false), TouchPhase::Began, {{0, 10, 10}});
}

TEST(MouseFingersTest, EventsThatMeanNothingToTheFingersQueueNothing) {
  MouseFingers mouse;
  EXPECT_FALSE(mouse.move({1, 1}));     // hovering
  EXPECT_FALSE(mouse.release({1, 1}));  // a release that began elsewhere
  EXPECT_FALSE(mouse.cancel());
  ASSERT_TRUE(mouse.press({5, 5}, false));
  EXPECT_FALSE(mouse.press({6, 6}, true));  // a second button while dragging
  EXPECT_FALSE(mouse.move({5, 5}));         // no movement
}

TEST(MouseFingersTest, CancellingEndsTheDragWhereTheFingersWere) {
  MouseFingers mouse;
  ASSERT_TRUE(mouse.press({300, 300}, true));
  ASSERT_TRUE(mouse.move({320, 300}));
  expectSet(mouse.cancel(), TouchPhase::Cancelled, {{0, 320, 300}, {1, 280, 300}});
  EXPECT_FALSE(mouse.isDown());
  EXPECT_FALSE(mouse.release({320, 300}));
}

}  // namespace
