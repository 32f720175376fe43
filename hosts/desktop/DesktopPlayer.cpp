/*
 * Plays the game in an SDL window, feeding it mouse, keys and real time. open() must succeed
 * before run(): it creates the window, installs the canvas as renderer and launches the game. Each
 * turn of run() then handles events, steps the frames that are due, and presents the canvas. Input
 * is noted by the recorder on its way to the director, so a recording holds what the game was
 * given. finish() merely stores an exit status, which the loops check in order to stop.
 */
#include "hosts/desktop/DesktopPlayer.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/Screenshot.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Jni.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/MessageBox.h"
#include "hosts/desktop/DesktopJava.h"
#include "hosts/desktop/KeyBindings.h"

namespace quavelle {
namespace {

qv::Director* director() { return qv::Director::getInstance(); }

void useSoundDevice() {
  if (auto backend = qv::makeSdlMixerAudioBackend())
    qv::AudioEngine::getInstance()->setBackend(std::move(backend));
  else
    qv::logWarning("AUDIO", "no sound device: the game plays silently");
}

}  // namespace

DesktopPlayer::SdlVideo::~SdlVideo() {
  // SDL is shut down only when its start succeeded, so a player that found no display has nothing
  // to undo.
  if (started) SDL_Quit();
}

DesktopPlayer::DesktopPlayer(GameHooks hooks) : hooks_(std::move(hooks)) {}

// Undoes open() from any point it reached. The message handler and the Java answers capture this
// object, so they go first; the renderer is detached only if it is still this canvas.
DesktopPlayer::~DesktopPlayer() {
  qv::setMessageBoxHandler(nullptr);
  qv::jni::clearHostMethods();
  if (qv::Director* current = qv::Director::instanceIfAny(); current && current->getRenderer() == &canvas_)
    current->setRenderer(nullptr);
  // Without a launch there is nothing to save, and asking for these services would only create
  // them.
  if (launched_) {
    qv::KeyValueStore::getInstance()->flush();
    qv::AudioEngine::getInstance()->setBackend(nullptr);  // closes the sound device while SDL still runs
  }
  qv::ReleasePool::instance().drain();  // what the canvas made before any frame ran
}

// Returns nothing when the game is up and run() may follow; otherwise the value is the exit status
// for the process.
std::optional<int> DesktopPlayer::open(const PlayOptions& options) {
  const auto noDisplay = [](const std::string& why) {
    std::fprintf(stderr, "quavelle play: no display (%s); `quavelle demo` plays without one\n", why.c_str());
    return kNoDisplayStatus;
  };
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
  sdl_.started = true;
  std::string error;
  switch (
      window_.open("Quavelle", options.run.frameWidth, options.run.frameHeight, options.headlessDriverAllowed, error)) {
    case Window::Opened::Yes:
      break;
    case Window::Opened::NoDisplay:
      return noDisplay(error);
    case Window::Opened::Failed:
      std::fprintf(stderr, "quavelle play: cannot open a window (%s)\n", error.c_str());
      return 1;
  }
  // The window may get another size than requested, so the game is launched with the real pixel
  // size. toView() scales touches by the same frame_.
  frame_ = window_.pixelSize();
  RunOptions run = options.run;
  run.frameWidth = int(frame_.width);
  run.frameHeight = int(frame_.height);
  if (!options.record.empty() && !run.seeded) {  // a replay needs the same random numbers
    run.seeded = true;
    run.seed = std::random_device{}();
  }
  // Waits until the frame size and the seed are settled, since both reach the recorder in run.
  recorder_.emplace(options.record, run);
  if (run.dataDir.empty()) run.dataDir = qv::files::defaultWritablePath();

  director()->setRenderer(&canvas_);
  if (options.dialogs)
    qv::setMessageBoxHandler([this](const std::string& message, const std::string& title) {
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window_.handle());
    });

