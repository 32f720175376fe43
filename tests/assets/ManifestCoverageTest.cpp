// Every asset file name written in the game's code is one the pack provides.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "PackManifest.h"

namespace {

namespace fs = std::filesystem;

// One string literal as stringLiterals() finds it. The text is what the asset checks compare; the
// place is carried along so that a failure can point at the source line.
struct Literal {
  std::string text;
  std::string where;  // file:line
};

// The contents of the string literals of C++ source, skipping comments and character literals.
std::vector<Literal> stringLiterals(const std::string& source, const std::string& file) {
  // A single pass in which each branch consumes a whole comment or literal, so a quote inside a
  // comment, or a comment mark inside a string, is never taken for a start. Each branch leaves i
  // on the last character it used, and the loop's ++i moves on from there.
  std::vector<Literal> out;
  int line = 1;
  for (size_t i = 0; i < source.size(); ++i) {
    char c = source[i];
    // The '\0' stands in for a next character at the end of the source, so the two-character tests
    // need no bounds check of their own.
    char next = i + 1 < source.size() ? source[i + 1] : '\0';
    if (c == '\n') {
      ++line;
    } else if (c == '/' && next == '/') {
      while (i < source.size() && source[i] != '\n') ++i;
      // Steps back so that the loop's ++i lands on the newline itself and the branch above counts
      // it. Without this, each line comment would make later line numbers one too low.
      --i;
    } else if (c == '/' && next == '*') {
      for (i += 2; i + 1 < source.size() && !(source[i] == '*' && source[i + 1] == '/'); ++i) {
        if (source[i] == '\n') ++line;
      }
      // The loop stopped on the '*'; this moves to the '/', which the outer ++i then passes.
      ++i;
    } else if (c == '\'') {
      // Character literals are skipped because '"' would otherwise open a string and turn the code
      // after it into text.
      for (++i; i < source.size() && source[i] != '\''; ++i) {
        if (source[i] == '\\') ++i;
      }
    } else if (c == '"') {
      // The line is noted before the text is read, so it is where the literal opens.
      Literal lit{"", file + ":" + std::to_string(line)};
      for (++i; i < source.size() && source[i] != '"' && source[i] != '\n'; ++i) {
        // Drops the backslash and keeps the character after it, so an escaped quote is added to
        // the text and does not end the literal.
        if (source[i] == '\\' && i + 1 < source.size()) ++i;
        lit.text += source[i];
      }
      out.push_back(std::move(lit));
    }
  }
  return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool namesAnAsset(const std::string& literal) {
  static const char* const kExtensions[] = {".png", ".mp3", ".plist", ".json", ".atlas", ".ttf"};
  for (const char* ext : kExtensions) {
    // The size test rejects a bare extension such as ".png", which code may append to a name.
    if (endsWith(literal, ext) && literal.size() > std::string(ext).size()) return true;
  }
  return false;
}

// A printf pattern ("level_%d.png", "dressupCap_use_0%d.png") as a regular expression over file names.
std::regex patternRegex(const std::string& pattern) {
  std::string re;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size()) {
      // Digits and dots between '%' and the conversion letter are skipped, so "%02d" and "%d" both
      // give "[0-9]+". For example, "level_%d.png" becomes "level_[0-9]+\.png". A '%' at the very
      // end is kept as plain text.
      size_t j = i + 1;
      while (j < pattern.size() && (std::isdigit(static_cast<unsigned char>(pattern[j])) || pattern[j] == '.')) ++j;
      char conv = j < pattern.size() ? pattern[j] : '\0';
      if (conv == '%')
        re += "%";
      else if (conv == 'd' || conv == 'i' || conv == 'u')
        re += "[0-9]+";
      else
        re += ".+";
      // Leaves i on the conversion letter, which the loop's ++i then passes.
      i = j;
    } else {
      // Characters with a meaning in regular expressions are escaped, so the dot in ".png" matches
      // just a dot and "Chinese(Simplified).png" does not open a group.
      if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) re += '\\';
      re += c;
    }
  }
  return std::regex(re);
}

bool listed(const std::string& literal) {
  const auto& names = packtest::everyListedName();
  if (literal.find('%') != std::string::npos) {
    // One matching name is enough for a pattern. Whether the whole number range exists is checked
    // by the series test further down.
    std::regex re = patternRegex(literal);
    for (const auto& name : names) {
      if (std::regex_match(name, re)) return true;
    }
    return false;
  }
  if (names.count(literal)) return true;
  // Fonts may be named by file, with or without a folder; the manifest lists them by font name.
  if (endsWith(literal, ".ttf")) {
    // "fonts/Abc.ttf" is looked up as "Abc.ttf" and then as "Abc".
    fs::path p(literal);
    return names.count(p.filename().string()) || names.count(p.stem().string());
  }
  return false;
}

std::vector<Literal> gameAssetLiterals() {
  std::vector<Literal> found;
  const fs::path root = QV_SOURCE_DIR;
  for (const char* folder : {"app", "toolkit", "frontend", "panel", "levels", "bridge"}) {
    // With an error code, a folder that cannot be examined yields false here and is skipped
    // instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(root / folder, ec)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder, ec)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      // Paths are made relative to the source root, so failure messages read the same wherever the
      // tree lies.
      for (auto& lit : stringLiterals(text.str(), fs::relative(entry.path(), root).string())) {
        if (namesAnAsset(lit.text)) found.push_back(std::move(lit));
      }
    }
  }
  return found;
}

