// The renderer's speed on the game's typical work, on one core:
//  - a frame: six squeezed canvas-sized layers, each with a full-canvas picture, and 150 sprites of
//    128x128 at the levels' usual transforms (x scale 0.8 from the layer, a quarter turned by up to 8
//    degrees, each with its own opacity), bilinear; drawn by our renderer and, for reference, by pixman
//    at its best through the same scene graph, whole and in its three parts (the six layers, the upright
//    sprites, the turned sprites), after checking that both draw the same picture;
//  - near the memory limit: a level frame of one slightly scaled opaque background, against a memcpy of
//    the canvas timed in the same loop; 100 sprites of 128x128 upright, the same turned, and the turned ones as regions
//    of a larger texture (as atlases give them); one brush stamp on a full-canvas render target and the frame that
//    shows the target next;
//  - a brush stroke: 1,000 stamps of a 40x40 dot, one per unit of length, erasing alpha only from a
//    1024x768 render target (the mask canvas), and the same stamps scattered so that none overlap.
// Our renderer redraws each of these frames whole, as it would the first frame of a scene: a scene that
// holds still costs it nothing from its second frame on. After the run it prints the medians, the ratios
// to pixman and the goals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "PixmanRenderer.h"
#include "engine/Engine.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/raster/Raster.h"

namespace {

using benchstats::fastest;
using benchstats::median;
using benchstats::samples;
using benchstats::timed;

using qvbench::PixmanRenderer;

using Clock = std::chrono::steady_clock;

// --- scene ---------------------------------------------------------------------------------------

qv::Texture* makeTexture(int w, int h, std::mt19937& rng, bool opaque, bool round) {
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
  std::uniform_int_distribution<int> byte(0, 255);
  const int r0 = byte(rng), g0 = byte(rng), b0 = byte(rng);
  const double phase = byte(rng) / 40.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = uint8_t(r0 + x), p[1] = uint8_t(g0 + y), p[2] = uint8_t(b0 + x + y);
      if (opaque) {
        p[3] = 255;
      } else if (round) {  // a disc with a soft rim, as the game's cut-out pictures are
        const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
        const double r = std::sqrt(dx * dx + dy * dy);
        p[3] = r < 0.85 ? 255 : r < 1 ? uint8_t((1 - r) / 0.15 * 255) : 0;
      } else {  // an overlay whose alpha varies everywhere
        p[3] = uint8_t(255 * (0.5 + 0.5 * std::sin(x * 0.013 + phase) * std::cos(y * 0.011)));
      }
    }
  return qv::Texture::create(w, h, std::move(px));
}

// The frame's scene and its three parts, which can be shown alone.
enum Part { kWhole, kLayers, kUpright, kTurned, kPartCount };
constexpr const char* kPartNames[kPartCount] = {"whole frame", "six full layers", "upright sprites", "turned sprites"};

struct FrameScene {
  qv::RefPtr<qv::Scene> scene;
  std::vector<qv::Node*> members[kPartCount];  // the nodes of each part (none for the whole)

  FrameScene() {
    std::mt19937 rng(2024);
    scene = qv::Scene::create();
    std::vector<qv::Layer*> layers;
    for (int i = 0; i < 6; ++i) {
      qv::Layer* layer = qv::Layer::create();
      layer->setScaleX(0.8f);  // the squeezed level layers
      scene->addChild(layer, i);
      qv::Sprite* picture = qv::Sprite::createWithTexture(makeTexture(1024, 768, rng, i == 0, false));
      picture->setPosition(512, 384);
      picture->setScaleX(1.3f);  // backgrounds widened to fill the squeezed layer
      layer->addChild(picture);
      members[kLayers].push_back(picture);
      layers.push_back(layer);
    }
    std::vector<qv::Texture*> sprites;
    for (int i = 0; i < 10; ++i) sprites.push_back(makeTexture(128, 128, rng, false, true));
    std::uniform_real_distribution<float> x(0, 1024), y(0, 768), turn(-8, 8);
    std::uniform_int_distribution<int> opacity(128, 255);
    for (int i = 0; i < 150; ++i) {
      qv::Sprite* s = qv::Sprite::createWithTexture(sprites[size_t(i) % sprites.size()]);
      s->setPosition(x(rng), y(rng));
      if (i % 4 == 0) s->setRotation(turn(rng));
      s->setOpacity(i % 3 == 0 ? 255 : uint8_t(opacity(rng)));
      layers[size_t(i) % layers.size()]->addChild(s, 1);
      members[i % 4 == 0 ? kTurned : kUpright].push_back(s);
    }
  }

