#pragma once
// What nodes draw with. The transform maps node space (origin bottom left, y up) to the target's canvas
// space (origin bottom left); implementations flip to pixel rows themselves.
//
// Colours follow the GL pipeline the game was written for: the fragment is the (straight) texel times the
// tint, and the blend function combines it with the target. A tint's alpha is the opacity.

#include "engine/base/Types.h"

namespace qv {

class Texture;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Around one whole-scene render (the director calls them); a frame starts from a cleared canvas.
  virtual void beginFrame() {}
  virtual void endFrame() {}
  // The whole texture as a quad covering (0, 0)..(width, height) in node space.
  virtual void drawTexture(const Texture& texture, const Affine& transform, Color4B tint, BlendFunc blend,
                           ColorMask mask, bool flipX, bool flipY) = 0;
  // Part of a texture mapped onto a parallelogram (atlas regions of skeletons). Corners and their texture
  // coordinates (0..1, origin at the texture's top left) run bottom left, bottom right, top right, top left
  // of the quad in node space. The texture coordinates span an axis-aligned rectangle of the texture,
  // upright or turned, as atlas regions do.
  struct Quad {
    Vec2 corners[4];
    Vec2 uvs[4];
  };
  virtual void drawTextureQuad(const Texture& texture, const Quad& quad, const Affine& transform, Color4B tint,
                               BlendFunc blend, ColorMask mask) = 0;
  virtual void fillRect(const Rect& rect, const Affine& transform, Color4B color, BlendFunc blend, ColorMask mask) = 0;
};

}  // namespace qv
