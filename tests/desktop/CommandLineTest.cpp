// The `quavelle` command line as a user meets it: help, version, bad flags, log levels, a missing pack,
// no display.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hosts/desktop/DesktopPlayer.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

// Every row starts the command as a subprocess, then checks its exit status and looks for each
// listed text in what it printed. Help that was asked for and the version exit with 0; a missing,
// unknown or malformed argument exits with 2.
TEST(CommandLineTest, EveryCommandHasHelpAndRejectsUnknownFlags) {
  struct Case {
    const char* arguments;
    int status;
    std::vector<const char*> says;
  };
  // `demo --frame 800x600` is refused although `play` takes that flag: options belong to their
  // command. `--log debug bogus -q` puts options on both sides of the unknown name, and the name
  // must still be what is reported. QV_VERSION is joined to the text before it, so it has to be a
  // string literal.
  const Case cases[] = {
      {"--help", 0, {"play", "demo", "run", "help", "-q", "--log LEVEL", "QUAVELLE_ASSETS"}},
      {"help", 0, {"play", "demo", "run", "QUAVELLE_ASSETS"}},
      {"help run", 0, {"quavelle run", "SCRIPT", "--seed N", "--threads N", "java NAME [ARG]"}},
      {"help bogus", 2, {"quavelle help: no command named bogus", "play", "demo", "run"}},
      {"--version", 0, {"quavelle " QV_VERSION}},
      {"", 2, {"A subcommand is required"}},
      {"bogus", 2, {"quavelle: no command named bogus", "play", "demo", "run", "help"}},
      {"--log debug bogus -q", 2, {"no command named bogus"}},
      {"play --help",
       0,
       {"--frame WxH",
        "--lang CODE",
        "--analytics URL|off",
        "--record FILE",
        "Esc",
        "Backspace",
        "F1",
        "ScaleMyView 89",
        "F2",
        "ScaleMyView 99",
        "F3",
        "isAdColonyAdAvailable",
        "F4",
        "AdColonyVideoShown",
        "F5",
        "saveShareCallback",
        "F10",
        "F11",
        "Alt-Enter",
        "F12",
        "Ctrl",
        "69"}},
      {"demo --help", 0, {"--out DIR", "contact-sheet.png", "demo.qvs"}},
      {"play --fullscreen", 2, {"--fullscreen"}},
      {"play --frame 12", 2, {"--frame: wants WxH"}},
      {"play --frame=0x600", 2, {"--frame: wants WxH"}},
      {"play extra", 2, {"extra"}},
      {"demo --frame 800x600", 2, {"--frame"}},
      {"demo --out", 2, {"--out"}},
      {"demo --threads 0", 2, {"--threads"}},
      {"run a.qvs --threads 9", 2, {"--threads"}},
      {"run", 2, {"SCRIPT"}},
      {"run a.qvs --seed x", 2, {"--seed"}},
      {"--log loud run a.qvs", 2, {"--log"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto result = qvtest::runQuavelleCommand(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.output;
    for (const char* text : c.says)
      EXPECT_NE(result.output.find(text), std::string::npos) << text << "\n" << result.output;
  }
}

// Values out of their range are refused with the range; a language the game lacks is warned about and the
// run goes on in English.
TEST(CommandLineTest, ArgumentsAreCheckedAgainstWhatTheyMayBe) {
  const qvtest::TempDir dir;
  // Only a run that gets past its arguments reaches the dump, so d.json shows what the game was
  // really given.
  dir.write("a.qvs", "wait 1\ndump d.json\n");
  // The upper bound is 2^64 - 1, the largest unsigned 64-bit number. The rows below try it, one
  // more than it, a far larger one, a negative one and hexadecimal; only the bound itself and 0
  // are accepted.
  const char* const seedRange = "--seed: wants a whole number from 0 to 18446744073709551615";
  const char* const http = "--analytics: wants an http:// or https:// address, or off";
  const char* const noLanguage = "no language \"xx\" (codes such as en, fr, zh); the game falls back to English";
  struct Case {
    const char* flags;
    int status;
    const char* says;  // "" for nothing said
    // Rows that leave this out expect 13, the `--lang xx` row among them; only `--lang fr` expects
    // 19.
    int languageId = 13;
  };
  const Case cases[] = {
      {"--seed -1", 2, seedRange},
      {"--seed 99999999999999999999", 2, seedRange},
      {"--seed 18446744073709551616", 2, seedRange},
      {"--seed 0x10", 2, seedRange},
      {"--seed 18446744073709551615", 0, ""},
      {"--seed 0", 0, ""},
      {"--analytics notaurl", 2, http},
      {"--analytics ftp://127.0.0.1/", 2, http},
      {"--analytics http://", 2, http},
      {"--analytics HTTP://127.0.0.1:9", 0, ""},
      {"--analytics off", 0, ""},
      {"--lang xx", 0, noLanguage},
      {"--lang fr", 0, "", 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // The rows share one directory, so a dump left by an earlier row could pass for this one's.
    std::filesystem::remove(dir / "d.json");
    const auto result = qvtest::runQuavelleCommand(std::string("run a.qvs ") + c.flags, "", dir.path());
    EXPECT_EQ(result.status, c.status) << result.output;
    // An empty `says` doesn't demand silence here: it only rules out "wants", the word that both
    // argument errors contain.
    if (*c.says)
      EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
    else
      EXPECT_EQ(result.output.find("wants"), std::string::npos) << result.output;
    if (c.status != 0) continue;
    const auto dump = nlohmann::json::parse(qvtest::readFile(dir / "d.json"), nullptr, false);
    EXPECT_EQ(dump["globals"]["LanguageID"], c.languageId);
  }
}

// `--frame=WxH`, `--` before a script named like an option, and options after the script all parse.
TEST(CommandLineTest, OptionsTakeEitherFormAndDashDashEndsThem) {
  const qvtest::TempDir dir;
  dir.write("-odd.qvs", "dump frame.json\n");
  const auto result = qvtest::runQuavelleCommand("run --frame=800x600 --seed=3 -- -odd.qvs", "", dir.path());
  ASSERT_EQ(result.status, 0) << result.output;
  // The quoted key shows that the script was found under its odd name and its dump written.
  EXPECT_NE(qvtest::readFile(dir / "frame.json").find("\"frame\""), std::string::npos);
}

// The same script runs at three levels. By default the "method called" line appears but the "JAVA:
// " echo doesn't; `--log debug` adds the echo; `-q` leaves nothing at all.
TEST(CommandLineTest, QuietAndLogLevelsDecideWhatReachesStderr) {
  const qvtest::TempDir dir;
  // The title asks the Java side for its banner: a debugging echo of the host's.
  dir.write("title.qvs", "wait 1\ntap 538 203\nwait 3\n");
  const std::string run = "run " + (dir / "title.qvs") + " --data " + (dir / "data");
  const auto normal = qvtest::runQuavelleCommand(run);
  const auto debug = qvtest::runQuavelleCommand("--log debug " + run);
  const auto quiet = qvtest::runQuavelleCommand(run + " -q");
  for (const auto* r : {&normal, &debug, &quiet}) ASSERT_EQ(r->status, 0) << r->output;
  EXPECT_EQ(normal.output.find("JAVA: "), std::string::npos) << normal.output;
  EXPECT_NE(normal.output.find("method called"), std::string::npos) << normal.output;
  EXPECT_NE(debug.output.find("JAVA: "), std::string::npos) << debug.output;
  EXPECT_EQ(quiet.output, "");
}

// What scripts/play gives a player: warnings and errors on the terminal, the whole log, the game's own
// lines and the hosts' echoes too, in a file whose path is printed once.
TEST(CommandLineTest, AWarnLevelTerminalKeepsTheWholeLogInTheFile) {
  const qvtest::TempDir dir;
  dir.write("title.qvs", "wait 1\ntap 538 203\nwait 3\n");
  // `--lang xx` in the command below provokes this warning, which gives one line that both the
  // terminal and the file must hold.
  const char* const warning = "RUNNER: no language \"xx\"";
  struct Case {
    const char* flags;
    std::string file;
  };
  // A bare `--log-file` puts quavelle.log in the working directory, or in the data directory when
  // `--data` names one; a given relative path starts from the working directory. The test itself
  // makes neither data/ nor logs/.
  const Case cases[] = {
      {"--log-file", dir / "quavelle.log"},
      {"--data data --log-file", dir / "data/quavelle.log"},
      {"--log-file=logs/mine.log", dir / "logs/mine.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const auto result =
        qvtest::runQuavelleCommand(std::string("--log warn run title.qvs --lang xx ") + c.flags, "", dir.path());
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string said = "The full log is in " + c.file + "\n";
    // Equal first and last positions mean the line isn't repeated. Both are npos when it is
    // missing, so the next check is needed as well.
    EXPECT_EQ(result.output.find(said), result.output.rfind(said)) << result.output;
    EXPECT_NE(result.output.find(said), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(warning), std::string::npos) << result.output;
    for (const char* hidden : {"method called", "JAVA: ", "ccp("})
      EXPECT_EQ(result.output.find(hidden), std::string::npos) << hidden << "\n" << result.output;
    const std::string log = qvtest::readFile(c.file);
    for (const char* kept : {warning, "method called", "JAVA: ", "ccp(", "analytics: no collection service"})
      EXPECT_NE(log.find(kept), std::string::npos) << kept << "\n" << log;
  }
}

TEST(CommandLineTest, AMissingOrBrokenAssetPackIsAnErrorForEveryCommand) {
  const qvtest::TempDir dir;
  // The array is cut off, so this manifest exists but can't be parsed as JSON.
  dir.write("broken/manifest.json", "{\"images\": [");
  dir.write("script.qvs", "wait 1\n");
  for (const char* pack : {"/nonexistent", "broken"}) {
    for (const std::string command : {"run script.qvs", "demo --out out", "play"}) {
      SCOPED_TRACE(command + " with " + pack);
      // The dummy driver alone makes `play` report that there is no display, as the next test
      // shows, so here the missing pack has to be reported first.
      const auto result = qvtest::runQuavelleCommand(
          command, std::string("env SDL_VIDEODRIVER=dummy QUAVELLE_ASSETS=") + pack, dir.path());
      EXPECT_EQ(result.status, 1) << result.output;
      EXPECT_NE(result.output.find("no asset pack"), std::string::npos) << result.output;
    }
  }
  // Both demo runs were told to write to out, and neither may get as far as a contact sheet.
  EXPECT_FALSE(std::filesystem::exists(dir / "out/contact-sheet.png"));
}

// Four ways to have no display: no variables set, a DISPLAY with no server behind it, x11 demanded
// without a DISPLAY, and the dummy driver. `env -u` drops what the tester's own session set, or a
// real window could open.
TEST(CommandLineTest, PlayWithoutADisplaySaysSoAndPointsToTheDemo) {
  // SDL left to choose falls back to a driver that shows nothing; that is no display either.
  const char* environments[] = {
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
      // Probing for a server that is not there goes through D-Bus, which keeps what it allocates.
      "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:8765 LSAN_OPTIONS=suppressions=" QV_SOURCE_DIR
      "/cmake/lsan-system.supp",
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
      "env SDL_VIDEODRIVER=dummy",
  };
  for (const char* environment : environments) {
    SCOPED_TRACE(environment);
    const auto result = qvtest::runQuavelleCommand("play", environment);
    EXPECT_EQ(result.status, quavelle::DesktopPlayer::kNoDisplayStatus) << result.output;
    EXPECT_NE(result.output.find("no display"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("quavelle demo"), std::string::npos) << result.output;
  }
}

}  // namespace
