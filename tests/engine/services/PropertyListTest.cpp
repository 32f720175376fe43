#include <cstdlib>
#include <string>

#include "engine/services/PropertyList.h"
#include "tests/engine/services/ServicesFixture.h"

namespace {

using qv::PlistValue;
using qvtest::logLinesWith;

class PropertyListTest : public qvtest::ServicesTest {};

TEST_F(PropertyListTest, FileWrittenByPlistlibReadsBackEqual) {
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
  PlistValue expected = PlistValue::Dictionary{
      {"Great Job", greatJob},
      {"numbers",
       PlistValue::Dictionary{
           {"int", 42}, {"negative", -7}, {"big", int64_t(1) << 40}, {"real", 0.25}, {"yes", true}, {"no", false}}},
      {"nested", PlistValue::Array{PlistValue::Dictionary{{"name", "Caf\u00e9 \U0001F600"}, {"empty", ""}},
                                   PlistValue::Array{}, PlistValue::Dictionary{}}},
      {"bytes", PlistValue::data({0x00, 0x01, 0xff})},
  };

  auto byAsset = qv::loadDictionary("MultiLanguage.plist");
  ASSERT_TRUE(byAsset);
  EXPECT_TRUE(*byAsset == expected);
  auto byPath = qv::loadDictionary(plistFile);
  ASSERT_TRUE(byPath);
  EXPECT_TRUE(*byPath == expected);
  EXPECT_EQ(byAsset->find("Great Job")->at(29)->asString(), "Great Job 29");
  EXPECT_EQ(byAsset->find("Great Job")->at(55), nullptr);
}

TEST_F(PropertyListTest, MissingOrMalformedFileGivesNoDictionaryAndAnError) {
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
  EXPECT_EQ(dict->intFor("blend"), 1);
  EXPECT_TRUE(dict->boolFor("blend"));
  EXPECT_EQ(dict->stringFor("texture"), "fire.png");
  EXPECT_EQ(dict->stringFor("maxParticles"), "250");
  EXPECT_EQ(dict->floatFor("absent", 3.0f), 3.0f);
  EXPECT_EQ(dict->find("texture")->find("x"), nullptr);  // not a dictionary
}

}  // namespace
