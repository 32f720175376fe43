// Laying out the popup's label: a first layout (bidirectional order, fallback fonts, shaping) against one
// found in the layout cache, which is all a label's redraw or re-measure costs, and the drawing of its
// glyphs into the label's texture.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/media/Font.h"
#include "engine/media/TextLayout.h"

namespace {

constexpr const char* kFont = "BD Cartoon Shout";
constexpr float kSize = 50;

struct Text {
  const char* name;
  const char* text;
};

const Text kTexts[] = {
    {"latin", "Great Job"}, {"arabic", "عمل رائع"},         {"hebrew", "עבודה מצוינת"}, {"hindi", "बहुत बढ़िया"},
    {"thai", "เยี่ยมมาก"},    {"japanese", "よくできました"}, {"mixed", "Job عمل 123 हु"},
};

void BM_FirstLayout(benchmark::State& state, const char* text) {
  qv::text::layOut(text, kFont, kSize);  // the fonts are open before timing starts
  for (auto _ : state) {
    qv::text::clearLayoutCache();
    benchmark::DoNotOptimize(qv::text::layOut(text, kFont, kSize));
  }
}

void BM_CachedLayout(benchmark::State& state, const char* text) {
  qv::text::layOut(text, kFont, kSize);
  for (auto _ : state) benchmark::DoNotOptimize(qv::text::layOut(text, kFont, kSize));
}

void BM_DrawGlyphs(benchmark::State& state, const char* text) {
  qv::text::layOut(text, kFont, kSize);
  for (auto _ : state) benchmark::DoNotOptimize(qv::text::render(text, kFont, kSize));
}

const bool kRegistered = [] {
  for (const Text& t : kTexts) {
    benchmark::RegisterBenchmark((std::string("BM_FirstLayout/") + t.name).c_str(), BM_FirstLayout, t.text)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("BM_CachedLayout/") + t.name).c_str(), BM_CachedLayout, t.text)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("BM_DrawGlyphs/") + t.name).c_str(), BM_DrawGlyphs, t.text)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
