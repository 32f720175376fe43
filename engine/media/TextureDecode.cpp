#include "engine/media/TextureDecode.h"

#include <unistd.h>

namespace qv {

void TextureDecode::run() {
  {
    std::lock_guard lock(mutex_);
    // A decode begun in the parent of this forked process never ends here: it is done again.
    const bool orphaned = state_ == State::Running && runner_ != getpid();
    if (state_ != State::Queued && !orphaned) return;
    state_ = State::Running;
    runner_ = getpid();
  }
  Outcome outcome;
  if (auto pixels = image::decodePng(path_, outcome.error)) {
    outcome.texture = std::make_unique<Texture>();
    outcome.texture->init(pixels->width, pixels->height, std::move(pixels->rgba), {});
    outcome.texture->coverage();
    outcome.texture->alphaRuns();
  }
  {
    std::lock_guard lock(mutex_);
    outcome_ = std::move(outcome);
    state_ = State::Done;
  }
  done_.notify_all();
}

TextureDecode::Outcome TextureDecode::take() {
  run();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return state_ == State::Done; });
  return std::move(outcome_);
}

}  // namespace qv
