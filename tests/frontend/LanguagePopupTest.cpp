// The language popup over the title screen and level select: its buttons, its choice, its close
// button and the taps it keeps from the screen below.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/media/Texture.h"
#include "frontend/FrontEndFixture.h"
#include "support/FaultyDisk.h"

namespace qvtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Button positions in the popup, which is laid out in its owner's node space.
constexpr qv::Vec2 kFrench{440, 594};
// This is the spot of languageMenu10 in the button table below, and kFrench is that of
// languageMenu1. If the layout moves, these constants must move with it, or the taps land on
// another language or on the background.
constexpr qv::Vec2 kEnglish{605, 201};
constexpr qv::Vec2 kClose{880, 691};
// The x lies beyond a 1024-wide screen because the title layer is squeezed to 0.8 of its width
// about x 512: 512 + (1082 - 512) * 0.8 = 968, which is on screen.
constexpr qv::Vec2 kTitleLanguageButton{1082, 55};
constexpr qv::Vec2 kLevelSelectLanguageButton{28, 710};

class LanguagePopupTest : public FrontEndTest {
 public:
  // The three seconds outlast both the title's touch lock and the slide of its buttons. The popup
  // is there as soon as the tap is done, so no further wait follows.
  LanguageSelection* openOnTitle() {
    startOnTitle();
    advance(3);
    tapAt(kTitleLanguageButton);
    return popup();
  }
  // Touches on level select come on three seconds after arrival, hence 3.1. Here the popup opens
  // some time after its tap, so without the 0.7 second wait the lookup would come back null.
  LanguageSelection* openOnLevelSelect() {
    startOnLevelSelect();
    advanceTo(3.1);
    tapAt(kLevelSelectLanguageButton);
    advance(0.7);
    return popup();
  }
  // Looks the popup up afresh on each call and gives null once it has gone. A pointer kept from
  // before a choice or a close must not be used afterwards.
  static LanguageSelection* popup() { return find<LanguageSelection>("languagePopup"); }
};

// The tag ties a language's parts together: tag 6 belongs to languageItem6 inside languageMenu6
// and shows Language_6.png. The scale sits on the item and the position on its menu, so the two
// are read from different nodes.
TEST_F(LanguagePopupTest, HasElevenLanguagesACloseButtonAndABackgroundThatCatchesStrayTaps) {
  LanguageSelection* p = openOnTitle();
  ASSERT_NE(p, nullptr);
  struct Button {
    int tag;
    qv::Vec2 at;
  };
  // Tags run along the rows from the top, as y grows upwards: 0 to 3 at y 594, 4 to 7 at 393, 8 to
  // 10 at 201. Tag 6 is thus the third column of the middle row, {605, 393}.
  const Button buttons[] = {{0, {269, 594}}, {1, {440, 594}}, {2, {605, 594}}, {3, {765, 594}},
                            {4, {269, 393}}, {5, {440, 393}}, {6, {605, 393}}, {7, {765, 393}},
                            {8, {269, 201}}, {9, {440, 201}}, {10, {605, 201}}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.tag);
    const std::string n = std::to_string(b.tag);
    auto* item = find<qv::MenuItemImage>("languageItem" + n);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTag(), b.tag);
    EXPECT_EQ(item->getNormalImage()->getImageName(), "Language_" + n + ".png");
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.6f);
    EXPECT_EQ(find("languageMenu" + n)->getPosition(), b.at);
  }
  auto* background = find<qv::MenuItemImage>("backgroundItem");
  // The background's 1000 and the close button's 1001 stay clear of the language tags 0 to 10.
  EXPECT_EQ(background->getTag(), 1000);
  EXPECT_FLOAT_EQ(background->getScaleX(), 1.2f);
  EXPECT_FLOAT_EQ(background->getScaleY(), 1.0f);
  EXPECT_EQ(find("backgroundMenu")->getPosition(), qv::Vec2(512, 384));
  EXPECT_FLOAT_EQ(find("popupBox")->getRotation(), 90);
  EXPECT_EQ(find("closeItem")->getTag(), 1001);
  EXPECT_EQ(find("closeMenu")->getPosition(), kClose);
  EXPECT_EQ(find("closeMenu")->getLocalZOrder(), 10);
}

