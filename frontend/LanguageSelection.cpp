#include "frontend/LanguageSelection.h"

#include <string>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/StoredKeys.h"
#include "bridge/demoClass.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/KeyValueStore.h"
#include "toolkit/SceneSwitch.h"
#include "toolkit/Sounds.h"

namespace {

struct LanguageButton {
  int languageId;
  qv::Vec2 position;  // before the window scale
};

// Indexed by tag; button i shows "Language_<i>.png".
constexpr LanguageButton kLanguageButtons[LanguageSelection::kLanguageCount] = {
    {54, {269, 594}}, {19, {440, 594}}, {10, {605, 594}}, {15, {765, 594}}, {41, {269, 393}}, {29, {440, 393}},
    {26, {605, 393}}, {34, {765, 393}}, {2, {269, 201}},  {21, {440, 201}}, {13, {605, 201}},
};

constexpr int kCloseZ = 10;
// Far outside the canvas: the popup can be neither seen nor touched while the scene changes.
constexpr qv::Vec2 kParked{564654592, 56456456};

// The narrow phone profiles keep a button's width and make it a little taller; other screens give it
// one uniform scale.
void scaleForProfile(qv::Node* node, float factor, float uniform) {
  if (isIphone5)
    node->setScale(POSX * factor, POSY * factor * 1.2f);
  else if (isIphone)
    node->setScale(POSX * factor, POSY * factor * 1.1f);
  else
    node->setScale(uniform);
}

// The popup an item belongs to, while that popup is still on screen. A finger that went down on an
// item may be lifted after its popup was taken away.
LanguageSelection* livePopupOf(qv::Node* item) {
  for (qv::Node* n = item->getParent(); n; n = n->getParent())
    if (auto* popup = dynamic_cast<LanguageSelection*>(n)) return popup->isRunning() ? popup : nullptr;
  return nullptr;
}

qv::MenuItemImage* makeItem(const std::string& image, int tag) {
  auto* item = qv::MenuItemImage::create(image, image, [](qv::Node* sender) {
    if (LanguageSelection* popup = livePopupOf(sender)) popup->Button_TouchMethod(sender);
  });
  item->setTag(tag);
  return item;
}

}  // namespace

qv::Scene* LanguageSelection::scene() { return qv::sceneWith<LanguageSelection>(); }

namespace {
const bool kRegistered = registerScene("LanguageSelection", &LanguageSelection::scene);
}  // namespace

bool LanguageSelection::init() {
  if (!Layer::init()) return false;
  isMultiLanguagePopupOpen = true;
  demoClass::ULOPromotion_HideMoreButton();
  setTouchEnabled(true);

  windowSize = qv::Director::getInstance()->getWinSize();
  sx = windowSize.width * (1.0f / 1024);
  sy = windowSize.height / 768;

  addBackground();
  addCloseButton();
  addLanguageButtons();
  return true;
}

void LanguageSelection::addBackground() {
  // The item covers the canvas, so a tap that misses every button lands on it and goes no further.
  backgroundItem = makeItem("Complete_PopupBg.png", kBackgroundTag);
  backgroundItem->setName("backgroundItem");
  backgroundItem->setScale(sx * 1.2f, sy);
  backgroundItem->setEnabled(true);
  backgroundMenu = qv::Menu::create(backgroundItem);
  backgroundMenu->setName("backgroundMenu");
  backgroundMenu->setPosition(windowSize.width * 0.5f, windowSize.height * 0.5f);
  addChild(backgroundMenu);

  const qv::Size area = backgroundItem->getContentSize();
  auto* box = qv::Sprite::create("PopUp_Box.png");
  box->setName("popupBox");
  box->setPosition(area.width / 2, area.height / 2);
  box->setRotation(90);
  backgroundItem->addChild(box);
}

void LanguageSelection::addCloseButton() {
  closeItem = makeItem("PopUp_Close.png", kCloseTag);
  closeItem->setName("closeItem");
  scaleForProfile(closeItem, 1, (sx + sy) / 2);
  closeMenu = qv::Menu::create(closeItem);
  closeMenu->setName("closeMenu");
  closeMenu->setPosition(sx * 880, sy * 691);
  addChild(closeMenu, kCloseZ);
}

void LanguageSelection::addLanguageButtons() {
  for (int tag = 0; tag < kLanguageCount; ++tag) {
    const std::string number = std::to_string(tag);
    qv::MenuItemImage* item = makeItem("Language_" + number + ".png", tag);
    item->setName("languageItem" + number);
    scaleForProfile(item, 0.6f, POSXY * 0.6f);
    qv::Menu* menu = qv::Menu::create(item);
    menu->setName("languageMenu" + number);
    addChild(menu);
    menu->setPosition(sx * kLanguageButtons[tag].position.x, sy * kLanguageButtons[tag].position.y);
    languageItems[size_t(tag)] = item;
    languageMenus[size_t(tag)] = menu;
  }
}

void LanguageSelection::Button_TouchMethod(qv::Node* item) {
  const int tag = item->getTag();
  if (tag == kCloseTag)
    close();
  else if (tag >= 0 && tag < kLanguageCount)
    choose(kLanguageButtons[tag].languageId);
}

void LanguageSelection::close() {
  demoClass::ULOPromotion_ShowMoreButton();
  isMultiLanguagePopupOpen = false;
  TapSound();
  if (isMainScreen) demoClass::ULOPromotion_ShowHomeScreenPopup(true);
  removeFromParent();
}

void LanguageSelection::choose(int languageId) {
  isMultiLanguagePopupOpen = false;
  TapSound();
  LanguageID = languageId;
  qv::KeyValueStore* store = qv::KeyValueStore::getInstance();
  // One flush, one transaction: a kill in between must not leave the flag without its language.
  store->setBool(kIsLocalAppLanguage, true);
  store->setInt(kMyMultiLanguageID, LanguageID);
  store->flush();
  setPosition(kParked);
  demoClass::My_LanguageCodeIs(LanguageID);
  replaceWithoutTransition(sceneNamed("Main_Screen"));
}

void LanguageSelection::onTouchesBegan(const std::vector<qv::Touch*>& touches) {
  if (!touches.empty()) touchPoint = touches.front()->getLocation();
}

void LanguageSelection::onTouchesMoved(const std::vector<qv::Touch*>& touches) {
  if (!touches.empty()) touchPoint = touches.front()->getLocation();
}

void LanguageSelection::onTouchesEnded(const std::vector<qv::Touch*>& touches) {
  if (touches.empty()) return;
  touchPoint = touches.front()->getLocation();
  qv::log("X==%f ,%f", touchPoint.x, touchPoint.y);
}