TEST(ManifestCoverage, EveryAssetNamedInTheGameCodeIsInThePack) {
  ASSERT_TRUE(packtest::manifest().is_object()) << "no readable manifest.json in " << packtest::packDir();
  // Collects the missing names into one message, so a single run shows them all with their places.
  std::string missing;
  for (const auto& lit : gameAssetLiterals()) {
    if (!listed(lit.text)) missing += "\n  \"" + lit.text + "\" (" + lit.where + ")";
  }
  EXPECT_TRUE(missing.empty()) << "asset names the manifest does not list:" << missing;
}

TEST(ManifestCoverage, ScannerFindsLiteralsOutsideCommentsAndExpandsPatterns) {
  // The second line holds a quote as a character literal and the third has code after a block
  // comment, so a scanner that lost its place in either would miscount the three literals.
  const std::string source =
      "// \"commented.png\"\n"
      "auto a = \"level_%d.png\"; char q = '\"';\n"
      "/* \"also_commented.mp3\" */ auto b = \"tap button.mp3\";\n"
      "auto c = \"say \\\"hi\\\"\";\n";
  auto lits = stringLiterals(source, "x.cpp");
  ASSERT_EQ(lits.size(), 3u);
  EXPECT_EQ(lits[0].text, "level_%d.png");
  EXPECT_EQ(lits[0].where, "x.cpp:2");
  EXPECT_EQ(lits[1].text, "tap button.mp3");
  EXPECT_EQ(lits[1].where, "x.cpp:3");
  EXPECT_EQ(lits[2].text, "say \"hi\"");

  // The 0 before %d is literal text, so number 10 gives "010" and not a padded "10".
  EXPECT_TRUE(std::regex_match("dressupCap_use_010.png", patternRegex("dressupCap_use_0%d.png")));
  EXPECT_TRUE(std::regex_match("Chinese(Simplified).png", patternRegex("Chinese(Simplified).png")));
  EXPECT_FALSE(std::regex_match("level_x.png", patternRegex("level_%d.png")));
  EXPECT_FALSE(namesAnAsset(".png"));
}

TEST(ManifestCoverage, ListsEveryPatternExpansionTheScreensUse) {
  // Both ends of the range are included, and some series start at 0.
  struct Series {
    const char* pattern;
    int first, last;
  };
  // The numbered images the screens build from globals and page tables, over the whole range they use.
  static const Series kSeries[] = {
      {"Language_%d.png", 0, 10},
      {"level_%d.png", 1, 4},
      {"level_cloud_%d.png", 1, 3},
      {"Phs4_Main_Tool%d.png", 1, 8},
      {"Phs4_Thumb_Hair%d.png", 1, 10},
      {"Phs4_Thumb_EyeColor%d.png", 1, 9},
      {"Phs4_Thumb_Blush%d.png", 1, 8},
      {"Phs4_Thumb_EyeLash%d.png", 1, 7},
      {"Phs4_Thumb_Eyeshadow%d.png", 1, 8},
      {"Phs4_Thumb_Lips%d.png", 1, 8},
      {"Phs4_Thumb_EyeBrow%d.png", 1, 8},
      {"Phs4_Thumb_EarRing%d.png", 1, 10},
      {"Phs4_Char_Hair%d.png", 1, 11},
      {"Phs4_Char_EyeColor%d.png", 1, 10},
      {"Phs4_Char_Blush%d.png", 1, 8},
      {"Phs4_Char_EyeLash%d.png", 1, 8},
      {"Phs4_Char_EyeShadow%d.png", 1, 8},
      {"Phs4_Char_Lips%d.png", 1, 9},
      {"Phs4_Char_EarBrow%d.png", 1, 9},
      {"Phs4_Char_EarRing%d.png", 1, 10},
      {"dressup_chareyeball_%d.png", 1, 10},
      {"dressup_chareyebrow_%d.png", 1, 9},
      {"dressup_chareyelash_%d.png", 1, 8},
      {"dressup_charlips_%d.png", 1, 9},
      {"dressup_charhair_%d.png", 1, 11},
      {"dressup_charearing_%d.png", 0, 10},
      {"dressup_charblush_%d.png", 0, 8},
      {"dressup_chareyeshadow_%d.png", 0, 8},
      {"dressupCap_thumb_0%d.png", 1, 10},
      {"dressupCap_use_0%d.png", 1, 10},
      {"dressupglaathumb_%d.png", 1, 9},
      {"dressupglaause_%d.png", 0, 9},
      {"dressup_dressthumb_%d.png", 1, 7},
      {"dressup_dressuse_%d.png", 1, 7},
      {"dressup_shoesthumb_%d.png", 1, 9},
      {"dressup_shoesuse_%d.png", 1, 9},
      {"dressup_handthumbj%d.png", 1, 3},
      {"dressup_handobj%d.png", 1, 3},
      {"dressup_panelitem%d.png", 1, 5},
      {"eye_brow_hair_L%d.png", 1, 4},
      {"eye_brow_hair_R%d.png", 1, 4},
      {"lavel_01_boject_main_%d.png", 1, 38},
      {"lavel_01_boject_panel_main_%d.png", 1, 38},
      {"pinchPointer0%d.png", 1, 2},
      {"Sparkle %d.mp3", 1, 5},
  };
  const auto& names = packtest::everyListedName();
  for (const auto& s : kSeries) {
    for (int n = s.first; n <= s.last; ++n) {
      char name[128];
      // Formats the name as a screen would: "dressupCap_use_0%d.png" with 10 gives
      // "dressupCap_use_010.png". Each name is looked up exactly, so a gap anywhere in the range
      // fails with its own name.
      std::snprintf(name, sizeof name, s.pattern, n);
      EXPECT_TRUE(names.count(name)) << name;
    }
  }
}

}  // namespace
