/*
 * Builds image-based menu items and the menus that hold them, and finds the item under a point. An
 * image item keeps up to three sprites as children, and a change of its pressed or enabled state
 * sets the base flag and then picks the one sprite to show. A menu is a touch-enabled layer placed
 * at the canvas centre, which searches its children from front to back.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/NodeHost.h"

namespace qv {

bool MenuItem::init(Callback callback) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  callback_ = std::move(callback);
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  RefPtr<Node> keepAlive(this);  // the callback may remove the item's scene
  // Run a copy: the callback may replace callback_ through setCallback(), which would destroy the
  // function while it runs.
  Callback callback = callback_;
  callback(this);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
  return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
  return createAutoreleased<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Callback callback) {
  MenuItem::init(std::move(callback));
  normal_ = Sprite::create(normal);
  normal_->setAnchorPoint(Vec2());
  addChild(normal_);
  // An empty name makes no sprite, and showState() then falls back to the normal image.
  if (!selected.empty()) {
    selectedImage_ = Sprite::create(selected);
    selectedImage_->setAnchorPoint(Vec2());
    addChild(selectedImage_);
  }
  if (!disabled.empty()) {
    disabled_ = Sprite::create(disabled);
    disabled_->setAnchorPoint(Vec2());
    addChild(disabled_);
  }
  // Hit tests use the content size, so the normal image alone sets the touch area; a larger
  // selected image does not widen it.
  setContentSize(normal_->getContentSize());
  showState();
  return true;
}

void MenuItemImage::setNormalImage(const std::string& file) {
  normal_->setTexture(file);
  setContentSize(normal_->getContentSize());
}

void MenuItemImage::setSelectedImage(const std::string& file) {
  if (!selectedImage_) {
    selectedImage_ = Sprite::create(file);
    selectedImage_->setAnchorPoint(Vec2());
    addChild(selectedImage_);
  } else {
    selectedImage_->setTexture(file);
  }
  // A new sprite starts visible and would cover the normal image until this call hides it.
  showState();
}

// Exactly one image shows: disabled, else selected while pressed, else normal.
void MenuItemImage::showState() {
  Sprite* shown = normal_;
  if (!enabled_ && disabled_)
    shown = disabled_;
  else if (selected_ && selectedImage_)
    shown = selectedImage_;
  for (Sprite* s : {normal_, selectedImage_, disabled_})
    if (s) s->setVisible(s == shown);
}

void MenuItemImage::selected() {
  MenuItem::selected();
  showState();
}

void MenuItemImage::unselected() {
  MenuItem::unselected();
  showState();
}

void MenuItemImage::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  showState();
}

Menu* Menu::create(std::vector<MenuItem*> items) { return createAutoreleased<Menu>(std::move(items)); }

bool Menu::init(std::vector<MenuItem*> items) {
  Layer::init();
  setTouchEnabled(true);
  const Size win = NodeHost::get().getWinSize();
  // Items are placed relative to the canvas centre: with an 800x480 canvas, an item at (0, 0)
  // appears at (400, 240).
  setPosition(win.width / 2, win.height / 2);
  for (MenuItem* item : items)
    if (item) addChild(item);
  return true;
}

// rect() is in the menu's space, hence the conversion first. The menu's own enabled_ is not
// consulted.
MenuItem* Menu::itemForTouch(Vec2 worldPoint) const {
  const Vec2 local = convertToNodeSpace(worldPoint);
  const auto& children = getChildren();
  // Children are in draw order, so the reverse walk meets the topmost first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
  }
  return nullptr;
}

}  // namespace qv
