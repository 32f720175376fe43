// The real window on a real (virtual) X server: a click sent through the X server at the splash's play
// button reaches the title screen, and F12's screenshot shows the title; F11 with no window manager.
// ctest runs it under xvfb-run (QV_WINDOW_SMOKE set); elsewhere it is skipped.
#include <gtest/gtest.h>

#include <SDL_syswm.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/media/Image.h"
#include "support/TempDir.h"
#include "tests/desktop/SdlEvents.h"

using namespace quavelle;

namespace {

// The X server's test extension, as a person's mouse and keyboard: libXtst, loaded at run time.
class FakeInput {
 public:
  explicit FakeInput(Display* display) : display_(display) {
    xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    x11_ = dlopen("libX11.so.6", RTLD_NOW);
    if (!xtst_ || !x11_) return;
    motion_ = reinterpret_cast<Motion>(dlsym(xtst_, "XTestFakeMotionEvent"));
    button_ = reinterpret_cast<Press>(dlsym(xtst_, "XTestFakeButtonEvent"));
    key_ = reinterpret_cast<Press>(dlsym(xtst_, "XTestFakeKeyEvent"));
    keycode_ = reinterpret_cast<Keycode>(dlsym(x11_, "XKeysymToKeycode"));
    flush_ = reinterpret_cast<Flush>(dlsym(x11_, "XFlush"));
  }
  // The libraries stay loaded: the test extension hooks into the display, which SDL closes later.
  bool ready() const { return motion_ && button_ && key_ && keycode_ && flush_; }

  void click(int screenX, int screenY) {
    motion_(display_, -1, screenX, screenY, 0);
    button_(display_, 1, True, 0);
    button_(display_, 1, False, 0);
    flush_(display_);
  }
  void key(KeySym symbol) {
    const unsigned code = keycode_(display_, symbol);
    key_(display_, code, True, 0);
    key_(display_, code, False, 0);
    flush_(display_);
  }

 private:
  using Motion = int (*)(Display*, int, int, int, unsigned long);
  using Press = int (*)(Display*, unsigned, int, unsigned long);
  using Keycode = unsigned char (*)(Display*, KeySym);
  using Flush = int (*)(Display*);
  Display* display_;
  void *xtst_ = nullptr, *x11_ = nullptr;
  Motion motion_ = nullptr;
  Press button_ = nullptr, key_ = nullptr;
  Keycode keycode_ = nullptr;
  Flush flush_ = nullptr;
};

// The window's size as the X server has it, asked past SDL; {0, 0} when it cannot be asked.
qv::Size realSize(const SDL_SysWMinfo& wm) {
  using GetAttributes = int (*)(Display*, ::Window, XWindowAttributes*);
  const auto get = reinterpret_cast<GetAttributes>(dlsym(dlopen("libX11.so.6", RTLD_NOW), "XGetWindowAttributes"));
  XWindowAttributes attributes{};
  if (!get || !get(wm.info.x11.display, wm.info.x11.window, &attributes)) return {0, 0};
  return {float(attributes.width), float(attributes.height)};
}

// Says on the root window that a window manager runs, as one does, though nothing carries out what is
// asked of it: a window manager that ignores fullscreen requests.
void announceAWindowManager(const SDL_SysWMinfo& wm) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using Root = ::Window (*)(Display*);
  using Change = int (*)(Display*, ::Window, Atom, Atom, int, int, const unsigned char*, int);
  using Flush = int (*)(Display*);
  const auto intern = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
  const auto root = reinterpret_cast<Root>(dlsym(x11, "XDefaultRootWindow"));
  const auto change = reinterpret_cast<Change>(dlsym(x11, "XChangeProperty"));
  const auto flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
  ASSERT_TRUE(intern && root && change && flush);
  Display* display = wm.info.x11.display;
  const ::Window check = wm.info.x11.window;
  constexpr Atom kWindowType = 33;  // XA_WINDOW
  change(display, root(display), intern(display, "_NET_SUPPORTING_WM_CHECK", False), kWindowType, 32, PropModeReplace,
         reinterpret_cast<const unsigned char*>(&check), 1);
  flush(display);
}

std::string runningScreen() {
  qv::Scene* scene = qv::Director::getInstance()->getRunningScene();
  if (!scene || scene->getChildren().empty()) return "";
  return scene->getChildren().front()->className();
}

// Turns of the loop, a frame's worth of game time each, until `done` or a few seconds of real time pass:
// the X server delivers what was sent in its own time.
template <typename Done>
bool playUntil(DesktopPlayer& player, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    qvtest::play(player, 1.0 / 60);
  }
  return true;
}

