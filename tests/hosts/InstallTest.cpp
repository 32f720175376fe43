// `cmake --install` gives a tree a packager can ship: moved to another place, it still finds its pack and
// scripts beside its executable and plays the demo.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

qvtest::Finished shell(const std::string& command) {
  qvtest::Finished result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

TEST(InstallTest, AnInstalledTreeMovedElsewhereRunsTheDemo) {
  const char* bin = std::getenv("QUAVELLE_BIN");
  ASSERT_NE(bin, nullptr);
  const fs::path build = fs::absolute(bin).parent_path().parent_path();  // <build>/hosts/quavelle
  const qvtest::TempDir dir;
  const auto installed = shell("cmake --install '" + build.string() + "' --prefix '" + (dir / "first") + "'");
  ASSERT_EQ(installed.status, 0) << installed.output;
  fs::rename(dir / "first", dir / "moved");

  const fs::path prefix = dir / "moved";
  for (const char* file : {"bin/quavelle", "share/quavelle/pack/manifest.json", "share/quavelle/scripts/demo.qvs",
                           "share/applications/quavelle.desktop", "share/icons/hicolor/256x256/apps/quavelle.png"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;

  const std::string moved = (prefix / "bin/quavelle").string();
  const auto help = shell("env -u QUAVELLE_ASSETS '" + moved + "' --help");
  EXPECT_NE(help.output.find((prefix / "share/quavelle/pack").string()), std::string::npos) << help.output;
  const auto demo = shell("env -u QUAVELLE_ASSETS '" + moved + "' -q demo --out '" + (dir / "out") + "'");
  ASSERT_EQ(demo.status, 0) << demo.output;
  EXPECT_TRUE(fs::is_regular_file(dir / "out/contact-sheet.png"));
}

}  // namespace
