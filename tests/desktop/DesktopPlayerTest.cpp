// The window's loop with a probe in place of the game: what the mouse, the keys and the window's
// comings and goings turn into, and how real time turns into frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/media/Image.h"
#include "support/TempDir.h"
#include "tests/desktop/SdlEvents.h"

using namespace quavelle;

namespace {

// A layer that records what reaches it, in canvas points.
class ProbeLayer : public qv::Layer {
 public:
  QV_CREATE_FUNC(ProbeLayer)
  bool init() override {
    qv::Layer::init();
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    return true;
  }
  struct Seen {
    qv::TouchPhase phase;
    std::vector<qv::Vec2> points;
  };
  void onTouchesBegan(const std::vector<qv::Touch*>& t) override { record(qv::TouchPhase::Began, t); }
  void onTouchesMoved(const std::vector<qv::Touch*>& t) override { record(qv::TouchPhase::Moved, t); }
  void onTouchesEnded(const std::vector<qv::Touch*>& t) override { record(qv::TouchPhase::Ended, t); }
  void onTouchesCancelled(const std::vector<qv::Touch*>& t) override { record(qv::TouchPhase::Cancelled, t); }
  void onBackKey() override { ++backs; }

  std::vector<Seen> seen;
  int backs = 0;

 private:
  // Copies the locations out during the call, since the Touch pointers aren't kept. One call makes
  // one entry, however many fingers it holds, which is how a test tells a pinch from two separate
  // touches.
  void record(qv::TouchPhase phase, const std::vector<qv::Touch*>& touches) {
    Seen s{phase, {}};
    for (const qv::Touch* t : touches) s.points.push_back(t->getLocation());
    seen.push_back(s);
  }
};

struct Probe {
  // Not owned: the launch hook stores it after adding the layer to the scene. It is null until a
  // launch and replaced by each new one.
  ProbeLayer* layer = nullptr;
  qv::Size frame;
  std::vector<std::string> calls;  // what the hooks were asked, in order
};

// The launch hook stands in for the game's start: it sets up a view, then runs a scene holding one
// probe layer. The hooks capture `probe` by reference, so it has to outlive the player that gets
// them.
GameHooks probeHooks(Probe& probe) {
  GameHooks hooks;
  hooks.launch = [&probe](int width, int height, const std::string& language) {
    probe.frame = {float(width), float(height)};
    probe.calls.push_back("launch " + language);
    auto view = std::make_unique<qv::GLView>();
    view->setFrameSize(float(width), float(height));
    // ExactFit stretches the fixed 1024 by 768 design to whatever frame is given, so the tests can
    // state canvas points in the same units for every screen size.
    view->setDesignResolutionSize(1024, 768, qv::ResolutionPolicy::ExactFit);
    qv::Director::getInstance()->setOpenGLView(std::move(view));
    qv::Scene* scene = qv::Scene::create();
    probe.layer = ProbeLayer::create();
    scene->addChild(probe.layer);
    qv::Director::getInstance()->runWithScene(scene);
  };
  hooks.enterBackground = [&probe] { probe.calls.push_back("background"); };
  hooks.enterForeground = [&probe] { probe.calls.push_back("foreground"); };
  hooks.javaCallback = [&probe](const std::string& name, const std::string& argument) {
    // Joined with a space only when there is an argument, giving "ScaleMyView 89" but plain
    // "saveShareCallback".
    probe.calls.push_back(argument.empty() ? name : name + " " + argument);
  };
  return hooks;
}

// The Director is shared by the whole process, so it is reset on both sides of a test to keep one
// test's scene out of the next. TearDown drops the player first, before the director is reset.
class DesktopPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::useOffscreenSdl();
    qv::Director::reset();
  }
  void TearDown() override {
    player.reset();
    qv::Director::reset();
  }
  void open(int width = 1024, int height = 768) {
    player = std::make_unique<DesktopPlayer>(probeHooks(probe));
    PlayOptions options;
    options.run.frameWidth = width;
    options.run.frameHeight = height;
    options.run.language = "fr";
    options.run.dataDir = data.path();
    options.dialogs = false;
    options.headlessDriverAllowed = true;
    ASSERT_FALSE(player->open(options)) << "SDL's offscreen video driver is missing";
    qvtest::play(*player, 1.0 / 60);  // the scene enters
  }

  qvtest::TempDir data;
  Probe probe;
  std::unique_ptr<DesktopPlayer> player;
};

