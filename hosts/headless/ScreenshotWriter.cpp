#include "hosts/headless/ScreenshotWriter.h"

#include "engine/base/Log.h"
#include "engine/director/Screenshot.h"
#include "engine/media/Image.h"

namespace quavelle {

ScreenshotWriter::ScreenshotWriter(std::function<void(const qv::Texture&)> taken) : taken_(std::move(taken)) {}

ScreenshotWriter::~ScreenshotWriter() { finish(); }

bool ScreenshotWriter::failed(const std::string& error) const {
  qv::logTagged("IMAGE", "%s", error.c_str());
  qv::logTagged("RUNNER", "line %d: cannot write screenshot %s", line_, path_.c_str());
  return false;
}

bool ScreenshotWriter::take(const std::string& path, int line) {
  const bool before = finish();
  const qv::Size size = qv::canvasSize();
  const int width = int(size.width), height = int(size.height);
  if (!renderer_ || renderer_->width() != width || renderer_->height() != height) {
    renderer_ = std::make_unique<qv::SoftwareRenderer>(width, height);
    renderer_->setThreads(qv::renderThreads());
  }
  qv::drawCanvas(*renderer_);
  const qv::Texture& canvas = *renderer_->target();
  if (taken_) taken_(canvas);
  path_ = path;
  line_ = line;
  auto writer = std::make_unique<qv::image::PngWriter>(path, width, height);
  if (!writer->ok()) return failed(writer->error());
  // Nothing touches the canvas until finish() has waited for the encoder.
  encoder_ = std::thread([this, writer = std::move(writer), rgba = canvas.pixels().data(), height] {
    writer->writeRows(rgba, height);
    writer->finish();
    error_ = writer->error();
  });
  return before;
}

bool ScreenshotWriter::finish() {
  if (!encoder_.joinable()) return true;
  encoder_.join();
  return error_.empty() || failed(error_);
}

}  // namespace quavelle
