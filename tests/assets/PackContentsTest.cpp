// The built pack holds every file its manifest lists, in the form the engine reads.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>

#include "PackManifest.h"
#include "PlistFile.h"
#include "engine/base/Log.h"
#include "engine/media/FontFaces.h"
#include "engine/media/Image.h"
#include "engine/media/TextLayout.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using packtest::manifest;
using packtest::packDir;

// With exceptions off, a missing or malformed file yields a discarded value instead of a throw.
// Callers test is_object() before they use the result.
json readJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Seconds of sound in a PCM WAV file, or a negative value when the file is not one.
double wavSeconds(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Builds the number from its bytes, lowest first as WAV stores it, so the result does not depend
  // on the machine's byte order. The top byte is made unsigned before the shift, since shifting a
  // set high bit into a signed int would overflow it.
  auto u32 = [&](uint32_t& v) {
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
    v = b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24;
    return true;
  };
  // One byte longer than a tag and zeroed: reads fill the first four and the fifth keeps the text
  // terminated for the comparisons.
  char tag[5] = {};
  uint32_t size = 0, rate = 0, byteRate = 0;
  if (!in.read(tag, 4) || std::string(tag) != "RIFF" || !u32(size) || !in.read(tag, 4) || std::string(tag) != "WAVE")
    return -1;
  // Walks the chunks by tag and size, so extra chunks before the sound do no harm. The loop ends
  // when a full tag and size can no longer be read.
  while (in.read(tag, 4) && u32(size)) {
    if (std::string(tag) == "fmt ") {
      unsigned char fmt[16];
      // The fields used lie in the first 16 bytes: the sample rate at offset 4 and the bytes per
      // second at offset 8. A shorter chunk means the file is not usable.
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
      rate = fmt[4] | fmt[5] << 8 | fmt[6] << 16 | uint32_t(fmt[7]) << 24;
      byteRate = fmt[8] | fmt[9] << 8 | fmt[10] << 16 | uint32_t(fmt[11]) << 24;
      // Skips what is left of the chunk and the padding byte that follows an odd size: a size of
      // 18 skips 2 more bytes. Without the padding the next tag would be read one byte off.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::string(tag) == "data") {
      // Length follows from the byte count alone: 88200 bytes at 44100 bytes per second are 2
      // seconds. Both rates are still 0 if no format chunk came first, which gives -1 and avoids a
      // division by zero.
      return rate && byteRate ? double(size) / byteRate : -1;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return -1;
}

class Pack : public testing::Test {
 protected:
  // A fatal failure in SetUp() keeps the test body from running, so the tests below may index the
  // manifest without checking it again.
  void SetUp() override { ASSERT_TRUE(manifest().is_object()) << "no readable manifest.json in " << packDir(); }
};

TEST_F(Pack, EveryImageIsAPngOfItsListedSize) {
  // A floor on the count, since an empty or cut-down list would let the loop below pass with
  // little or nothing checked.
  ASSERT_GT(manifest()["images"].size(), 400u);
  for (const auto& [name, size] : manifest()["images"].items()) {
    auto got = packtest::readPngSize(packDir() / name);
    // Fatal, because the lines after it read through the optional. The listed size is an array of
    // width, then height.
    ASSERT_TRUE(got.has_value()) << name << " is missing or not a PNG";
    EXPECT_EQ(got->w, size[0].get<int>()) << name;
    EXPECT_EQ(got->h, size[1].get<int>()) << name;
  }
}

// Anti-aliased edges and TrueType labels give a picture many shades; flat fills and a bitmap font a few.
TEST_F(Pack, PicturesHaveSmoothEdgesAndTypesetLabels) {
  for (const char* name : {"spa_face.png", "level_1.png", "mainscreen_play.png", "Language_1.png", "home.png"}) {
    SCOPED_TRACE(name);
    const auto png = qv::image::loadPng((packDir() / name).string());
    ASSERT_TRUE(png.has_value());
    std::set<uint32_t> shades;
    // Packs the four bytes of a pixel into one number, so the set counts distinct colours with
    // their alpha: two pixels of one colour but different opacity are two shades. The i + 3 bound
    // keeps the last read inside the buffer.
    for (size_t i = 0; i + 3 < png->rgba.size(); i += 4)
      shades.insert(uint32_t(png->rgba[i]) | uint32_t(png->rgba[i + 1]) << 8 | uint32_t(png->rgba[i + 2]) << 16 |
                    uint32_t(png->rgba[i + 3]) << 24);
    EXPECT_GT(shades.size(), 60u);
  }
}

TEST_F(Pack, EverySoundIsAWavOfTheSameStemLastingItsListedDuration) {
  ASSERT_GE(manifest()["sounds"].size(), 75u);
  for (const auto& [name, seconds] : manifest()["sounds"].items()) {
    // Sounds are listed under the .mp3 names the game asks for but stored as WAV: "Sparkle 1.mp3"
    // is looked for as "Sparkle 1.wav". The soundFiles table has to give that same name, and a
    // missing entry reads as an empty text and fails.
    fs::path file = packDir() / (fs::path(name).stem().string() + ".wav");
    EXPECT_EQ(manifest()["soundFiles"].value(name, ""), file.filename().string()) << name;
    double got = wavSeconds(file);
    // wavSeconds() is negative for a missing or unreadable file, so that case is reported as such
    // and not as a wrong duration.
    ASSERT_GE(got, 0) << file << " is missing or not a WAV";
    EXPECT_NEAR(got, seconds.get<double>(), 1e-3) << name;
  }
}

TEST_F(Pack, SoundsTheGameTimesLastAsLongAsTheActionsThatPlayThem) {
  // The keys are matched exactly, odd spellings and the space before ".mp3" included. A name the
  // manifest lacks reads as 0.0 seconds and fails.
  const std::map<std::string, double> kTimed = {
      {"SHE NEEDS A SPA TREATMENT LET'S HELP HER.mp3", 4.0},
      {"APPLY THE MASK .mp3", 1.41},
      {"SHE WANTS TO LOOK BEAUTIFUL CAN YOU HELP HER FOR MAKDE UP.mp3", 3.99},
      {"SHE IS A COP LET'S HELP HER TO DRESS UP.mp3", 3.1},
      {"SHE HAS LOST SOME OBJECTS CAN YOU HELP HER TO FIND.mp3", 4.0},
  };
  for (const auto& [name, seconds] : kTimed) EXPECT_NEAR(manifest()["sounds"].value(name, 0.0), seconds, 1e-4) << name;
}

TEST_F(Pack, ParticleDefinitionsCarryTheEmitterKeysAndAPackTexture) {
  static const char* const kKeys[] = {"duration",
                                      "maxParticles",
                                      "emissionRate",
                                      "particleLifespan",
                                      "particleLifespanVariance",
                                      "angle",
                                      "angleVariance",
                                      "speed",
                                      "speedVariance",
                                      "gravityx",
                                      "gravityy",
                                      "radialAcceleration",
                                      "radialAccelVariance",
                                      "tangentialAcceleration",
                                      "tangentialAccelVariance",
                                      "startParticleSize",
                                      "startParticleSizeVariance",
                                      "finishParticleSize",
                                      "finishParticleSizeVariance",
                                      "startColorRed",
                                      "startColorGreen",
                                      "startColorBlue",
                                      "startColorAlpha",
                                      "finishColorRed",
                                      "finishColorAlpha",
                                      "rotationStart",
                                      "rotationEnd",
                                      "blendFuncSource",
                                      "blendFuncDestination",
                                      "textureFileName",
                                      "emitterType",
                                      "sourcePositionVariancex",
                                      "sourcePositionVariancey"};
  // Compared with the listed names as a whole at the end, so an extra definition fails the test as
  // well as a missing one.
  const std::set<std::string> kGameNames = {"toolComplete.plist",
                                            "PhaseCompleteParticle.plist",
                                            "SkyParticle.plist",
                                            "shower_view1_particle.plist",
                                            "steamParticle.plist",
                                            "EatingView_OrangeFruit.plist",
                                            "RoundParticleWhenPowerApply.plist"};
  std::set<std::string> listed;
  for (const auto& [name, _] : manifest()["particles"].items()) {
    listed.insert(name);
    auto plist = packtest::readPlist(packDir() / name);
    // Checked before the keys are read, since the lookups below need a dictionary.
    ASSERT_TRUE(plist && plist_get_node_type(plist.get()) == PLIST_DICT) << name;
    for (const char* key : kKeys) EXPECT_TRUE(plist_dict_get_item(plist.get(), key)) << name << " lacks " << key;
    std::string texture = packtest::stringValue(plist_dict_get_item(plist.get(), "textureFileName"));
    // The texture must be both listed with a size and present on disk; either one alone would not
    // do.
    EXPECT_TRUE(packtest::imageSize(texture).has_value() && fs::exists(packDir() / texture)) << name << ": " << texture;
  }
  EXPECT_EQ(listed, kGameNames);
}

TEST_F(Pack, StringTableHasATextForEveryLanguageId) {
  auto plist = packtest::readPlist(packDir() / "MultiLanguage.plist");
  ASSERT_TRUE(plist && plist_get_node_type(plist.get()) == PLIST_DICT);
  auto keys = packtest::dictKeys(plist.get());
  ASSERT_FALSE(keys.empty());
  // Makes sure that the entry whose positions are checked at the end is there.
  EXPECT_NE(std::find(keys.begin(), keys.end(), "Great Job"), keys.end());
  for (const auto& key : keys) {
    plist_t texts = plist_dict_get_item(plist.get(), key.c_str());
    ASSERT_EQ(plist_get_node_type(texts), PLIST_ARRAY) << key;
    // Language ids are used as positions, so every array has to run from 0 to 54. The count is
    // fatal because the loop after it reads all 55 places.
    ASSERT_EQ(plist_array_get_size(texts), 55u) << key;
    for (uint32_t id = 0; id < 55; ++id)
      EXPECT_FALSE(packtest::stringValue(plist_array_get_item(texts, id)).empty()) << key << " " << id;
  }
  plist_t great = plist_dict_get_item(plist.get(), "Great Job");
  // Spot checks that the order is right, which a count of non-empty texts could not show: two
  // swapped languages would still pass the loop above.
  EXPECT_EQ(packtest::stringValue(plist_array_get_item(great, 13)), "Great Job");    // en
  EXPECT_EQ(packtest::stringValue(plist_array_get_item(great, 10)), "Gut gemacht");  // de
  EXPECT_EQ(packtest::stringValue(plist_array_get_item(great, 54)), "干得好");       // zh
}

TEST_F(Pack, BundledFontsAreInThePackAndTheOthersAreNot) {
  for (const auto& [name, font] : manifest()["fonts"].items()) {
    if (font.value("bundled", false)) {
      // An entry without a "file" field is stored under its own name.
      EXPECT_TRUE(fs::is_regular_file(packDir() / font.value("file", name))) << name;
    } else {
      // Fonts that are not bundled are looked for both by plain name and with ".ttf" added,
      // because the manifest may list either form.
      EXPECT_FALSE(fs::exists(packDir() / name) || fs::exists(packDir() / (name + ".ttf"))) << name;
    }
  }
  EXPECT_TRUE(manifest()["fonts"]["BD Cartoon Shout"].value("bundled", false));
  EXPECT_TRUE(manifest()["fonts"]["DejaVuSans.ttf"].value("fallback", false));
  ASSERT_FALSE(manifest()["fallbackFonts"].empty());
  for (const auto& font : manifest()["fallbackFonts"]) {
    EXPECT_TRUE(fs::is_regular_file(packDir() / font["file"].get<std::string>())) << font;
    EXPECT_FALSE(font["scripts"].empty()) << font;
  }
}

// Every text of the string table, in the font the game asks for, finds a glyph for each of its
// characters in the pack's own fonts.
TEST_F(Pack, EveryTextOfTheStringTableHasItsGlyphsInThePack) {
  auto plist = packtest::readPlist(packDir() / "MultiLanguage.plist");
  ASSERT_TRUE(plist && plist_get_node_type(plist.get()) == PLIST_DICT);
  // Cleared so that the check after the loops sees just the font messages of these layouts.
  qv::logcapture::clear();
  for (const auto& key : packtest::dictKeys(plist.get())) {
    plist_t texts = plist_dict_get_item(plist.get(), key.c_str());
    for (uint32_t id = 0; id < plist_array_get_size(texts); ++id) {
      const std::string text = packtest::stringValue(plist_array_get_item(texts, id));
      for (const qv::text::LaidOutLine& line : qv::text::layOut(text, "BD Cartoon Shout", 50)->lines)
        for (const qv::text::PlacedGlyph& glyph : line.glyphs) {
          // Glyph 0 is the one a font draws for a character it does not have.
          EXPECT_NE(glyph.index, 0u) << key << " " << id << ": " << text;
          // rfind() from position 0 finds the folder just at the very start, so this asks whether
          // the path begins with the pack folder. It catches a glyph that was found, but in a font
          // installed on the machine.
          EXPECT_EQ(glyph.face->file.rfind(packDir().string(), 0), 0u) << text << " drawn from " << glyph.face->file;
        }
    }
  }
  for (const std::string& line : qv::logcapture::peek()) EXPECT_EQ(line.find("FONT:"), std::string::npos) << line;
}

// Reads the skeleton afresh for each test and keeps the names of its bones and slots as sets, so
// the tests can check references by lookup.
class Skeleton : public Pack {
 protected:
  void SetUp() override {
    Pack::SetUp();
    doc = readJson(packDir() / "Police_Girl.json");
    ASSERT_TRUE(doc.is_object()) << "Police_Girl.json is not valid JSON";
    for (const auto& bone : doc["bones"]) bones.insert(bone["name"].get<std::string>());
    for (const auto& slot : doc["slots"]) slots.insert(slot["name"].get<std::string>());
  }
  json doc;
  std::set<std::string> bones, slots;
};

TEST_F(Skeleton, OffersTheAnimationsTheGamePlays) {
  const auto& anims = doc["animations"];
  EXPECT_TRUE(anims.contains("Idle"));
  EXPECT_TRUE(anims.contains("Idle_EB"));
  int taps = 0;
  for (const auto& [name, _] : anims.items()) {
    std::string lower = name;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The comparison adds 1 or 0, so this counts the names with "tap" in any letter case. The slot
    // count below is case-sensitive.
    taps += lower.find("tap") != std::string::npos;
  }
  EXPECT_GE(taps, 2);
  int eyeSlots = 0;
  for (const auto& s : slots) eyeSlots += s.find("eye") != std::string::npos;
  EXPECT_GE(eyeSlots, 2) << "slots sharing a name part let the game hide them together";
}

TEST_F(Skeleton, BonesSlotsAndTimelinesReferToWhatExists) {
  // Filled as the list is walked, so a parent is accepted just when it stood earlier. This covers
  // unknown parents and wrong order in one check.
  std::set<std::string> seen;
  for (const auto& bone : doc["bones"]) {
    if (bone.contains("parent")) {
      EXPECT_TRUE(seen.count(bone["parent"].get<std::string>())) << "parent after child";
    }
    seen.insert(bone["name"].get<std::string>());
  }
  const auto& skin = doc["skins"][0]["attachments"];
  for (const auto& slot : doc["slots"]) {
    EXPECT_TRUE(bones.count(slot["bone"].get<std::string>()));
    EXPECT_TRUE(skin[slot["name"].get<std::string>()].contains(slot["attachment"].get<std::string>()));
  }
  // Gathers the kinds of timeline over all animations. The exact comparison at the end fails for a
  // kind that is never used and also for a new one.
  std::set<std::string> kinds;
  for (const auto& [name, anim] : doc["animations"].items()) {
    double last = 0;
    // Held in named variables because value() returns a copy and items() merely refers to it;
    // iterating over the temporary directly would read a destroyed object.
    const json boneTimelines = anim.value("bones", json::object());
    const json slotTimelines = anim.value("slots", json::object());
    for (const auto& [bone, timelines] : boneTimelines.items()) {
      EXPECT_TRUE(bones.count(bone)) << name;
      for (const auto& [kind, keys] : timelines.items()) {
        kinds.insert("bone " + kind);
        // The latest key over all timelines is taken as the animation's length: last keys at 0.5
        // and 1.2 give 1.2.
        for (const auto& key : keys) last = std::max(last, key["time"].get<double>());
      }
    }
    for (const auto& [slot, timelines] : slotTimelines.items()) {
      EXPECT_TRUE(slots.count(slot)) << name;
      for (const auto& [kind, keys] : timelines.items()) {
        kinds.insert("slot " + kind);
        for (const auto& key : keys) {
          last = std::max(last, key["time"].get<double>());
          if (kind == "attachment") {
            // An attachment key switches the slot to another picture, which the skin must hold for
            // that same slot.
            EXPECT_TRUE(skin[slot].contains(key["name"].get<std::string>())) << name;
          }
        }
      }
    }
    // A missing animation reads as -1, which can never equal a last key time of 0 or more.
    EXPECT_NEAR(manifest()["skeletons"]["Police_Girl.json"]["animations"].value(name, -1.0), last, 1e-9) << name;
  }
  EXPECT_EQ(kinds,
            (std::set<std::string>{"bone rotate", "bone translate", "bone scale", "slot color", "slot attachment"}));
}

TEST_F(Skeleton, AtlasRegionsLieOnItsPageAndCoverEveryAttachment) {
  std::ifstream in(packDir() / "Police_Girl.atlas");
  std::string line, page;
  // Skips blank lines; the first line with text names the page image.
  while (std::getline(in, line) && line.empty()) {
  }
  page = line;
  auto pageSize = packtest::readPngSize(packDir() / page);
  ASSERT_TRUE(pageSize.has_value()) << page;
  std::map<std::string, std::map<std::string, std::string>> regions;
  std::string region;
  while (std::getline(in, line)) {
    auto colon = line.find(':');
    if (line.empty()) continue;
    // A line without a colon starts a region and one with a colon belongs to the region before it.
    // The page's own settings come before any region name, so they are passed over.
    if (colon == std::string::npos) {
      region = line;
      // Creates the entry even if no fields follow, so a bare region name still fails the field
      // check below.
      regions[region];
    } else if (!region.empty()) {
      auto key = line.substr(0, colon);
      // "  xy: 2, 130" is stored as key "xy" with value "2, 130".
      key.erase(0, key.find_first_not_of(' '));
      regions[region][key] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
  }
  for (const auto& [name, fields] : regions) {
    for (const char* key : {"rotate", "xy", "size", "orig", "offset", "index"})
      EXPECT_TRUE(fields.count(key)) << name << " " << key;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(fields.at("xy").c_str(), "%d, %d", &x, &y), 2);
    ASSERT_EQ(std::sscanf(fields.at("size").c_str(), "%d, %d", &w, &h), 2);
    // Touching the page's edge is allowed: on a page 512 wide, x 412 with w 100 just fits.
    EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= pageSize->w && y + h <= pageSize->h) << name;
  }
  // Regions are looked up by the attachment's own name, so the names in the skeleton and the atlas
  // must agree exactly.
  for (const auto& [slot, attachments] : doc["skins"][0]["attachments"].items()) {
    for (const auto& [attachment, _] : attachments.items()) EXPECT_TRUE(regions.count(attachment)) << attachment;
  }
}

}  // namespace
