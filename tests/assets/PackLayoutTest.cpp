// Image sizes decide every hit test: things the screens place side by side must not overlap at the sizes
// the pack gives them, and images that replace one another must share one frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PackManifest.h"

namespace {

// An image and where a screen puts it. The position is the image's centre, with y growing upward;
// scale and turn are applied by boxOf().
struct Placed {
  std::string image;
  float x, y;
  float scale = 1.0f;
  bool turned = false;  // drawn rotated by 90 degrees
};

struct Box {
  float x0, y0, x1, y1;
  // Strict comparisons, so boxes that merely share an edge stand apart: 0 to 10 and 10 to 20 do
  // not overlap. Both axes must overlap for a hit.
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  // Edges may coincide here, unlike in overlaps().
  bool contains(const Box& o) const { return x0 <= o.x0 && o.x1 <= x1 && y0 <= o.y0 && o.y1 <= y1; }
};

Box boxOf(const Placed& p) {
  auto size = packtest::imageSize(p.image);
  // An unknown image is reported and then treated as a point at its centre, so the rest of the
  // group is still checked and the empty optional is never read.
  EXPECT_TRUE(size.has_value()) << p.image << " is not in the manifest";
  if (!size) return {p.x, p.y, p.x, p.y};
  float w = size->w * p.scale, h = size->h * p.scale;
  // After a quarter turn the width lies along y. An image 100 by 40 at (500, 300) covers x 450 to
  // 550 and y 280 to 320; turned, it covers x 480 to 520 and y 250 to 350.
  if (p.turned) std::swap(w, h);
  return {p.x - w / 2, p.y - h / 2, p.x + w / 2, p.y + h / 2};
}

void expectApart(const std::string& group, const std::vector<Placed>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    // Starting at i + 1 takes each pair once and never compares an item with itself.
    for (size_t j = i + 1; j < items.size(); ++j) {
      EXPECT_FALSE(boxOf(items[i]).overlaps(boxOf(items[j])))
          << group << ": " << items[i].image << " at (" << items[i].x << ", " << items[i].y << ") overlaps "
          << items[j].image << " at (" << items[j].x << ", " << items[j].y << ")";
    }
  }
}

std::string numbered(const char* pattern, int n) {
  char name[128];
  // snprintf() never writes past the buffer, and the name is copied into the returned string
  // before the buffer goes away.
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

// A column of numbered thumbnails, first..last, at one x and the given ys, with optional page arrows.
std::vector<Placed> column(const char* pattern, int first, float x, std::vector<float> ys, std::vector<Placed> arrows) {
  // The arrows are taken by value, so a list shared by several pages stays whole in the caller.
  std::vector<Placed> out = std::move(arrows);
  // The number of heights decides how many images there are: first 6 with five heights gives
  // images 6 to 10.
  for (size_t i = 0; i < ys.size(); ++i) out.push_back({numbered(pattern, first + int(i)), x, ys[i]});
  return out;
}

class PackLayout : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(packtest::manifest().is_object()); }
};

TEST_F(PackLayout, SplashPlayButtonLiesInsideTheCanvas) {
  // The canvas is 1024 by 768, and the whole button has to lie in it, not just its centre.
  EXPECT_TRUE((Box{0, 0, 1024, 768}).contains(boxOf({"play_portrait.png", 538, 203})));
}

