#pragma once
// Builders of sprites, backgrounds, buttons and labels in the layout units. A
// sprite added straight to a layer takes the layout scales (POSX, POSY); under
// any other node it keeps scale 1, because it inherits its parent's.

#include <string>

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"

// A sprite of `file` (or of a texture already loaded) at `point`, added to
// `parent` at z-order `z`.
qv::Sprite* createSprite(qv::Node* parent, const std::string& file, qv::Vec2 point, int z = 0);
qv::Sprite* createSprite(qv::Node* parent, qv::Texture* texture, qv::Vec2 point, int z = 0);

// A sprite at the canvas centre: `tallFile` at scale 1 on 16:9 screens when
// given, else `file` at the layout scales.
qv::Sprite* createBackground(qv::Node* parent, const char* file, const char* tallFile);
// A two-image button alone in a menu at (x, y); the menu goes on `parent` at
// z-order 0.
qv::MenuItemImage* createButton(qv::Node* parent, std::string normal, std::string selected,
                                qv::MenuItem::Callback selector, float x, float y);
// A particle system from `plistFile` at `point` on `parent` at z-order `z`; it
// leaves its parent once finished when `autoRemove`, and emits nothing when
// `stopAtOnce`. Null, with nothing added, when the definition cannot be loaded.
qv::ParticleSystem* AddParticle(qv::Node* parent, const char* plistFile, qv::Vec2 point, bool stopAtOnce,
                                bool autoRemove, int z = 0);
qv::Label* createLabel(qv::Node* parent, std::string text, std::string font, float size, float x, float y,
                       qv::Color3B colour, int tag);