TEST_F(LanguagePopupTest, NarrowProfilesMakeButtonsTaller) {
  struct Profile {
    bool iphone, iphone5;
    qv::Vec2 closeScale, languageScale;
  };
  const Profile profiles[] = {
      {false, false, {1.0f, 1.0f}, {0.6f, 0.6f}},
      {true, false, {1.0f, 1.1f}, {0.6f, 0.66f}},
      {false, true, {1.0f, 1.2f}, {0.6f, 0.72f}},
      {true, true, {1.0f, 1.2f}, {0.6f, 0.72f}},  // the 16:9 rule wins
  };
  // Launching comes before the loop because the launch itself decides isIphone5 from the screen
  // size and could overwrite a profile set earlier.
  launchDevice();
  for (const Profile& p : profiles) {
    SCOPED_TRACE(testing::Message() << "isIphone " << p.iphone << ", isIphone5 " << p.iphone5);
    isIphone = p.iphone;
    isIphone5 = p.iphone5;
    // This popup is never added to a screen, so its scales must be final when create() returns.
    LanguageSelection* popup = LanguageSelection::create();
    auto* close = popup->findDescendant("closeItem");
    auto* language = popup->findDescendant("languageItem4");
    EXPECT_FLOAT_EQ(close->getScaleX(), p.closeScale.x);
    EXPECT_FLOAT_EQ(close->getScaleY(), p.closeScale.y);
    EXPECT_FLOAT_EQ(language->getScaleX(), p.languageScale.x);
    EXPECT_FLOAT_EQ(language->getScaleY(), p.languageScale.y);
  }
}

TEST_F(LanguagePopupTest, ChoosingFrenchOnLevelSelectStoresItTellsJavaAndRestartsAtTheTitle) {
  ASSERT_NE(openOnLevelSelect(), nullptr);
  played();
  // Empties the recorded calls, so that a call_multilang found below can only come from the tap.
  qv::jni::takeCalls();
  tapAt(kFrench);
  EXPECT_EQ(LanguageID, 19);
  EXPECT_FALSE(isMultiLanguagePopupOpen);
  EXPECT_TRUE(store()->getBool("IsLocalAppLanguage"));
  EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 19);
  EXPECT_THAT(played(), Contains("Other button.mp3"));
  bool handedOver = false;
  for (const qv::jni::Call& call : qv::jni::takeCalls())
    if (call.methodName == "call_multilang") {
      EXPECT_EQ(call.args, qv::jni::Args{"19"});
      handedOver = true;
    }
  EXPECT_TRUE(handedOver);

  // The choice takes effect within the tap, but the new scene is in place only after one more
  // frame.
  director()->stepFrame();
  EXPECT_EQ(transition(), nullptr) << "the new title replaces level select at once";
  ASSERT_NE(screen<Main_Screen>(), nullptr);
  EXPECT_EQ(find<qv::Sprite>("title")->getImageName(), "French.png");
}

TEST_F(LanguagePopupTest, EachOfTheElevenItemsChoosesItsOwnLanguage) {
  // By tag: Chinese, French, German, Spanish, Russian, Korean, Japanese, Dutch, Arabic, Hindi, English.
  constexpr int kIdByTag[] = {54, 19, 10, 15, 41, 29, 26, 34, 2, 21, 13};
  ASSERT_NE(openOnTitle(), nullptr);
  for (int tag = 0; tag < 11; ++tag) {
    SCOPED_TRACE(tag);
    ASSERT_NE(popup(), nullptr);
    qv::jni::takeCalls();
    // The position is read from the live menu, so this test follows the layout if the buttons
    // move.
    tapAt(find("languageMenu" + std::to_string(tag))->getPosition());
    EXPECT_EQ(LanguageID, kIdByTag[tag]);
    EXPECT_EQ(store()->getInt("MyMultiLanguageID"), kIdByTag[tag]);
    std::vector<qv::jni::Args> handedOver;
    for (const qv::jni::Call& call : qv::jni::takeCalls())
      if (call.methodName == "call_multilang") handedOver.push_back(call.args);
    // Comparing the whole list also catches a second hand-over: tag 3 must give exactly one call,
    // with the single argument "15".
    EXPECT_EQ(handedOver, std::vector<qv::jni::Args>{qv::jni::Args{std::to_string(kIdByTag[tag])}});
    // The rebuilt title, its buttons flown in, opens the popup again.
    director()->stepFrame();
    advance(3);
    tapAt(kTitleLanguageButton);
  }
}

