// The launch: screen profile, design canvas, language, stored keys, music and the first scene.
#include <iterator>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/StoredKeys.h"
#include "bridge/JavaClasses.h"
#include "support/GameFixture.h"

namespace {

using qvtest::GameTest;

// Starts the game on a simulated device and reads the globals, the store, the director, the audio
// engine and the recorded Java calls afterwards. Stored keys, Java methods and the device's
// language have to be in place before launch(), which acts on them. Tests that launch several
// times call newProcess() first and then repeat their preparation, so that each case decides its
// own outcome. The language tests share one table of codes, in which the position of a code is its
// id.
struct ProfileCase {
  int width, height;
  bool isIphone, isIphone5;
};
// GoogleTest finds this function through the argument's type and uses it to show a failing case
// as, say, 1136x640 instead of raw bytes.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

// Landscape frames are classified by exact size; portrait ones also by how big they are.
const ProfileCase kProfiles[] = {
    {1024, 768, false, false}, {1280, 800, false, false},  {2048, 1536, false, false}, {480, 320, true, false},
    {960, 640, true, false},   {568, 320, false, true},    {1136, 640, false, true},   {1334, 750, false, true},
    {2208, 1242, false, true}, {1920, 1080, false, false}, {800, 480, false, false},   {320, 480, true, false},
    {640, 960, true, false},   {320, 568, false, true},    {640, 1136, false, true},   {750, 1334, false, true},
    {1242, 2208, false, true}, {1536, 1600, false, false}, {900, 2048, false, false},  {1080, 1920, false, false},
    {768, 1024, false, false}, {480, 800, true, false},    {600, 600, true, false},
};

// As a parameterized fixture it is built anew for each frame size, so every case makes its own
// launch.
class ScreenProfileTest : public GameTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ScreenProfileTest, FrameSizeSetsProfileAndTheCanvasIsAlways1024x768) {
  const ProfileCase& c = GetParam();
  launch(c.width, c.height);
  // No row sets both flags: 1136x640 sets only isIphone5 and 1280x800 sets neither. Orientation
  // counts too, as 800x480 sets neither while 480x800 sets isIphone.
  EXPECT_EQ(isIphone, c.isIphone);
  EXPECT_EQ(isIphone5, c.isIphone5);
  // The canvas keeps its size whatever the frame, so the profile cannot be worked out from
  // My_ScreenSize; the real pixels are found only in the view's frame size.
  EXPECT_EQ(My_ScreenSize, qv::Size(1024, 768));
  EXPECT_EQ(director()->getWinSize(), qv::Size(1024, 768));
  EXPECT_EQ(director()->getOpenGLView()->getFrameSize(), qv::Size(float(c.width), float(c.height)));
}

// The sizes become the test names, which GoogleTest requires to be unique, so the same size may
// not stand in the table twice.
INSTANTIATE_TEST_SUITE_P(Frames, ScreenProfileTest, ::testing::ValuesIn(kProfiles), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

TEST_F(GameTest, CanvasIsStretchedExactlyToTheFrame) {
  launch(1280, 800);
  // (POSX*511, POSY*157) is the canvas point (511, 157), shown stretched on the 1280x800 screen.
  const qv::Vec2 canvas(POSX * 511, POSY * 157);
  EXPECT_EQ(canvas, qv::Vec2(511, 157));
  const qv::Vec2 view = director()->getOpenGLView()->canvasToView(canvas);
  // Across, 511 * 1280 / 1024 = 638.75. Upwards, 157 * 800 / 768 = 163.54; the view counts y from
  // the top, so it is subtracted from 800 to compare with the canvas, which counts from the
  // bottom.
  EXPECT_FLOAT_EQ(view.x, 638.75f);
  EXPECT_NEAR(800 - view.y, 163.54f, 0.01f);
}

// Collects the ids passed to call_multilang, in call order. takeCalls() empties the record, so
// calls to other methods are dropped here and a second use sees only what came later. A call
// without a string as its first argument throws and fails the test.
std::vector<std::string> languageHandOvers() {
  std::vector<std::string> ids;
  for (const qv::jni::Call& call : qv::jni::takeCalls())
    if (call.methodName == "call_multilang") ids.push_back(std::get<std::string>(call.args.at(0).value()));
  return ids;
}

// Gives call_multilang a Java side that accepts the call and does nothing. It must be registered
// before launch(), which makes the call.
void answerLanguageHandOver() {
  qv::jni::registerHostMethod(kMainActivityClass, "call_multilang", kStringVoidSignature,
                              [](const qv::jni::Call&) { return qv::jni::Result{}; });
}

// Every device code the game knows, in id order (the id is the index).
constexpr const char* kCodesById[] = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en", "eo", "es", "et", "fa", "fi",
    "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl",
    "pt", "px", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh",
};
// The index is the id, so an entry added or lost in the middle would shift every id after it. With
// 55 entries the valid ids run from 0 to 54.
static_assert(std::size(kCodesById) == 55);

