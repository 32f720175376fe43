// `cmake --install` gives a tree a packager can ship: moved to another place, it still finds its pack,
// scripts and window module beside its executable and plays the demo. Only the window module maps SDL.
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
  for (const char* file : {"bin/quavelle", "lib/quavelle/quavelle-play.so", "share/quavelle/pack/manifest.json",
                           "share/quavelle/scripts/demo.qvs", "share/applications/quavelle.desktop",
                           "share/icons/hicolor/256x256/apps/quavelle.png"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;

  const std::string moved = (prefix / "bin/quavelle").string();
  const auto help = shell("env -u QUAVELLE_ASSETS '" + moved + "' --help");
  EXPECT_NE(help.output.find((prefix / "share/quavelle/pack").string()), std::string::npos) << help.output;
  const auto demo = shell("env -u QUAVELLE_ASSETS '" + moved + "' -q demo --out '" + (dir / "out") + "'");
  ASSERT_EQ(demo.status, 0) << demo.output;
  EXPECT_TRUE(fs::is_regular_file(dir / "out/contact-sheet.png"));

  // The dummy video driver is no display: play got as far as SDL, so the module was found and loaded.
  const auto play = shell("env -u QUAVELLE_ASSETS SDL_VIDEODRIVER=dummy '" + moved + "' play");
  EXPECT_EQ(play.status, 69) << play.output;
  EXPECT_NE(shell("ldd '" + moved + "'").output.find("libc.so"), std::string::npos);
  EXPECT_EQ(shell("ldd '" + moved + "'").output.find("libSDL2"), std::string::npos);
  EXPECT_NE(shell("ldd '" + (prefix / "lib/quavelle/quavelle-play.so").string() + "'").output.find("libSDL2"),
            std::string::npos);
}

// A tree without its window module, or with a broken one, still runs headless; play says what is wrong.
TEST(InstallTest, PlayWithoutAUsableWindowModuleSaysSo) {
  const char* bin = std::getenv("QUAVELLE_BIN");
  ASSERT_NE(bin, nullptr);
  const qvtest::TempDir dir;
  fs::create_directories(dir / "bin");
  fs::copy_file(bin, dir / "bin/quavelle");
  // The copy has no share folder beside it; the build's pack stands in.
  const std::string copy = "env QUAVELLE_ASSETS='" +
                           (fs::absolute(bin).parent_path().parent_path() / "share/quavelle/pack").string() + "' '" +
                           (dir / "bin/quavelle") + "'";
  struct Case {
    std::string module;  // the module file's contents, or "" for none
    const char* says;
  };
  for (const Case& c : {Case{"", "No such file"}, Case{std::string(4096, 'x'), "invalid ELF header"}}) {
    SCOPED_TRACE(c.says);
    if (!c.module.empty()) dir.write("lib/quavelle/quavelle-play.so", c.module);
    const auto play = shell("SDL_VIDEODRIVER=dummy " + copy + " play");
    EXPECT_EQ(play.status, 1) << play.output;
    EXPECT_NE(play.output.find("quavelle play: cannot load the window module " + (dir / "lib/quavelle")),
              std::string::npos)
        << play.output;
    EXPECT_NE(play.output.find(c.says), std::string::npos) << play.output;
    EXPECT_NE(shell(copy + " play --help").output.find("The keys are listed by the window module"), std::string::npos);
    EXPECT_EQ(shell(copy + " -q run '" + dir.write("empty.qvs", "") + "'").status, 0);
  }
}

}  // namespace
