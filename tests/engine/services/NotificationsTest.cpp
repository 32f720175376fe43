/*
 * Tests a notification center, which runs the callbacks registered for an event name, and message
 * boxes, which are logged, recorded and passed to a handler while one is set. An observer is known
 * by its address alone, so the tests use the addresses of plain ints. Posting runs the callbacks
 * before it returns, so the results can be checked straight after.
 */
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/services/MessageBox.h"
#include "engine/services/NotificationCenter.h"
#include "tests/engine/services/ServicesFixture.h"

namespace {

using qvtest::logLinesWith;

class NotificationsTest : public qvtest::ServicesTest {
 protected:
  static qv::NotificationCenter* center() { return qv::NotificationCenter::getInstance(); }
};

TEST_F(NotificationsTest, PostReachesTheObserversOfThatNameInOrder) {
  std::vector<std::string> heard;
  int a = 0, b = 0, c = 0;
  // The callback gets null when the post carries no object, and this one tells the two apart.
  center()->addObserver(&a, "event_come_to_foreground", [&](qv::Ref* o) { heard.push_back(o ? "a+object" : "a"); });
  center()->addObserver(&b, "event_come_to_foreground", [&](qv::Ref*) { heard.push_back("b"); });
  center()->addObserver(&c, "other", [&](qv::Ref*) { heard.push_back("c"); });
  center()->postNotification("event_come_to_foreground");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));

  heard.clear();
  qv::Node* object = qv::Node::create();
  center()->postNotification("event_come_to_foreground", object);
  EXPECT_EQ(heard, (std::vector<std::string>{"a+object", "b"}));

  heard.clear();
  center()->addObserver(&a, "event_come_to_foreground", [&](qv::Ref*) { heard.push_back("a again"); });  // replaces
  center()->removeAllObservers(&b);
  center()->postNotification("event_come_to_foreground");
  EXPECT_EQ(heard, (std::vector<std::string>{"a again"}));
  center()->removeObserver(&a, "event_come_to_foreground");
  // Zero also shows that registering `a` a second time left no extra entry behind.
  EXPECT_EQ(center()->observerCount("event_come_to_foreground"), 0u);
}

TEST_F(NotificationsTest, ObserversChangedDuringAPostTakeEffectSafely) {
  std::vector<std::string> heard;
  int a = 0, b = 0, late = 0;
  center()->addObserver(&a, "n", [&](qv::Ref*) {
    heard.push_back("a");
    center()->removeAllObservers(&b);  // b, still to come in this post, is skipped
    // An observer added during a post is first heard in the next one.
    center()->addObserver(&late, "n", [&](qv::Ref*) { heard.push_back("late"); });
    // Removes the observer whose own callback is running, so nothing captured is used after this.
    center()->removeAllObservers(&a);
  });
  center()->addObserver(&b, "n", [&](qv::Ref*) { heard.push_back("b"); });
  center()->postNotification("n");
  EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
  // `a` and `b` are gone by now and `late` is the only one left to hear this.
  center()->postNotification("n");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "late"}));
}

TEST_F(NotificationsTest, MessageBoxIsLoggedRecordedAndHandedToTheHost) {
  std::vector<std::string> shown;
  qv::setMessageBoxHandler(
      [&](const std::string& message, const std::string& title) { shown.push_back(title + "|" + message); });
  qv::messageBox("AdColony ad Available", "AdColony ad Available");
  // Without a handler the second box is still recorded and logged, hence one entry in `shown` but
  // two records.
  qv::setMessageBoxHandler(nullptr);
  qv::messageBox("AdColony Video Compelte", "AdColony Video Compelte");

  EXPECT_EQ(shown, (std::vector<std::string>{"AdColony ad Available|AdColony ad Available"}));
  auto records = qv::takeMessageBoxes();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].message, "AdColony Video Compelte");
  EXPECT_EQ(records[1].title, "AdColony Video Compelte");
  EXPECT_EQ(logLinesWith("MESSAGEBOX: AdColony Video Compelte: AdColony Video Compelte"), 1);
  // Taking the records empties the list.
  EXPECT_TRUE(qv::takeMessageBoxes().empty());
}

}  // namespace