TEST_F(PackLayout, FrontEndButtonsStandApart) {
  // Some centres lie left of 0 or right of 1024, beyond the canvas of the splash test. They take
  // part in the overlap check like any other.
  expectApart("title screen at rest", {{"mainscreen_play.png", 511, 157},
                                       {"main_screnn_multi.png", 1082, 55},
                                       {"mainscreen_mic_on.png", 977, 55},
                                       {"mainscreen_sound_on.png", -78, 55},
                                       {"TITLE.png", 540, 634}});
  expectApart("level select", {{"level_1.png", 365, 479},
                               {"level_2.png", 658, 482},
                               {"level_3.png", 365, 217},
                               {"level_4.png", 658, 217},
                               {"main_screnn_multi.png", 28, 710},
                               {"home.png", -73, 710, 1.1f}});
  // Centres by image number, which starts at 0 here, so the number is also the index.
  static const float kLanguageAt[11][2] = {{269, 594}, {440, 594}, {605, 594}, {765, 594}, {269, 393}, {440, 393},
                                           {605, 393}, {765, 393}, {269, 201}, {440, 201}, {605, 201}};
  std::vector<Placed> popup{{"PopUp_Close.png", 880, 691}};
  // The buttons are drawn at 0.6 of their size. The closest neighbours in a row are 160 apart (605
  // and 765), so equal images fit side by side up to 266 pixels wide. The close button is already
  // in the list and is checked against them too.
  for (int i = 0; i < 11; ++i)
    popup.push_back({numbered("Language_%d.png", i), kLanguageAt[i][0], kLanguageAt[i][1], 0.6f});
  expectApart("language popup", popup);
}

TEST_F(PackLayout, PanelButtonsStandApartInEveryLevel) {
  // The folded-out buttons are 110 apart and scaled by 1.1, so images of equal height may be at
  // most 100 pixels high.
  expectApart("settings panel, unfolded", {{"Setting_Setting.png", -30, 700, 1.1f},
                                           {"Setting_Menu.png", -30, 590, 1.1f},
                                           {"Setting_Soundon.png", -30, 480, 1.1f},
                                           {"Setting_Micon.png", -30, 370, 1.1f},
                                           {"Setting_Share.png", -30, 260, 1.1f},
                                           {"Setting_Pre.png", 80, 700, 1.1f},
                                           {"Setting_nxt.png", 1050, 700, 1.1f}});
  // The dress-up level shifts the panel 220 right and shows its own done, Share and Menu buttons.
  expectApart("dress-up buttons", {{"Setting_Setting.png", 190, 700, 1.1f},
                                   {"Setting_Pre.png", 300, 700, 1.1f},
                                   {"Setting_nxt.png", 920, 700, 1.1f},
                                   {"done.png", 824, 698, 1.1f},
                                   {"Setting_Share.png", -60, 711},
                                   {"Setting_Menu.png", 27, 711},
                                   {"spa_next.png", 937 + 132, 705, 1, true}});
  // The make-up level moves its Next left, next to the item panel that slides in to x 149.6.
  expectApart("make-up Next",
              {{"Setting_nxt.png", 988, 700, 1.1f}, {"Phs4_Main_Tool_Prev.png", 945 + 149.6f, 673, 1, true}});
  // The hint button shares the top edge with the panel's own buttons, which keep their usual
  // places in this level.
  expectApart("hidden-objects hint", {{"Level_1_Hit_Button.png", 1075, 680},
                                      {"Setting_Setting.png", -30, 700, 1.1f},
                                      {"Setting_Pre.png", 80, 700, 1.1f}});
}

TEST_F(PackLayout, SpaToolsOfEachPageStandApart) {
  const std::vector<Placed> arrows{{"spa_next.png", 1010, 51}, {"spa_previous.png", 9, 48}};
  // Takes its list by value and adds both arrows, so a page that leaves out its arrows cannot be
  // written by mistake.
  auto page = [&](std::vector<Placed> items) {
    items.insert(items.end(), arrows.begin(), arrows.end());
    return items;
  };
  expectApart("spa page 1", page({{"spa_redmaskbottle_brush.png", 257, 95},
                                  {"spa_showerpanel.png", 770, -200},
                                  {"spa_towelpanel.png", 512.553f, 52.471f}}));
  expectApart("spa page 2", page({{"spa_greenmaskbottle_brush.png", 246, 91},
                                  {"spa_showerpanel.png", 770, -200},
                                  {"spa_towelpanel.png", 512.553f, 52.471f}}));
  expectApart("spa page 3", page({{"spa_cucumberFace_Left.png", 290, 110},
                                  {"spa_cucumberFace_right.png", 380, 110},
                                  {"spa_showerpanel.png", 770, -200}}));
  expectApart("spa page 4", page({{"spa_pimpleremover_tool.png", 277.401f, 52.529f},
                                  {"spa_cottonswab_tool.png", 770.964f, 53.502f}}));
  expectApart("spa page 5", page({{"spa_eyebrow_remover.png", 262.485f, 50.47f},
                                  {"spa_steamerpanel.png", 770.075f, 110.385f},
                                  {"spa_nose_mask1_panelitem.png", 512, 52}}));
  // The showers hang below the screen; their tops must still be reachable.
  EXPECT_GT(boxOf({"spa_showerpanel.png", 770, -200}).y1, 40);
}

