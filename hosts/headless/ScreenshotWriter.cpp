/*
 * Splits a screenshot between two threads: the caller draws the canvas and opens the file, then a
 * new thread compresses and writes the pixels it now owns. The queue of encodings bounds the
 * memory in use, and joining from its front keeps reports in script order.
 */
#include "hosts/headless/ScreenshotWriter.h"

#include "engine/base/Log.h"
#include "engine/director/Screenshot.h"
#include "engine/media/Image.h"
#include "engine/render/SoftwareRenderer.h"

namespace quavelle {
namespace {

bool failed(const std::string& error, const std::string& path, int line) {
  qv::logTagged("IMAGE", "%s", error.c_str());
  qv::logError("RUNNER", "line %d: cannot write screenshot %s", line, path.c_str());
  return false;
}

}  // namespace

// The thread must be joined before this is destroyed, or the program terminates.
struct ScreenshotWriter::Encoding {
  std::string path;
  int line = 0;
  std::string error;  // set by the encoder, read once it has ended
  std::thread encoder;
};

ScreenshotWriter::ScreenshotWriter(std::function<void(const qv::Texture&)> taken) : taken_(std::move(taken)) {}

ScreenshotWriter::~ScreenshotWriter() { finish(); }

bool ScreenshotWriter::take(const std::string& path, int line) {
  bool ok = true;
  while (encoding_.size() >= kInFlight) ok = finishOldest() && ok;
  const qv::Size size = qv::canvasSize();
  const int width = int(size.width), height = int(size.height);
  // A fresh canvas each time, handed to its encoder and freed there: between screenshots none is held.
  qv::SoftwareRenderer renderer(width, height);
  renderer.setThreads(qv::renderThreads());
  qv::drawCanvas(renderer);
  if (taken_) taken_(*renderer.target());
  auto writer = std::make_unique<qv::image::PngWriter>(path, width, height);
  // Fails at once, before anything is queued.
  if (!writer->ok()) return failed(writer->error(), path, line);
  // Held by pointer, so the reference given to the thread stays valid as the deque changes.
  auto& e = *encoding_.emplace_back(std::make_unique<Encoding>());
  e.path = path;
  e.line = line;
  e.encoder =
      std::thread([&e, writer = std::move(writer), rgba = std::move(renderer.target()->mutablePixels()), height] {
        writer->writeRows(rgba.data(), height);
        writer->finish();
        e.error = writer->error();
      });
  return ok;
}

bool ScreenshotWriter::finishOldest() {
  const std::unique_ptr<Encoding> e = std::move(encoding_.front());
  encoding_.pop_front();
  // The join makes reading `error` free of a race.
  e->encoder.join();
  return e->error.empty() || failed(e->error, e->path, e->line);
}

bool ScreenshotWriter::finish() {
  // finishOldest() stands first in the && so it runs even after a failure; otherwise the loop
  // would never empty the queue.
  bool ok = true;
  while (!encoding_.empty()) ok = finishOldest() && ok;
  return ok;
}

}  // namespace quavelle
