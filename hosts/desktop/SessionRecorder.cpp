#include "hosts/desktop/SessionRecorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace quavelle {
namespace {

qv::Director* director() { return qv::Director::getInstance(); }

// Nine significant digits bring a float back exactly.
std::string number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(value));
  return text;
}

const char* commandOf(qv::TouchPhase phase) {
  switch (phase) {
    case qv::TouchPhase::Began:
      return "down";
    case qv::TouchPhase::Moved:
      return "move";
    // The script has no cancel; a cancelled touch (the window lost the mouse) ends where it was.
    case qv::TouchPhase::Ended:
    case qv::TouchPhase::Cancelled:
      return "up";
  }
  return "up";
}

}  // namespace

SessionRecorder::SessionRecorder(std::string path, const RunOptions& run) : path_(std::move(path)) {
  script_ << "# A session of quavelle play, recorded. Replay it from a first launch (a fresh --data) with\n"
          << "#   quavelle run FILE --frame " << run.frameWidth << "x" << run.frameHeight << " --lang " << run.language
          << " --seed " << run.seed << "\n";
}

void SessionRecorder::write(const std::string& line, bool stepsFrame) {
  if (!recording()) return;
  const uint64_t now = director()->getTotalFrames();
  if (now > frame_) script_ << "frames " << now - frame_ << "\n";
  frame_ = std::max(frame_, now) + (stepsFrame ? 1 : 0);
  script_ << line << "\n";
}

void SessionRecorder::touches(qv::TouchPhase phase, const std::vector<qv::TouchPoint>& points) {
  const qv::GLView* view = director()->getOpenGLView();
  for (const qv::TouchPoint& p : points) {
    const qv::Vec2 canvas = view ? view->viewToCanvas(p.view) : p.view;
    write(std::string(commandOf(phase)) + " " + std::to_string(p.id) + " " + number(canvas.x) + " " + number(canvas.y));
  }
}

void SessionRecorder::back() { write("back", true); }
void SessionRecorder::pause() { write("pause"); }
void SessionRecorder::resume() { write("resume"); }

void SessionRecorder::java(const std::string& name, const std::string& argument) {
  write(argument.empty() ? "java " + name : "java " + name + " " + argument);
}

bool SessionRecorder::finish() {
  if (!recording()) return true;
  write("# the session ended here");
  const std::string staging = path_ + ".new";
  {
    std::ofstream out(staging, std::ios::binary | std::ios::trunc);
    out << script_.str();
    if (!out.flush()) {
      qv::logTagged("WINDOW", "cannot write the recorded session to %s", path_.c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(staging, path_, error);
  if (error) {
    qv::logTagged("WINDOW", "cannot write the recorded session to %s: %s", path_.c_str(), error.message().c_str());
    return false;
  }
  qv::logTagged("WINDOW", "the session is recorded in %s", path_.c_str());
  return true;
}

}  // namespace quavelle
