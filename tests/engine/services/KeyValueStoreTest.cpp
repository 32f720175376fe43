/*
 * Tests the persistent key-value store, an SQLite file in a data directory, for typed reads,
 * durability and recovery. A set value is visible to the run at once, and a flush or a normal
 * close commits it. Opening a directory settles whether the run uses its file, a fresh file after
 * a damaged one is moved aside, or memory only. Many tests therefore write, close, disturb the
 * file or the disk, then open again and compare values, path and log. Where a process has to die,
 * lose its rights or race others, forked children do the work.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/KeyValueStore.h"
#include "engine/services/ServicesDump.h"
#include "support/FaultyDisk.h"
#include "tests/engine/services/ServicesFixture.h"

namespace {

namespace fs = std::filesystem;
using qvtest::logLinesWith;

class KeyValueStoreTest : public qvtest::ServicesTest {
 protected:
  // One test shortens the busy timeout to 100. It is put back before the fixture's own tear-down,
  // so the short wait does not outlast that test.
  void TearDown() override {
    store()->setBusyTimeout(2000);
    ServicesTest::TearDown();
  }
  std::string storeFile() const { return data / qv::KeyValueStore::kFileName; }
  // Runs `sql` on the store file through a connection of the test's own.
  void execOnFile(const char* sql) const {
    // sqlite3_open creates a missing file, so this can also build a store file by hand before the
    // store opens it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  // Leaves 29 committed and the store closed, so a test can then lock or disturb the file without
  // the store's own connection in the way.
  void storeLanguage() {
    store()->setInt("MyMultiLanguageID", 29);
    store()->flush();
    store()->close();
  }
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

  // Text converts by its leading number: "12.5 apples" gives 12 and 12.5, and text without one
  // gives 0 and false. 0.9 truncates to 0 as an int yet is true as a bool. The float 0.9f must
  // read as the double 0.9, although plain widening would give about 0.89999998.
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

  // Opens while the other directory is still open, which switches the store over. The 1 written
  // there must not replace the 1003 kept here.
  store()->open(data.path());
  EXPECT_EQ(store()->getInt("SpineResetData"), 1003);
  EXPECT_EQ(store()->getString("1000"), "Police_Girl.atlas");
  EXPECT_TRUE(store()->getBool("unflushed"));
}

TEST_F(KeyValueStoreTest, FlushedValueSurvivesSigkillRightAfterTheFlush) {
  // An SQLite connection must not be carried across a fork.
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
    // SIGKILL cannot be caught, so no destructor or close runs, and only what the flush put on
    // disk can be found later.
    kill(getpid(), SIGKILL);
    // Keeps the child from running on into the rest of the test if the signal could not be sent.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure that the child died by the signal and did not leave earlier by another way.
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
         // The explicit length 16 keeps the NUL that ends SQLite's header text. With 90 more bytes
         // the file has 106, less than the smallest SQLite page of 512.
         qvtest::TempDir::writeFile(p, std::string("SQLite format 3\0", 16) + std::string(90, '\x01'));
       }},
      {"a directory", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store()->close();
    // Removes what the previous case moved aside, so the check for .corrupt-1 speaks of this case
    // alone.
    fs::remove_all(data.path());
    fs::create_directories(data.path());
    c.make(storeFile());
    qv::logcapture::clear();

    store()->open(data.path());
    EXPECT_EQ(logLinesWith("STORE: error: " + storeFile() + " is unreadable"), 1);
    EXPECT_TRUE(fs::exists(storeFile() + ".corrupt-1"));
    EXPECT_EQ(store()->path(), storeFile());
    EXPECT_FALSE(store()->has("anything"));
    // The fresh store must be a working one: the value is flushed and read again after a second
    // open.
    store()->setInt("MyMultiLanguageID", 29);
    store()->flush();
    store()->open(data.path());
    EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 29);
  }
}

// Of the three rows only the first is whole. The untyped one reads as the fallback -1, and the one
// with a NULL key, which SQLite permits in a TEXT primary key, is left out of entries(). Bad rows
// do not make the file count as damaged, so it is not moved aside.
TEST_F(KeyValueStoreTest, RowsItCannotReadAreSkippedAndTheOthersStillRead) {
  // A table made by hand, without the store's constraints.
  execOnFile(
      "CREATE TABLE entries(key TEXT PRIMARY KEY, type TEXT, value);"
      "INSERT INTO entries VALUES('MyMultiLanguageID', 'int', 29), ('untyped', NULL, 7), (NULL, 'int', 3);");
  store()->open(data.path());
  EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 29);
  EXPECT_EQ(store()->getInt("untyped", -1), -1);
  EXPECT_GE(logLinesWith("STORE: error: the row \"untyped\" has no type"), 1);
  const auto entries = store()->entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, "MyMultiLanguageID");
  EXPECT_FALSE(fs::exists(storeFile() + ".corrupt-1"));
}

TEST_F(KeyValueStoreTest, AStoreThatIsOnlyBusyOrOnAFailingDiskIsLeftForTheNextLaunch) {
  struct Case {
    const char* what;
    // Each case fills one of the two out-parameters and leaves the other null. The test body gives
    // both back, so the trouble lasts until then.
    void (*hold)(sqlite3*& other, std::unique_ptr<qvtest::FaultyDisk>& disk, const std::string& path);
  } cases[] = {
      {"another process holds the lock",
       [](sqlite3*& other, std::unique_ptr<qvtest::FaultyDisk>&, const std::string& path) {
         sqlite3_open(path.c_str(), &other);
         // BEGIN EXCLUSIVE takes the lock at once, and with no COMMIT it is held until the
         // connection is closed below.
         sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM entries WHERE key = ''",
                      nullptr, nullptr, nullptr);
       }},
      {"the disk fails",
       [](sqlite3*&, std::unique_ptr<qvtest::FaultyDisk>& disk, const std::string&) {
         disk = std::make_unique<qvtest::FaultyDisk>();
         disk->failWrites(SQLITE_IOERR_WRITE);
       }},
  };
  // The open waits for a lock only as long as this timeout, so a short one keeps the locked case
  // quick.
  store()->setBusyTimeout(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    storeLanguage();
    sqlite3* other = nullptr;
    std::unique_ptr<qvtest::FaultyDisk> disk;
    c.hold(other, disk, storeFile());
    qv::logcapture::clear();

    store()->open(data.path());
    EXPECT_EQ(logLinesWith("values last only for this run"), 1);
    // SQLite's name for a database in memory: the 5 set below is gone once the store closes.
    EXPECT_EQ(store()->path(), ":memory:");
    store()->setInt("MyMultiLanguageID", 5);  // used for this run
    store()->flush();
    EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 5);
    store()->close();
    // Drops the lock in the first case. In the second the handle is still null, which
    // sqlite3_close accepts as a no-op.
    sqlite3_close(other);
    disk.reset();

    // A busy file or a failing disk is not damage: the file must stay in place and still hold 29.
    EXPECT_FALSE(fs::exists(storeFile() + ".corrupt-1"));
    store()->open(data.path());
    EXPECT_EQ(store()->path(), storeFile());
    EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 29);
  }
}

TEST_F(KeyValueStoreTest, AStoreThatCanBeReadButNotWrittenGivesItsValuesToTheRunAndKeepsNoNewOnes) {
  // In a child process, which may give up root's rights so that a folder's mode binds it.
  const auto readOnlyFolder = [this] {
    // The mode is changed first, because after giving up root the child might no longer own the
    // folder.
    fs::permissions(data.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root is not bound by folder modes, so a root child gives up its rights. The group goes
    // first, since setgid would be refused once setuid has dropped root. Exit code 3 makes a
    // failure visible in the parent's status check.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
  };
  struct Case {
    const char* what;
    bool killedRun;  // the last run was killed after its flush, leaving its journal
    std::function<void()> unwritable;
  } cases[] = {
      {"the data folder is read-only", false, readOnlyFolder},
      {"the data folder is read-only, with a killed run's journal", true, readOnlyFolder},
      {"the disk is full", false,
       [] {
         // Static, so it outlives this lambda and keeps failing writes until the child ends; _exit
         // runs no destructors.
         static qvtest::FaultyDisk disk;
         disk.failWrites(SQLITE_FULL);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data.path());
    fs::create_directories(data.path());
    storeLanguage();
    if (c.killedRun) {
      // A clean close of the last connection would fold the -wal journal into the database and
      // delete it. The killed child leaves it behind, so the 19 can be found only by a run that
      // reads the journal too.
      if (const pid_t killed = fork(); killed == 0) {
        store()->open(data.path());
        store()->setInt("MyMultiLanguageID", 19);
        store()->flush();
        kill(getpid(), SIGKILL);
      } else {
        waitpid(killed, nullptr, 0);
      }
      ASSERT_TRUE(fs::exists(storeFile() + "-wal"));
    }
    const int stored = c.killedRun ? 19 : 29;

    // Failed expectations in a child do not reach the parent's test result, so the child sends its
    // findings as text through this pipe.
    int answers[2];
    ASSERT_EQ(pipe(answers), 0);
    const pid_t child = fork();
    if (child == 0) {
      c.unwritable();
      qv::logcapture::clear();
      store()->open(data.path());
      // The answer holds the value found, the path, the number of warnings and the value after the
      // run's own change, as in "29 :memory: 1 5".
      const std::string seen = std::to_string(store()->getInt("MyMultiLanguageID")) + " " + store()->path() + " " +
                               std::to_string(logLinesWith("values last only for this run"));
      store()->setInt("MyMultiLanguageID", 5);  // a choice of this run, which it sees
      store()->flush();
      const std::string answer = seen + " " + std::to_string(store()->getInt("MyMultiLanguageID"));
      _exit(write(answers[1], answer.data(), answer.size()) == ssize_t(answer.size()) ? 0 : 4);
    }
    // With the parent's write end closed, the read below returns 0 if the child died without
    // answering, where it would otherwise block.
    close(answers[1]);
    int status = -1;
    waitpid(child, &status, 0);
    // Zero-filled and read one byte short of its size, so the text is terminated whatever its
    // length.
    char answer[128] = {};
    EXPECT_GT(read(answers[0], answer, sizeof answer - 1), 0);
    close(answers[0]);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(answer), std::to_string(stored) + " :memory: 1 5");

    // Gives the owner full rights again, so that the store can open its file for writing and the
    // next case can clear the folder.
    fs::permissions(data.path(), fs::perms::owner_all);
    store()->open(data.path());
    EXPECT_EQ(store()->path(), storeFile());
    EXPECT_EQ(store()->getInt("MyMultiLanguageID"), stored) << "the run's choice is not kept, nor anything lost";
    EXPECT_FALSE(fs::exists(storeFile() + ".corrupt-1"));
    store()->close();
  }
}

TEST_F(KeyValueStoreTest, AValueAFullDiskRefusedIsUsedForThisRunAndStoredOnceThereIsRoom) {
  store()->setFloat("Scale_Ratio", 0.9f);  // the last session's squeezed scene
  store()->flush();
  store()->close();
  {
    // The block bounds the disk's life; the store is closed inside it and reopened after it, on
    // the real disk.
    qvtest::FaultyDisk disk;
    // Opened while writes still work, so this run has the real file and only its later flushes
    // fail.
    store()->open(data.path());
    disk.failWrites(SQLITE_FULL);
    qv::logcapture::clear();

    store()->setFloat("Scale_Ratio", 1.0f);
    store()->flush();
    // A failed flush logs one line and keeps the value readable and waiting.
    EXPECT_EQ(logLinesWith("STORE: flush failed"), 1);
    EXPECT_EQ(store()->getFloat("Scale_Ratio"), 1.0f);
    store()->setInt("MyMultiLanguageID", 29);
    store()->flush();
    EXPECT_EQ(logLinesWith("STORE: flush failed"), 2);
    // Both values show in the dump although neither has reached the disk.
    EXPECT_EQ(qv::services::dumpStore(), nlohmann::json::parse(R"({"MyMultiLanguageID": 29, "Scale_Ratio": 1.0})"));

    disk.failWrites(SQLITE_OK);  // room again
    // Nothing was set since the last failure, so this flush has to write both waiting values. The
    // failure count staying at 2 shows that it went through.
    store()->flush();
    EXPECT_EQ(logLinesWith("STORE: flush failed"), 2);
    store()->close();
  }
  store()->open(data.path());
  EXPECT_EQ(store()->getFloat("Scale_Ratio"), 1.0f);
  EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 29);
}

TEST_F(KeyValueStoreTest, FourLaunchesTogetherOnAFreshDirectoryAllKeepTheStore) {
  // A race need not show on each try, so it is run five times, each on an empty directory.
  for (int round = 0; round < 5; ++round) {
    qvtest::TempDir fresh;
    int start[2];
    ASSERT_EQ(pipe(start), 0);  // closed once all four are there, so they open at the same moment
    std::vector<pid_t> children;
    for (int i = 0; i < 4; ++i) {
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // A child holding its own copy of the write end would never see the pipe end, and would
        // wait for ever.
        close(start[1]);
        // Nothing is ever written to the pipe: the read blocks until the last write end closes,
        // then returns 0.
        char go;
        (void)!read(start[0], &go, 1);
        qv::KeyValueStore* s = qv::KeyValueStore::getInstance();
        s->open(fresh.path());
        s->setFloat("Scale_Ratio", 1.0f);
        s->flush();
        // A launch that fell back to memory has another path and exits with 1.
        _exit(s->path() == fresh / qv::KeyValueStore::kFileName ? 0 : 1);
      }
      children.push_back(child);
    }
    close(start[0]);
    // This releases the children: once each has closed its own copy, the parent's is the last
    // write end.
    close(start[1]);
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a launch ran without the store";
    }
    // No launch may take a file that another was still creating for a damaged one and move it
    // aside.
    for (const auto& file : fs::directory_iterator(fresh.path()))
      EXPECT_EQ(file.path().filename().string().find(".corrupt"), std::string::npos) << file.path();
  }
}

TEST_F(KeyValueStoreTest, DumpListsEveryKeyWithItsTypedValue) {
  store()->setBool("IsLocalAppLanguage", true);
  store()->setInt("MyMultiLanguageID", 29);
  store()->setFloat("Scale_Ratio", 0.9f);
  store()->setString("1000", "Police_Girl.atlas");
  store()->flush();
  // JSON objects compare by key and value, so the order of setting does not matter. The float must
  // be dumped as 0.9, not as its longer widened value.
  EXPECT_EQ(qv::services::dumpStore(), nlohmann::json::parse(R"({
    "1000": "Police_Girl.atlas", "IsLocalAppLanguage": true, "MyMultiLanguageID": 29, "Scale_Ratio": 0.9})"));
}

}  // namespace
