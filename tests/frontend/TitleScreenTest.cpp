// The title screen: its layout, start locks, switches, busy title, language button and Back key.

#include <algorithm>
#include <cmath>

#include "frontend/FrontEndFixture.h"

namespace qvtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Rest positions in node space, once every button has slid in.
constexpr qv::Vec2 kPlay{511, 157};
constexpr qv::Vec2 kLanguage{1082, 55};
constexpr qv::Vec2 kEffects{977, 55};
// The x is negative for the same reason that kLanguage lies past 1024: the layer is squeezed
// towards its middle, which brings both corner buttons onto the screen.
constexpr qv::Vec2 kMusic{-78, 55};
constexpr qv::Vec2 kTitle{540, 634};

class TitleScreenTest : public FrontEndTest {};

TEST_F(TitleScreenTest, SettlesIntoItsLayoutOnASqueezedLayer) {
  startOnTitle();
  advance(2.5);  // every button has arrived; the title's first jump is still to come
  auto* layer = screen<Main_Screen>();
  ASSERT_NE(layer, nullptr);
  EXPECT_FLOAT_EQ(layer->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f);
  // Makes up for the squeezed layer: 1.3 * 0.8 = 1.04, so the picture is not narrowed along with
  // the buttons.
  EXPECT_FLOAT_EQ(find("background")->getScaleX(), 1.3f);

  struct Expected {
    const char* name;
    const char* image;
    qv::Vec2 position;
  };
  const Expected nodes[] = {
      {"playButton", "mainscreen_play.png", kPlay},
      {"languageButton", "main_screnn_multi.png", kLanguage},
      {"effectsToggle", "mainscreen_mic_on.png", kEffects},
      {"musicToggle", "mainscreen_sound_on.png", kMusic},
      {"title", "TITLE.png", kTitle},
      {"background", "mainscreen_BG.png", {512, 384}},
  };
  for (const Expected& e : nodes) {
    SCOPED_TRACE(e.name);
    auto* sprite = find<qv::Sprite>(e.name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getImageName(), e.image);
    EXPECT_NEAR(sprite->getPositionX(), e.position.x, 0.01);
    EXPECT_NEAR(sprite->getPositionY(), e.position.y, 0.01);
  }
  EXPECT_EQ(find("title")->getLocalZOrder(), 15);
  auto* girl = find<qv::SkeletonAnimation>("character");
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->getPosition(), qv::Vec2(156, -10));
  // The idle animation runs on track 1, and the check for null comes before the track is read.
  ASSERT_NE(girl->getCurrent(1), nullptr);
  EXPECT_EQ(girl->getCurrent(1)->name(), "Idle_EB");
  EXPECT_TRUE(girl->getCurrent(1)->loop());
  for (const char* cloud : {"cloud1", "cloud2", "cloud3"}) EXPECT_NE(find(cloud), nullptr) << cloud;
  // The language button rests at 1082 in node space and is shown at 968.
  EXPECT_FLOAT_EQ(shownAt(kLanguage).x, 968);
  // The squeeze is about x 512: 512 + (-78 - 512) * 0.8 = 40.
  EXPECT_FLOAT_EQ(shownAt(kMusic).x, 40);
}

TEST_F(TitleScreenTest, TitleImageFollowsTheLanguage) {
  struct Case {
    int languageId;
    const char* image;
  };
  // ID 38 has no title picture of its own here and falls back to TITLE.png, the one English (13)
  // uses.
  const Case cases[] = {
      {13, "TITLE.png"}, {19, "French.png"}, {54, "Chinese(Simplified).png"}, {2, "Arabic.png"}, {38, "TITLE.png"}};
  launchDevice();
  for (const Case& c : cases) {
    // The language must be set before create(), which picks the picture. The layer is never shown,
    // so the title is looked up among its children.
    LanguageID = c.languageId;
    Main_Screen* layer = Main_Screen::create();
    ASSERT_NE(layer, nullptr);
    auto* title = dynamic_cast<qv::Sprite*>(layer->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getImageName(), c.image) << "language " << c.languageId;
  }
}