TEST_F(LanguagePopupTest, AChoiceIsFlushedSoItSurvivesTheProcessBeingKilledRightAfter) {
  ASSERT_NE(openOnTitle(), nullptr);
  // Threads do not cross a fork: every picture reaches its texture first, so the child never waits for
  // a decode that one of the parent's threads had begun.
  for (uint64_t frame = 0; frame <= qv::TextureCache::kHandOverFrames; ++frame) director()->stepFrame();
  // Worked out in the parent while the popup is laid out. The result is a screen position, so the
  // child uses tap and not tapAt.
  const qv::Vec2 french = shownAt(kFrench);
  // The child process taps French and is killed before anything else could write the store out; it
  // opens the store afresh, as a connection must not cross a fork.
  store()->close();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    tap(french);
    // SIGKILL cannot be caught, so no destructor, exit handler or later write runs. What the
    // parent finds afterwards was written during the tap.
    kill(getpid(), SIGKILL);
    // Reached only if the kill fails. The child then ends here instead of running on through the
    // parent's tests, and the signal check below fails.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child that crashed during the tap would have died of another signal, and its store would
  // prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  store()->open(dataDir().path());
  EXPECT_TRUE(store()->getBool("IsLocalAppLanguage"));
  EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 19);
}

TEST_F(LanguagePopupTest, CloseCallsTheHomePopupOnlyOverTheTitle) {
  struct Case {
    const char* screen;
    LanguageSelection* (LanguagePopupTest::*open)();
    bool homePopupCall;
  };
  const Case cases[] = {{"title", &LanguagePopupTest::openOnTitle, true},
                        {"level select", &LanguagePopupTest::openOnLevelSelect, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    restart();
    ASSERT_NE((this->*c.open)(), nullptr);
    // Drops the calls made while the screen and popup opened, as ElementsAre below compares the
    // complete list.
    javaMethods();
    tapAt(kClose);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(popup(), nullptr);
    if (c.homePopupCall)
      EXPECT_THAT(javaMethods(), ElementsAre("showMore", "mainScreenTrue"));
    else
      EXPECT_THAT(javaMethods(), ElementsAre("showMore"));
  }
}

TEST_F(LanguagePopupTest, StrayTapsLandOnTheBackgroundAndReachNothingBelow) {
  ASSERT_NE(openOnTitle(), nullptr);
  played();
  // The point lies between the columns at 440 and 605 and below the bottom row at 201.
  tapAt({511, 80});  // on the title's play button, between the popup's buttons
  EXPECT_THAT(played(), IsEmpty());
  EXPECT_EQ(transition(), nullptr);
  EXPECT_TRUE(isMultiLanguagePopupOpen);
  EXPECT_NE(popup(), nullptr);

  restart();
  ASSERT_NE(openOnLevelSelect(), nullptr);
  // The point lies between the rows at 393 and 594. Without the popup, a tap here would start the
  // level.
  tapAt({365, 479});  // on level 1, between the popup's rows
  EXPECT_EQ(which_level, 0);
  EXPECT_NE(popup(), nullptr);
}

TEST_F(LanguagePopupTest, IsWiderOnLevelSelectOnTheSixteenByNineProfile) {
  launchDevice(1136, 640);
  ASSERT_TRUE(isIphone5);
  EXPECT_FLOAT_EQ(openOnTitle()->getScaleX(), 1.0f);
  newProcess();
  launchDevice(1136, 640);
  EXPECT_FLOAT_EQ(openOnLevelSelect()->getScaleX(), 1.2f);
}

TEST_F(LanguagePopupTest, AChosenLanguageOutlivesTheProcessWhateverTheDeviceSays) {
  ASSERT_NE(openOnTitle(), nullptr);
  tapAt(kEnglish);
  EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 13);
  newProcess();
  // The device now reports German, whose ID would be 10, so a 13 can only come from the store.
  launchDevice(1024, 768, "de");
  EXPECT_EQ(LanguageID, 13);
  startOnTitle();
  EXPECT_EQ(find<qv::Sprite>("title")->getImageName(), "TITLE.png");
}

