// Placeholder drawing of the engine's visible nodes; the software renderer replaces these bodies.
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace qv {

void Sprite::draw(Renderer&, const Affine&, uint8_t) {}
void LayerColor::draw(Renderer&, const Affine&, uint8_t) {}
void Label::draw(Renderer&, const Affine&, uint8_t) {}

}  // namespace qv
