// Bookkeeping of actions and timers at 100, 1,000 and 10,000 nodes, each node a sprite in the running
// scene with three actions (a sequence, a repeat-forever and an eased move), as the levels run them:
//  - teardown: Director::reset() with everything running, and removeAllChildren() of the scene;
//  - getActionByTag on every node;
//  - one keyed timer scheduled on every node, then unscheduled.
// After the run it prints each row's median and its growth from 1,000 to 10,000 nodes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "AnimatedScene.h"
#include "BenchStats.h"
#include "engine/Engine.h"

namespace {

using benchstats::median;

using Clock = std::chrono::steady_clock;

std::map<std::string, std::map<int, std::vector<double>>>& samples() {
  static std::map<std::string, std::map<int, std::vector<double>>> s;
  return s;
}

template <class Fn>
void record(benchmark::State& state, const char* row, Fn&& work) {
  const auto start = Clock::now();
  work();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  samples()[row][int(state.range(0))].push_back(ms);
  state.SetIterationTime(ms / 1000);
}

void BM_DirectorReset(benchmark::State& state) {
  for (auto _ : state) {
    benchscene::buildAnimatedScene(int(state.range(0)));
    record(state, "Director::reset", [] { qv::Director::reset(); });
  }
}

void BM_RemoveAllChildren(benchmark::State& state) {
  for (auto _ : state) {
    qv::Scene* scene = benchscene::buildAnimatedScene(int(state.range(0)));
    record(state, "removeAllChildren", [scene] { scene->removeAllChildren(); });
    qv::Director::reset();
  }
}

void BM_GetActionByTag(benchmark::State& state) {
  qv::Scene* scene = benchscene::buildAnimatedScene(int(state.range(0)));
  for (auto _ : state)
    record(state, "getActionByTag on every node", [scene] {
      for (qv::Node* n : scene->getChildren()) benchmark::DoNotOptimize(n->getActionByTag(benchscene::kMoveTag));
    });
  qv::Director::reset();
}

void BM_ScheduleUnschedule(benchmark::State& state) {
  qv::Scene* scene = benchscene::buildAnimatedScene(int(state.range(0)));
  for (auto _ : state)
    record(state, "schedule + unschedule keyed timers", [scene] {
      for (qv::Node* n : scene->getChildren()) n->schedule([](float) {}, "tick", 0.5f);
      for (qv::Node* n : scene->getChildren()) n->unschedule("tick");
    });
  qv::Director::reset();
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.3);
}

}  // namespace

BENCHMARK(BM_DirectorReset)->Apply(sizes);
BENCHMARK(BM_RemoveAllChildren)->Apply(sizes);
BENCHMARK(BM_GetActionByTag)->Apply(sizes);
BENCHMARK(BM_ScheduleUnschedule)->Apply(sizes);

int main(int argc, char** argv) {
  qv::logcapture::setEcho(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("%-36s %10s %10s %10s %8s\n", "median ms at nodes", "100", "1,000", "10,000", "x10");
  for (auto& [row, bySize] : samples()) {
    const double m100 = median(bySize[100]), m1k = median(bySize[1000]), m10k = median(bySize[10000]);
    std::printf("%-36s %10.3f %10.3f %10.3f %7.1fx\n", row.c_str(), m100, m1k, m10k, m1k > 0 ? m10k / m1k : 0);
  }
  std::printf(
      "goals: 10,000 nodes torn down (Director::reset, removeAllChildren) in under 3 ms; "
      "every row within 12x from 1,000 to 10,000 nodes\n");
  benchmark::Shutdown();
  return 0;
}
