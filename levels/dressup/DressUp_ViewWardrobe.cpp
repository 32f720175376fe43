// The wardrobe: choosing a category, turning its pages, putting an item on or
// taking it off, the voices and sparkles that answer, and completion once
// every category has been used.
#include <string>

#include "levels/dressup/DressUp_View.h"
#include "levels/dressup/DressUp_ViewLayout.h"
#include "toolkit/Layout.h"
#include "toolkit/PageEntries.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/Sounds.h"

using namespace dressup;

namespace {
constexpr float kIconRockDegrees = 3, kIconRockSeconds = 0.4f;
constexpr float kThumbRockDegrees = 4, kThumbRockSeconds = 0.2f;
constexpr float kPageTurnSeconds = 0.2f;
constexpr float kTouchPauseSeconds = 0.8f;
constexpr float kTapSqueeze = 0.9f, kTapSeconds = 0.2f;
constexpr float kCompleteDelay = 0.2f;
constexpr float kCompleteBurstDelay = 0.5f;
constexpr float kDonePulse = 0.8f, kDonePulseSeconds = 0.3f;
// Where the default cap sits once a worn one is taken off.
constexpr qv::Vec2 kDefaultCapPlace = {557, 665};
// Tags of the actions a thumbnail rocks by and the done button pulses by, so
// that one can be stopped alone.
constexpr int kRockTag = 7301;
constexpr int kDonePulseTag = 7303;

// Returns the effect's id, which callers keep in prompt_effect_id when the voice may have to be
// stopped later.
unsigned play(const std::string& file) { return qv::AudioEngine::getInstance()->playEffect(file, false); }

// Rocks a node between -degrees and +degrees, forever.
qv::Action* rocking(float degrees, float seconds, int tag) {
  qv::Action* rock = qv::RepeatForever::create(
      qv::Sequence::create(qv::RotateTo::create(seconds, -degrees), qv::RotateTo::create(seconds, degrees)));
  rock->setTag(tag);
  return rock;
}

void hideThumbnail(qv::MenuItemImage* item) { hideEntry(item, kPageTurnSeconds); }
void showThumbnail(qv::MenuItemImage* item) { showEntry(item, kPageTurnSeconds, POSX, POSY); }

}  // namespace

void DressUp_View::TapSound() { TapButtonSound(); }

void DressUp_View::selected_Effect(int index) {
  category_icons[size_t(index)]->runAction(rocking(kIconRockDegrees, kIconRockSeconds, kRockTag));
}

// Switches the right panel to another category. All five icons are stopped and straightened
// because the previous one rocks forever and would otherwise stay tilted. Reset_All_Thing must run
// before Show_Right_Panel: it scales the thumbnails of every category to zero, so the other order
// would hide the new page.
void DressUp_View::chooseCategory(int index) {
  TapSound();
  for (int c = 1; c <= 5; ++c) {
    category_icons[size_t(c)]->stopAllActions();
    category_icons[size_t(c)]->setRotation(0);
  }
  category = index;
  selected_Effect(index);
  const bool arrows = categoryOf(index).pageArrows;
  next_page_arrow->setVisible(arrows);
  prev_page_arrow->setVisible(arrows);
  Reset_All_Thing();
  Show_Right_Panel();
}

// Returns to the first page: nothing to go back to, so the previous arrow is dim. Item arrays are
// counted from 1, and slot 0 is skipped here as in the other loops.
void DressUp_View::Reset_All_Thing() {
  dress_page = 0;
  prev_page_arrow->setOpacity(kDim);
  next_page_arrow->setOpacity(kActive);
  // A page still turning would bring its thumbnails back over the next
  // category's; the rocking of a worn item goes on.
  for (const Category& c : kCategories)
    for (int i = 1; i <= c.count; ++i) setEntryScale((this->*c.items)[size_t(i)], 0, 0);
}

void DressUp_View::Show_Right_Panel() {
  const Category& c = categoryOf(category);
  // This count is the bound touch_thumb and Stop_Action use, so it must change together with the
  // category.
  item_count = c.count;
  for (int i = 1; i <= c.firstPage; ++i) setEntryScale((this->*c.items)[size_t(i)], POSXY, POSXY);
  // A promptChance of 3 plays the prompt about one time in three, and 1 plays it on every visit;
  // it must not be 0.
  if (qv::arc4random() % c.promptChance == 0) prompt_effect_id = play(c.prompt);
}