TEST_F(TitleScreenTest, BuildingItResetsTheLookAndReportsTheScreen) {
  struct LookGlobal {
    const char* name;
    int* global;
    int reset;
  };
  const LookGlobal look[] = {
      {"Phs2_Dress", &Phs2_Dress, 0},     {"Phs4_hair", &Phs4_hair, 11},          {"Phs2_Purse", &Phs2_Purse, 0},
      {"Phs4_EarRing", &Phs4_EarRing, 0}, {"Phs4_EyeBall", &Phs4_EyeBall, 10},    {"Phs4_EyeBrow", &Phs4_EyeBrow, 9},
      {"Phs4_EyeLash", &Phs4_EyeLash, 8}, {"Phs4_EyeShadow", &Phs4_EyeShadow, 0}, {"Phs4_Lips", &Phs4_Lips, 9},
      {"Phs4_Blush", &Phs4_Blush, 0},     {"Which_cap", &Which_cap, 0},           {"which_googles", &which_googles, 0},
      {"which_shoes", &which_shoes, 0},
  };
  launchDevice();
  // 77 differs from every reset value in the table, so a global that the title screen forgets
  // keeps it and fails by name.
  for (const LookGlobal& g : look) *g.global = 77;  // a look chosen in an earlier pass
  startOnTitle();
  for (const LookGlobal& g : look) EXPECT_EQ(*g.global, g.reset) << g.name;
  EXPECT_TRUE(isMainScreen);
  EXPECT_THAT(screenHits(), ElementsAre("QVLE_Main_Screen"));
  // Creation hides the more-games button and the home popup; both come back after a second.
  EXPECT_THAT(javaMethods(), ElementsAre("mainScreenFalse", "hideMore"));
  // Reading the calls also empties the record, so the next list holds just what the passing second
  // added.
  advance(1.1);
  EXPECT_THAT(javaMethods(), ElementsAre("mainScreenTrue", "showMore"));
}

TEST_F(TitleScreenTest, PlayFadesToLevelSelect) {
  startOnTitle();
  // The title answers touches from one second after arrival.
  advance(1.1);
  played();
  javaMethods();
  tapAt(kPlay);
  ASSERT_NE(transition(), nullptr);
  EXPECT_FLOAT_EQ(transition()->duration(), 1.5f);
  EXPECT_FALSE(isMainScreen);
  EXPECT_THAT(played(), Contains("particle 1.mp3"));
  EXPECT_THAT(javaMethods(), Contains("hideMore"));
  // Outlasts the 1.5 second fade, after which level select is the running screen.
  advance(1.6);
  EXPECT_NE(screen<level_select>(), nullptr);
}

TEST_F(TitleScreenTest, MusicOffOnArrivalStartsNothingAndTheToggleOnlyRaisesTheVolume) {
  launchDevice();  // which leaves the menu track running silently
  // Set after the launch and before the title is built, because the title reads it on arrival to
  // choose the toggle's picture and whether to play its track.
  music = 0;
  startOnTitle();
  EXPECT_EQ(find<qv::Sprite>("musicToggle")->getImageName(), "mainscreen_sound_off.png");
  advance(3);
  EXPECT_THAT(played(), Not(Contains("main screen.mp3")));
  EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 0);

  tapAt(kMusic);
  EXPECT_EQ(music, 1);
  EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 1.0f);
  // The played list was emptied by the check above, so it holds the tap's sounds alone. A
  // restarted track would show up here as a second entry.
  EXPECT_THAT(played(), ElementsAre("Other button.mp3"));  // nothing restarted
  EXPECT_TRUE(audio()->isMusicPlaying());
  EXPECT_EQ(audio()->musicState().file, "main screen.mp3");
  EXPECT_EQ(find<qv::Sprite>("musicToggle")->getImageName(), "mainscreen_sound_on.png");
}

TEST_F(TitleScreenTest, MusicOnArrivalPlaysTheMenuTrackAndTheToggleSilencesIt) {
  startOnTitle();
  advance(3);
  EXPECT_THAT(played(), Contains("main screen.mp3"));
  EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 1.0f);
  tapAt(kMusic);
  EXPECT_EQ(music, 0);
  EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 0);
  EXPECT_EQ(find<qv::Sprite>("musicToggle")->getImageName(), "mainscreen_sound_off.png");
}

// Notes the effects volume each sound effect started at; effects end at once.
class VolumeNotingBackend : public qv::AudioBackend {
 public:
  // The notes belong to the test, which reads them while the backend writes. The backend merely
  // borrows the pointer, so the vector must outlive any effect played.
  explicit VolumeNotingBackend(std::vector<std::pair<std::string, float>>* notes) : notes_(notes) {}
  bool playMusic(const std::string&, const std::string&, bool) override { return true; }
  void stopMusic() override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  bool musicSounding() override { return true; }
  void setMusicVolume(float) override {}
  bool playEffect(unsigned, const std::string& name, const std::string&, bool) override {
    // Stores the volume in force at the start of the effect. This is what reveals whether the
    // click came before or after the switch.
    notes_->emplace_back(name, volume_);
    return true;
  }
  void stopEffect(unsigned) override {}
  void pauseEffect(unsigned) override {}
  void resumeEffect(unsigned) override {}
  bool effectSounding(unsigned) override { return false; }
  void setEffectsVolume(float volume) override { volume_ = volume; }

