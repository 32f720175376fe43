// The frame that builds each screen of the game on the real asset pack at
// 1024x768: the screen made as the game makes it at a screen change, after the
// texture drop that goes with one, then one director step that enters and
// renders it. Textures decode on the texture cache's workers before the render.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Host.h"
#include "engine/Engine.h"
#include "engine/render/SoftwareRenderer.h"
#include "frontend/Main_Screen.h"
#include "frontend/SceneSwitch.h"
#include "frontend/level_select.h"
#include "hosts/headless/SharedFiles.h"
#include "levels/LevelScenes.h"
#include "BenchStats.h"

namespace {

using benchstats::median;
using benchstats::samples;

using Clock = std::chrono::steady_clock;

qv::Director* director() { return qv::Director::getInstance(); }

struct Screen {
  const char* name;
  int level;  // which_level while it is built, 0 for the front end
  qv::Scene* (*make)();
};

const Screen kScreens[] = {
    {"title", 0, [] { return Main_Screen::scene(); }}, {"level_select", 0, [] { return level_select::scene(); }},
    {"spa", 1, [] { return levelScene(1); }},          {"makeup", 2, [] { return levelScene(2); }},
    {"dressup", 3, [] { return levelScene(3); }},      {"hidden", 4, [] { return levelScene(4); }},
};

// A fresh game on a first launch, rendering every frame into `renderer`.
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
  director()->setRenderEveryFrame(true);
  director()->stepFrame();
}

void BM_Build(benchmark::State& state, const Screen* screen) {
  qv::SoftwareRenderer renderer(1024, 768);
  launch(renderer);
  which_level = screen->level;
  for (auto _ : state) {
    dropCachedTextures();
    const auto start = Clock::now();
    director()->replaceScene(screen->make());
    director()->stepFrame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    samples()[screen->name].push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
  director()->setRenderer(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  qv::logcapture::setEcho(false);
  if (!quavelle::useAssetPack("scene_build_bench")) return 1;
  for (const Screen& screen : kScreens)
    benchmark::RegisterBenchmark((std::string("BM_Build_") + screen.name).c_str(), BM_Build, &screen)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (const Screen& screen : kScreens)
    std::printf("%s build frame, median %.2f ms, goal under 2 ms\n", screen.name, median(samples()[screen.name]));
  benchmark::Shutdown();
  qv::HttpClient::getInstance()->shutdown();
  return 0;
}
