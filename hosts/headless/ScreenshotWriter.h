#pragma once
// A run's screenshots, encoded on threads of their own while the run goes on, a few at a time. A file
// holds the same bytes as one written at once, and what is logged comes on the run's thread in script
// order: a file that cannot be made at its command, trouble while writing it at a later screenshot, the
// next dump or the end.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/media/Texture.h"

namespace quavelle {

class ScreenshotWriter {
 public:
  // Screenshots being written at once, each holding its canvas: encoding takes longer than a run takes
  // between most screenshots, and two encoders keep up.
  static constexpr size_t kInFlight = 2;

  // `taken` sees each canvas before it is written.
  explicit ScreenshotWriter(std::function<void(const qv::Texture&)> taken = {});
  ~ScreenshotWriter();  // finishes
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  // Renders the canvas and starts writing it to `path` (the script's line `line`), first waiting for the
  // oldest screenshot if kInFlight are being written; false, logged, when this one or a screenshot
  // finished meanwhile failed.
  bool take(const std::string& path, int line);
  // Waits for every screenshot being written; false, logged, when one could not be written.
  bool finish();

 private:
  struct Encoding;
  bool finishOldest();

  std::function<void(const qv::Texture&)> taken_;
  std::deque<std::unique_ptr<Encoding>> encoding_;  // oldest first
};

}  // namespace quavelle