// Uses the first row of the category's turns that fits the direction and, unless its toDressPage
// is negative, the page being entered. From dress page 0, next looks for page 1. With no fitting
// row nothing changes, dress_page included.
void DressUp_View::turnPage(bool next) {
  const int toDressPage = dress_page + (next ? 1 : -1);
  for (const PageTurn& turn : categoryOf(category).turns) {
    if (turn.next != next || (turn.toDressPage >= 0 && turn.toDressPage != toDressPage)) continue;
    if (category == kDress) dress_page = toDressPage;
    const auto& items = this->*categoryOf(category).items;
    if (next) {
      page_count = turn.first;
      page_offset = turn.offset;
      downClk(items);
    } else {
      page_first = turn.first;
      page_last = turn.last;
      page_offset = turn.offset;
      upClk(items);
    }
    // A zero opacity in the row means that the arrow stays as it is.
    if (turn.prevArrow) prev_page_arrow->setOpacity(turn.prevArrow);
    if (turn.nextArrow) next_page_arrow->setOpacity(turn.nextArrow);
    return;
  }
}

// Hides entry i and shows entry i + page_offset. With a count of 4 and an offset of 4, entries 1
// to 4 go and 5 to 8 come. The count plus the offset must stay below 20, the size of the array.
void DressUp_View::downClk(const std::array<qv::MenuItemImage*, 20>& items) {
  for (int i = 1; i <= page_count; ++i) {
    hideThumbnail(items[size_t(i)]);
    showThumbnail(items[size_t(i + page_offset)]);
  }
}

// The way back: with first 1, last 4 and offset 4, entries 5 to 8 go and 1 to 4 return. The last
// entry plus the offset must stay below 20.
void DressUp_View::upClk(const std::array<qv::MenuItemImage*, 20>& items) {
  for (int i = page_first; i <= page_last; ++i) {
    hideThumbnail(items[size_t(i + page_offset)]);
    showThumbnail(items[size_t(i)]);
  }
}

// Puts the tapped item on, or takes it off if it is already worn. Its place comes from its tag:
// tag 103 with a tagBase of 100 is item 3. The range is checked before the array is read, and the
// pointer comparison turns away a thumbnail of another category. The worn global is set before
// putOn because Hand_Position works from it.
void DressUp_View::touch_thumb(qv::MenuItemImage* item) {
  const Category& c = categoryOf(category);
  const int index = item->getTag() - c.tagBase;
  // A thumbnail on its way out of the page is no longer offered.
  if (index < 1 || index > item_count || (this->*c.items)[size_t(index)] != item || entryLeaving(item)) return;
  TapSound();
  Stop_Action();
  // The worn global must agree: an item put on in an earlier visit and reset
  // since is no longer worn, and its first tap puts it on again.
  if (pre_value[category] == index && *c.worn == index) {
    (this->*c.takeOff)();
    *c.worn = 0;
    // Returning here leaves the chosen flag alone, so a category still counts as used after its
    // item is taken off.
    pre_value[category] = 0;
    return;
  }
  *c.worn = index;
  Ideal_Effect(item);
  (this->*c.putOn)(index);
  pre_value[category] = index;
  Sparkle_Sound();
  this->*c.chosen = 1;
  scheduleOnce([this](float) { View_Complete(); }, "View_Complete", kCompleteDelay);
  Tap_Effect(item);
}

// Covers all the category's items and not just the page in view, since the rocking one may be on
// another page. Stopping by tag lets a page turn or tap squeeze finish.
void DressUp_View::Stop_Action() {
  const Category& c = categoryOf(category);
  for (int i = 1; i <= item_count; ++i) {
    qv::MenuItemImage* item = (this->*c.items)[size_t(i)];
    item->stopActionByTag(kRockTag);
    item->setRotation(0);
  }
}

// Also undoes what pinching and twisting changed. cap_rotation must return to 0 with the sprite,
// or the next twist would start from the old angle.
void DressUp_View::takeOffCap() {
  cap_sprite->setTexture("dressup_charcap_df.png");
  cap_sprite->setPosition(units(kDefaultCapPlace));
  cap_sprite->setRotation(0);
  cap_sprite->setScale(POSXY);
  cap_rotation = 0;
}

void DressUp_View::takeOffGlasses() { glasses_sprite->setVisible(false); }

void DressUp_View::takeOffDress() {
  dress_sprite->setTexture("dressup_chardress_df.png");
  dress_sprite->setPosition(units(kDefaultDressPlace));
}

void DressUp_View::takeOffShoes() { shoes_sprite->setTexture("dressup_charshoes_df.png"); }

