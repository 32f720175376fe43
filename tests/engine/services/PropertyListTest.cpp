/*
 * Checks that XML and binary property lists load into PlistValue trees, and that damaged,
 * oversized or NUL-holding input yields no value and one logged error. The helpers build the
 * input: the XML ones wrap and repeat text, while the binary ones encode single objects that
 * binaryPlist joins with an offset table and a trailer. Binary objects name each other by their
 * index in the list given to binaryPlist, so the order of that list is part of the input.
 */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/services/PropertyList.h"
#include "engine/services/PropertyListShape.h"
#include "tests/engine/services/ServicesFixture.h"

namespace {

using qv::PlistValue;
using namespace std::string_literals;
using qvtest::logLinesWith;

class PropertyListTest : public qvtest::ServicesTest {};

std::string xmlPlist(const std::string& body) { return "<plist version=\"1.0\">" + body + "</plist>"; }

std::string repeat(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

std::string nestedArraysXml(size_t depth) {
  return xmlPlist(repeat("<array>", depth) + "<string>x</string>" + repeat("</array>", depth));
}

// A binary property list of these objects (markers and contents written by the caller, references of
// four bytes), the first one on top.
std::string binaryPlist(const std::vector<std::string>& objects) {
  // Big-endian, as the format wants: be(7, 4) gives the bytes 00 00 00 07.
  auto be = [](uint64_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += char(v >> (8 * i));
    return out;
  };
  std::string out = "bplist00", table;
  for (const std::string& o : objects) {
    // The offset is taken before the object is appended, so the first one is 8, just after the
    // header.
    table += be(out.size(), 4);
    out += o;
  }
  const size_t tableAt = out.size();
  // The trailer is 32 bytes: six zeros, the sizes of an offset and of a reference (4 each), then
  // the object count, the top object's index 0 and the table's position, eight bytes each.
  return out + table + std::string(6, '\0') + char(4) + char(4) + be(objects.size(), 8) + be(0, 8) + be(tableAt, 8);
}
std::string ref(uint32_t object) { return {char(object >> 24), char(object >> 16), char(object >> 8), char(object)}; }
std::string array(const std::vector<uint32_t>& refs) {
  // The low half of the marker holds the count, so two references give A2. This works up to 14
  // entries, because 15 there means that a separate length follows; the string helpers below share
  // that limit.
  std::string out(1, char(0xA0 | refs.size()));
  for (uint32_t r : refs) out += ref(r);
  return out;
}
std::string ascii(const std::string& s) { return char(0x50 | s.size()) + s; }
std::string utf16(const std::u16string& s) {
  // The count is in 16-bit units, not bytes.
  std::string out(1, char(0x60 | s.size()));
  for (char16_t c : s) out += {char(c >> 8), char(c)};
  return out;
}
std::string dictOfOne(const std::string& key, const std::string& value) {
  // D1 marks a dictionary of one pair. It is object 0, and its references name the key as object 1
  // and the value as object 2.
  return binaryPlist({std::string(1, char(0xD1)) + ref(1) + ref(2), key, value});
}

// Arrays `depth` deep, each holding the next: as a chain, or as arrays that name the next one twice.
std::string nestedArraysBinary(uint32_t depth, bool twice = false) {
  std::vector<std::string> objects;
  // Array i names object i + 1, and the last array names the string appended after the loop.
  // Naming it twice doubles the paths at each level: 40 levels need only 41 objects but unfold to
  // 2^40 strings.
  for (uint32_t i = 0; i < depth; ++i) objects.push_back(twice ? array({i + 1, i + 1}) : array({i + 1}));
  objects.push_back(ascii("x"));
  return binaryPlist(objects);
}

TEST_F(PropertyListTest, FileWrittenByPlistlibReadsBackEqual) {
  // In a raw string the backslash escapes reach Python untouched, and Python turns them into
  // characters and bytes.
  std::string script = R"(
import plistlib, sys
value = {
    "Great Job": ["Great Job %d" % i for i in range(55)],
    "numbers": {"int": 42, "negative": -7, "big": 2**40, "real": 0.25, "yes": True, "no": False},
    "nested": [{"name": "Caf\u00e9 \U0001F600", "empty": ""}, [], {}],
    "bytes": b"\x00\x01\xff",
}
with open(sys.argv[1], "wb") as f:
    plistlib.dump(value, f, fmt=plistlib.FMT_XML)
)";
  std::string scriptFile = assets.write("make.py", script);
  std::string plistFile = assets / "MultiLanguage.plist";
  ASSERT_EQ(std::system(("python3 '" + scriptFile + "' '" + plistFile + "'").c_str()), 0) << "python3 is needed";

  PlistValue::Array greatJob;
  for (int i = 0; i < 55; ++i) greatJob.emplace_back("Great Job " + std::to_string(i));
  // 2 to the power of 40 does not fit in 32 bits, so integers have to be read as 64-bit values.
  PlistValue expected = PlistValue::Dictionary{
      {"Great Job", greatJob},
      {"numbers",
       PlistValue::Dictionary{
           {"int", 42}, {"negative", -7}, {"big", int64_t(1) << 40}, {"real", 0.25}, {"yes", true}, {"no", false}}},
      {"nested", PlistValue::Array{PlistValue::Dictionary{{"name", "Caf\u00e9 \U0001F600"}, {"empty", ""}},
                                   PlistValue::Array{}, PlistValue::Dictionary{}}},
      {"bytes", PlistValue::data({0x00, 0x01, 0xff})},
  };

  // A name within the assets and a full path must both lead to the same file.
  auto byAsset = qv::loadDictionary("MultiLanguage.plist");
  ASSERT_TRUE(byAsset);
  EXPECT_TRUE(*byAsset == expected);
  auto byPath = qv::loadDictionary(plistFile);
  ASSERT_TRUE(byPath);
  EXPECT_TRUE(*byPath == expected);
  EXPECT_EQ(byAsset->find("Great Job")->at(29)->asString(), "Great Job 29");
  // The array has 55 entries, 0 to 54, and an index past the end gives null.
  EXPECT_EQ(byAsset->find("Great Job")->at(55), nullptr);
}

TEST_F(PropertyListTest, MissingOrMalformedFileGivesNoDictionaryAndAnError) {
  // The array-root file is well formed and is refused only because its top value is not a
  // dictionary.
  struct Case {
    const char* file;
    const char* bytes;  // null: no such file
  } cases[] = {
      {"absent.plist", nullptr},
      {"empty.plist", ""},
      {"truncated.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><array><string>x</string>"},
      {"not-xml.plist", "hello, I am not a property list"},
      {"mismatched.plist", "<plist version=\"1.0\"><dict><key>a</key><string>x</integer></dict></plist>"},
      {"array-root.plist", "<plist version=\"1.0\"><array><string>x</string></array></plist>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Null writes no file at all, unlike the empty string, which writes an empty one.
    if (c.bytes) assets.write(c.file, c.bytes);
    qv::logcapture::clear();
    EXPECT_FALSE(qv::loadDictionary(c.file));
    EXPECT_EQ(logLinesWith("PLIST: error:"), 1);
    EXPECT_EQ(logLinesWith(c.file), 1);
  }
}

TEST_F(PropertyListTest, ScalarsConvertTheWayParticleFilesNeedThem) {
  auto dict = qv::parsePlist(R"(<plist version="1.0"><dict>
      <key>duration</key><real>-1</real>
      <key>maxParticles</key><integer>250</integer>
      <key>angle</key><string>90.5</string>
      <key>blend</key><true/>
      <key>texture</key><string>fire.png</string>
    </dict></plist>)",
                             "inline");
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->floatFor("duration"), -1.0f);
  EXPECT_EQ(dict->intFor("maxParticles"), 250);
  EXPECT_EQ(dict->doubleFor("maxParticles"), 250.0);
  EXPECT_EQ(dict->floatFor("angle"), 90.5f);
  // Scalars convert across types: true reads as 1, the text "90.5" as a number, and the integer
  // 250 as text.
  EXPECT_EQ(dict->intFor("blend"), 1);
  EXPECT_TRUE(dict->boolFor("blend"));
  EXPECT_EQ(dict->stringFor("texture"), "fire.png");
  EXPECT_EQ(dict->stringFor("maxParticles"), "250");
  EXPECT_EQ(dict->floatFor("absent", 3.0f), 3.0f);
  EXPECT_EQ(dict->find("texture")->find("x"), nullptr);  // not a dictionary
}

