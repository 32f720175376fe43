#include "frontend/Sky.h"

#include <string>

#include "app/Globals.h"
#include "toolkit/NodeBuilders.h"

namespace {

// Where each cloud enters, in layout units; they leave 2000 units further left.
constexpr qv::Vec2 kCloudStarts[] = {{1500, 683}, {1500, 714}, {1500, 690}};
constexpr float kCloudTravel = 2000;
constexpr float kCloudCrossingSeconds = 40.5f;

}  // namespace

Sky addSky(qv::Layer* layer) {
  Sky sky;
  sky.particles = AddParticle(layer, "SkyParticle.plist", qv::Vec2(POSX * 512, POSY * 600), false, false);
  if (sky.particles) {
    sky.particles->setScale(POSX, POSY);
    sky.particles->setName("skyParticles");
  }
  for (size_t i = 0; i < sky.clouds.size(); ++i) {
    const int number = int(i) + 1;
    const qv::Vec2 start(POSX * kCloudStarts[i].x, POSY * kCloudStarts[i].y);
    auto* cloud = qv::Sprite::create("level_cloud_" + std::to_string(number) + ".png");
    cloud->setName("cloud" + std::to_string(number));
    cloud->setScale(POSXY);
    cloud->setPosition(start);
    // Cloud i waits 10 i seconds before each crossing, so the three never travel in step.
    cloud->runAction(qv::RepeatForever::create(qv::Sequence::create(
        qv::DelayTime::create(10.0f * float(number)),
        qv::MoveTo::create(kCloudCrossingSeconds, qv::Vec2(start.x - POSX * kCloudTravel, start.y)),
        qv::Place::create(start))));
    layer->addChild(cloud);
    sky.clouds[i] = cloud;
    sky.cloudStarts[i] = start;
  }
  return sky;
}
