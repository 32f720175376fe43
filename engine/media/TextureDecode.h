#pragma once
// The decode of one PNG file for a texture that waits for its pixels, with the coverage and row runs
// that every draw reads, so the frame that first draws the texture finds them made. The premultiplied
// copy is left to that frame: made here for every picture, even those never drawn, it cost a headless
// tour 10 MB of its peak. A worker runs the decode in the background; a thread that needs the pixels
// before any worker began takes it over instead of waiting its turn, and one that finds it begun waits
// for its end. Nothing here logs, so nothing about it shows until its outcome is taken.

#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "engine/media/Texture.h"

namespace qv {

class TextureDecode {
 public:
  explicit TextureDecode(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  // Decodes, unless another thread has begun. Safe on any thread.
  void run();
  struct Outcome {
    std::unique_ptr<Texture> texture;  // the decoded pixels and their forms, which a waiting texture adopts
    std::string error;                 // why there is none
  };
  // The outcome, decoding here if no one began, waiting for the one who did. Taken once.
  Outcome take();

 private:
  enum class State { Queued, Running, Done };
  const std::string path_;
  std::mutex mutex_;
  std::condition_variable done_;
  State state_ = State::Queued;
  pid_t runner_ = 0;  // the process that began the decode
  Outcome outcome_;
};

}  // namespace qv