  // The sound device must be in place before the launch starts the music.
  GameHooks hooks = hooks_;
  if (hooks.launch)
    hooks.launch = [launch = hooks_.launch](int width, int height, const std::string& language) {
      useSoundDevice();
      launch(width, height, language);
    };
  startHeadless(run, hooks);
  canvas_.setThreads(qv::renderThreads());
  launched_ = true;
  answerJavaSideOnDesktop([this] {
    std::printf("Back on the home screen: the game ends.\n");
    // Called from inside a game frame, so it only notes the status; the frame completes and the
    // loops stop afterwards.
    finish(0);
  });
  render();
  return std::nullopt;
}

int DesktopPlayer::run() {
  const double frequency = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!finished()) {
    // With a null event SDL leaves what woke it in the queue, so pumpEvents() still finds it.
    if (inBackground()) SDL_WaitEventTimeout(nullptr, 250);  // nothing moves: sleep until something happens
    pumpEvents();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = double(now - last) / frequency;
    advance(elapsed);
    last = now;
    noteFrameTime(elapsed);
    present();
    const double untilNextFrame = director()->getAnimationInterval() - pending_;
    // The wait is cut to whole milliseconds: at 60 frames a second with 4 ms pending, 12.67
    // becomes 12, so it errs towards waking early.
    if (untilNextFrame > 0.001) SDL_Delay(Uint32(untilNextFrame * 1000));
  }
  qv::KeyValueStore::getInstance()->flush();
  // A recording that could not be finished turns even a normal end into status 1.
  if (!finishRecording()) return 1;
  return exitStatus();
}

void DesktopPlayer::pumpEvents() {
  SDL_Event event;
  while (!finished() && SDL_PollEvent(&event)) handleEvent(event);
}

void DesktopPlayer::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      finish(0);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID == window_.id()) handleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      // Repeats from a held key are dropped, so holding Back counts as one press.
      if (!event.key.repeat) handleKey(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      // A press in the bars around the picture touches nothing.
      if (auto at = toView(event.button.x, event.button.y, false))
        queue(fingers_.press(*at, (SDL_GetModState() & KMOD_CTRL) != 0));
      break;
    case SDL_MOUSEMOTION:
      // Moves and releases are clamped to the picture, unlike presses. A drag that leaves it goes
      // on along the edge and still ends with a release.
      if (auto at = toView(event.motion.x, event.motion.y, true)) queue(fingers_.move(*at));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      if (auto at = toView(event.button.x, event.button.y, true)) queue(fingers_.release(*at));
      break;
    default:
      break;
  }
}

void DesktopPlayer::handleWindowEvent(const SDL_WindowEvent& event) {
  // Taken before the flags change, so updateBackground() can compare. Minimizing often also loses
  // the focus, and events that leave the answer unchanged must not notify the game again.
  const bool wasInBackground = inBackground();
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    default:
      return;
  }
  updateBackground(wasInBackground);
}

void DesktopPlayer::updateBackground(bool wasInBackground) {
  if (inBackground() == wasInBackground) return;
  if (inBackground()) {
    qv::logTagged("WINDOW", "the game goes to the background");
    // Queued before the recorder pauses, so the cancelled touch is part of the recording too.
    queue(fingers_.cancel());  // the release would be lost to another window
    if (recorder_) recorder_->pause();
    if (hooks_.enterBackground) hooks_.enterBackground();
  } else {
    qv::logTagged("WINDOW", "the game comes back to the foreground");
    if (recorder_) recorder_->resume();
    if (hooks_.enterForeground) hooks_.enterForeground();
  }
}

void DesktopPlayer::handleKey(const SDL_KeyboardEvent& event) {
  const KeyBinding* binding = findKeyBinding(event.keysym.sym, event.keysym.mod);
  if (!binding) return;
  switch (binding->action) {
    case KeyAction::Back:
      if (recorder_) recorder_->back();
      director()->queueBackKey();
      break;
    case KeyAction::JavaCallback:
      qv::logTagged("WINDOW", "%s: the Java side calls %s %s", binding->keyName, binding->callback, binding->argument);
      if (recorder_) recorder_->java(binding->callback, binding->argument);
      if (hooks_.javaCallback) hooks_.javaCallback(binding->callback, binding->argument);
      break;
    case KeyAction::ToggleOverlay:
      window_.toggleOverlay();
      break;
    case KeyAction::ToggleFullscreen:
      window_.toggleFullscreen();
      break;
    case KeyAction::Screenshot:
      saveScreenshot();
      break;
  }
}