TEST_F(DesktopPlayerTest, TheGameIsGivenTheWindowsSizeAndLanguage) {
  open(1280, 800);
  EXPECT_EQ(probe.frame.width, 1280);
  EXPECT_EQ(probe.frame.height, 800);
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"launch fr"}));
  EXPECT_EQ(player->canvas().width(), 1024);
  EXPECT_EQ(player->canvas().height(), 768);
}

TEST_F(DesktopPlayerTest, AClickIsATapAtTheCanvasPointUnderTheMouse) {
  struct Case {
    int width, height;              // the screen the game is given
    int windowWidth, windowHeight;  // the window after the player resized it
    int x, y;
    // In the last row the 2048 by 1636 window shows the picture at twice its size, 2048 by 1536,
    // with (1636 - 1536) / 2 = 50 points above it. The click at (1076, 1180) is then (538, 565) in
    // the picture, and flipping y gives 768 - 565 = 203.
    float canvasX, canvasY;
  };
  // The picture keeps the given screen's shape, centred between bars; y runs up on the canvas.
  const Case cases[] = {
      {1024, 768, 1024, 768, 538, 565, 538, 203},
      {512, 384, 512, 384, 256, 96, 512, 576},
      {1280, 800, 1280, 800, 0, 800, 0, 0},
      {1024, 768, 1024, 968, 538, 665, 538, 203},     // taller: bars above and below
      {1024, 768, 1224, 768, 638, 565, 538, 203},     // wider: bars left and right
      {1024, 768, 2048, 1636, 1076, 1180, 538, 203},  // twice the size, 50 points of bars above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.windowWidth << "x" << c.windowHeight);
    // The fixture is set up once per test, so each row rebuilds it by hand; open() then launches a
    // new layer whose `seen` is empty.
    TearDown();
    SetUp();
    open(c.width, c.height);
    SDL_SetWindowSize(player->window().handle(), c.windowWidth, c.windowHeight);
    qvtest::play(*player, 1.0 / 60);
    qvtest::pushMouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    qvtest::play(*player, 1.0 / 60);
    qvtest::pushMouseButton(SDL_MOUSEBUTTONUP, c.x, c.y);
    qvtest::play(*player, 1.0 / 60);
    ASSERT_EQ(probe.layer->seen.size(), 2u);
    EXPECT_EQ(probe.layer->seen[0].phase, qv::TouchPhase::Began);
    EXPECT_EQ(probe.layer->seen[1].phase, qv::TouchPhase::Ended);
    EXPECT_NEAR(probe.layer->seen[1].points[0].x, c.canvasX, 0.01);
    EXPECT_NEAR(probe.layer->seen[1].points[0].y, c.canvasY, 0.01);
  }
}

TEST_F(DesktopPlayerTest, TheBarsTakeNoTouchesAndADragLeavingThePictureEndsOnItsEdge) {
  open();
  SDL_SetWindowSize(player->window().handle(), 1024, 968);  // 100-point bars above and below
  qvtest::play(*player, 1.0 / 60);
  // y = 50 lies in the top bar, which covers 0 to 100. The release is ignored too, as no drag
  // began.
  qvtest::pushMouseButton(SDL_MOUSEBUTTONDOWN, 500, 50);
  qvtest::play(*player, 1.0 / 60);
  qvtest::pushMouseButton(SDL_MOUSEBUTTONUP, 500, 50);
  qvtest::play(*player, 1.0 / 60);
  EXPECT_TRUE(probe.layer->seen.empty());

  qvtest::pushMouseButton(SDL_MOUSEBUTTONDOWN, 500, 500);
  qvtest::play(*player, 1.0 / 60);
  // Released in the top bar, but the drag began inside the picture, so it still ends, held to the
  // nearest edge: window y 20 counts as 100, which is canvas y 768.
  qvtest::pushMouseButton(SDL_MOUSEBUTTONUP, 500, 20);
  qvtest::play(*player, 1.0 / 60);
  ASSERT_EQ(probe.layer->seen.size(), 2u);
  EXPECT_NEAR(probe.layer->seen[1].points[0].y, 768, 0.01);  // the top edge of the canvas
}

