// Each screen of the game arriving as the game brings it, on the real asset pack at 1024x768, with
// every frame rendered. An iteration first shows the screen it comes from (untimed), then drops the
// cached textures as a screen change does; the timed build frame makes the screen in a main-thread
// task, as a touch or timer callback would, asks for the change (through a round fade or at once) and
// renders; the frames after it run back to back (no idle time between them for the decoders) until the
// new screen is in place, and the slowest of them is kept too. A screen that arrives at once draws its
// pictures in the very next frame; that frame is also timed the way a 60 Hz host runs it, starting one
// frame interval after the build frame began.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "BenchStats.h"
#include "app/Globals.h"
#include "app/Host.h"
#include "app/SceneRegistry.h"
#include "engine/Engine.h"
#include "engine/base/MainThread.h"
#include "engine/render/SoftwareRenderer.h"
#include "frontend/Main_Screen.h"
#include "frontend/SplashActivity.h"
#include "frontend/level_select.h"
#include "hosts/headless/SharedFiles.h"
#include "toolkit/SceneSwitch.h"

namespace {

using benchstats::median;
using benchstats::samples;

using Clock = std::chrono::steady_clock;

qv::Director* director() { return qv::Director::getInstance(); }

struct Arrival {
  const char* name;
  int level;  // which_level while it is built, 0 for the front end
  qv::Scene* (*from)();
  qv::Scene* (*make)();
  float fade;  // seconds of round fade; 0 for a change at once
};

qv::Scene* splash() { return SplashActivity::scene(); }
qv::Scene* title() { return Main_Screen::scene(); }
qv::Scene* levelSelect() { return level_select::scene(); }

// The changes of the game's screen flow, one per screen, and the title's two ways in.
const Arrival kArrivals[] = {
    {"title_from_splash", 0, splash, title, 0},
    {"title_from_level_select", 0, levelSelect, title, 1.5f},
    {"level_select", 0, title, levelSelect, 1.5f},
    {"spa", 1, levelSelect, [] { return levelScene(1); }, 1.0f},
    {"makeup", 2, levelSelect, [] { return levelScene(2); }, 1.0f},
    {"dressup", 3, levelSelect, [] { return levelScene(3); }, 1.0f},
    {"hidden", 4, levelSelect, [] { return levelScene(4); }, 1.0f},
};

// A fresh game on a first launch, rendering into `renderer`.
void launch(qv::SoftwareRenderer& renderer) {
  static std::string data;
  if (data.empty()) {
    std::string pattern = "/tmp/quavelle-scene-bench-XXXXXX";
    if (mkdtemp(pattern.data())) data = pattern;
  }
  qv::HttpClient::getInstance()->shutdown();
  qv::Director::reset();
  qv::AudioEngine::getInstance()->reset();
  resetGlobals();
  qv::files::setWritablePath(data);
  qv::KeyValueStore::getInstance()->open(data);
  setAnalyticsUrl("off");
  qv::seedRandom(1);
  launchGame(1024, 768, "en");
  director()->setRenderer(&renderer);
  director()->stepFrame();
}

double timedFrame() {
  const auto start = Clock::now();
  director()->stepFrame();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Shows the screen an arrival starts from, with all its pictures in place.
void showFrom(const Arrival& arrival) {
  director()->setRenderEveryFrame(false);
  which_level = arrival.level;
  director()->replaceScene(arrival.from());
  director()->advanceFrames(qv::TextureCache::kHandOverFrames + 2);
  director()->setRenderEveryFrame(true);
  director()->stepFrame();
}

void BM_Arrive(benchmark::State& state, const Arrival* arrival) {
  qv::SoftwareRenderer renderer(1024, 768);
  launch(renderer);
  std::vector<double>& build = samples()[arrival->name];
  std::vector<double>& worst = samples()[std::string(arrival->name) + " later"];
  std::vector<double>& paced = samples()[std::string(arrival->name) + " paced"];
  int iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    showFrom(*arrival);
    dropCachedTextures();
    qv::postToMainThread([arrival] {
      which_level = arrival->level;
      if (arrival->fade > 0)
        replaceWithRoundFade(arrival->fade, arrival->make());
      else
        replaceWithoutTransition(arrival->make());
    });
    const auto begun = Clock::now();
    const double ms = timedFrame();
    double slowest = 0;
    if (arrival->fade > 0) {
      do slowest = std::max(slowest, timedFrame());
      while (director()->isInTransition());
    } else if (++iteration % 2) {
      std::this_thread::sleep_until(begun + std::chrono::microseconds(16667));
      paced.push_back(timedFrame());
    } else {
      slowest = timedFrame();
      slowest = std::max(slowest, timedFrame());
    }
    build.push_back(ms);
    if (slowest > 0) worst.push_back(slowest);
    state.SetIterationTime(ms / 1000);
    state.ResumeTiming();
  }
  director()->setRenderer(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  qv::logcapture::setEcho(false);
  if (!quavelle::useAssetPack("scene_build_bench")) return 1;
  for (const Arrival& arrival : kArrivals)
    benchmark::RegisterBenchmark((std::string("BM_Arrive_") + arrival.name).c_str(), BM_Arrive, &arrival)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(21);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (const Arrival& arrival : kArrivals) {
    const std::string name = arrival.name;
    std::printf("%s build frame, median %.2f ms, goal under 2 ms; slowest frame after it, median %.2f ms\n",
                name.c_str(), median(samples()[name]), median(samples()[name + " later"]));
    if (!samples()[name + " paced"].empty())
      std::printf("%s first frame of the new screen at 60 Hz, median %.2f ms, goal under 2 ms\n", name.c_str(),
                  median(samples()[name + " paced"]));
  }
  benchmark::Shutdown();
  qv::HttpClient::getInstance()->shutdown();
  return 0;
}
