#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "engine/services/ServicesDump.h"
#include "tests/engine/services/ServicesFixture.h"

namespace {

namespace fs = std::filesystem;
using qvtest::logLinesWith;

class KeyValueStoreTest : public qvtest::ServicesTest {
 protected:
  std::string storeFile() const { return data / qv::KeyValueStore::kFileName; }
};

TEST_F(KeyValueStoreTest, AbsentKeysReadAsTheDefaults) {
  EXPECT_FALSE(store()->getBool("IsLocalAppLanguage"));
  EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 0);
  EXPECT_EQ(store()->getFloat("Scale_Ratio"), 0.0f);
  EXPECT_EQ(store()->getDouble("x"), 0.0);
  EXPECT_EQ(store()->getString("1000"), "");
  EXPECT_TRUE(store()->getBool("x", true));
  EXPECT_EQ(store()->getInt("x", 7), 7);
  EXPECT_EQ(store()->getFloat("x", 1.5f), 1.5f);
  EXPECT_EQ(store()->getString("x", "none"), "none");
  EXPECT_FALSE(store()->has("x"));
  EXPECT_EQ(store()->path(), storeFile());  // opened lazily in the writable directory
}

TEST_F(KeyValueStoreTest, TypedValuesReadBackAndConvert) {
  store()->setBool("b", true);
  store()->setInt("i", -42);
  store()->setFloat("f", 0.9f);
  store()->setDouble("d", 1e-300);
  store()->setString("s", "Police_Girl.atlas");
  store()->setString("n", "12.5 apples");
  store()->flush();

  EXPECT_TRUE(store()->getBool("b"));
  EXPECT_EQ(store()->getInt("i"), -42);
  EXPECT_EQ(store()->getFloat("f"), 0.9f);
  EXPECT_EQ(store()->getDouble("d"), 1e-300);
  EXPECT_EQ(store()->getString("s"), "Police_Girl.atlas");

  struct Case {
    const char* key;
    bool asBool;
    int asInt;
    double asDouble;
    const char* asString;
  } cases[] = {
      {"b", true, 1, 1.0, "true"},
      {"i", true, -42, -42.0, "-42"},
      {"f", true, 0, 0.9, "0.9"},
      {"n", true, 12, 12.5, "12.5 apples"},
      {"s", false, 0, 0.0, "Police_Girl.atlas"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store()->getBool(c.key), c.asBool) << c.key;
    EXPECT_EQ(store()->getInt(c.key), c.asInt) << c.key;
    EXPECT_EQ(store()->getDouble(c.key), c.asDouble) << c.key;
    EXPECT_EQ(store()->getString(c.key), c.asString) << c.key;
  }

  store()->setInt("i", 5);  // a new value replaces the old, of any type
  store()->setString("b", "now text");
  EXPECT_EQ(store()->getInt("i"), 5);
  EXPECT_EQ(store()->getString("b"), "now text");
  store()->remove("i");
  EXPECT_FALSE(store()->has("i"));
}

TEST_F(KeyValueStoreTest, ValuesSurviveAReopenAndStayInTheirDirectory) {
  store()->setInt("SpineResetData", 1003);
  store()->setString("1000", "Police_Girl.atlas");
  store()->flush();
  store()->setBool("unflushed", true);  // committed by a normal close
  store()->close();

  qvtest::TempDir other;
  store()->open(other.path());
  EXPECT_FALSE(store()->has("SpineResetData"));
  store()->setInt("SpineResetData", 1);
  store()->flush();

  store()->open(data.path());
  EXPECT_EQ(store()->getInt("SpineResetData"), 1003);
  EXPECT_EQ(store()->getString("1000"), "Police_Girl.atlas");
  EXPECT_TRUE(store()->getBool("unflushed"));
}

TEST_F(KeyValueStoreTest, FlushedValueSurvivesSigkillRightAfterTheFlush) {
  store()->close();  // the child opens its own connection
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    qv::KeyValueStore* s = qv::KeyValueStore::getInstance();
    s->open(data.path());
    s->setFloat("Scale_Ratio", 0.9f);
    s->setBool("isAdColonyAdAvailable", true);
    s->flush();
    s->setInt("after", 1);  // never flushed
    kill(getpid(), SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  store()->open(data.path());
  EXPECT_EQ(store()->getFloat("Scale_Ratio"), 0.9f);
  EXPECT_TRUE(store()->getBool("isAdColonyAdAvailable"));
  EXPECT_FALSE(store()->has("after"));
}

TEST_F(KeyValueStoreTest, UnreadableStoreIsMovedAsideAndAFreshOneStarts) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
  } cases[] = {
      {"garbage bytes", [](const std::string& p) { qvtest::TempDir::writeFile(p, std::string(4096, '\x5a')); }},
      {"a truncated database",
       [](const std::string& p) {
         qvtest::TempDir::writeFile(p, std::string("SQLite format 3\0", 16) + std::string(90, '\x01'));
       }},
      {"a directory", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store()->close();
    fs::remove_all(data.path());
    fs::create_directories(data.path());
    c.make(storeFile());
    qv::logcapture::clear();

    store()->open(data.path());
    EXPECT_EQ(logLinesWith("STORE: error: " + storeFile() + " is unreadable"), 1);
    EXPECT_TRUE(fs::exists(storeFile() + ".corrupt-1"));
    EXPECT_EQ(store()->path(), storeFile());
    EXPECT_FALSE(store()->has("anything"));
    store()->setInt("MyMultiLanguageID", 29);
    store()->flush();
    store()->open(data.path());
    EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 29);
  }
}

TEST_F(KeyValueStoreTest, DumpListsEveryKeyWithItsTypedValue) {
  store()->setBool("IsLocalAppLanguage", true);
  store()->setInt("MyMultiLanguageID", 29);
  store()->setFloat("Scale_Ratio", 0.9f);
  store()->setString("1000", "Police_Girl.atlas");
  store()->flush();
  EXPECT_EQ(qv::services::dumpStore(), nlohmann::json::parse(R"({
    "1000": "Police_Girl.atlas", "IsLocalAppLanguage": true, "MyMultiLanguageID": 29, "Scale_Ratio": 0.9})"));
}

}  // namespace
