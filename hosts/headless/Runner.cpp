/*
 * Drives the engine from a parsed script on a single thread, where game time moves only as
 * commands step or advance the Director. runCommands settles the data directory, startHeadless
 * sets up the services and launches, and run() then carries out each command in turn. Touches are
 * queued first and take effect on a later frame, so commands that inspect or interrupt the game
 * flush them beforehand. Failures add up in the exit status without stopping the script, and the
 * teardown at the end follows a fixed order.
 */
#include "hosts/headless/Runner.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/Engine.h"
#include "engine/director/Screenshot.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/KeyValueStore.h"
#include "hosts/headless/Dump.h"
#include "hosts/headless/JavaSide.h"
#include "hosts/headless/ScratchDirectory.h"
#include "hosts/headless/ScreenshotWriter.h"

namespace quavelle {
namespace {

qv::Director* director() { return qv::Director::getInstance(); }

// Scripts give canvas coordinates while the Director is queued view coordinates, hence the
// conversion; without a view the point passes through unchanged.
qv::TouchPoint touchAt(int id, double x, double y) {
  const qv::Vec2 canvas{float(x), float(y)};
  qv::GLView* view = director()->getOpenGLView();
  return {id, view ? view->canvasToView(canvas) : canvas};
}

void touch(qv::TouchPhase phase, int id, double x, double y) { director()->queueTouches(phase, {touchAt(id, x, y)}); }

// Commands that look at the game first let queued touches land.
void flushInput() {
  // Steps only when something is queued, so looking at an idle game does not move it on by a
  // frame.
  if (director()->hasQueuedInput()) director()->stepFrame();
}

// Text the game logged or stored may hold any bytes; invalid UTF-8 is replaced so the dump stays JSON.
bool writeDump(const std::string& path) {
  std::ofstream out(path);
  if (!out) return false;
  out << dumpState().dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return bool(out);
}

void drag(const Command& c) {
  const double x1 = c.numbers[0], y1 = c.numbers[1], x2 = c.numbers[2], y2 = c.numbers[3];
  // One move per frame: a duration of 0.5 with an interval of 1/60 gives 30 steps, and the whole
  // drag takes 32 frames with the press and the release. A duration that rounds to 0 skips the
  // loop, so the division by `steps` is never reached.
  const auto steps = uint64_t(std::llround(c.numbers[4] / director()->getAnimationInterval()));
  touch(qv::TouchPhase::Began, 0, x1, y1);
  director()->stepFrame();
  for (uint64_t i = 1; i <= steps; ++i) {
    // Runs from 1/steps to exactly 1, so the last move is at the end point. From x1 = 100 to x2 =
    // 400 in 30 steps, step 15 gives 250.
    const double f = double(i) / double(steps);
    touch(qv::TouchPhase::Moved, 0, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
    director()->stepFrame();
  }
  touch(qv::TouchPhase::Ended, 0, x2, y2);
  director()->stepFrame();
}

// Runs one command; false when it failed in a way the script should hear about.
bool run(const Command& c, const GameHooks& hooks, ScreenshotWriter& screenshots) {
  using K = CommandKind;
  switch (c.kind) {
    case K::Wait:
      director()->advance(c.numbers[0]);
      return true;
    case K::Frames:
      director()->advanceFrames(uint64_t(c.numbers[0]));
      return true;
    case K::Tap:
      // Press and release get a frame each, so the game sees the touch held for one frame.
      touch(qv::TouchPhase::Began, 0, c.numbers[0], c.numbers[1]);
      director()->stepFrame();
      touch(qv::TouchPhase::Ended, 0, c.numbers[0], c.numbers[1]);
      director()->stepFrame();
      return true;
    case K::Down:
      // Only queued, like Move and Up: several fingers can be scripted into the same frame, which
      // a later command steps.
      touch(qv::TouchPhase::Began, int(c.numbers[0]), c.numbers[1], c.numbers[2]);
      return true;
    case K::Move:
      touch(qv::TouchPhase::Moved, int(c.numbers[0]), c.numbers[1], c.numbers[2]);
      return true;
    case K::Up:
      touch(qv::TouchPhase::Ended, int(c.numbers[0]), c.numbers[1], c.numbers[2]);
      return true;
    case K::Drag:
      flushInput();
      drag(c);
      return true;
    case K::Back:
      director()->queueBackKey();
      director()->stepFrame();
      return true;
    case K::Pause:
      flushInput();
      if (hooks.enterBackground) hooks.enterBackground();
      return true;
    case K::Resume:
      flushInput();
      if (hooks.enterForeground) hooks.enterForeground();
      return true;
    case K::SurfaceLost:
      flushInput();
      if (hooks.surfaceLost) hooks.surfaceLost();
      return true;
    case K::Java:
      flushInput();
      if (hooks.javaCallback) hooks.javaCallback(c.text, c.argument);
      return true;
    case K::Settle: {
      flushInput();
      auto* http = qv::HttpClient::getInstance();
      // Waits at most for the two timeouts together. Running out of time is logged but does not
      // fail the command.
      const bool idle = http->waitIdle(http->connectTimeout() + http->totalTimeout());
      director()->stepFrame();  // the responses land
      if (!idle) qv::logTagged("RUNNER", "line %d: requests still in flight after the timeouts", c.line);
      return true;
    }
    case K::Screenshot:
      flushInput();
      return screenshots.take(c.text, c.line);
    case K::Dump: {
      flushInput();
      // A dump's log holds what the screenshots before it had to say.
      const bool written = screenshots.finish();
      // Written even when an earlier screenshot failed; that failure still comes back through
      // `written`.
      if (!writeDump(c.text)) {
        qv::logError("RUNNER", "line %d: cannot write dump %s", c.line, c.text.c_str());
        return false;
      }
      return written;
    }
  }
  // Each case returns by itself, so only a kind without a case gets here.
  return false;
}

// A language code as the log shows it: a device code is a few letters, anything else is cut and escaped.
std::string printableCode(const std::string& code) {
  constexpr size_t kMaxShown = 16;
  std::string out;
  // The cast matters because std::isalnum is undefined for negative values, which a plain char may
  // hold. A code of 16 characters is shown whole; one of 17 shows 16 and then "...".
  for (const char c : code.substr(0, kMaxShown))
    out += std::isalnum((unsigned char)c) || c == '-' || c == '_' ? c : '?';
  return code.size() > kMaxShown ? out + "..." : out;
}

void launchBareEngine(const RunOptions& options) {
  auto view = std::make_unique<qv::GLView>();
  view->setFrameSize(float(options.frameWidth), float(options.frameHeight));
  director()->setOpenGLView(std::move(view));
  director()->runWithScene(qv::Scene::create());
}

}  // namespace

void startHeadless(const RunOptions& options, const GameHooks& hooks) {
  // Must precede the store, which opens at the path read back from here.
  qv::files::setWritablePath(options.dataDir);
  qv::KeyValueStore::getInstance()->open(qv::files::writablePath());
  // Seeded before the launch, so random draws made while launching repeat too.
  if (options.seeded) qv::seedRandom(options.seed);
  qv::setRenderThreads(options.renderThreads);
  // Responses land on the frame after their request whatever the network's timing, so runs reproduce.
  qv::HttpClient::getInstance()->setWaitForEachTransfer(true);
  qv::AudioEngine::getInstance()->setBackend(nullptr);
  // Registered before any hook runs, so Java calls made during the launch are answered.
  answerJavaSide();
  if (hooks.setAnalyticsUrl && !options.analyticsUrl.empty()) hooks.setAnalyticsUrl(options.analyticsUrl);
  if (hooks.knowsLanguage && !hooks.knowsLanguage(options.language))
    qv::logWarning("RUNNER", "no language \"%s\" (codes such as en, fr, zh); the game falls back to English",
                   printableCode(options.language).c_str());
  if (hooks.launch)
    hooks.launch(options.frameWidth, options.frameHeight, options.language);
  else
    launchBareEngine(options);
}

int runCommands(const std::vector<Command>& commands, const RunOptions& options, const GameHooks& hooks) {
  // Declared ahead of `screenshots`, so it is destroyed after it and the directory outlasts the
  // encoders.
  std::optional<ScratchDirectory> scratch;
  RunOptions launch = options;
  if (launch.dataDir.empty()) {
    scratch.emplace("quavelle-run");
    if (scratch->path().empty()) {
      std::fprintf(stderr, "quavelle run: %s; give one with --data\n", scratch->problem().c_str());
      // Nothing has been started yet, so there is nothing to tear down.
      return 1;
    }
    launch.dataDir = scratch->path();
  }
  startHeadless(launch, hooks);
  int status = 0;
  ScreenshotWriter screenshots(options.screenshotTaken);
  for (const Command& c : commands)
    if (!run(c, hooks, screenshots)) status = 1;
  // Failures still pending in the encoders must be collected before the status is returned.
  if (!screenshots.finish()) status = 1;
  // Touches left queued by the last commands land now, while the store is still open to keep what
  // they change.
  flushInput();
  qv::KeyValueStore::getInstance()->flush();
  qv::KeyValueStore::getInstance()->close();  // before a scratch directory goes
  // End the run as a process ends: transfers cut, scenes and pooled objects freed.
  qv::HttpClient::getInstance()->shutdown();
  qv::Director::reset();
  return status;
}

}  // namespace quavelle
