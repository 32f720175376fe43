// One frame of the engine core: 1,000 sprites, each running a sequence, a repeat-forever and an eased
// move. Measures action stepping and the rest of the frame (no rendering).
#include <benchmark/benchmark.h>

#include "AnimatedScene.h"

namespace {

void BM_FrameWithThousandAnimatedSprites(benchmark::State& state) {
  benchscene::buildAnimatedScene(1000);
  qv::Director* d = qv::Director::getInstance();
  for (auto _ : state) d->stepFrame();
  state.counters["actions"] = double(d->actionManager().totalCount());
  qv::Director::reset();
}
BENCHMARK(BM_FrameWithThousandAnimatedSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
