/*
 * Creates nodes, gives them position and scale, and hangs them on a parent. Both createSprite
 * overloads go through place, which picks the scale from the parent's type; the background, button
 * and label builders set theirs whatever the parent is, and need a parent that is not null.
 */
#include "toolkit/NodeBuilders.h"

#include "app/Globals.h"

using namespace qv;

namespace {

// Adds the sprite with the layer-or-not scale rule.
Sprite* place(Node* parent, Sprite* sprite, Vec2 point, int z) {
  sprite->setPosition(point);
  // Without a parent the sprite is still returned, positioned but with its scale untouched.
  if (!parent) {
    logTagged("LAYOUT", "createSprite: no parent for \"%s\"; the sprite is not added", sprite->getImageName().c_str());
    return sprite;
  }
  // The cast also matches classes derived from Layer, so screens count as layers here.
  if (dynamic_cast<Layer*>(parent)) sprite->setScale(POSX, POSY);
  parent->addChild(sprite, z);
  return sprite;
}

Vec2 canvasCentre() { return Vec2(My_ScreenSize.width / 2, My_ScreenSize.height / 2); }

}  // namespace

Sprite* createSprite(Node* parent, const std::string& file, Vec2 point, int z) {
  return place(parent, Sprite::create(file), point, z);
}

Sprite* createSprite(Node* parent, Texture* texture, Vec2 point, int z) {
  return place(parent, Sprite::createWithTexture(texture), point, z);
}

Sprite* createBackground(Node* parent, const char* file, const char* tallFile) {
  // The tall image needs both a file name and isIphone5; a null tallFile selects `file`.
  const bool tall = tallFile && isIphone5;
  Sprite* background = Sprite::create(tall ? tallFile : file);
  background->setPosition(canvasCentre());
  if (!tall) background->setScale(POSX, POSY);
  parent->addChild(background);
  return background;
}

MenuItemImage* createButton(Node* parent, std::string normal, std::string selected, MenuItem::Callback selector,
                            float x, float y) {
  MenuItemImage* item = MenuItemImage::create(normal, selected, std::move(selector));
  item->setScale(POSX, POSY);
  Menu* menu = Menu::create(item);
  // The position goes on the menu and the scale on the item, so moving the whole button later
  // means moving the item's parent.
  menu->setPosition(x, y);
  parent->addChild(menu, 0);
  return item;
}

ParticleSystem* AddParticle(Node* parent, const char* plistFile, Vec2 point, bool stopAtOnce, bool autoRemove, int z) {
  ParticleSystem* system = ParticleSystem::create(plistFile);
  // Checked before the parent is touched, so a failed load changes nothing there.
  if (!system) return nullptr;
  system->setPosition(point);
  parent->addChild(system, z);
  system->setAutoRemoveOnFinish(autoRemove);
  if (stopAtOnce) system->stopSystem();
  return system;
}

Label* createLabel(Node* parent, std::string text, std::string font, float size, float x, float y, Color3B colour,
                   int tag) {
  Label* label = Label::create(text, font, size);
  // The anchor puts y at 70% of the label's height: a label 100 high reaches 70 below the point
  // and 30 above it.
  label->setAnchorPoint(Vec2(0.5f, 0.7f));
  label->setPosition(x, y);
  label->setScale(POSX, POSY);
  label->setFontFillColor(colour);
  label->setTag(tag);
  parent->addChild(label, 1);
  return label;
}