// The flag and the ID must reach the disk together. Each round lets a different number of syncs
// through, from 0 to 3, before the disk fails.
TEST_F(LanguagePopupTest, AChoiceCutOffByAKillAtAnyMomentIsWholeOrAbsent) {
  for (int syncs = 0; syncs < 4; ++syncs) {
    SCOPED_TRACE(syncs);
    newProcess();
    {
      FaultyDisk disk;
      store()->open(qv::files::writablePath());  // on the disk that will lose its power
      ASSERT_NE(openOnTitle(), nullptr);
      // Armed once the popup is open, so that the writes of starting up are already done.
      disk.cutAfterSyncs(syncs);
      tapAt(kFrench);
      store()->close();  // the process dies with the disk
    }
    newProcess();
    // The default of -1 makes a flag without its ID fail, and the other branch fails on an ID
    // without its flag.
    if (store()->getBool("IsLocalAppLanguage"))
      EXPECT_EQ(store()->getInt("MyMultiLanguageID", -1), 19);
    else
      EXPECT_FALSE(store()->has("MyMultiLanguageID"));
  }
}

TEST_F(LanguagePopupTest, AFingerLiftedAfterBackTookThePopupAwayChoosesNothing) {
  ASSERT_NE(openOnTitle(), nullptr);
  touch(qv::TouchPhase::Began, shownAt(kFrench));
  // This frame delivers the press while the popup is still there. Without it, press and Back would
  // arrive together and the test would miss the case it is for.
  director()->stepFrame();
  back();
  touch(qv::TouchPhase::Ended, shownAt(kFrench));
  director()->stepFrame();
  director()->stepFrame();
  EXPECT_NE(LanguageID, 19);
  EXPECT_FALSE(store()->has("MyMultiLanguageID"));
  EXPECT_NE(screen<Main_Screen>(), nullptr);
}

TEST_F(LanguagePopupTest, LevelSelectOpensOnePopupForTwoQuickTaps) {
  startOnLevelSelect();
  advanceTo(3.1);
  tapAt(kLevelSelectLanguageButton);
  // Still inside the delay before the popup opens, so the second tap meets the bare level select.
  // The missing click shows that the tap was ignored.
  advance(0.3);
  played();
  tapAt(kLevelSelectLanguageButton);
  EXPECT_THAT(played(), Not(Contains("Other button.mp3")));
  advance(1);
  int popups = 0;
  // Counts children by type, since a lookup by name would return one popup even if two were open.
  for (qv::Node* child : screen<level_select>()->getChildren())
    popups += dynamic_cast<LanguageSelection*>(child) != nullptr;
  EXPECT_EQ(popups, 1);
}

TEST_F(LanguagePopupTest, BackOnLevelSelectBeforeThePopupOpensKeepsItShut) {
  startOnLevelSelect();
  advanceTo(3.1);
  tapAt(kLevelSelectLanguageButton);
  // Back falls between the tap and the opening. It must cancel the pending popup and be used up by
  // that, so no transition starts either.
  advance(0.2);
  back();
  EXPECT_FALSE(isMultiLanguagePopupOpen);
  advance(1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(isMultiLanguagePopupOpen);
  EXPECT_EQ(transition(), nullptr);

  tapAt(kLevelSelectLanguageButton);  // the button opens it again
  advance(0.7);
  EXPECT_NE(popup(), nullptr);
}

TEST_F(LanguagePopupTest, BackOnLevelSelectClosesThePopupThenLeavesForTheTitle) {
  ASSERT_NE(openOnLevelSelect(), nullptr);
  javaMethods();
  back();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(isMultiLanguagePopupOpen);
  EXPECT_FALSE(isMainScreen);
  // Back reports mainScreenFalse here and mainScreenTrue over the title, whereas the close button
  // on level select sends showMore alone.
  EXPECT_THAT(javaMethods(), ElementsAre("showMore", "mainScreenFalse"));
  EXPECT_EQ(transition(), nullptr);

  back();
  ASSERT_NE(transition(), nullptr);
  EXPECT_FLOAT_EQ(transition()->duration(), 1.5f);
  EXPECT_THAT(javaMethods(), Contains("hideMore"));
  advance(1.6);
  EXPECT_NE(screen<Main_Screen>(), nullptr);
}

}  // namespace
}  // namespace qvtest
