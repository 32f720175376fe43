#include "engine/media/TextLayout.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/FontFaces.h"
#include "engine/media/Image.h"
#include "engine/media/Utf8.h"

namespace {

using qv::text::PlacedGlyph;

constexpr const char* kFont = "BD Cartoon Shout";
constexpr float kSize = 50;

std::string fileName(const PlacedGlyph& g) {
  const std::string& path = g.face->file;
  return path.substr(path.find_last_of('/') + 1);
}

// The glyphs of a one-line text.
std::vector<PlacedGlyph> glyphsOf(const std::string& text, const std::string& font = kFont) {
  auto layout = qv::text::layOut(text, font, kSize);
  EXPECT_EQ(layout->lines.size(), 1u) << text;
  return layout->lines.empty() ? std::vector<PlacedGlyph>{} : layout->lines[0].glyphs;
}

// The text's clusters (by their first character, in code points) in the order they are seen, left to
// right: by the mean place of their glyphs, as a mark may sit over its base or before it.
std::vector<uint32_t> clustersSeen(const std::string& text) {
  std::map<uint32_t, std::pair<double, int>> places;
  for (const PlacedGlyph& g : glyphsOf(text)) {
    places[g.cluster].first += g.x;
    places[g.cluster].second += 1;
  }
  std::vector<std::pair<double, uint32_t>> byPlace;
  for (const auto& [cluster, place] : places) byPlace.push_back({place.first / place.second, cluster});
  std::sort(byPlace.begin(), byPlace.end());
  std::vector<uint32_t> clusters;
  for (const auto& [place, cluster] : byPlace) clusters.push_back(cluster);
  return clusters;
}

// Whether the shaper did more than map characters to glyphs one for one: a joining form, a conjunct, a
// reordered or positioned mark.
bool shapedBeyondTheCharacterMap(const std::string& text, const std::vector<PlacedGlyph>& glyphs) {
  const std::vector<char32_t> cps = qv::text::decodeUtf8(text);
  if (glyphs.size() != cps.size()) return true;
  for (const PlacedGlyph& g : glyphs)
    if (g.y != 0 || g.index != FT_Get_Char_Index(g.face->ft, FT_ULong(cps[g.cluster]))) return true;
  return false;
}

struct Script {
  const char* name;
  const char* text;
  const char* file;  // the font every glyph comes from
  bool rightToLeft;
  bool shaped;  // joins, reorders or stacks
};

const Script kScripts[] = {
    {"Latin", "Great Job", "BD Cartoon Shout.ttf", false, false},
    {"Cyrillic", "Отличная работа", "BD Cartoon Shout.ttf", false, false},
    {"Greek", "Μπράβο", "BD Cartoon Shout.ttf", false, false},
    {"Arabic", "عمل رائع", "NotoSansArabic-Bold.ttf", true, true},
    {"Persian", "آفرین", "NotoSansArabic-Bold.ttf", true, true},
    {"Urdu", "بہت خوب", "NotoSansArabic-Bold.ttf", true, true},
    {"Hebrew", "עבודה מצוינת", "NotoSansHebrew-Bold.ttf", true, false},
    {"Hindi", "बहुत बढ़िया", "NotoSansDevanagari-Bold.ttf", false, true},
    {"Bengali", "দারুণ কাজ", "NotoSansBengali-Bold.ttf", false, true},
    {"Punjabi", "ਬਹੁਤ ਵਧੀਆ", "NotoSansGurmukhi-Bold.ttf", false, true},
    {"Kannada", "ಉತ್ತಮ ಕೆಲಸ", "NotoSansKannada-Bold.ttf", false, true},
    {"Tamil", "அருமையான வேலை", "NotoSansTamil-Bold.ttf", false, true},
    {"Telugu", "చాలా బాగుంది", "NotoSansTelugu-Bold.ttf", false, true},
    {"Thai", "เยี่ยมมาก", "NotoSansThai-Bold.ttf", false, true},
    {"Georgian", "ყოჩაღ", "NotoSansGeorgian-Bold.ttf", false, false},
    {"Japanese", "よくできました", "NotoSansCJKsc-Bold.otf", false, false},
    {"Chinese", "干得好", "NotoSansCJKsc-Bold.otf", false, false},
    {"Korean", "잘했어요", "NotoSansCJKsc-Bold.otf", false, false},
};

TEST(TextLayoutTest, EachScriptIsShapedInAFontThatHasItInItsDirection) {
  for (const Script& s : kScripts) {
    const std::vector<PlacedGlyph> glyphs = glyphsOf(s.text);
    ASSERT_FALSE(glyphs.empty()) << s.name;
    for (const PlacedGlyph& g : glyphs) {
      EXPECT_NE(g.index, 0u) << s.name << " cluster " << g.cluster;
      EXPECT_EQ(fileName(g), s.file) << s.name << " cluster " << g.cluster;
    }
    std::vector<uint32_t> logical = clustersSeen(s.text);
    std::sort(logical.begin(), logical.end());
    if (s.rightToLeft) std::reverse(logical.begin(), logical.end());
    EXPECT_EQ(clustersSeen(s.text), logical) << s.name;
    EXPECT_EQ(shapedBeyondTheCharacterMap(s.text, glyphs), s.shaped) << s.name;
  }
}

TEST(TextLayoutTest, NumbersAndLatinInRightToLeftTextKeepTheirOwnDirection) {
  // "عمل 123 رائع": the first word on the right, the number in the middle read left to right.
  EXPECT_EQ(clustersSeen("\u0639\u0645\u0644 123 \u0631\u0627\u0626\u0639"),
            (std::vector<uint32_t>{11, 10, 9, 8, 7, 4, 5, 6, 3, 2, 1, 0}));
  // A left-to-right line keeps an Arabic word in it whole, read right to left.
  EXPECT_EQ(clustersSeen("Job \u0639\u0645\u0644 Bravo"),
            (std::vector<uint32_t>{0, 1, 2, 3, 6, 5, 4, 7, 8, 9, 10, 11, 12}));
  // A Hebrew line closes its parenthesis on the left of the digits it encloses, mirrored.
  EXPECT_EQ(clustersSeen("\u05d0 (12)"), (std::vector<uint32_t>{5, 3, 4, 2, 1, 0}));
}

TEST(TextLayoutTest, CharactersTheLabelsFontLacksFallBackByScript) {
  qv::logcapture::clear();
  // Latin from the label's own font, Georgian and Devanagari from fonts that have them.
  for (const PlacedGlyph& g : glyphsOf("Job \u10e7\u10dd \u0939\u0941")) {
    EXPECT_NE(g.index, 0u);
    EXPECT_EQ(fileName(g), g.cluster < 4   ? "BD Cartoon Shout.ttf"
                           : g.cluster < 7 ? "NotoSansGeorgian-Bold.ttf"
                                           : "NotoSansDevanagari-Bold.ttf")
        << g.cluster;
  }
  // A missing font stands in with the bundled one, and the scripts it lacks still fall back.
  const std::vector<PlacedGlyph> standIn = glyphsOf("Job \u0939", "Missing Font");
  EXPECT_EQ(fileName(standIn.front()), "DejaVuSans.ttf");
  EXPECT_NE(fileName(standIn.back()), "DejaVuSans.ttf");
  EXPECT_TRUE(std::none_of(qv::logcapture::peek().begin(), qv::logcapture::peek().end(),
                           [](const std::string& l) { return l.find("no font has") != std::string::npos; }));
}

TEST(TextLayoutTest, ACharacterNoFontHasAndBrokenBytesDrawAsTheReplacementCharacterLoggedOnce) {
  qv::logcapture::clear();
  const std::string text = "Job \U00010000\xFF";  // a Linear B syllable, then a byte that is no UTF-8
  const std::vector<PlacedGlyph> glyphs = glyphsOf(text);
  ASSERT_EQ(glyphs.size(), 6u);
  const FT_UInt replacement = FT_Get_Char_Index(glyphs[0].face->ft, 0xFFFD);
  EXPECT_NE(replacement, 0u);
  EXPECT_EQ(glyphs[4].index, replacement);
  EXPECT_EQ(glyphs[5].index, replacement);
  glyphsOf(text);
  int lines = 0;
  for (const std::string& l : qv::logcapture::peek()) lines += l.find("FONT: no font has a glyph for U+10000 in") == 0;
  EXPECT_EQ(lines, 1);
}

TEST(TextLayoutTest, ControlCharactersDrawNoBox) {
  const std::vector<PlacedGlyph> glyphs = glyphsOf("A\tB\r");
  ASSERT_EQ(glyphs.size(), 3u);  // A, the tab as a space, B
  for (const PlacedGlyph& g : glyphs) EXPECT_NE(g.index, 0u);
  EXPECT_EQ(glyphs[1].index, FT_Get_Char_Index(glyphs[1].face->ft, ' '));
}

TEST(TextLayoutTest, AnOverlongTextIsCutToTheBoundsOfATexture) {
  qv::logcapture::clear();
  std::string text;
  for (int i = 0; i < 8000; ++i) text += "\u00e9\n";  // 24,000 bytes, cut inside a character
  const auto tall = qv::text::layOut(text, kFont, kSize);
  EXPECT_LE(tall->height(), qv::image::kMaxSide);
  EXPECT_GT(tall->height(), qv::image::kMaxSide - tall->lineHeight);
  const auto wide = qv::text::layOut(std::string(100, 'W'), kFont, 1e9f);
  EXPECT_EQ(wide->width, qv::image::kMaxSide);
  int lines = 0;
  for (const std::string& l : qv::logcapture::peek()) lines += l.find("FONT: ") == 0;
  EXPECT_EQ(lines, 3);  // the long text cut, its height, the wide one's width
}

TEST(TextLayoutTest, ALaidOutTextIsKeptSoDrawingItAgainShapesNothing) {
  const auto first = qv::text::layOut("Bravo", kFont, kSize);
  EXPECT_EQ(qv::text::layOut("Bravo", kFont, kSize).get(), first.get());
  EXPECT_NE(qv::text::layOut("Bravo", kFont, kSize + 1).get(), first.get());
  EXPECT_NE(qv::text::layOut("Bravo", "DejaVuSans.ttf", kSize).get(), first.get());
}

}  // namespace