struct DeviceLanguageCase {
  std::string code;
  int id;
};

TEST_F(GameTest, DeviceLanguageDecidesWithoutAStoredChoice) {
  std::vector<DeviceLanguageCase> cases;
  for (int id = 0; id < int(std::size(kCodesById)); ++id) cases.push_back({kCodesById[id], id});
  // Unknown codes are English; the device's code is read in lower case.
  for (const char* code : {"zz", "", "e", "eng"}) cases.push_back({code, 13});
  // "pt" stands at index 38, so the upper-case form must give 38 and not the 13 of an unknown
  // code.
  cases.push_back({"PT", 38});
  for (const DeviceLanguageCase& c : cases) {
    SCOPED_TRACE(c.code);
    newProcess();
    answerLanguageHandOver();
    launch(1024, 768, c.code);
    EXPECT_EQ(LanguageID, c.id);
    // Comparing with a list of one also fails on a second hand-over. The id travels as decimal
    // text, "38" for 38.
    EXPECT_EQ(languageHandOvers(), std::vector<std::string>{std::to_string(c.id)});
  }
}

// Both keys are needed for a stored choice: the flag says that one was made, the id says which.
// Here 19 is "fr", while the device's "de" would give 10.
TEST_F(GameTest, StoredLanguageChoiceWinsOverTheDevice) {
  store()->setBool(kIsLocalAppLanguage, true);
  store()->setInt(kMyMultiLanguageID, 19);
  answerLanguageHandOver();
  launch(1024, 768, "de");
  EXPECT_EQ(LanguageID, 19);
  EXPECT_EQ(languageHandOvers(), std::vector<std::string>{"19"});
}