TEST_F(PropertyListTest, FilesThatWouldStopTheParserAreRefusedWithAnError) {
  using qv::plistshape::kMaxDepth;
  // The literals with a NUL inside carry the s suffix, because a plain literal would end at the
  // NUL and the case would test nothing. `why` is a part of the message that tells which check
  // refused the input.
  struct Case {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"NUL in an XML string", xmlPlist("<dict><key>textureFileName</key><string>sky\0.png</string></dict>"s),
       "NUL byte"},
      {"NUL in a binary ASCII string", dictOfOne(ascii("a"), ascii("b\0c"s)), "NUL byte"},
      {"NUL in a binary UTF-16 key", dictOfOne(utf16(u"\u00e9\0"s), ascii("v")), "NUL byte"},
      {"XML 20,000 arrays deep", nestedArraysXml(20000), "deeper than"},
      {"XML dictionaries deeper than the bound",
       xmlPlist(repeat("<dict><key>k</key>", kMaxDepth + 1) + "<true/>" + repeat("</dict>", kMaxDepth + 1)),
       "deeper than"},
      {"binary 100,000 arrays deep", nestedArraysBinary(100000), "deeper than"},
      {"binary arrays naming one array twice, 40 deep", nestedArraysBinary(40, true), "more than"},
      {"binary array holding itself", binaryPlist({array({0})}), "not a valid"},
      {"binary reference past the objects", binaryPlist({array({7})}), "not a valid"},
  };
  // In the last two cases array({0}) is object 0 naming itself, and array({7}) names an index
  // beyond a list of one object.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qv::logcapture::clear();
    EXPECT_FALSE(qv::parsePlist(c.bytes, "pack.plist"));
    EXPECT_EQ(logLinesWith("PLIST: error: pack.plist"), 1);
    EXPECT_EQ(logLinesWith(c.why), 1);
  }

  // The bound itself still reads, in both forms.
  auto xml = qv::parsePlist(nestedArraysXml(kMaxDepth), "deep.plist");
  auto binary = qv::parsePlist(nestedArraysBinary(kMaxDepth), "deep.plist");
  ASSERT_TRUE(xml && binary);
  // Steps down through kMaxDepth arrays to the string at the centre, proving that the whole depth
  // was built and not cut short.
  const PlistValue* inner = &*xml;
  for (size_t i = 0; i < kMaxDepth; ++i) inner = inner->at(0);
  EXPECT_EQ(inner->asString(), "x");
  EXPECT_EQ(logLinesWith("deep.plist"), 0);
}

}  // namespace