  void show(Part part) {
    for (int p = kLayers; p < kPartCount; ++p)
      for (qv::Node* n : members[p]) n->setVisible(part == kWhole || part == p);
  }
};

// --- timing --------------------------------------------------------------------------------------

struct Engine {
  Engine() {
    qv::Director::reset();
    auto view = std::make_unique<qv::GLView>();
    view->setFrameSize(1024, 768);
    view->setDesignResolutionSize(1024, 768, qv::ResolutionPolicy::ExactFit);
    qv::Director::getInstance()->setOpenGLView(std::move(view));
    qv::logcapture::setEcho(false);
  }
};

Engine& engine() {
  static Engine e;
  return e;
}

FrameScene& frameScene() {
  static FrameScene scene = (engine(), FrameScene());
  return scene;
}

// Mean absolute difference per channel between the two renderers' whole frames, in levels.
double frameDifference() {
  FrameScene& frame = frameScene();
  frame.show(kWhole);
  qv::SoftwareRenderer ours(1024, 768);
  PixmanRenderer pixman(1024, 768);
  for (qv::Renderer* r : {static_cast<qv::Renderer*>(&ours), static_cast<qv::Renderer*>(&pixman)}) {
    r->beginFrame();
    frame.scene->visit(*r, qv::Affine::identity(), 255);
    r->endFrame();
  }
  const uint8_t* a = ours.target()->pixels().data();
  const uint8_t* b = pixman.pixels();
  const size_t n = size_t(1024) * 768 * 4;
  uint64_t sum = 0;
  for (size_t i = 0; i < n; ++i) sum += uint64_t(std::abs(int(a[i]) - int(b[i])));
  return double(sum) / double(n);
}

constexpr int kThreads[] = {1, 2, 4, 8};

std::string sampleName(const char* renderer, int part) { return std::string(renderer) + "/" + kPartNames[part]; }

std::string threadsName(int threads) { return "software on " + std::to_string(threads) + " threads"; }

void BM_FrameSoftware(benchmark::State& state) {
  qv::SoftwareRenderer renderer(1024, 768);
  renderer.setFullRedraw(true);
  FrameScene& frame = frameScene();
  const Part part = Part(state.range(0));
  const int threads = int(state.range(1));
  renderer.setThreads(threads);
  frame.show(part);
  timed(state, threads == 1 ? sampleName("software", part) : threadsName(threads), [&] {
    renderer.beginFrame();
    frame.scene->visit(renderer, qv::Affine::identity(), 255);
    renderer.endFrame();
    benchmark::DoNotOptimize(renderer.target()->pixels().data());
  });
  frame.show(kWhole);
}

// The whole frame drawn outside a frame bracket: each draw at once over the whole canvas, no bands.
void BM_FrameSoftwareUnbanded(benchmark::State& state) {
  qv::SoftwareRenderer renderer(1024, 768);
  FrameScene& frame = frameScene();
  timed(state, "software without bands", [&] {
    renderer.clear(qv::Color4B{0, 0, 0, 255});
    frame.scene->visit(renderer, qv::Affine::identity(), 255);
    benchmark::DoNotOptimize(renderer.target()->pixels().data());
  });
}

// Whether the whole frame comes out the same, to the bit, on every number of threads.
bool sameOnAnyThreads() {
  FrameScene& frame = frameScene();
  std::vector<uint8_t> first;
  for (int threads : kThreads) {
    qv::SoftwareRenderer renderer(1024, 768);
    renderer.setThreads(threads);
    renderer.beginFrame();
    frame.scene->visit(renderer, qv::Affine::identity(), 255);
    renderer.endFrame();
    if (first.empty()) first = renderer.target()->pixels();
    if (renderer.target()->pixels() != first) return false;
  }
  return true;
}

void BM_FramePixman(benchmark::State& state) {
  PixmanRenderer renderer(1024, 768);
  FrameScene& frame = frameScene();
  frame.scene->visit(renderer, qv::Affine::identity(), 255);  // premultiplied copies made outside the timing
  const Part part = Part(state.range(0));
  frame.show(part);
  timed(state, sampleName("pixman", part), [&] {
    renderer.beginFrame();
    frame.scene->visit(renderer, qv::Affine::identity(), 255);
    renderer.endFrame();
  });
  frame.show(kWhole);
}

