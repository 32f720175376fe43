// One frame of the engine core: 1,000 sprites, each running a sequence, a repeat-forever and an eased
// move. Measures action stepping and the rest of the frame (no rendering).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"

namespace {

void buildScene() {
  qv::Director::reset();
  auto view = std::make_unique<qv::GLView>();
  view->setFrameSize(1024, 768);
  view->setDesignResolutionSize(1024, 768, qv::ResolutionPolicy::ExactFit);
  qv::Director* d = qv::Director::getInstance();
  d->setOpenGLView(std::move(view));
  qv::Scene* scene = qv::Scene::create();
  auto* texture = qv::Texture::create(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255), "bench");
  for (int i = 0; i < 1000; ++i) {
    qv::Sprite* s = qv::Sprite::createWithTexture(texture);
    s->setPosition(float(i % 40) * 25, float(i / 40) * 30);
    scene->addChild(s);
    s->runAction(qv::Sequence::create(qv::DelayTime::create(0.5f), qv::ScaleTo::create(1000.f, 2.f)));
    s->runAction(qv::RepeatForever::create(
        qv::Sequence::create(qv::RotateBy::create(0.4f, 30), qv::RotateBy::create(0.4f, -30))));
    s->runAction(qv::EaseBackOut::create(qv::MoveBy::create(1000.f, qv::Vec2(100, 50))));
  }
  d->runWithScene(scene);
  d->stepFrame();
}

void BM_FrameWithThousandAnimatedSprites(benchmark::State& state) {
  buildScene();
  qv::Director* d = qv::Director::getInstance();
  for (auto _ : state) d->stepFrame();
  state.counters["actions"] = double(d->actionManager().totalCount());
  qv::Director::reset();
}
BENCHMARK(BM_FrameWithThousandAnimatedSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
