// The renderer's speed on the game's typical work, on one core:
//  - a frame: six squeezed canvas-sized layers, each with a full-canvas picture, and 150 sprites of
//    128x128 at the levels' usual transforms (x scale 0.8 from the layer, a quarter turned by up to 8
//    degrees, each with its own opacity), bilinear; drawn by our renderer and, for reference, by pixman
//    through the same scene graph;
//  - a brush stroke: 1,000 stamps of a 40x40 dot, one per unit of length, erasing alpha only from a
//    1024x768 render target (the mask canvas), and the same stamps scattered so that none overlap.
// After the run it prints the medians and the frame's ratio to pixman.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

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

qv::Scene* buildFrameScene() {
  std::mt19937 rng(2024);
  qv::Scene* scene = qv::Scene::create();
  std::vector<qv::Layer*> layers;
  for (int i = 0; i < 6; ++i) {
    qv::Layer* layer = qv::Layer::create();
    layer->setScaleX(0.8f);  // the squeezed level layers
    scene->addChild(layer, i);
    qv::Sprite* picture = qv::Sprite::createWithTexture(makeTexture(1024, 768, rng, i == 0, false));
    picture->setPosition(512, 384);
    picture->setScaleX(1.3f);  // backgrounds widened to fill the squeezed layer
    layer->addChild(picture);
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
  }
  return scene;
}

// --- pixman as a Renderer --------------------------------------------------------------------------