TEST_F(DesktopPlayerTest, TheWindowShowsThePictureBetweenBlackBars) {
  open();
  SDL_SetWindowSize(player->window().handle(), 1224, 768);
  qvtest::play(*player, 1.0 / 60);
  // The window is 1224 - 1024 = 200 points wider than the picture, which leaves 100 on each side.
  const qv::Rect picture = player->window().pictureRect();
  EXPECT_FLOAT_EQ(picture.minX(), 100);
  EXPECT_FLOAT_EQ(picture.size.width, 1024);
  EXPECT_FLOAT_EQ(picture.size.height, 768);
  const qv::image::Pixels pixels = player->window().readPixels(player->canvas());
  ASSERT_EQ(pixels.width, 1224);
  auto at = [&](int x, int y) { return pixels.rgba[(size_t(y) * size_t(pixels.width) + size_t(x)) * 4 + 3]; };
  EXPECT_EQ(at(50, 384), 255);  // opaque black bars
  // One sample in each bar: 1174 is 50 from the right edge. Unsigned bytes add up to 0 only if all
  // are 0.
  for (int x : {50, 1174}) {
    const uint8_t* p = &pixels.rgba[(size_t(384) * size_t(pixels.width) + size_t(x)) * 4];
    EXPECT_EQ(p[0] + p[1] + p[2], 0) << x;
  }
}

TEST_F(DesktopPlayerTest, ACtrlDragReachesTheGameAsOnePinchOfTwoFingers) {
  open();
  // SDL's modifier state is global and mouse button events don't carry it, so it has to be set
  // before the press is handled.
  SDL_SetModState(KMOD_LCTRL);
  qvtest::pushMouseButton(SDL_MOUSEBUTTONDOWN, 500, 400);
  qvtest::play(*player, 1.0 / 60);
  SDL_SetModState(KMOD_NONE);  // Ctrl counts when the drag begins
  qvtest::pushMouseMotion(560, 400);
  qvtest::play(*player, 1.0 / 60);
  qvtest::pushMouseButton(SDL_MOUSEBUTTONUP, 560, 400);
  qvtest::play(*player, 1.0 / 60);
  ASSERT_EQ(probe.layer->seen.size(), 3u);
  const auto& moved = probe.layer->seen[1];
  EXPECT_EQ(moved.phase, qv::TouchPhase::Moved);
  ASSERT_EQ(moved.points.size(), 2u);
  EXPECT_FLOAT_EQ(moved.points[0].x, 560);
  // The second finger mirrors the first about the starting point: 2 * 500 - 560 = 440. Neither
  // moves vertically, so both stay at 768 - 400 = 368.
  EXPECT_FLOAT_EQ(moved.points[1].x, 440);
  EXPECT_FLOAT_EQ(moved.points[1].y, 368);
}

TEST_F(DesktopPlayerTest, KeysAreTheBackKeyAndTheJavaSidesCallbacks) {
  open();
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5, SDLK_a, SDLK_RETURN,
                          SDLK_F10, SDLK_F11, SDLK_F12})
    qvtest::pushKey(key);
  // One frame handles all twelve keys. Escape and Backspace make the two backs and F1 to F5 the
  // calls, in order; the exact comparisons show that the other five reach neither.
  qvtest::play(*player, 1.0 / 60);
  EXPECT_EQ(probe.layer->backs, 2);
  EXPECT_EQ(probe.calls,
            (std::vector<std::string>{"launch fr", "ScaleMyView 89", "ScaleMyView 99", "isAdColonyAdAvailable",
                                      "AdColonyVideoShown", "saveShareCallback"}));
}