void parts(benchmark::internal::Benchmark* b) {
  for (int part = kWhole; part < kPartCount; ++part) b->Args({part, 1});
  b->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
}

void threads(benchmark::internal::Benchmark* b) {
  for (int t : kThreads)
    if (t > 1) b->Args({kWhole, t});
  b->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
}

// The brush: a soft white dot stamped with random turns and the eraser blend, alpha only.
struct Brush {
  qv::RefPtr<qv::RenderTexture> canvas;
  qv::RefPtr<qv::Sprite> dot;
  std::vector<qv::Vec2> stamps;
  std::vector<float> turns;

  explicit Brush(bool scattered) {
    engine();
    canvas = qv::RenderTexture::create(1024, 768);
    std::vector<uint8_t> px(40 * 40 * 4, 255);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const double r = std::hypot(x + 0.5 - 20, y + 0.5 - 20) / 20;
        px[(size_t(y) * 40 + size_t(x)) * 4 + 3] = uint8_t(255 * std::clamp(1.25 - 1.25 * r * r, 0.0, 1.0));
      }
    dot = qv::Sprite::createWithTexture(qv::Texture::create(40, 40, std::move(px)));
    dot->setBlendFunc(qv::BlendFunc::eraser());
    qv::seedRandom(7);
    for (int i = 0; i < 1000; ++i) {
      // A stroke: one stamp per unit along a wavy line; scattered: a grid with no overlap.
      stamps.push_back(scattered ? qv::Vec2(30 + 42 * float(i % 24), 30 + 42 * float(i / 24 % 17))
                                 : qv::Vec2(100 + 0.8f * float(i), 384 + 60 * std::sin(float(i) * 0.01f)));
      turns.push_back(float(qv::lrand48() % 360));
    }
  }
  void stroke() {
    canvas->begin();
    for (size_t i = 0; i < stamps.size(); ++i) {
      dot->setPosition(stamps[i]);
      dot->setRotation(turns[i]);
      canvas->setColorMask(qv::ColorMask::alphaOnly());
      canvas->drawNode(dot.get());
      canvas->setColorMask(qv::ColorMask::all());
    }
    canvas->end();
  }
};