std::string DesktopPlayer::saveScreenshot() {
  // Takes the lowest free number: with screenshot-1 and screenshot-3 present, the next is
  // screenshot-2. An empty result means the picture could not be saved.
  const std::string folder = qv::files::writablePath();
  std::string path;
  for (int n = 1; path.empty() || qv::files::exists(path); ++n)
    path = folder + "screenshot-" + std::to_string(n) + ".png";
  if (!qv::saveScreenshot(path)) return "";
  qv::logTagged("WINDOW", "screenshot saved to %s", path.c_str());
  return path;
}

// All touches pass through here, so the recorder and the director get the same points in the same
// order. An empty value means the mouse event changed no finger.
void DesktopPlayer::queue(const std::optional<TouchSet>& touches) {
  if (!touches) return;
  if (recorder_) recorder_->touches(touches->phase, touches->points);
  director()->queueTouches(touches->phase, touches->points);
}

std::optional<qv::Vec2> DesktopPlayer::toView(int x, int y, bool clamp) const {
  const auto f = window_.pictureFraction(x, y, clamp);
  if (!f) return std::nullopt;
  // Fractions of the picture become frame pixels: (0.5, 0.25) on a 1024x768 frame is (512, 192),
  // whatever size the window is shown at.
  return qv::Vec2{f->x * frame_.width, f->y * frame_.height};
}

void DesktopPlayer::noteFrameTime(double seconds) {
  // The oldest time moves to the end and is overwritten there, so the list keeps its length and
  // runs from oldest to newest.
  std::rotate(frameMillis_.begin(), frameMillis_.begin() + 1, frameMillis_.end());
  frameMillis_.back() = float(seconds * 1000);
}

void DesktopPlayer::advance(double seconds) {
  if (!director()->isAnimating()) {  // in the background the game draws nothing and time stands still
    pending_ = 0;
    return;
  }
  const double interval = director()->getAnimationInterval();
  // Time too short for a frame is carried over. At 60 frames a second, 40 ms pending gives 2 steps
  // and leaves about 6.7 ms.
  pending_ += seconds;
  auto frames = int(pending_ / interval);
  if (frames > kMaxCatchUpFrames) {  // after a stall, go on from now rather than racing to catch up
    frames = kMaxCatchUpFrames;
    pending_ = 0;
  } else {
    pending_ -= frames * interval;
  }
  for (int i = 0; i < frames && !finished(); ++i) director()->stepFrame();
  // Several steps share one drawing, as only the last state would be seen.
  if (frames > 0) render();
}

void DesktopPlayer::render() {
  director()->renderNow();
  const qv::SoftwareRenderer::Box b = canvas_.damageBounds();
  // The changed area grows until present() takes it, since more than one drawing can come before
  // that. Boxes (10, 10, 50, 50) and (40, 0, 60, 20) join to (10, 0, 60, 50); a box without width
  // adds nothing.
  if (b.x0 < b.x1) {
    const bool none = changed_.x0 >= changed_.x1;
    changed_ = none ? Window::Area{b.x0, b.y0, b.x1, b.y1}
                    : Window::Area{std::min(changed_.x0, b.x0), std::min(changed_.y0, b.y0),
                                   std::max(changed_.x1, b.x1), std::max(changed_.y1, b.y1)};
  }
  renderedVersion_ = canvas().version();
}

void DesktopPlayer::present() {
  // Anything else that drew on the canvas since is not in changed_: then all of it goes up.
  window_.present(canvas(), frameMillis_, canvas().version() == renderedVersion_ ? changed_ : Window::Area{});
  // Back to a box without width, which render() takes as nothing collected yet.
  changed_ = {0, 0, 0, 0};
}

void DesktopPlayer::finish(int status) {
  // The first status wins, so a later request to end cannot replace the reason already given.
  if (!exitStatus_) exitStatus_ = status;
}

}  // namespace quavelle
