// The runner under hostile surroundings: bytes that are not UTF-8, a temporary directory that is gone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

TEST(HostileRunTest, DumpOfTextThatIsNotUtf8IsStillJson) {
  qvtest::TempDir dir;
  const std::string script = dir.write("script.qvs", "wait 0.1\njava ScaleMyView \xFF\xFE\ndump out.json\n");
  qvtest::Finished r = qvtest::runQuavelleCommand("run " + script + " --data " + (dir / "data"), "", dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string text = qvtest::readFile(dir / "out.json");
  auto dump = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << text.substr(0, 200);
  // The refused text is logged with its bad bytes replaced, not dropped.
  EXPECT_NE(text.find("ScaleMyView: \\\"\xEF\xBF\xBD\xEF\xBF\xBD\\\""), std::string::npos);
}

TEST(HostileRunTest, MissingTemporaryDirectoryIsAnErrorNotACrash) {
  qvtest::TempDir dir;
  const std::string script = dir.write("script.qvs", "wait 0.1\n");
  const std::string gone = "TMPDIR=" + (dir / "gone");
  struct Case {
    std::string arguments;
    const char* says;
  };
  const Case cases[] = {
      {"run " + script, "temporary directory"},
      {"demo --out " + (dir / "demo"), "temporary directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    qvtest::Finished r = qvtest::runQuavelleCommand(c.arguments, gone);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

}  // namespace
