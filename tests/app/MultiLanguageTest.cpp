// The text lookup in "MultiLanguage.plist", with the pack's table and with damaged ones.
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/MultiLanguage.h"
#include "app/StoredKeys.h"
#include "support/GameFixture.h"

namespace {

// Looks texts up by key and checks which language answers, and what is returned when the id, the
// entry, the key or the whole table is missing. chooseLanguage() and useTable() prepare the store
// and the asset roots; UloMultiLanguageString() then picks the language, sets LanguageID and
// returns the text. The roots are saved after the base SetUp() and put back before the base
// TearDown(), so a test's table stays its own.
class MultiLanguageTest : public qvtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    savedRoots_ = qv::files::assetRoots();
  }
  void TearDown() override {
    qv::files::setAssetRoots(savedRoots_);
    GameTest::TearDown();
  }
  void chooseLanguage(int id) {
    store()->setBool(kIsLocalAppLanguage, true);
    store()->setInt(kMyMultiLanguageID, id);
  }
  // Puts a string table of our own (or none) in front of the pack.
  void useTable(const std::string* plist) {
    if (plist) assets_.write(kStringTableFile, *plist);
    qv::files::setAssetRoots({assets_.path()});
  }
  // A text's position in the array is its language id. Key and texts go into the XML unescaped, so
  // they must not contain characters such as & or <.
  static std::string tableWith(const std::string& key, const std::vector<std::string>& texts) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>" + key + "</key><array>";
    for (const std::string& t : texts) xml += "<string>" + t + "</string>";
    return xml + "</array></dict></plist>\n";
  }

 private:
  qvtest::TempDir assets_;
  std::vector<std::string> savedRoots_;
};

TEST_F(MultiLanguageTest, StoredChoiceWinsOverTheDevice) {
  launch(1024, 768, "de");
  EXPECT_STREQ(UloMultiLanguageString("Great Job"), "Gut gemacht");
  // The choice is stored after the launch, yet the next lookup already follows it and moves
  // LanguageID from 10 to 29.
  chooseLanguage(29);
  EXPECT_STREQ(UloMultiLanguageString("Great Job"), "잘했어요");
  EXPECT_EQ(LanguageID, 29);
}

TEST_F(MultiLanguageTest, TextLivesUntilTheEndOfTheFrame) {
  launch();
  const char* text = UloMultiLanguageString("Great Job");
  // The second lookup could overwrite the first one's text if they shared a buffer; the copy would
  // reveal that.
  const std::string copy = text;
  UloMultiLanguageString("Great Job");
  EXPECT_EQ(copy, text);
}

struct FallbackCase {
  const char* name;
  int storedId;
  int usedId;                      // a stored id outside the table is no choice: the device's language
  std::vector<std::string> texts;  // empty: the pack's table
  const char* key;
  const char* expected;
};

TEST_F(MultiLanguageTest, MissingKeyOrEntryFallsBackToEnglishThenTheKey) {
  // Fourteen entries reach just to index 13, English. Id 40 is past the end, so the lookup falls
  // back to "Hello"; the table of two has no index 13 either and leaves only the key.
  std::vector<std::string> english14(14, "x");
  english14[13] = "Hello";
  const FallbackCase cases[] = {
      {"unknown key", 19, 19, {}, "No Such Text", "No Such Text"},
      {"stored id past the table", 77, 13, {}, "Great Job", "Great Job"},
      {"negative stored id", -1, 13, {}, "Great Job", "Great Job"},
      {"short array has English", 40, 40, english14, "Hi", "Hello"},
      {"short array without English", 40, 40, {"a", "b"}, "Hi", "Hi"},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.name);
    newProcess();
    // useTable() replaces the asset roots, so the rows that need the pack's table come before
    // those that bring their own.
    if (!c.texts.empty()) {
      const std::string table = tableWith(c.key, c.texts);
      useTable(&table);
    }
    chooseLanguage(c.storedId);
    // Emptied right before the lookup, so that the count of one covers this fallback alone.
    qv::logcapture::clear();
    EXPECT_STREQ(UloMultiLanguageString(c.key), c.expected);
    EXPECT_EQ(qv::logcapture::peek().size(), 1u);
    EXPECT_EQ(LanguageID, c.usedId);
  }
}

TEST_F(MultiLanguageTest, MissingTableGivesTheKeyWithOneError) {
  // With no file written, the empty temporary directory is the only root set and the lookup finds
  // no table.
  useTable(nullptr);
  EXPECT_STREQ(UloMultiLanguageString("Great Job"), "Great Job");
  EXPECT_EQ(qv::logcapture::peek().size(), 1u);
}

}  // namespace
