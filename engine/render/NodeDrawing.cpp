// How the engine's visible nodes draw themselves.
#include "engine/media/Font.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace qv {
namespace {

uint8_t scaled(uint8_t channel, uint8_t opacity) { return uint8_t((unsigned(channel) * opacity + 127) / 255); }

// The node colour with the displayed opacity. Blends that take the source as it is (a render target's
// pixels are premultiplied by their drawing) fade the colour too, so the whole picture fades.
Color4B tintOf(Color3B c, uint8_t opacity, BlendFunc blend) {
  if (blend.src == BlendFactor::One) return {scaled(c.r, opacity), scaled(c.g, opacity), scaled(c.b, opacity), opacity};
  return {c.r, c.g, c.b, opacity};
}

}  // namespace

// Makes a label's texture when it has none (the label drops it whenever its text changes).
class LabelRenderer {
 public:
  static Texture* textureOf(Label& label) {
    if (!label.texture_) {
      image::Pixels px = text::render(label.text_, label.font_, label.fontSize_);
      label.texture_ = Texture::create(px.width, px.height, std::move(px.rgba), "label:" + label.text_);
    }
    return label.texture_.get();
  }
};

void Sprite::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
  if (!texture_) return;
  renderer.drawTexture(*texture_, transform, tintOf(getColor(), opacity, blend_), blend_, mask_, flipX_, flipY_);
}

void LayerColor::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
  const Color3B c = getColor();
  const Size size = getContentSize();
  renderer.fillRect(Rect(0, 0, size.width, size.height), transform, Color4B{c.r, c.g, c.b, opacity}, blend_,
                    ColorMask::all());
}

void Label::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
  if (text_.empty()) return;
  Texture* texture = LabelRenderer::textureOf(*this);
  if (texture && texture->width() > 0)
    renderer.drawTexture(*texture, transform, tintOf(getColor(), opacity, BlendFunc::alphaBlend()),
                         BlendFunc::alphaBlend(), ColorMask::all(), false, false);
}

}  // namespace qv
