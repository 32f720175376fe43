#pragma once
// A line of text in a TrueType font. The font is named as the game names it (a file name or a family);
// when that font is missing the bundled fallback font is used. The content size is the text's size.

#include <string>

#include "engine/media/Texture.h"
#include "engine/scene/Node.h"

namespace qv {

class Label : public Node {
 public:
  static Label* create(const std::string& text, const std::string& font, float fontSize);
  bool init(const std::string& text, const std::string& font, float fontSize);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& getFontName() const { return font_; }
  float getFontSize() const { return fontSize_; }
  // The fill colour of the glyphs (the node colour tints it further).
  void setFontFillColor(Color3B c) { setColor(c); }

  // Defined in render/NodeDrawing.cpp, as Sprite::draw is.
  void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

 private:
  void layout();
  std::string text_, font_;
  float fontSize_ = 12;
  RefPtr<Texture> texture_;  // rendered text, made lazily by the renderer
  friend class LabelRenderer;
};

}  // namespace qv
