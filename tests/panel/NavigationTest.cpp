// Next, Previous and Menu: which screen follows, the 1.0 s fade, the frozen level, and the pulses with
// which a level says it is done.
#include "tests/panel/PanelFixture.h"

namespace {

using paneltest::PanelTest;

// Leaves a level through Next, Previous or Menu and follows the panel to the next screen. Next and
// Previous change which_level at once, while the screen changes only when the fade ends, so the
// tests read which_level straight after the tap, then call fadeCompletes(), then ask for the
// running class. Menu leaves which_level alone. Other tests look at what leaving does to sounds,
// timers and buttons, and at the pulses and done views.
constexpr int kPulseTag = 99999;

// Entry 0 is empty so that level numbers 1 to 4 index the table directly. The range is not
// checked.
const char* levelClass(int level) {
  static const char* const kClasses[] = {"", "Spa_View", "MakeUp_View", "DressUp_View", "phase_1_hidden_objects"};
  return kClasses[level];
}

class NavigationTest : public PanelTest {
 protected:
  // Lets a 1.0 s fade run out; true when it ran for that long.
  static bool fadeCompletes() {
    // The fade must still run after 0.95 s and be over after 1.05 s. Call this straight after the
    // tap, because time already spent counts towards the fade.
    advance(0.95);
    if (!director()->isInTransition()) return false;
    advance(0.1);
    return !director()->isInTransition();
  }
  static std::string runningClass() {
    qv::Node* level = runningLevel();
    // An empty name lets a comparison fail with a message when no level is running, instead of
    // following a null pointer.
    return level ? level->className() : "";
  }
};

TEST_F(NavigationTest, PulsingNextIsAcceptedOnTheFirstLevel) {
  SettingPanal* panel = startLevel(1);
  panel->effects_next();
  qv::Action* pulse = panel->next_item->getActionByTag(kPulseTag);
  ASSERT_NE(pulse, nullptr);
  // Half a pulse takes 0.3 s: the button shrinks from 1.1 to 1.0, then grows back in the next 0.3
  // s.
  advance(0.3);
  EXPECT_NEAR(panel->next_item->getScaleX(), 1.0f, 1e-4);
  advance(0.3);
  EXPECT_NEAR(panel->next_item->getScaleX(), 1.1f, 1e-4);

  // The pulse is still running on the button here. Next has to tell it from its own flip, which
  // does turn a call away.
  tapOn(panel->next_item);
  EXPECT_EQ(which_level, 2);
  EXPECT_TRUE(fadeCompletes());
  EXPECT_EQ(runningClass(), "MakeUp_View");
}

struct Move {
  int from;
  bool next;
  int to;
};

TEST_F(NavigationTest, NextAndPreviousLeadToTheNeighbouringLevel) {
  // These six are all the moves there are, since level 1 shows no Previous and level 4 no Next.
  const Move moves[] = {{1, true, 2}, {2, true, 3}, {3, true, 4}, {2, false, 1}, {3, false, 2}, {4, false, 3}};
  for (const Move& m : moves) {
    SCOPED_TRACE(std::to_string(m.from) + (m.next ? " next" : " previous"));
    SettingPanal* panel = startLevel(m.from);
    tapOn(m.next ? panel->next_item : panel->pre_item);
    EXPECT_EQ(which_level, m.to);
    EXPECT_TRUE(fadeCompletes());
    EXPECT_EQ(runningClass(), levelClass(m.to));
  }
}

TEST_F(NavigationTest, MenuFromEveryLevelReachesLevelSelectAfterTheFade) {
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    SettingPanal* panel = startLevel(level);
    // The menu button has scale 0 and its holder takes no touch until the column is unfolded.
    unfold(panel);
    tapOn(panel->menu_item);
    EXPECT_EQ(panel->setting_state, 1);
    EXPECT_EQ(which_level, level);
    EXPECT_TRUE(fadeCompletes());
    EXPECT_EQ(runningClass(), "level_select");
  }
}

TEST_F(NavigationTest, LeavingStopsSoundEffectsAndFreezesTheLevel) {
  SettingPanal* panel = startLevel(2);
  auto* audio = qv::AudioEngine::getInstance();
  // Played as a loop, so the sound cannot end by itself before the check.
  const unsigned voice = audio->playEffect("Other button.mp3", true);
  bool fired = false;
  levelLayer->scheduleOnce([&fired](float) { fired = true; }, "later", 0.5f);
  levelLayer->runAction(qv::MoveBy::create(2, qv::Vec2(100, 0)));
  // Empties the list of played sounds, so that the check after the tap sees the button's own click
  // and nothing else.
  audio->takePlayed();

  tapOn(panel->next_item);
  EXPECT_EQ(audio->getEffectState(voice), qv::EffectState::Stopped);
  EXPECT_EQ(audio->takePlayed(), std::vector<std::string>{"Other button.mp3"});
  EXPECT_EQ(levelLayer->getNumberOfRunningActions(), 0u);
  for (qv::Menu* holder :
       {panel->setting_holder, panel->menu_holder, panel->sound_holder, panel->mic_holder, panel->share_holder})
    EXPECT_FALSE(holder->isTouchEnabled());
  EXPECT_FALSE(panel->pre_item->isEnabled());
  EXPECT_FALSE(panel->next_item->isEnabled());
  // Runs past the 0.5 s timer but stays inside the 1.0 s fade: the level is still there, yet its
  // timer must not fire.
  advance(0.9);
  EXPECT_FALSE(fired);
}