TEST_F(PackLayout, SpaFaceTargetsStandApartAndTheMasksCoverEveryCheckpoint) {
  // These groups are checked separately from one another, so a pimple may overlap a brow hair or
  // an eye spot without failing.
  expectApart("eye spots", {{"spa_eye_back_Left.png", 438, 407}, {"spa_eye_back_right.png", 596, 415}});
  static const float kSpots[7][2] = {{548, 268}, {570, 322}, {611, 355}, {542, 519},
                                     {477, 506}, {410, 355}, {436, 295}};
  std::vector<Placed> pimples;
  for (const auto& p : kSpots) pimples.push_back({"spa_pimpledots.png", p[0], p[1]});
  expectApart("pimples", pimples);
  static const float kHairs[8][2] = {{392, 480}, {415, 498}, {444, 494}, {458, 491},
                                     {549, 491}, {579, 492}, {602, 500}, {632, 489}};
  std::vector<Placed> hairs;
  // The first four entries are the left brow and the rest the right, and each side counts from 1:
  // i = 5 gives "eye_brow_hair_R2.png".
  for (int i = 0; i < 8; ++i)
    hairs.push_back(
        {numbered(i < 4 ? "eye_brow_hair_L%d.png" : "eye_brow_hair_R%d.png", i % 4 + 1), kHairs[i][0], kHairs[i][1]});
  expectApart("brow hairs", hairs);

  static const int kCheckpoints[24][2] = {{457, 337}, {440, 518}, {482, 498}, {509, 524}, {547, 510}, {591, 521},
                                          {513, 475}, {516, 430}, {517, 379}, {385, 374}, {422, 352}, {394, 337},
                                          {428, 308}, {453, 272}, {499, 247}, {549, 249}, {581, 279}, {575, 350},
                                          {625, 368}, {597, 321}, {626, 337}, {611, 298}, {472, 525}, {521, 500}};
  std::vector<Placed> checkpoints;
  // Each point is used 20 higher than listed and at half size: (457, 337) becomes a box around
  // (457, 357). The points (597, 321) and (611, 298) are 14 apart in x and 23 in y, so a square
  // image could be at most 46 pixels wide before their boxes overlapped.
  for (const auto& c : kCheckpoints) checkpoints.push_back({"pimplyeDumy.png", float(c[0]), float(c[1] + 20), 0.5f});
  expectApart("mask checkpoints", checkpoints);
  for (const char* mask : {"spa_first_mask.png", "spa_second_mask.png"}) {
    // The whole box of a checkpoint has to lie within the mask's frame, not just its centre. This
    // compares frames and does not look at transparent pixels.
    for (const auto& c : checkpoints)
      EXPECT_TRUE(boxOf({mask, 512, 412}).contains(boxOf(c))) << mask << " misses (" << c.x << ", " << c.y << ")";
  }
  auto brush = packtest::imageSize("pimplyeDumy.png");
  // Both images must be listed, and the sizes below are read from the first of them.
  ASSERT_TRUE(brush && packtest::imageSize("White_Dot.png"));
  EXPECT_TRUE(brush->w >= 30 && brush->w <= 60) << "the brush probe is about a finger wide";
}

