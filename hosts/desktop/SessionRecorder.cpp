/*
 * Turns input events into script lines and writes them straight to a file descriptor, with no
 * buffer in the process. Each event goes through write(), which puts the frames passed since the
 * previous event before the command. The open descriptor is also the recording switch: once a
 * failure or finish() sets it to -1, later events are dropped without an error.
 */
#include "hosts/desktop/SessionRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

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
  if (path_.empty()) return;
  // An existing file is emptied, and child processes do not inherit the descriptor.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    fail("cannot record the session to", errno);
    return;
  }
  append(
      "# A session of quavelle play, recorded. Replay it from a first launch (a fresh --data) with\n"
      "#   quavelle run FILE --frame " +
      std::to_string(run.frameWidth) + "x" + std::to_string(run.frameHeight) + " --lang " + run.language + " --seed " +
      std::to_string(run.seed) + "\n");
}

SessionRecorder::~SessionRecorder() {
  if (fd_ >= 0) ::close(fd_);
}

// Also runs with the descriptor already gone, after a failed open or a failed close in finish(),
// so it closes only what is still open.
void SessionRecorder::fail(const char* what, int error) {
  qv::logError("WINDOW", "%s %s: %s; the recording stops here", what, path_.c_str(), std::strerror(error));
  failed_ = true;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// One write a line, so the file always ends with a whole line, whenever the process dies.
void SessionRecorder::append(const std::string& text) {
  size_t done = 0;
  while (fd_ >= 0 && done < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    // A signal interrupted the call before anything was written; `done` stands and the same bytes
    // are tried again.
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 sets no errno, so it is reported as a full disk.
    if (n <= 0) return fail("cannot write", n < 0 ? errno : ENOSPC);
    done += size_t(n);
  }
}

void SessionRecorder::write(const std::string& line, bool stepsFrame) {
  if (!recording()) return;
  const uint64_t now = director()->getTotalFrames();
  std::string text;
  // From frame 10 to an event at 25 this writes "frames 15". A back at 25 runs a frame itself and
  // leaves frame_ at 26, so an event at 40 gets "frames 14"; another still at 25 gets no frames
  // line, and the maximum keeps 26.
  if (now > frame_) text = "frames " + std::to_string(now - frame_) + "\n";
  frame_ = std::max(frame_, now) + (stepsFrame ? 1 : 0);
  append(text + line + "\n");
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
  // A repeated call, or one with nothing to record, succeeds unless an earlier write failed.
  if (!recording()) return !failed_;
  // Passing the end mark through write() also records the frames since the last event.
  write("# the session ended here");
  // fd_ is cleared before closing so that fail() cannot close it twice; close itself can report a
  // late write error.
  if (const int fd = std::exchange(fd_, -1); fd >= 0 && ::close(fd) != 0) fail("cannot write", errno);
  if (failed_) return false;
  qv::logTagged("WINDOW", "the session is recorded in %s", path_.c_str());
  return true;
}

}  // namespace quavelle
