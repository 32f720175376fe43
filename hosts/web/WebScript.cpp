/*
 * Flattens a script's commands into a list of steps, each an optional input and the number of
 * frames to run after it, then hands the list out one frame per nextFrame call. All commands are
 * converted in the constructor, but touches and hooks act only when their step is reached.
 */
#include "hosts/web/WebScript.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"

namespace quavelle {
namespace {

qv::Director* director() { return qv::Director::getInstance(); }

// The view is looked up when the step runs, not when it is built; without one the canvas point is
// queued unconverted.
std::function<void()> touch(qv::TouchPhase phase, int id, double x, double y) {
  return [=] {
    const qv::Vec2 canvas{float(x), float(y)};
    qv::GLView* view = director()->getOpenGLView();
    director()->queueTouches(phase, {{id, view ? view->canvasToView(canvas) : canvas}});
  };
}

// Rounds to the nearest frame: at an interval of 1/60 s, 0.5 s gives 30 frames and 0.008 s gives
// none.
uint64_t framesOf(double seconds) { return uint64_t(std::llround(seconds / director()->getAnimationInterval())); }

}  // namespace

ScriptPlayer::ScriptPlayer(const std::vector<Command>& commands, const GameHooks& hooks) {
  for (const Command& c : commands) add(c, hooks);
}

void ScriptPlayer::add(const Command& c, const GameHooks& hooks) {
  using K = CommandKind;
  using P = qv::TouchPhase;
  const auto& n = c.numbers;
  const auto hook = [](const std::function<void()>& f) {
    return [f] {
      if (f) f();
    };
  };
  switch (c.kind) {
    case K::Wait:
      steps_.push_back({nullptr, framesOf(n[0])});
      break;
    case K::Frames:
      steps_.push_back({nullptr, uint64_t(n[0])});
      break;
    case K::Tap:
      steps_.push_back({touch(P::Began, 0, n[0], n[1]), 1});
      steps_.push_back({touch(P::Ended, 0, n[0], n[1]), 1});
      break;
    case K::Down:
      // Zero frames lets the next command act before the same frame, so two fingers can go down
      // together.
      steps_.push_back({touch(P::Began, int(n[0]), n[1], n[2]), 0});
      break;
    case K::Move:
      steps_.push_back({touch(P::Moved, int(n[0]), n[1], n[2]), 0});
      break;
    case K::Up:
      steps_.push_back({touch(P::Ended, int(n[0]), n[1], n[2]), 0});
      break;
    case K::Drag: {
      // At 1/60 s, a 0.1 s drag makes 6 moves, the last at f = 1, exactly on the end point. A drag
      // of 0 steps skips the loop, so nothing divides by zero.
      const uint64_t steps = framesOf(n[4]);
      steps_.push_back({touch(P::Began, 0, n[0], n[1]), 1});
      for (uint64_t i = 1; i <= steps; ++i) {
        const double f = double(i) / double(steps);
        steps_.push_back({touch(P::Moved, 0, n[0] + (n[2] - n[0]) * f, n[1] + (n[3] - n[1]) * f), 1});
      }
      steps_.push_back({touch(P::Ended, 0, n[2], n[3]), 1});
      break;
    }
    case K::Back:
      steps_.push_back({[] { director()->queueBackKey(); }, 0});
      break;
    case K::Pause:
      steps_.push_back({hook(hooks.enterBackground), 0});
      break;
    case K::Resume:
      steps_.push_back({hook(hooks.enterForeground), 0});
      break;
    case K::SurfaceLost:
      steps_.push_back({hook(hooks.surfaceLost), 0});
      break;
    case K::Java:
      steps_.push_back({[f = hooks.javaCallback, name = c.text, argument = c.argument] {
                          if (f) f(name, argument);
                        },
                        0});
      break;
    case K::Settle:
    case K::Screenshot:
    case K::Dump:
      break;
  }
}

bool ScriptPlayer::nextFrame() {
  // Runs inputs in order until one asks for frames; zero-frame inputs at the script's end still
  // run before false is returned.
  while (framesLeft_ == 0 && next_ < steps_.size()) {
    const Step& s = steps_[next_++];
    if (s.input) s.input();
    framesLeft_ = s.frames;
  }
  if (framesLeft_ == 0) return false;
  --framesLeft_;
  return true;
}

}  // namespace quavelle