TEST_F(PackLayout, MakeUpThumbnailsOfEachPageStandApartFromEachOtherAndTheArrows) {
  const std::vector<Placed> arrows{{"Phs4_Main_Tool_Prev.png", 945, 673, 1, true},
                                   {"Phs4_Main_Tool_Next.png", 945, 165, 1, true}};
  // One page of thumbnails. The length of ys sets how many images it shows, counted from first, so
  // a last page may be short: the fourth hair page has one height and shows image 10 alone.
  struct Page {
    const char* pattern;
    int first;
    float x;
    std::vector<float> ys;
  };
  static const Page kPages[] = {
      {"Phs4_Thumb_Hair%d.png", 1, 943, {582, 427, 272}},
      {"Phs4_Thumb_Hair%d.png", 4, 943, {575, 427, 272}},
      {"Phs4_Thumb_Hair%d.png", 7, 943, {560, 415, 272}},
      {"Phs4_Thumb_Hair%d.png", 10, 943, {572}},
      {"Phs4_Thumb_EyeColor%d.png", 1, 943, {590, 510, 430, 350, 270}},
      {"Phs4_Thumb_EyeColor%d.png", 6, 943, {590, 510, 430, 350}},
      {"Phs4_Thumb_Blush%d.png", 1, 943, {590, 485, 380, 275}},
      {"Phs4_Thumb_Blush%d.png", 5, 943, {590, 485, 380, 275}},
      {"Phs4_Thumb_EyeLash%d.png", 1, 940, {580, 470, 360, 250}},
      {"Phs4_Thumb_EyeLash%d.png", 5, 940, {580, 470, 360}},
      {"Phs4_Thumb_Eyeshadow%d.png", 1, 943, {580, 475, 370, 264}},
      {"Phs4_Thumb_Eyeshadow%d.png", 5, 943, {580, 475, 370, 264}},
      {"Phs4_Thumb_Lips%d.png", 1, 943, {580, 475, 370, 264}},
      {"Phs4_Thumb_Lips%d.png", 5, 943, {580, 475, 370, 264}},
      {"Phs4_Thumb_EyeBrow%d.png", 1, 943, {580, 475, 370, 264}},
      {"Phs4_Thumb_EyeBrow%d.png", 5, 943, {580, 475, 370, 264}},
      {"Phs4_Thumb_EarRing%d.png", 1, 950, {580, 430, 280}},
      {"Phs4_Thumb_EarRing%d.png", 4, 950, {580, 430, 280}},
      {"Phs4_Thumb_EarRing%d.png", 7, 950, {580, 430, 280}},
      {"Phs4_Thumb_EarRing%d.png", 10, 950, {580}},
  };
  // Each page is checked on its own with the arrows added, since thumbnails of different pages
  // reuse the same places.
  for (const auto& p : kPages)
    expectApart(numbered(p.pattern, p.first) + " page", column(p.pattern, p.first, p.x, p.ys, arrows));

  // Row 0 is filler, so that a tool's number is also its index.
  static const float kTools[9][2] = {{0, 0},    {348, 74}, {655, 59}, {348, 86}, {633, 93},
                                     {343, 79}, {644, 95}, {310, 58}, {677, 123}};
  for (int page = 0; page < 4; ++page) {
    // Two tools to a page: page 0 shows 1 and 2, page 3 shows 7 and 8.
    int a = 2 * page + 1, b = a + 1;
    expectApart("tool page " + std::to_string(page), {{numbered("Phs4_Main_Tool%d.png", a), kTools[a][0], kTools[a][1]},
                                                      {numbered("Phs4_Main_Tool%d.png", b), kTools[b][0], kTools[b][1]},
                                                      {"Phs4_Main_Tool_Prev.png", 16, 90},
                                                      {"Phs4_Main_Tool_Next.png", 991, 90}});
  }
}

