#pragma once
// The decode of one PNG file for a texture that waits for its pixels. A worker runs it in the
// background; a thread that needs the pixels before any worker began takes the decode over instead of
// waiting its turn, and one that finds it begun waits for its end. Nothing here logs, so nothing about
// it shows until its outcome is taken.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "engine/media/Image.h"

namespace qv {

class TextureDecode {
 public:
  explicit TextureDecode(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  // Decodes, unless another thread has begun. Safe on any thread.
  void run();
  struct Outcome {
    std::optional<image::Pixels> pixels;
    std::string error;  // why there are none
  };
  // The outcome, decoding here if no one began, waiting for the one who did. Taken once.
  Outcome take();

 private:
  enum class State { Queued, Running, Done };
  const std::string path_;
  std::mutex mutex_;
  std::condition_variable done_;
  State state_ = State::Queued;
  Outcome outcome_;
};

}  // namespace qv