template <bool kScattered>
void BM_Brush(benchmark::State& state) {
  Brush brush(kScattered);
  for (auto _ : state) {
    state.PauseTiming();
    brush.canvas->clear(qv::Color4B{120, 90, 60, 255});  // a fresh snapshot of the face
    state.ResumeTiming();
    const auto start = Clock::now();
    brush.stroke();
    samples()[kScattered ? "scattered" : "stroke"].push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
}

// --- near the memory limit -------------------------------------------------------------------------

// A memcpy of the whole canvas, what the draws below are measured against: timed in the same loop as
// what it is compared with, one after the other, so that both see the same state of the machine.
struct CanvasCopy {
  std::vector<uint8_t> from = std::vector<uint8_t>(size_t(1024) * 768 * 4, 7), to = std::vector<uint8_t>(from.size());
  void run(const std::string& name) {
    const auto start = Clock::now();
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    samples()[name].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
};

// A level's frame: its opaque background slightly widened (the squeezed layer undone), nothing else.
void BM_LevelBackground(benchmark::State& state) {
  engine();
  std::mt19937 rng(5);
  qv::RefPtr<qv::Scene> scene = qv::Scene::create();
  qv::Layer* layer = qv::Layer::create();
  layer->setScaleX(0.8f);
  scene->addChild(layer);
  qv::Sprite* background = qv::Sprite::createWithTexture(makeTexture(1024, 768, rng, true, false));
  background->setPosition(512, 384);
  background->setScaleX(1.3f);
  layer->addChild(background);
  qv::SoftwareRenderer renderer(1024, 768);
  renderer.setFullRedraw(true);
  CanvasCopy copy;
  for (auto _ : state) {
    copy.run("memcpy beside the background");
    const auto start = Clock::now();
    renderer.beginFrame();
    scene->visit(renderer, qv::Affine::identity(), 255);
    renderer.endFrame();
    benchmark::DoNotOptimize(renderer.target()->pixels().data());
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    samples()["level background"].push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
}

// 100 sprites of 128x128 at scattered places, upright or turned by 8 degrees.
template <bool kTurned>
void BM_Sprites(benchmark::State& state) {
  engine();
  std::mt19937 rng(9);
  qv::RefPtr<qv::Scene> scene = qv::Scene::create();
  qv::Texture* texture = makeTexture(128, 128, rng, false, true);
  std::uniform_real_distribution<float> x(64, 960), y(64, 704);
  for (int i = 0; i < 100; ++i) {
    qv::Sprite* s = qv::Sprite::createWithTexture(texture);
    s->setPosition(x(rng), y(rng));
    s->setRotation(kTurned ? 8.f : 0.f);
    scene->addChild(s);
  }
  qv::SoftwareRenderer renderer(1024, 768);
  renderer.setFullRedraw(true);
  renderer.beginFrame();
  renderer.endFrame();
  timed(state, kTurned ? "turned sprites" : "upright sprites", [&] {
    // No clear: the sprites alone.
    renderer.beginFrame();
    renderer.clear(qv::Color4B{0, 0, 0, 255});
    scene->visit(renderer, qv::Affine::identity(), 255);
    renderer.endFrame();
    benchmark::DoNotOptimize(renderer.target()->pixels().data());
  });
}

// The turned sprites again, their picture now a region in the middle of a larger texture, as skeletons
// draw their parts from an atlas: the taps clamp to the region, not to a bordered texture.
void BM_TurnedRegions(benchmark::State& state) {
  engine();
  std::mt19937 rng(9);
  const std::vector<uint8_t>& picture = makeTexture(128, 128, rng, false, true)->pixels();
  std::vector<uint8_t> px(size_t(256) * 256 * 4, 0);
  for (size_t row = 0; row < 128; ++row)
    std::copy_n(&picture[row * 128 * 4], 128 * 4, &px[((row + 64) * 256 + 64) * 4]);
  const qv::RefPtr<qv::Texture> atlas = qv::Texture::create(256, 256, std::move(px));
  std::uniform_real_distribution<float> x(64, 960), y(64, 704);
  const float turn = 8 * 3.14159265f / 180, c = std::cos(turn), s = std::sin(turn);
  std::vector<qv::Affine> places;
  for (int i = 0; i < 100; ++i) places.push_back({c, -s, s, c, x(rng), y(rng)});
  const qv::Renderer::Quad region{{{-64, -64}, {64, -64}, {64, 64}, {-64, 64}},
                                  {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}}};
  qv::SoftwareRenderer renderer(1024, 768);
  renderer.setFullRedraw(true);
  timed(state, "turned regions", [&] {
    renderer.beginFrame();
    renderer.clear(qv::Color4B{0, 0, 0, 255});
    for (const qv::Affine& place : places)
      renderer.drawTextureQuad(*atlas, region, place, qv::Color4B{255, 255, 255, 255}, qv::BlendFunc::alphaBlend(),
                               qv::ColorMask::all());
    renderer.endFrame();
    benchmark::DoNotOptimize(renderer.target()->pixels().data());
  });
}

// One stamp on the full-canvas mask target, then the frame that composites the target: what a stroke
// costs per stamp beyond the stamp itself is bringing the target's premultiplied copy up to date.
void BM_StampThenShow(benchmark::State& state) {
  engine();
  qv::RefPtr<qv::RenderTexture> canvas = qv::RenderTexture::create(1024, 768);
  canvas->clear(qv::Color4B{120, 90, 60, 255});
  std::vector<uint8_t> px(40 * 40 * 4, 255);
  qv::RefPtr<qv::Sprite> dot = qv::Sprite::createWithTexture(qv::Texture::create(40, 40, std::move(px)));
  dot->setBlendFunc(qv::BlendFunc::eraser());
  qv::RefPtr<qv::Scene> scene = qv::Scene::create();
  scene->addChild(canvas.get());
  canvas->setPosition(512, 384);
  qv::SoftwareRenderer renderer(1024, 768);
  CanvasCopy copy;
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    renderer.beginFrame();
    renderer.endFrame();
    copy.run("memcpy beside the stamps");
    state.ResumeTiming();
    const auto start = Clock::now();
    canvas->begin();
    dot->setPosition(100 + float(i++ % 800), 384);
    canvas->setColorMask(qv::ColorMask::alphaOnly());
    canvas->drawNode(dot.get());
    canvas->setColorMask(qv::ColorMask::all());
    canvas->end();
    const auto stamped = Clock::now();
    canvas->getTexture()->premultiplied();
    samples()["stamp"].push_back(std::chrono::duration<double, std::milli>(stamped - start).count());
    samples()["premultiply after a stamp"].push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - stamped).count());
    benchmark::DoNotOptimize(canvas->getTexture()->premultiplied().data());
  }
}

}  // namespace

