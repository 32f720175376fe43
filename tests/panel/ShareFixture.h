#pragma once
// A level ready to share: a plain backdrop so that anything else in the picture shows, the level's own
// controls by name, and the saved picture read back pixel by pixel.

#include <filesystem>
#include <optional>

#include "engine/media/Image.h"
#include "engine/services/Jni.h"
#include "tests/panel/PanelFixture.h"

namespace paneltest {

constexpr qv::Color4B kBackdrop{40, 90, 160, 255};

class ShareTest : public PanelTest {
 protected:
  // The screenshots handed to the share sheet so far.
  static std::vector<std::string> sharedFiles() {
    std::vector<std::string> files;
    for (const qv::jni::Call& call : qv::jni::takeCalls())
      if (call.methodName == "SaveImageAndroidJNI" && call.args.size() == 1)
        files.push_back(std::get<std::string>(call.args[0].value()));
    return files;
  }
  // A level with a plain backdrop, so that anything else in the picture shows.
  SettingPanal* startPaintedLevel(int level) {
    SettingPanal* panel = startStandIn(level);
    levelLayer->addChild(qv::LayerColor::create(kBackdrop), -1);
    return panel;
  }
  // A control of the level, under the name the level gives it.
  qv::Sprite* addControl(const char* name, const char* image, qv::Vec2 at, qv::Node* parent = nullptr) {
    qv::Sprite* sprite = qv::Sprite::create(image);
    sprite->setName(name);
    sprite->setPosition(at);
    (parent ? parent : levelLayer)->addChild(sprite, 20);
    return sprite;
  }
  std::string savedPath() const { return dataDir() / "Image_Save.png"; }
  std::optional<qv::image::Pixels> saved() const { return qv::image::loadPng(savedPath()); }
  // The colour at a canvas point (origin bottom left) of a picture stored top row first.
  static qv::Color4B at(const qv::image::Pixels& p, qv::Vec2 canvas) {
    const size_t x = size_t(canvas.x), y = size_t(p.height - 1 - int(canvas.y));
    const uint8_t* px = &p.rgba[(y * size_t(p.width) + x) * 4];
    return {px[0], px[1], px[2], px[3]};
  }
  // The middle of the part of a panel button's box that falls on the level's unsqueezed canvas.
  static std::optional<qv::Vec2> probePoint(const qv::Node* level, const qv::Node* item) {
    const qv::Rect box = item->getBoundingBox();
    auto inLevel = [&](float x, float y) {
      return level->convertToNodeSpace(item->getParent()->convertToWorldSpace({x, y}));
    };
    const qv::Vec2 lo = inLevel(box.minX(), box.minY()), hi = inLevel(box.maxX(), box.maxY());
    const float x0 = std::max(lo.x, 0.f), x1 = std::min(hi.x, 1023.f);
    const float y0 = std::max(lo.y, 0.f), y1 = std::min(hi.y, 767.f);
    if (x1 - x0 < 2 || y1 - y0 < 2) return std::nullopt;
    return qv::Vec2((x0 + x1) / 2, (y0 + y1) / 2);
  }
  // The probe points of every panel button on show.
  static std::vector<std::pair<const qv::Node*, qv::Vec2>> probes(const qv::Node* level, const SettingPanal* panel) {
    std::vector<std::pair<const qv::Node*, qv::Vec2>> points;
    for (const qv::Node* item : {panel->setting_item, panel->menu_item, panel->sound_item, panel->mic_item,
                                 panel->share_item, panel->pre_item, panel->next_item})
      if (item->isVisible())
        if (auto p = probePoint(level, item)) points.emplace_back(item, *p);
    return points;
  }
};

}  // namespace paneltest