// A null pointer stands for an empty hand, so it is cleared as soon as the sprite is removed.
void DressUp_View::takeOffHandObject() {
  if (hand_object_sprite) hand_object_sprite->removeFromParent();
  hand_object_sprite = nullptr;
}

void DressUp_View::putOnCap(int index) {
  // The cap is placed first because the burst goes to the sprite's current position.
  Cap_Position();
  particle_layer->ResetParticle(false, cap_sprite->getPosition(), 0);
  cap_sprite->setTexture(numberedFile("dressupCap_use_0%d.png", index));
  cap_sprite->setRotation(0);
  cap_rotation = 0;
  cap_sprite->setScale(POSXY);
}

void DressUp_View::putOnGlasses(int index) {
  Glass_Position();
  glasses_sprite->setVisible(true);
  particle_layer->ResetParticle(false, glasses_sprite->getPosition(), 0);
  glasses_sprite->setTexture(numberedFile("dressupglaause_%d.png", index));
}

void DressUp_View::putOnDress(int index) {
  // Runs before placeDress, so the burst appears where the dress stood until now.
  particle_layer->ResetParticle(false, dress_sprite->getPosition(), 0);
  dress_sprite->setTexture(numberedFile("dressup_dressuse_%d.png", index));
  placeDress();
}

void DressUp_View::putOnShoes(int index) {
  particle_layer->ResetParticle(false, shoes_sprite->getPosition(), 0);
  shoes_sprite->setTexture(numberedFile("dressup_shoesuse_%d.png", index));
}

// Hand_Position adds the sprite of the worn `Phs2_Purse`.
void DressUp_View::putOnHandObject(int) {
  // The old sprite has to go before Hand_Position adds another, or it would stay on her with
  // nothing pointing to it.
  takeOffHandObject();
  Hand_Position();
  if (hand_object_sprite) particle_layer->ResetParticle(false, hand_object_sprite->getPosition(), 0);
}

void DressUp_View::Ideal_Effect(qv::MenuItemImage* item) {
  TouchOff();
  // A TouchOn still pending from an earlier tap would end this 0.8-second pause too soon.
  unschedule("TouchOn");
  scheduleOnce([this](float) { TouchOn(); }, "TouchOn", kTouchPauseSeconds);
  item->runAction(rocking(kThumbRockDegrees, kThumbRockSeconds, kRockTag));
}

void DressUp_View::Tap_Effect(qv::MenuItemImage* item) {
  scaleEntry(item, qv::Sequence::create(qv::ScaleTo::create(kTapSeconds, POSXY * kTapSqueeze),
                                        qv::ScaleTo::create(kTapSeconds, POSXY)));
}

void DressUp_View::Sparkle_Sound() {
  // The low two bits give 0 to 3, so the file number runs from 1 to 4.
  play(numberedFile("Sparkle %d.mp3", int(qv::arc4random() & 3u) + 1));
  Appreciation_Vocal();
}

// Praises about one choice in eleven. It first stops the last prompt or praise, as both share
// prompt_effect_id, so the two voices do not overlap.
void DressUp_View::Appreciation_Vocal() {
  if (qv::arc4random() % 11 != 0) return;
  qv::AudioEngine::getInstance()->stopEffect(prompt_effect_id);
  prompt_effect_id = play(kPraises[qv::arc4random() % std::size(kPraises)]);
}

// Completes only when every category's flag is 1, then moves them all to 2. A later choice sets
// just its own flag back to 1, so the ending does not repeat until every category has been used
// again.
void DressUp_View::View_Complete() {
  for (const Category& c : kCategories)
    if (this->*c.chosen != 1) return;
  for (const Category& c : kCategories) this->*c.chosen = 2;
  particle_layer->ResetParticle(true, units({512, 384}), kCompleteBurstDelay);
  qv::AudioEngine::getInstance()->stopAllEffects();
  play(qv::lrand48() % 3 == 0 ? "endvocal.mp3" : "THANKS FOR YOUR HELP .mp3");
  done_sprite->setOpacity(kActive);
  // Removes the pulse of an earlier completion, so that two do not drive the scale at once.
  done_sprite->stopActionByTag(kDonePulseTag);
  qv::Action* pulse = qv::RepeatForever::create(
      qv::Sequence::create(qv::ScaleTo::create(kDonePulseSeconds, POSX * kDonePulse, POSY * kDonePulse),
                           qv::ScaleTo::create(kDonePulseSeconds, POSX, POSY)));
  pulse->setTag(kDonePulseTag);
  done_sprite->runAction(pulse);
}