 private:
  std::vector<std::pair<std::string, float>>* notes_;
  // Holds 1 until the engine sets another volume.
  float volume_ = 1;
};

// clickVolume is the volume the click started at and volumeAfter the one left behind. They differ
// in both cases because the click comes before the switch.
struct EffectsCase {
  int effectsBefore;
  float clickVolume;
  float volumeAfter;
  const char* imageAfter;
};

class EffectsToggleTest : public FrontEndTest, public ::testing::WithParamInterface<EffectsCase> {};

TEST_P(EffectsToggleTest, ClicksBeforeItSwitches) {
  const EffectsCase& c = GetParam();
  std::vector<std::pair<std::string, float>> notes;
  launchDevice();
  // In place before the title is built. As volume_ starts at 1, the case with effects off can note
  // a click at 0 only if the engine passes that volume on after this line.
  audio()->setBackend(std::make_unique<VolumeNotingBackend>(&notes));
  effects = c.effectsBefore;
  startOnTitle();
  advance(3);
  // Drops the sounds of the arrival, so that the first note is the click.
  notes.clear();
  tapAt(kEffects);
  EXPECT_EQ(effects, 1 - c.effectsBefore);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.front().first, "Other button.mp3");
  EXPECT_FLOAT_EQ(notes.front().second, c.clickVolume);
  EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.volumeAfter);
  EXPECT_EQ(find<qv::Sprite>("effectsToggle")->getImageName(), c.imageAfter);
}

// Switching off still clicks; switching on is silent.
INSTANTIATE_TEST_SUITE_P(BothWays, EffectsToggleTest,
                         ::testing::Values(EffectsCase{1, 1.0f, 0.0f, "mainscreen_mic_off.png"},
                                           EffectsCase{0, 0.0f, 1.0f, "mainscreen_mic_on.png"}));

TEST_F(TitleScreenTest, TitleAnswersOneTapInFiveSecondsAndNoneInTheFirstFive) {
  startOnTitle();
  advance(3);
  played();
  auto* title = find<qv::Sprite>("title");
  tapAt(kTitle);
  EXPECT_THAT(played(), IsEmpty()) << "busy during the first five seconds";

  // Opacity doubles as the busy mark: 255 means the title is ready, and a tap that is answered
  // sets it to 254.
  advanceTo(5.2);
  EXPECT_EQ(title->getOpacity(), 255);
  tapAt(kTitle);
  EXPECT_THAT(played(), ElementsAre("QUAVELLE.mp3"));
  EXPECT_EQ(title->getOpacity(), 254);

  // Only 1.8 seconds after the tap at 5.2, so the title is still busy.
  advanceTo(7);
  tapAt(kTitle);
  EXPECT_THAT(played(), IsEmpty()) << "still busy from the last tap";

  // The tap at 5.2 keeps the title busy until about 10.2, and the ignored tap at 7 must not have
  // extended that.
  advanceTo(10.4);
  tapAt(kTitle);
  EXPECT_THAT(played(), ElementsAre("QUAVELLE.mp3"));
}

TEST_F(TitleScreenTest, CornerButtonsAnswerWhereTheyAreShown) {
  startOnTitle();
  advance(3);
  // tap takes screen positions, unlike tapAt. These are the shown places of the corner buttons,
  // not their node positions 1082 and -78.
  tap({968, 55});
  EXPECT_TRUE(isMultiLanguagePopupOpen);
  auto* popup = dynamic_cast<LanguageSelection*>(screen<Main_Screen>()->getChildByTag(2373));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), 1000);

  // The popup has to go first, as its background would catch the tap meant for the music button.
  back();
  tap({40, 55});
  EXPECT_EQ(music, 0);
}

TEST_F(TitleScreenTest, BackClosesThePopupFirstThenGoesToTheJavaSide) {
  startOnTitle();
  advance(3);
  tapAt(kLanguage);
  // Empties the record after the popup has opened, so the list below holds the calls made by Back
  // alone.
  javaMethods();

  back();
  EXPECT_FALSE(isMultiLanguagePopupOpen);
  EXPECT_TRUE(isMainScreen);
  EXPECT_EQ(screen<Main_Screen>()->getChildByTag(2373), nullptr);
  EXPECT_THAT(javaMethods(), ElementsAre("showMore", "mainScreenTrue"));

  // With no popup left to close, the same key now asks the Java side, and the title stays on
  // screen.
  back();
  EXPECT_THAT(javaMethods(), ElementsAre("getInstance"));
  EXPECT_NE(screen<Main_Screen>(), nullptr);
}

}  // namespace
}  // namespace qvtest
