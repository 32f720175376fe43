#pragma once
// Menus and their items. A touch that lands on an enabled, visible item of a touch-enabled menu is
// claimed by the menu and reaches no layer; the item shows its selected image while pressed, a finger
// that slides off cancels the press, and the callback fires when the touch ends on the item.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace qv {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Node* sender)>;
  bool init(Callback callback);
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  virtual void activate();
  // The item's box in its parent's space, used for hit tests.
  Rect rect() const { return getBoundingBox(); }

 protected:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

class MenuItemImage : public MenuItem {
 public:
  static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback = {});
  static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                               Callback callback);
  bool init(const std::string& normal, const std::string& selected, const std::string& disabled, Callback callback);
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  Sprite* getNormalImage() const { return normal_; }
  Sprite* getSelectedImage() const { return selectedImage_; }
  void setNormalImage(const std::string& file);
  void setSelectedImage(const std::string& file);

 private:
  void showState();
  Sprite* normal_ = nullptr;
  Sprite* selectedImage_ = nullptr;
  Sprite* disabled_ = nullptr;
};

class Menu : public Layer {
 public:
  static Menu* create(std::vector<MenuItem*> items);
  template <class... I>
  static Menu* create(MenuItem* first, I*... rest) {
    return create(std::vector<MenuItem*>{first, rest...});
  }
  static Menu* create() { return create(std::vector<MenuItem*>{}); }
  bool init(std::vector<MenuItem*> items);
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }

  // The topmost enabled, visible item under a canvas point, or null.
  MenuItem* itemForTouch(Vec2 worldPoint) const;

 private:
  bool enabled_ = true;
};

}  // namespace qv
