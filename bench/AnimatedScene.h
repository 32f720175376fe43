#pragma once
// The scene the engine-core benchmarks time: a fresh director on a 1024x768 canvas running a scene of
// sprites laid out in a grid, each running three actions as the levels run them (a sequence, a
// repeat-forever and an eased move). One frame has run, so the scene has entered and the actions step.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace benchscene {

// The tag of every sprite's eased move.
inline constexpr int kMoveTag = 7;

inline qv::Scene* buildAnimatedScene(int sprites) {
  qv::Director::reset();
  auto view = std::make_unique<qv::GLView>();
  view->setFrameSize(1024, 768);
  view->setDesignResolutionSize(1024, 768, qv::ResolutionPolicy::ExactFit);
  qv::Director* d = qv::Director::getInstance();
  d->setOpenGLView(std::move(view));
  qv::Scene* scene = qv::Scene::create();
  auto* texture = qv::Texture::create(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255), "bench");
  for (int i = 0; i < sprites; ++i) {
    qv::Sprite* s = qv::Sprite::createWithTexture(texture);
    s->setPosition(float(i % 40) * 25, float(i / 40) * 30);
    scene->addChild(s);
    s->runAction(qv::Sequence::create(qv::DelayTime::create(0.5f), qv::ScaleTo::create(1000.f, 2.f)));
    s->runAction(qv::RepeatForever::create(
        qv::Sequence::create(qv::RotateBy::create(0.4f, 30), qv::RotateBy::create(0.4f, -30))));
    s->runAction(qv::EaseBackOut::create(qv::MoveBy::create(1000.f, qv::Vec2(100, 50))))->setTag(kMoveTag);
  }
  d->runWithScene(scene);
  d->stepFrame();
  return scene;
}

}  // namespace benchscene