BENCHMARK(BM_FrameSoftware)->Apply(parts);
BENCHMARK(BM_FrameSoftware)->Name("BM_FrameSoftwareThreads")->Apply(threads);
BENCHMARK(BM_FrameSoftwareUnbanded)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_FramePixman)->Apply(parts);
BENCHMARK(BM_LevelBackground)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_Sprites<false>)->Name("BM_SpritesUpright")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_Sprites<true>)->Name("BM_SpritesTurned")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_TurnedRegions)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_StampThenShow)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_Brush<false>)->Name("BM_BrushStroke")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Brush<true>)->Name("BM_BrushScattered")->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  auto& s = samples();
  const char* kernels = qv::raster::bestKernels().name;
  std::printf("kernel set: %s\n", kernels);
  std::printf("frame pictures, software against pixman: mean difference %.3f levels, goal under 1\n",
              frameDifference());
  // The goal of the whole frame against pixman, which the widest vectors lower.
  const double frameGoal = std::strcmp(kernels, "AVX3") == 0 ? 0.25 : 0.30;
  for (int part = kWhole; part < kPartCount; ++part) {
    const double ours = median(s[sampleName("software", part)]), theirs = median(s[sampleName("pixman", part)]);
    if (ours > 0 && theirs > 0) {
      std::printf("%-16s median: software %.3f ms (fastest %.3f), pixman %.3f ms (fastest %.3f); ratio %.2f",
                  kPartNames[part], ours, fastest(s[sampleName("software", part)]), theirs,
                  fastest(s[sampleName("pixman", part)]), ours / theirs);
      if (part == kWhole) std::printf(", goal at most %.2f on %s", frameGoal, kernels);
      std::printf("\n");
    }
  }
  for (int threads : kThreads)
    if (threads > 1 && !s[threadsName(threads)].empty())
      std::printf("whole frame on %d threads median: %.3f ms (fastest %.3f)\n", threads,
                  median(s[threadsName(threads)]), fastest(s[threadsName(threads)]));
  if (!s["software without bands"].empty())
    std::printf("whole frame without bands, each draw at once, median: %.3f ms (fastest %.3f)\n",
                median(s["software without bands"]), fastest(s["software without bands"]));
  std::printf("whole frame bit for bit the same on 1, 2, 4 and 8 threads: %s, goal yes\n",
              sameOnAnyThreads() ? "yes" : "NO");
  const double level = median(s["level background"]), levelCopy = median(s["memcpy beside the background"]);
  if (level > 0 && levelCopy > 0)
    std::printf(
        "level frame, one slightly scaled opaque background, median: %.3f ms, memcpy of the 3 MB canvas in the "
        "same loop %.3f ms: %.2fx a memcpy, goal at most 1.5x\n",
        level, levelCopy, level / levelCopy);
  const double upright = median(s["upright sprites"]), turned = median(s["turned sprites"]);
  if (upright > 0)
    std::printf(
        "100 sprites of 128x128 median: upright %.3f ms, turned %.3f ms; turned/upright %.2f, goal at most 1.3\n",
        upright, turned, turned / upright);
  if (upright > 0 && !s["turned regions"].empty())
    std::printf("the turned sprites as regions of a larger texture median: %.3f ms, %.2fx the upright sprites\n",
                median(s["turned regions"]), median(s["turned regions"]) / upright);
  if (!s["stamp"].empty())
    std::printf(
        "one stamp on a full-canvas target median: %.3f ms, then its premultiplied copy %.3f ms "
        "(memcpy in the same loop %.3f ms); goal: the copy costs the stamp's area, not a full 3 MB pass\n",
        median(s["stamp"]), median(s["premultiply after a stamp"]), median(s["memcpy beside the stamps"]));
  if (!s["stroke"].empty())
    std::printf("brush stroke of 1,000 stamps median: %.2f ms (fastest %.2f), goal under 2 ms\n", median(s["stroke"]),
                fastest(s["stroke"]));
  if (!s["scattered"].empty())
    std::printf("1,000 scattered stamps, none overlapping, median: %.2f ms (fastest %.2f)\n", median(s["scattered"]),
                fastest(s["scattered"]));
  benchmark::Shutdown();
  return 0;
}