TEST_F(PackLayout, DressUpThumbnailsOfEachPageStandApartFromEachOtherAndTheArrows) {
  // Turned by 90 degrees, so their listed height is what spreads along x here and their width
  // along y, towards the thumbnails.
  const std::vector<Placed> arrows{{"spa_next.png", 937, 705, 1, true}, {"spa_previous.png", 937, 98, 1, true}};
  expectApart("caps 1-5", column("dressupCap_thumb_0%d.png", 1, 936, {612, 513, 406, 309, 185}, arrows));
  // The last cap sits at 210 here and at 185 on the first page, so the two pages need their own
  // check.
  expectApart("caps 6-10", column("dressupCap_thumb_0%d.png", 6, 936, {612, 513, 406, 309, 210}, arrows));
  // Both series use the same places. The tightest step is 87, from 302 to 215, so images of equal
  // height may be at most 87 pixels high there.
  for (const char* pattern : {"dressupglaathumb_%d.png", "dressup_shoesthumb_%d.png"}) {
    expectApart(std::string(pattern) + " 1-5", column(pattern, 1, 936, {612, 513, 400, 302, 215}, arrows));
    expectApart(std::string(pattern) + " 6-9", column(pattern, 6, 936, {612, 513, 406, 309}, arrows));
  }
  // Three to a page, with the seventh dress alone. The middle height differs between the two full
  // pages (420 and 427).
  expectApart("dresses 1-3", column("dressup_dressthumb_%d.png", 1, 936, {590, 420, 240}, arrows));
  expectApart("dresses 4-6", column("dressup_dressthumb_%d.png", 4, 936, {590, 427, 240}, arrows));
  expectApart("dress 7", column("dressup_dressthumb_%d.png", 7, 936, {500}, arrows));
  // The empty list leaves the arrows out of the check.
  expectApart("hand objects (no arrows)", column("dressup_handthumbj%d.png", 1, 936, {600, 400, 200}, {}));
  expectApart("category icons", {{"dressup_panelitem1.png", 110, 686},
                                 {"dressup_panelitem2.png", 107, 554},
                                 {"dressup_panelitem3.png", 112, 430},
                                 {"dressup_panelitem4.png", 110, 274},
                                 {"dressup_panelitem5.png", 110, 153}});
}

TEST_F(PackLayout, HiddenObjectsAndBubblesStandApart) {
  static const float kObjects[38][2] = {
      {754, 500}, {1025, 460}, {325, 242}, {461, 264},  {-123, 350}, {339, 326}, {-28, 242}, {157, 395},
      {940, 424}, {638, 369},  {80, 308},  {-25, 311},  {822, 219},  {835, 275}, {942, 333}, {-99, 287},
      {199, 352}, {541, 474},  {-96, 235}, {1019, 399}, {707, 196},  {414, 319}, {953, 490}, {1112, 171},
      {642, 143}, {1115, 386}, {587, 192}, {1140, 260}, {783, 442},  {77, 243},  {725, 343}, {957, 201},
      {966, 304}, {244, 550},  {-78, 594}, {513, 545},  {739, 260},  {1008, 156}};
  std::vector<Placed> objects;
  // The images count from 1 and the table from 0, hence n - 1.
  for (int n = 1; n <= 38; ++n)
    objects.push_back({numbered("lavel_01_boject_main_%d.png", n), kObjects[n - 1][0], kObjects[n - 1][1]});
  expectApart("room objects", objects);
  std::vector<Placed> bubbles;
  // Neighbours are at least 114 apart (336 and 450), so with the width of 100 checked below the
  // narrowest gap is 14.
  for (float x : {97, 214, 336, 450, 570, 690, 812, 936}) bubbles.push_back({"level_01_Bubuls.png", x, 60});
  expectApart("bubble strip", bubbles);
  // A bubble holds its picture at (50, 50) and the popup its text at (150, 110): the middles.
  auto bubble = packtest::imageSize("level_01_Bubuls.png");
  auto popup = packtest::imageSize("Level_1_Good-jaob.png");
  ASSERT_TRUE(bubble && popup);
  // Exact sizes, because the contents are placed by fixed offsets: a bubble 120 wide would have
  // its middle at 60, and a picture at 50 would sit off centre.
  EXPECT_EQ(bubble->w, 100);
  EXPECT_EQ(bubble->h, 100);
  EXPECT_EQ(popup->w, 300);
  EXPECT_EQ(popup->h, 220);
}