TEST_F(NavigationTest, ASecondTapDuringTheFirstIsIgnoredWhileTheFirstTransitionCompletes) {
  SettingPanal* panel = startLevel(2);
  // Taken before the first tap, so the second one lands on the same spot whatever the button is
  // doing by then.
  const qv::Vec2 nextAt = centreOf(panel->next_item);
  tapOn(panel->next_item);
  GameTest::tap(nextAt);
  EXPECT_EQ(which_level, 3);
  EXPECT_TRUE(fadeCompletes());
  EXPECT_EQ(runningClass(), "DressUp_View");
}

TEST_F(NavigationTest, ABusyButtonTurnsASecondCallAwayAfterTheLeavingSteps) {
  SettingPanal* panel = startLevel(3);
  panel->Pre();
  auto* audio = qv::AudioEngine::getInstance();
  // Started after the first call, so only the second call can be what stops it.
  const unsigned voice = audio->playEffect("Other button.mp3", true);
  panel->Pre();  // the first flip still runs: only the leaving steps happen
  EXPECT_EQ(which_level, 2);
  EXPECT_EQ(audio->getEffectState(voice), qv::EffectState::Stopped);
  EXPECT_TRUE(fadeCompletes());
  EXPECT_EQ(runningClass(), "MakeUp_View");
}

TEST_F(NavigationTest, NextTurnsASecondCallAwayWhileItsOwnFlipRunsPulsingOrNot) {
  for (const bool pulsing : {false, true}) {
    SCOPED_TRACE(pulsing ? "pulsing" : "still");
    SettingPanal* panel = startLevel(2);
    if (pulsing) panel->effects_next();
    panel->Next();
    panel->Next();  // the first flip still runs: only the leaving steps happen
    // Level 2 leads to 3. A second call that got through would have made it 4.
    EXPECT_EQ(which_level, 3);
    EXPECT_TRUE(fadeCompletes());
    EXPECT_EQ(runningClass(), "DressUp_View");
  }
}

TEST_F(NavigationTest, NextWorksBeforeALevelIsComplete) {
  SettingPanal* panel = startLevel(2);
  // With no action on the button it is not pulsing, so the level has not yet called the player on.
  ASSERT_EQ(panel->next_item->getNumberOfRunningActions(), 0u);
  tapOn(panel->next_item);
  EXPECT_EQ(which_level, 3);
  EXPECT_TRUE(fadeCompletes());
  EXPECT_EQ(runningClass(), "DressUp_View");
}

TEST_F(NavigationTest, MenuPulseIsTaggedLikeTheNextPulse) {
  SettingPanal* panel = startLevel(2);
  panel->effects_level();
  EXPECT_NE(panel->menu_item->getActionByTag(kPulseTag), nullptr);
}

TEST_F(NavigationTest, DoneViewsBringMenuAndShareToTheTopLeft) {
  for (bool twelve : {false, true}) {
    SCOPED_TRACE(twelve);
    SettingPanal* panel = startLevel(3);
    twelve ? panel->isdoneview12() : panel->isdoneview();
    EXPECT_TRUE(panel->menu_holder->isTouchEnabled());
    EXPECT_TRUE(panel->share_holder->isTouchEnabled());
    EXPECT_EQ(panel->menu_holder->getPosition(), qv::Vec2(70, 700));
    // Only isdoneview12 moves Share, to 100 below Menu; isdoneview leaves it at its place in the
    // column.
    EXPECT_EQ(panel->share_holder->getPosition(), twelve ? qv::Vec2(70, 600) : qv::Vec2(-30, 260));
    // Long enough for both buttons to grow from the folded scale of 0 to their full size.
    advance(0.7);
    EXPECT_FLOAT_EQ(panel->menu_item->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(panel->share_item->getScaleX(), twelve ? 1.1f : 1.2f);
  }
}

TEST_F(NavigationTest, ChangeLevelStopsTheSoundEffects) {
  SettingPanal* panel = startLevel(2);
  auto* audio = qv::AudioEngine::getInstance();
  const unsigned voice = audio->playEffect("Other button.mp3", true);
  panel->Change_Level();
  EXPECT_EQ(audio->getEffectState(voice), qv::EffectState::Stopped);
}

}  // namespace
