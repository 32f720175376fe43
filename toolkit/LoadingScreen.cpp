/*
 * Puts up to three tagged sprites straight on the parent and later finds them again by those tags
 * alone, so no pointer is kept between the two calls. The parent's other children must therefore
 * not use these tags. The title depends on the language at the time of the call.
 */
#include "toolkit/LoadingScreen.h"

#include <array>

#include "app/Globals.h"
#include "toolkit/NodeBuilders.h"

using namespace qv;

namespace {

constexpr int kBackgroundZ = 455564566;
// The wheel and the title sit just above the background, which would hide them otherwise.
constexpr int kForegroundZ = kBackgroundZ + 1;

struct LanguageTitle {
  int languageId;
  const char* file;
};

constexpr std::array<LanguageTitle, 11> kTitles = {{
    {54, "Title_Chinese(Simplified).png"},
    {13, "Main_Title_Kids.png"},
    {19, "Title_French.png"},
    {10, "Title_German.png"},
    {15, "Title_Spanish.png"},
    {34, "Title_Dutch.png"},
    {41, "Title_Russian.png"},
    {29, "Title_Korean.png"},
    {26, "Title_Japanese.png"},
    {2, "Title_Arabic.png"},
    {21, "Title_Hindi.png"},
}};

// Null for a language without a row; the overlay then shows no title.
const char* titleFor(int languageId) {
  for (const LanguageTitle& title : kTitles)
    if (title.languageId == languageId) return title.file;
  return nullptr;
}

}  // namespace

void AddLoadingScreen(Node* parent) {
  const float cx = My_ScreenSize.width / 2, cy = My_ScreenSize.height / 2;

  // The builder takes no z-order, so it is raised afterwards.
  Sprite* background = createBackground(parent, "Loading_Bgipad.png", nullptr);
  background->setLocalZOrder(kBackgroundZ);
  background->setTag(kLoadingBackgroundTag);
  // Only the width is stretched; the height keeps its layout scale.
  if (isIphone)
    background->setScaleX(POSX * 1.15f);
  else if (isIphone5)
    background->setScaleX(POSX * 1.3f);

  Sprite* wheel = createSprite(parent, TextureCache::instance().addImage("Loading_Loading.png"), {cx, cy});
  wheel->setLocalZOrder(kForegroundZ);
  wheel->setTag(kLoadingWheelTag);
  // 20 degrees every 0.1 s is a full turn in 1.8 s.
  wheel->runAction(RepeatForever::create(RotateBy::create(0.1f, 20)));

  if (const char* title = titleFor(LanguageID))
    createSprite(parent, title, {cx, cy}, kForegroundZ)->setTag(kLoadingTitleTag);
}

// Takes at most one child per tag, so an overlay added twice needs two calls.
void RemoveLoadingScreen(Node* parent) {
  for (int tag : {kLoadingBackgroundTag, kLoadingWheelTag, kLoadingTitleTag})
    if (Node* child = parent->getChildByTag(tag)) parent->removeChild(child);
}
