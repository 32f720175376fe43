// Quick taps on the paged panels of the make-up and the dress-up level: a tap,
// a page turn or a category change following the last one faster than its
// 0.2 s scale animations run. Once everything has settled, exactly the entries
// of the page the player last asked for show, each at its full size, and no
// touch has chosen more than one thing or anything that was leaving its page.

#include <string>
#include <vector>

#include "levels/LevelFixture.h"
#include "levels/dressup/DressUp_View.h"
#include "levels/dressup/DressUp_ViewLayout.h"
#include "levels/makeup/MakeUp_View.h"
#include "levels/makeup/MakeUp_ViewLayout.h"

namespace qvtest {
namespace {

using ::testing::ElementsAreArray;

struct Tap {
  const char* node;  // by name
  double after = 0;  // seconds after the previous tap
  // Where in the node's box as it is at that moment, from its lower left.
  qv::Vec2 within = {0.5f, 0.5f};
};

struct QuickTaps {
  const char* name;
  int level;
  std::vector<Tap> taps;
  std::vector<std::string> shown;  // the panel entries on show once settled
  int choices;                     // tools, categories and items chosen: "tap button.mp3" plays
};

void PrintTo(const QuickTaps& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> numbered(const std::string& name, int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i <= to; ++i) names.push_back(name + std::to_string(i));
  return names;
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr int kMakeUp = 2, kDressUp = 3;
const qv::Vec2 kLowerEdge = {0.5f, 0.05f};

const QuickTaps kCases[] = {
    // The tool coming in stands where the one going out still shows.
    {"ToolLeavingTappedAsTheToolsTurn",
     kMakeUp,
     {{"toolNextArrow"}, {"toolSprites2"}},
     numbered("toolSprites", 3, 4) + numbered("thumbSprites1_", 1, 3),
     0},
    {"ToolLeavingTappedNearItsLowerEdge",
     kMakeUp,
     {{"toolNextArrow"}, {"toolSprites2", 0.02, kLowerEdge}},
     numbered("toolSprites", 3, 4) + numbered("thumbSprites1_", 1, 3),
     0},
    {"ToolComingTappedLateInTheTurn",
     kMakeUp,
     {{"toolNextArrow"}, {"toolSprites4", 0.12}},
     numbered("toolSprites", 3, 4) + numbered("thumbSprites4_", 1, 4),
     1},
    {"ToolChosenAsTheItemsTurn",
     kMakeUp,
     {{"itemNextArrow"}, {"toolSprites2"}},
     numbered("toolSprites", 1, 2) + numbered("thumbSprites2_", 1, 5),
     1},
    // A thumbnail that one turn hides and the next shows carries two turns.
    {"GlassesTurnedThereAndBackThenCaps",
     kDressUp,
     {{"category_icons2"}, {"next_page_arrow"}, {"prev_page_arrow"}, {"category_icons1"}},
     numbered("cap_items", 1, 5),
     2},
    {"ShoesTurnedThereAndBackThenGlasses",
     kDressUp,
     {{"category_icons4"}, {"next_page_arrow"}, {"prev_page_arrow"}, {"category_icons2"}},
     numbered("glasses_items", 1, 5),
     2},
    {"DressesTurnedThereAndBackThenCaps",
     kDressUp,
     {{"category_icons3"}, {"next_page_arrow"}, {"prev_page_arrow"}, {"category_icons1"}},
     numbered("cap_items", 1, 5),
     2},
    {"CategoryChosenAsThePageTurns",
     kDressUp,
     {{"next_page_arrow"}, {"category_icons2"}},
     numbered("glasses_items", 1, 5),
     1},
    // The slot's thumbnail on its way out lies over the one coming in.
    {"CapLeavingTappedAsTheCapsTurnBack",
     kDressUp,
     {{"next_page_arrow"}, {"prev_page_arrow", 0.7}, {"cap_items3", 0.02}},
     numbered("cap_items", 1, 5),
     0},
    {"GlassesLeavingTappedAsTheyTurnBack",
     kDressUp,
     {{"category_icons2"}, {"next_page_arrow"}, {"prev_page_arrow", 0.7}, {"glasses_items2", 0.02}},
     numbered("glasses_items", 1, 5),
     1},
    {"ShoesLeavingTappedAsTheyTurnBack",
     kDressUp,
     {{"category_icons4"}, {"next_page_arrow"}, {"prev_page_arrow", 0.7}, {"shoe_items1", 0.02}},
     numbered("shoe_items", 1, 5),
     1},
    {"DressLeavingTappedAsTheDressesTurnBack",
     kDressUp,
     {{"category_icons3"}, {"next_page_arrow"}, {"prev_page_arrow", 0.7}, {"dress_items2", 0.02}},
     numbered("dress_items", 1, 3),
     1},
};

class PageTurnQuickTapTest : public LevelTest, public ::testing::WithParamInterface<QuickTaps> {
 protected:
  // The level with its intro over and touches on.
  void play(int level) {
    startLevel(level);
    advanceTo(level == kMakeUp ? 3.0 : 5.2);
    played();
  }
  static void tapIn(const Tap& tap) {
    advance(tap.after);
    const qv::Node* node = find(tap.node);
    ASSERT_NE(node, nullptr) << tap.node;
    const qv::Rect box = node->getBoundingBox();
    const qv::Vec2 at(box.minX() + box.size.width * tap.within.x, box.minY() + box.size.height * tap.within.y);
    GameTest::tap(node->getParent()->convertToWorldSpace(at));
  }
  // Every entry of the level's paged panels, by name.
  static std::vector<qv::Node*> entries(int level) {
    std::vector<std::string> names;
    if (level == kMakeUp) {
      names = numbered("toolSprites", 1, makeup::kToolCount);
      for (int t = 1; t <= makeup::kToolCount; ++t)
        names = names + numbered("thumbSprites" + std::to_string(t) + "_", 1, makeup::kTools[size_t(t)].thumbCount);
    } else {
      for (const dressup::Category& c : dressup::kCategories) names = names + numbered(c.itemName, 1, c.count);
    }
    std::vector<qv::Node*> nodes;
    for (const std::string& name : names) nodes.push_back(find(name));
    return nodes;
  }
};

TEST_P(PageTurnQuickTapTest, OnlyTheLastAskedPageShowsOnceSettled) {
  const QuickTaps& c = GetParam();
  play(c.level);
  for (const Tap& tap : c.taps) tapIn(tap);
  const std::vector<std::string> sounds = played();
  advance(2);
  std::vector<std::string> shown;
  for (const qv::Node* entry : entries(c.level)) {
    ASSERT_NE(entry, nullptr);
    if (entry->getScaleX() == 0 && entry->getScaleY() == 0) continue;
    shown.push_back(entry->getName());
    EXPECT_EQ(entry->getScaleX(), 1) << entry->getName();
    EXPECT_EQ(entry->getScaleY(), 1) << entry->getName();
  }
  EXPECT_THAT(shown, ElementsAreArray(c.shown));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "tap button.mp3"), c.choices);
}

INSTANTIATE_TEST_SUITE_P(Levels, PageTurnQuickTapTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qvtest