TEST(WindowSmokeTest, AClickThroughTheXServerReachesTheTitleAndF12ShootsIt) {
  if (!std::getenv("QV_WINDOW_SMOKE")) GTEST_SKIP() << "runs under xvfb-run, from ctest's window_smoke_under_xvfb";
  unsetenv("SDL_VIDEODRIVER");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  qv::Director::reset();
  const qvtest::TempDir data;
  DesktopPlayer player(gameHooks());
  PlayOptions options;
  options.run.dataDir = data.path();
  options.dialogs = false;
  ASSERT_FALSE(player.open(options)) << "no window on the X server";
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");

  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(player.window().handle(), &wm));
  FakeInput input(wm.info.x11.display);
  ASSERT_TRUE(input.ready()) << "libXtst.so.6 is missing (scripts/setup installs libxtst6)";

  qvtest::play(player, 1.0);
  ASSERT_EQ(runningScreen(), "SplashActivity");
  input.key(XK_F12);
  const std::string splash = data / "screenshot-1.png", title = data / "screenshot-2.png";
  ASSERT_TRUE(playUntil(player, [&] { return qv::files::exists(splash); }));
  int x = 0, y = 0;
  SDL_GetWindowPosition(player.window().handle(), &x, &y);
  const qv::Rect picture = player.window().pictureRect();
  input.click(x + int(picture.minX()) + 538 * int(picture.size.width) / 1024,
              y + int(picture.minY()) + (768 - 203) * int(picture.size.height) / 768);
  EXPECT_TRUE(playUntil(player, [] { return runningScreen() == "Main_Screen"; })) << runningScreen();
  qvtest::play(player, 2.5);  // the title's buttons fly in

  qv::logcapture::clear();
  input.key(XK_F12);
  ASSERT_TRUE(playUntil(player, [&] { return qv::files::exists(title); }));
  EXPECT_EQ(runningScreen(), "Main_Screen");
  const auto& log = qv::logcapture::peek();
  EXPECT_NE(std::find(log.begin(), log.end(), "WINDOW: screenshot saved to " + title), log.end());
  const auto before = qv::image::loadPng(splash), after = qv::image::loadPng(title);
  ASSERT_TRUE(before && after);
  ASSERT_EQ(after->width, 1024);
  ASSERT_EQ(after->rgba.size(), before->rgba.size());
  size_t changed = 0;
  for (size_t i = 0; i < after->rgba.size(); i += 4)
    changed += after->rgba[i] != before->rgba[i] || after->rgba[i + 1] != before->rgba[i + 1];
  EXPECT_GT(changed, after->rgba.size() / 4 / 4) << "the title's screenshot looks like the splash";
  qv::Director::reset();
}

// xvfb-run starts no window manager, so nobody carries out a fullscreen request: F11 makes the window
// cover the screen itself, and the picture is drawn for the size the window really has, on and off. Then
// a window manager that announces itself and does nothing: the window keeps its size, and so does the
// picture.
TEST(WindowFullscreenSmokeTest, WithoutAWindowManagerThePictureIsDrawnForTheWindowsRealSize) {
  if (!std::getenv("QV_WINDOW_SMOKE")) GTEST_SKIP() << "runs under xvfb-run, from ctest's window_smoke_under_xvfb";
  unsetenv("SDL_VIDEODRIVER");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  qv::Director::reset();
  const qvtest::TempDir data;
  DesktopPlayer player(gameHooks());
  PlayOptions options;
  options.run.dataDir = data.path();
  options.dialogs = false;
  ASSERT_FALSE(player.open(options)) << "no window on the X server";
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(player.window().handle(), &wm));
  FakeInput input(wm.info.x11.display);
  ASSERT_TRUE(input.ready()) << "libXtst.so.6 is missing (scripts/setup installs libxtst6)";
  SDL_Rect screen{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
  qvtest::play(player, 0.5);
  const qv::Size windowed = realSize(wm);

  struct Step {
    const char* what;
    bool windowManager;
    qv::Size size;
    std::string logged;
  };
  const Step steps[] = {
      {"on",
       false,
       {float(screen.w), float(screen.h)},
       "WINDOW: fullscreen on (no window manager: the window covers the screen, " + std::to_string(screen.w) + "x" +
           std::to_string(screen.h) + ")"},
      {"off", false, windowed, "WINDOW: fullscreen off"},
      {"on, ignored by a window manager", true, windowed, "WINDOW: fullscreen on"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.windowManager) announceAWindowManager(wm);
    qv::logcapture::clear();
    input.key(XK_F11);
    const auto toggled = [&] {
      const auto& log = qv::logcapture::peek();
      return std::find(log.begin(), log.end(), step.logged) != log.end();
    };
    ASSERT_TRUE(playUntil(player, toggled)) << ::testing::PrintToString(qv::logcapture::peek());
    // The X server applies the change in its own time; the picture must then be drawn for what it did.
    const auto drawnForTheRealSize = [&] {
      const qv::Size real = realSize(wm), drawn = player.window().pixelSize();
      return real.width == step.size.width && real.height == step.size.height && drawn.width == real.width &&
             drawn.height == real.height;
    };
    ASSERT_TRUE(playUntil(player, drawnForTheRealSize))
        << "the X server has " << realSize(wm).width << "x" << realSize(wm).height << ", the picture is drawn for "
        << player.window().pixelSize().width << "x" << player.window().pixelSize().height;
    const qv::Rect picture = player.window().pictureRect();
    EXPECT_GE(picture.minX(), 0);
    EXPECT_GE(picture.minY(), 0);
    EXPECT_LE(picture.maxX(), step.size.width);
    EXPECT_LE(picture.maxY(), step.size.height);
    EXPECT_TRUE(picture.size.width == step.size.width || picture.size.height == step.size.height)
        << "the picture fills the window one way";
    const qv::image::Pixels shown = player.window().readPixels(player.canvas());
    EXPECT_EQ(shown.width, int(step.size.width));
    EXPECT_EQ(shown.height, int(step.size.height));
  }
  qv::Director::reset();
}

}  // namespace