// Composites through pixman with the same transforms: premultiplied copies of the textures (made once),
// bilinear filtering, OVER with a solid mask for opacity. Opaque textures go in as x8b8g8r8, which
// pixman composites as plain copies.
class PixmanRenderer : public qv::Renderer {
 public:
  explicit PixmanRenderer(int w, int h) : width_(w), height_(h), bits_(size_t(w) * size_t(h)) {
    dst_ = pixman_image_create_bits(PIXMAN_a8b8g8r8, w, h, bits_.data(), w * 4);
  }
  ~PixmanRenderer() override {
    for (auto& [t, img] : images_) pixman_image_unref(img.image);
    pixman_image_unref(dst_);
  }
  void beginFrame() override {
    pixman_color_t black{0, 0, 0, 0xFFFF};
    pixman_rectangle16_t all{0, 0, uint16_t(width_), uint16_t(height_)};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst_, &black, 1, &all);
  }
  void drawTexture(const qv::Texture& texture, const qv::Affine& t, qv::Color4B tint, qv::BlendFunc, qv::ColorMask,
                   bool, bool) override {
    pixman_image_t* src = imageOf(texture);
    // Destination pixel (X, Y), rows down, to node space, to texels (rows down from the top).
    const qv::Affine inv = t.inverse();
    const double h = texture.height(), H = height_;
    const double m[6] = {inv.a, -inv.c, inv.c * H + inv.tx, -inv.b, inv.d, h - (inv.b * 0 + inv.d * H + inv.ty)};
    pixman_transform_t tr;
    pixman_transform_init_identity(&tr);
    tr.matrix[0][0] = pixman_double_to_fixed(m[0]);
    tr.matrix[0][1] = pixman_double_to_fixed(m[1]);
    tr.matrix[0][2] = pixman_double_to_fixed(m[2]);
    tr.matrix[1][0] = pixman_double_to_fixed(m[3]);
    tr.matrix[1][1] = pixman_double_to_fixed(m[4]);
    tr.matrix[1][2] = pixman_double_to_fixed(m[5]);
    pixman_image_set_transform(src, &tr);
    pixman_image_t* mask = nullptr;
    if (tint.a != 255) {
      pixman_color_t c{0, 0, 0, uint16_t(tint.a * 257)};
      mask = pixman_image_create_solid_fill(&c);
    }
    const qv::Rect box = t.applyToRect(qv::Rect(0, 0, float(texture.width()), float(texture.height())));
    const int x0 = std::max(0, int(std::floor(box.minX()))), x1 = std::min(width_, int(std::ceil(box.maxX())));
    const int y0 = std::max(0, int(std::floor(H - box.maxY()))), y1 = std::min(height_, int(std::ceil(H - box.minY())));
    if (x1 > x0 && y1 > y0)
      pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst_, x0, y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
    if (mask) pixman_image_unref(mask);
  }
  void drawTextureQuad(const qv::Texture&, const Quad&, const qv::Affine&, qv::Color4B, qv::BlendFunc,
                       qv::ColorMask) override {}
  void fillRect(const qv::Rect&, const qv::Affine&, qv::Color4B, qv::BlendFunc, qv::ColorMask) override {}

 private:
  struct Image {
    std::vector<uint32_t> bits;
    pixman_image_t* image;
  };
  pixman_image_t* imageOf(const qv::Texture& t) {
    auto it = images_.find(&t);
    if (it != images_.end()) return it->second.image;
    Image img;
    img.bits.resize(size_t(t.width()) * size_t(t.height()));
    const uint8_t* p = t.pixels().data();
    bool opaque = true;
    for (size_t i = 0; i < img.bits.size(); ++i, p += 4) {
      const uint32_t a = p[3];
      opaque = opaque && a == 255;
      img.bits[i] = (p[0] * a + 127) / 255 | ((p[1] * a + 127) / 255) << 8 | ((p[2] * a + 127) / 255) << 16 | a << 24;
    }
    img.image = pixman_image_create_bits(opaque ? PIXMAN_x8b8g8r8 : PIXMAN_a8b8g8r8, t.width(), t.height(),
                                         img.bits.data(), t.width() * 4);
    pixman_image_set_filter(img.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    return images_.emplace(&t, std::move(img)).first->second.image;
  }

  int width_, height_;
  std::vector<uint32_t> bits_;
  pixman_image_t* dst_;
  std::unordered_map<const qv::Texture*, Image> images_;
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

std::unordered_map<std::string, std::vector<double>>& samples() {
  static std::unordered_map<std::string, std::vector<double>> s;
  return s;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The fastest run: what the code costs when the machine is quiet.
double fastest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// Runs `frame` once per iteration, timing each for the summary.
template <class Fn>
void timed(benchmark::State& state, const char* name, Fn&& frame) {
  for (auto _ : state) {
    const auto start = Clock::now();
    frame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    samples()[name].push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
}

qv::Scene* frameScene() {
  static qv::RefPtr<qv::Scene> scene = (engine(), buildFrameScene());
  return scene.get();
}

void BM_FrameSoftware(benchmark::State& state) {
  qv::SoftwareRenderer renderer(1024, 768);
  qv::Scene* scene = frameScene();
  timed(state, "software", [&] {
    renderer.beginFrame();
    scene->visit(renderer, qv::Affine::identity(), 255);
    benchmark::DoNotOptimize(renderer.target()->pixels().data());
  });
}

void BM_FramePixman(benchmark::State& state) {
  PixmanRenderer renderer(1024, 768);
  qv::Scene* scene = frameScene();
  scene->visit(renderer, qv::Affine::identity(), 255);  // premultiplied copies made outside the timing
  timed(state, "pixman", [&] {
    renderer.beginFrame();
    scene->visit(renderer, qv::Affine::identity(), 255);
  });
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

}  // namespace

BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_FramePixman)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_Brush<false>)->Name("BM_BrushStroke")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Brush<true>)->Name("BM_BrushScattered")->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  auto& s = samples();
  const double software = median(s["software"]), pixman = median(s["pixman"]);
  if (software > 0)
    std::printf("frame median: software %.2f ms (fastest %.2f), goal under 8 ms\n", software, fastest(s["software"]));
  if (software > 0 && pixman > 0)
    std::printf("frame median: pixman %.2f ms (fastest %.2f); software/pixman %.2f, goal at most 1\n", pixman,
                fastest(s["pixman"]), software / pixman);
  if (!s["stroke"].empty())
    std::printf("brush stroke of 1,000 stamps median: %.2f ms (fastest %.2f), goal under 2 ms\n", median(s["stroke"]),
                fastest(s["stroke"]));
  if (!s["scattered"].empty())
    std::printf("1,000 scattered stamps, none overlapping, median: %.2f ms (fastest %.2f)\n", median(s["scattered"]),
                fastest(s["scattered"]));
  benchmark::Shutdown();
  return 0;
}
