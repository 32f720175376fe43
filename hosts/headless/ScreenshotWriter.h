#pragma once
// A run's screenshots, each encoded on a thread of its own while the run goes on. A file holds the same
// bytes as one written at once, and what is logged comes on the run's thread in script order: a file that
// cannot be made at its command, trouble while writing it at the next screenshot, dump or the end.

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/media/Texture.h"
#include "engine/render/SoftwareRenderer.h"

namespace quavelle {

class ScreenshotWriter {
 public:
  // `taken` sees each canvas before it is written.
  explicit ScreenshotWriter(std::function<void(const qv::Texture&)> taken = {});
  ~ScreenshotWriter();  // finishes
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  // Finishes the screenshot before, renders the canvas and starts writing it to `path` (the script's line
  // `line`); false, logged, when either fails.
  bool take(const std::string& path, int line);
  // Waits for the screenshot being written; false, logged, when it could not be written.
  bool finish();

 private:
  bool failed(const std::string& error) const;

  std::function<void(const qv::Texture&)> taken_;
  // One canvas for the whole run, drawn again for each screenshot once the one before is written, so
  // screenshots do not churn the heap with picture-sized blocks.
  std::unique_ptr<qv::SoftwareRenderer> renderer_;
  std::thread encoder_;
  std::string path_, error_;  // error_: set by the encoder, read once it has ended
  int line_ = 0;
};

}  // namespace quavelle
