// One script run twice with one seed writes the same bytes: no addresses, timings, unordered iteration or
// number of drawing threads reach a dump or a screenshot.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/ScriptRun.h"

namespace {

// A name must be longer than the suffix. This keeps the subtraction from wrapping below zero, and
// a file called just ".json" is not counted.
size_t countEndingIn(const std::map<std::string, std::string>& files, const std::string& suffix) {
  size_t n = 0;
  for (const auto& [name, bytes] : files)
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) ++n;
  return n;
}

// Both runs are made once and shared by the tests, which only read what they wrote.
class ReproducibleRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Script and seed are the same for both; only the thread count differs, one against three.
    first_ = new qvtest::ScriptRun("replay.qvs", "--seed 3 --threads 1");
    second_ = new qvtest::ScriptRun("replay.qvs", "--seed 3 --threads 3");
  }
  static void TearDownTestSuite() {
    delete first_;
    delete second_;
  }
  void SetUp() override {
    // A fatal failure here skips the test body, so no test reads the output of a run that failed.
    ASSERT_EQ(first_->status(), 0) << first_->output();
    ASSERT_EQ(second_->status(), 0) << second_->output();
  }

  static inline qvtest::ScriptRun* first_ = nullptr;
  static inline qvtest::ScriptRun* second_ = nullptr;
};

TEST_F(ReproducibleRunTest, OneSeedGivesByteIdenticalDumpsAndScreenshotsOnAnyNumberOfThreads) {
  const auto a = first_->outputs(), b = second_->outputs();
  // Without these counts, two runs that wrote nothing would pass as identical.
  EXPECT_EQ(countEndingIn(a, ".json"), 11u);
  EXPECT_EQ(countEndingIn(a, ".png"), 9u);
  // Equal sizes, with each name of a found in b, mean that neither run wrote a file the other
  // lacks.
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) {
    ASSERT_TRUE(b.count(name)) << name;
    EXPECT_TRUE(b.at(name) == bytes) << name << " differs between the runs";
  }
  EXPECT_EQ(qvtest::readFile(first_->dataFile("Image_Save.png")),
            qvtest::readFile(second_->dataFile("Image_Save.png")));
}

// Follows the globals through one run: each dumps as a name while its level is up, and as null
// once level select is back.
TEST_F(ReproducibleRunTest, PanelGlobalsDumpAsTheirPanelsNameWhileTheirLevelRuns) {
  EXPECT_EQ(first_->dump("replay-07-makeup.json")["globals"]["phase_4_setting"], "phase_4_setting");
  EXPECT_EQ(first_->dump("replay-10-hidden.json")["globals"]["phase_1_setting"], "phase_1_setting");
  for (const char* global : {"phase_4_setting", "phase_1_setting", "phasse_1_parti"})
    EXPECT_TRUE(first_->dump("replay-11-level-select.json")["globals"][global].is_null()) << global;
}

}  // namespace
