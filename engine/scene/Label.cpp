/*
 * Keeps a label's content size equal to its measured text: init() and a setString() that changes
 * the text both end in layout().
 */
#include "engine/scene/Label.h"

#include "engine/media/Font.h"

namespace qv {

Label* Label::create(const std::string& text, const std::string& font, float fontSize) {
  return createAutoreleased<Label>(text, font, fontSize);
}

bool Label::init(const std::string& text, const std::string& font, float fontSize) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  text_ = text;
  font_ = font;
  fontSize_ = fontSize;
  layout();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void Label::layout() {
  // Drops the image of the old text, which would no longer match the new size.
  texture_ = nullptr;
  setContentSize(text::measure(text_, font_, fontSize_));
}

}  // namespace qv