TEST_F(DesktopPlayerTest, TheWindowsOwnKeysToggleTheOverlayAndFullscreenAndTakeScreenshots) {
  open();
  EXPECT_FALSE(player->window().overlay());
  qvtest::pushKey(SDLK_F10);
  qvtest::play(*player, 1.0 / 60);
  EXPECT_TRUE(player->window().overlay());
  const auto fullscreen = [&] {
    // SDL_WINDOW_FULLSCREEN_DESKTOP has more than one bit, so `!= 0` holds for either kind of
    // fullscreen.
    return (SDL_GetWindowFlags(player->window().handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  };
  qvtest::pushKey(SDLK_F11);
  qvtest::play(*player, 1.0 / 60);
  EXPECT_TRUE(fullscreen());
  qvtest::pushKey(SDLK_RETURN, KMOD_LALT);
  qvtest::play(*player, 1.0 / 60);
  EXPECT_FALSE(fullscreen());

  qv::logcapture::clear();
  // Two presses in one frame must still give two files with numbers of their own, not one
  // overwritten.
  qvtest::pushKey(SDLK_F12);
  qvtest::pushKey(SDLK_F12);
  qvtest::play(*player, 1.0 / 60);
  for (const char* name : {"screenshot-1.png", "screenshot-2.png"}) {
    auto png = qv::image::loadPng(data / name);
    ASSERT_TRUE(png.has_value()) << name;
    EXPECT_EQ(png->width, 1024);
    EXPECT_EQ(png->height, 768);
  }
  const auto& log = qv::logcapture::peek();
  EXPECT_NE(std::find(log.begin(), log.end(), "WINDOW: screenshot saved to " + (data / "screenshot-2.png")), log.end());
}

TEST_F(DesktopPlayerTest, LeavingOrMinimisingTheWindowIsTheBackgroundOnce) {
  open();
  qvtest::pushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);  // a drag the background interrupts
  // Losing focus and then being minimised count as one background, and being restored and
  // regaining focus as one foreground. The last two events show that minimising alone starts
  // another round.
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                     SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED})
    qvtest::pushWindowEvent(*player, what);
  qvtest::play(*player, 1.0 / 60);
  EXPECT_EQ(probe.calls,
            (std::vector<std::string>{"launch fr", "background", "foreground", "background", "foreground"}));
  EXPECT_FALSE(player->inBackground());
  // Began and Cancelled only: coming back doesn't resume the drag.
  ASSERT_EQ(probe.layer->seen.size(), 2u);
  EXPECT_EQ(probe.layer->seen[1].phase, qv::TouchPhase::Cancelled);
}

TEST_F(DesktopPlayerTest, RealTimeBecomesWholeFramesAndAStallCatchesUpOnlyAFew) {
  open();
  qv::Director* director = qv::Director::getInstance();
  const uint64_t start = director->getTotalFrames();
  // Each call is worth half a frame, so the halves have to carry over: 120 calls make one second,
  // or 60 frames.
  for (int i = 0; i < 120; ++i) player->advance(1.0 / 120);  // a 120 Hz screen
  EXPECT_EQ(director->getTotalFrames() - start, 60u);
  player->advance(5.0);  // the machine stalled
  // 5 s would be 300 frames. The rest is dropped, not owed: the last check finds just one more
  // frame after another 1/60 s.
  EXPECT_EQ(director->getTotalFrames() - start, 60u + DesktopPlayer::kMaxCatchUpFrames);
  director->stopAnimation();  // the game in the background keeps no time
  player->advance(1.0);
  director->startAnimation();
  player->advance(1.0 / 60);
  EXPECT_EQ(director->getTotalFrames() - start, 61u + DesktopPlayer::kMaxCatchUpFrames);
}

// The quit event is only queued by the test; the player has to read it while playing before it
// counts as finished.
TEST_F(DesktopPlayerTest, ClosingTheWindowEndsThePlayWithStatusZero) {
  open();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  qvtest::play(*player, 1.0);
  EXPECT_TRUE(player->finished());
  EXPECT_EQ(player->exitStatus(), 0);
}

}  // namespace