// The ids -5 and 55 lie outside 0 to 54, 55 by just one, and 2147483647 is the largest int. Each
// must be rejected before it is used as an index.
TEST_F(GameTest, AChoiceFlagWithoutALanguageOfTheTableFallsBackToTheDevice) {
  struct Case {
    const char* stored;  // the id as text, or null for none
    const char* logged;
  } cases[] = {
      {"-5", "MyMultiLanguageID -5 is no language; using the device's"},
      {"55", "MyMultiLanguageID 55 is no language; using the device's"},
      {"2147483647", "MyMultiLanguageID 2147483647 is no language; using the device's"},
      {nullptr, "MyMultiLanguageID (missing) is no language; using the device's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    newProcess();
    store()->setBool(kIsLocalAppLanguage, true);
    // The last case removes the key outright, so it runs without an id whatever the cases before
    // it stored.
    if (c.stored)
      store()->setInt(kMyMultiLanguageID, std::stoi(c.stored));
    else
      store()->remove(kMyMultiLanguageID);
    store()->flush();
    answerLanguageHandOver();
    launch(1024, 768, "pt");
    EXPECT_EQ(LanguageID, 38);
    // Java must receive the language really used, 38 for "pt", and not the rejected id from the
    // store.
    EXPECT_EQ(languageHandOvers(), std::vector<std::string>{"38"});
    EXPECT_TRUE(logged(c.logged));
  }
}

// Without the flag the stored 19 counts for nothing and "pt" decides, giving 38.
TEST_F(GameTest, StoredIdWithoutTheChoiceFlagIsIgnored) {
  store()->setInt(kMyMultiLanguageID, 19);
  launch(1024, 768, "pt");
  EXPECT_EQ(LanguageID, 38);
}

TEST_F(GameTest, FreshInstallStartsWithMusicAndSoundOnAndTheLaunchKeys) {
  launch();
  EXPECT_EQ(music, 1);
  EXPECT_EQ(effects, 1);
  EXPECT_FALSE(store()->getBool(kIsLocalAppLanguage));
  EXPECT_FLOAT_EQ(store()->getFloat(kScaleRatio), 1.0f);
  EXPECT_EQ(store()->getInt(kSpineIndex), 1);
  EXPECT_EQ(store()->getInt(kSpineResetData), 1000);
  // has() tells a false that the launch wrote from a key that was never written; the value alone
  // would not prove the difference.
  EXPECT_TRUE(store()->has(kIsAppOpenFirsTimeSpine));
  EXPECT_FALSE(store()->getBool(kIsAppOpenFirsTimeSpine));
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
  EXPECT_FALSE(director()->isDisplayStats());
}

// The music already runs at launch, but at volume 0, so playing and audible have to be checked
// separately.
TEST_F(GameTest, MenuMusicStartsLoopingAndSilent) {
  launch();
  const qv::AudioEngine::MusicState state = audio()->musicState();
  EXPECT_EQ(state.file, "main screen.mp3");
  EXPECT_TRUE(state.playing);
  EXPECT_TRUE(state.loop);
  EXPECT_EQ(state.volume, 0.0f);
}

TEST_F(GameTest, PreviousRunsSkeletonCacheFlagsAreCleared) {
  const char* atlases[] = {"Police_Girl.atlas", "Cloud.atlas", "Bird.atlas"};
  for (int i = 0; i < 3; ++i) {
    store()->setString(spineResetEntryKey(1000 + i), atlases[i]);
    store()->setBool(spineDataFlagKey(atlases[i]), true);
  }
  store()->setBool(spineDataFlagKey("Other.atlas"), true);
  // The counter holds the last number in use, not the next free one: the launch walks 1000, 1001
  // and 1002 and clears the flag of the atlas named under each. It then sets the counter back to
  // 1000.
  store()->setInt(kSpineResetData, 1002);
  store()->setInt(kSpineIndex, 4);
  store()->setBool(kIsAppOpenFirsTimeSpine, true);
  launch();
  for (const char* atlas : atlases) {
    EXPECT_FALSE(store()->getBool(spineDataFlagKey(atlas))) << atlas;
    EXPECT_TRUE(logged(atlas)) << atlas;
  }
  EXPECT_TRUE(store()->getBool(spineDataFlagKey("Other.atlas")));  // never recorded under a number
  EXPECT_EQ(store()->getInt(kSpineResetData), 1000);
  EXPECT_EQ(store()->getInt(kSpineIndex), 1);
  EXPECT_FALSE(store()->getBool(kIsAppOpenFirsTimeSpine));
}

// A damaged counter must not decide how long the launch takes: taken at its word, 2000000000 would
// mean about two billion lookups. The walk therefore ends at 1000 + kSpineCacheSlots, that number
// included.
TEST_F(GameTest, DamagedSpineResetDataWalksNoMoreThanTheCacheHolds) {
  const int damaged[] = {2000000000, 5000, -7, 999};
  for (int value : damaged) {
    SCOPED_TRACE(value);
    newProcess();
    store()->setString(spineResetEntryKey(1000), "Police_Girl.atlas");
    store()->setBool(spineDataFlagKey("Police_Girl.atlas"), true);
    store()->setString(spineResetEntryKey(1000 + kSpineCacheSlots), "Last.atlas");
    store()->setBool(spineDataFlagKey("Last.atlas"), true);
    // This entry lies one number past the limit, so its flag must survive even with the largest
    // counter.
    store()->setString(spineResetEntryKey(1000 + kSpineCacheSlots + 1), "Beyond.atlas");
    store()->setBool(spineDataFlagKey("Beyond.atlas"), true);
    store()->setInt(kSpineResetData, value);
    launch();
    // Numbering starts at 1000, so 999 and -7 leave nothing to walk and the flags stay set. The
    // counter returns to 1000 in all four cases.
    const bool walks = value >= 1000;
    EXPECT_EQ(store()->getBool(spineDataFlagKey("Police_Girl.atlas")), !walks);
    EXPECT_EQ(store()->getBool(spineDataFlagKey("Last.atlas")), !walks);
    EXPECT_TRUE(store()->getBool(spineDataFlagKey("Beyond.atlas")));
    EXPECT_EQ(store()->getInt(kSpineResetData), 1000);
  }
}

TEST_F(GameTest, SplashIsTheFirstSceneWithItsTwoImages) {
  launch();
  ASSERT_EQ(runningLayerClass(), "SplashActivity");
  qv::Node* layer = director()->getRunningScene()->getChildren().front();
  auto* splash = dynamic_cast<qv::Sprite*>(layer->getChildByName("splash"));
  auto* play = dynamic_cast<qv::Sprite*>(layer->getChildByName("play"));
  // The casts give null for a missing child as well as for one that is no sprite, so the test
  // stops here before either pointer is used.
  ASSERT_TRUE(splash && play);
  EXPECT_EQ(splash->getImageName(), "splash_vornakit_landscape.png");
  // This is the middle of the 1024x768 canvas.
  EXPECT_EQ(splash->getPosition(), qv::Vec2(512, 384));
  EXPECT_EQ(play->getImageName(), "play_portrait.png");
  EXPECT_EQ(play->getPosition(), qv::Vec2(538, 203));
  EXPECT_EQ(director()->getRunningScene()->getScaleY(), 1.0f);
}

TEST_F(GameTest, LaunchCallsTheJavaSideInOrder) {
  qv::jni::registerHostMethod(kMainActivityClass, "hideMore", kMainActivityObjectSignature,
                              [](const qv::jni::Call&) { return qv::jni::Result{}; });
  answerLanguageHandOver();
  launch();
  // The whole list of names is compared, so an additional Java call during the launch fails the
  // test just as a wrong order does.
  std::vector<std::string> methods;
  for (const qv::jni::Call& call : qv::jni::takeCalls()) methods.push_back(call.methodName);
  // The splash is built (hiding the more-games button) after the language is handed over.
  EXPECT_EQ(methods, (std::vector<std::string>{"call_multilang", "hideMore"}));
}

}  // namespace