TEST_F(PackLayout, ImagesThatReplaceOneAnotherShareOneFrame) {
  // A run of numbered images that must all have the size of the first one.
  struct Series {
    const char* pattern;
    int first, last;
    const char* alsoSame;  // an unnumbered image of the same frame, or null
  };
  static const Series kSeries[] = {
      {"Phs4_Char_Hair%d.png", 1, 11, nullptr},
      {"Phs4_Char_EyeColor%d.png", 1, 10, nullptr},
      {"Phs4_Char_Blush%d.png", 1, 8, nullptr},
      {"Phs4_Char_EyeLash%d.png", 1, 8, nullptr},
      {"Phs4_Char_EyeShadow%d.png", 1, 8, nullptr},
      {"Phs4_Char_Lips%d.png", 1, 9, nullptr},
      {"Phs4_Char_EarBrow%d.png", 1, 9, nullptr},
      {"Phs4_Char_EarRing%d.png", 1, 10, nullptr},
      {"dressup_chareyeball_%d.png", 1, 10, nullptr},
      {"dressup_chareyebrow_%d.png", 1, 9, nullptr},
      {"dressup_chareyelash_%d.png", 1, 8, nullptr},
      {"dressup_charlips_%d.png", 1, 9, nullptr},
      {"dressup_charhair_%d.png", 1, 11, nullptr},
      {"dressup_charearing_%d.png", 0, 10, nullptr},
      {"dressup_charblush_%d.png", 0, 8, nullptr},
      {"dressup_chareyeshadow_%d.png", 0, 8, nullptr},
      {"dressupglaause_%d.png", 0, 9, nullptr},
      {"dressup_dressuse_%d.png", 1, 7, "dressup_chardress_df.png"},
      {"dressup_shoesuse_%d.png", 1, 9, "dressup_charshoes_df.png"},
      {"dressupCap_use_0%d.png", 1, 10, "dressup_charcap_df.png"},
      {"pinchPointer0%d.png", 1, 2, nullptr},
      {"spa_eyebrow_remover_%d.png", 1, 2, nullptr},
  };
  // The assertion leaves just this helper when an image is unknown, so the remaining pairs are
  // still compared.
  auto same = [](const std::string& a, const std::string& b) {
    auto sa = packtest::imageSize(a), sb = packtest::imageSize(b);
    ASSERT_TRUE(sa && sb) << a << " / " << b;
    EXPECT_TRUE(sa->w == sb->w && sa->h == sb->h) << a << " and " << b << " differ in size";
  };
  for (const auto& s : kSeries) {
    const std::string first = numbered(s.pattern, s.first);
    // Comparing each image with the first is enough to show that they are all equal, so the count
    // starts one later.
    for (int n = s.first + 1; n <= s.last; ++n) same(first, numbered(s.pattern, n));
    if (s.alsoSame) same(first, s.alsoSame);
  }
  // The first pair is spelled out to fix the element type; the plain braces after it are converted
  // to that type.
  for (auto [a, b] : {std::pair{"spa_Eye_lash1.png", "spa_charEB.png"},
                      {"spa_first_mask.png", "spa_second_mask.png"},
                      {"Setting_Soundon.png", "Setting_Soundoff.png"},
                      {"Setting_Micon.png", "Setting_Micoff.png"},
                      {"mainscreen_mic_on.png", "mainscreen_mic_off.png"},
                      {"mainscreen_sound_on.png", "mainscreen_sound_off.png"}}) {
    same(a, b);
  }
  // The translated titles are held to the size of TITLE.png, which the title screen check above
  // measures, so that check holds for them as well.
  for (const char* title : {"Arabic.png", "German.png", "Spanish.png", "French.png", "Hindi.png", "Japanese.png",
                            "Korean.png", "Dutch.png", "Russian.png", "Chinese(Simplified).png"}) {
    same("TITLE.png", title);
  }
}

}  // namespace
