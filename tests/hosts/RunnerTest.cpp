// The scripted runner: what it accepts, what it rejects, and what a dump holds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/media/Image.h"
#include "hosts/headless/Script.h"
#include "support/DumpJson.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

using namespace quavelle;
namespace fs = std::filesystem;

namespace {

TEST(ScriptTest, ParsesEveryCommand) {
  // The comment line and the blank last line give no command, which leaves 16.
  auto parsed = parseScript(
      "# a comment\n"
      "wait 1.5\nframes 3\ntap 512 384   # trailing comment\n"
      "down 1 10 20\nmove 11 21\nup 1 12 22\ndrag 0 0 100 100 0.5\n"
      "back\npause\nresume\nsurface-lost\njava ScaleMyView 89\njava AdColonyVideoShown\n"
      "settle\nscreenshot a.png\ndump b.json\n\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<Command>>(parsed));
  const auto& cmds = std::get<std::vector<Command>>(parsed);
  ASSERT_EQ(cmds.size(), 16u);
  EXPECT_EQ(cmds[0].kind, CommandKind::Wait);
  EXPECT_EQ(cmds[0].line, 2);
  // The finger id comes first, then x and y.
  EXPECT_EQ(cmds[3].numbers, (std::vector<double>{1, 10, 20}));
  EXPECT_EQ(cmds[4].numbers, (std::vector<double>{0, 11, 21}));  // the finger id defaults to 0
  // The method's name goes to text and what follows it to argument, which stays empty when the
  // script gives none.
  EXPECT_EQ(cmds[11].text, "ScaleMyView");
  EXPECT_EQ(cmds[11].argument, "89");
  EXPECT_EQ(cmds[12].argument, "");
  EXPECT_EQ(cmds[15].text, "b.json");
}

TEST(ScriptTest, RejectsMalformedLinesWithTheirNumber) {
  struct Case {
    const char* script;
    int line;
  };
  // Where good or blank lines come first, the expected number shows that the error names the bad
  // line and not the first. 18446744073709551616 is 2 to the 64th, one more than an unsigned
  // 64-bit integer holds.
  const Case cases[] = {
      {"wait\n", 1},
      {"wait 1\nwait -1\n", 2},
      {"frames 1.5\n", 1},
      {"tap 1\n", 1},
      {"tap 1 y\n", 1},
      {"down -1 2 3\n", 1},
      {"drag 1 2 3 4\n", 1},
      {"back now\n", 1},
      {"\n\nscreenshot\n", 3},
      {"java\n", 1},
      {"wait 1\njava Bogus\n", 2},
      {"jump 1 2\n", 1},
      {"wait nan\n", 1},
      // Values that parse but would never finish, or overflow the integer they become.
      {"wait 1e300\n", 1},
      {"wait 1e12\n", 1},
      {"frames 1e19\n", 1},
      {"frames 18446744073709551616\n", 1},
      {"drag 1 2 3 4 1e300\n", 1},
      {"drag 1e300 2 3 4 1\n", 1},
      {"down 1e300 2 3\n", 1},
      {"down 1 1e300 3\n", 1},
      {"move 2 -1e300\n", 1},
      {"tap 1e300 0\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto parsed = parseScript(c.script);
    // Must stop here on failure, since std::get throws when the variant holds the commands
    // instead.
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
    EXPECT_EQ(std::get<ScriptError>(parsed).line, c.line);
  }
}

// Runs the real executable on a script written to a fresh directory.
qvtest::Finished runQuavelle(const std::string& script, const std::string& extra = "") {
  // The process id keeps test programs running side by side apart. Calls within one process share
  // the directory: each overwrites the script, and the data folder carries over.
  const fs::path dir = fs::temp_directory_path() / ("qv-runner-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path scriptPath = dir / "script.qvs";
  // The unnamed stream closes at the end of this statement, so the script is fully on disk before
  // the runner opens it.
  std::ofstream(scriptPath) << script;
  // The extra flags go last, after the script and its data folder.
  return qvtest::runQuavelleCommand("run " + scriptPath.string() + " --data " + (dir / "data").string() + " " + extra);
}

TEST(RunnerTest, DumpHoldsEveryTopLevelField) {
  const fs::path dump = fs::temp_directory_path() / ("qv-dump-" + std::to_string(::getpid()) + ".json");
  qvtest::Finished r = runQuavelle("wait 1\ntap 512 384\ndump " + dump.string() + "\n");
  ASSERT_EQ(r.status, 0) << r.output;
  // A dump that is missing is read as an empty object, so the test fails on its fields and not on
  // a parse exception.
  auto json = nlohmann::json::parse(qv::files::readText(dump.string()).value_or("{}"));
  for (const char* field : {"time", "frame", "scene", "globals", "store", "audio", "java", "http", "log"})
    EXPECT_TRUE(json.contains(field)) << field;
  EXPECT_EQ(json["frame"], 62);  // 60 frames of waiting, then the tap's two
  const auto& scene = json["scene"];
  for (const char* field : {"class", "name", "tag", "z", "pos", "anchor", "size", "box", "world", "scale", "rot",
                            "opacity", "visible", "actions", "children"})
    EXPECT_TRUE(scene.contains(field)) << field;
  for (const char* field : {"music", "effectsVolume", "effects", "played"}) EXPECT_TRUE(json["audio"].contains(field));
  fs::remove(dump);
}

// Gives null when no node shows the image; the splash test relies on that to tell that the button
// has gone.
nlohmann::json findByImage(const nlohmann::json& node, const std::string& image) {
  return qvtest::findNode(node, "image", image);
}

TEST(RunnerTest, RunStartsOnTheSplashAndItsPlayButtonLeavesIt) {
  const fs::path dir = fs::temp_directory_path() / ("qv-splash-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string before = (dir / "before.json").string(), after = (dir / "after.json").string();
  // The tap lands on the play button's own position, which the first dump confirms below. The
  // second dump comes half a second later, to give the scene time to change.
  qvtest::Finished r = runQuavelle("wait 1\ndump " + before + "\ntap 538 203\nwait 0.5\ndump " + after + "\n");
  ASSERT_EQ(r.status, 0) << r.output;
  auto first = nlohmann::json::parse(qv::files::readText(before).value_or("{}"));
  auto splash = findByImage(first["scene"], "splash_vornakit_landscape.png");
  auto play = findByImage(first["scene"], "play_portrait.png");
  ASSERT_FALSE(splash.is_null());
  ASSERT_FALSE(play.is_null());
  // The middle of the 1024 by 768 canvas.
  EXPECT_EQ(splash["pos"], nlohmann::json({512.0, 384.0}));
  EXPECT_EQ(play["pos"], nlohmann::json({538.0, 203.0}));
  auto second = nlohmann::json::parse(qv::files::readText(after).value_or("{}"));
  // Only the button is looked for: its absence shows that the tap was taken and the splash left.
  EXPECT_TRUE(findByImage(second["scene"], "play_portrait.png").is_null());
  fs::remove_all(dir);
}

TEST(RunnerTest, ScreenshotWritesTheCanvasAsAPng) {
  const fs::path shot = fs::temp_directory_path() / ("qv-shot-" + std::to_string(::getpid()) + ".png");
  qvtest::Finished r = runQuavelle("wait 1\nscreenshot " + shot.string() + "\n");
  ASSERT_EQ(r.status, 0) << r.output;
  auto png = qv::image::loadPng(shot.string());
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->width, 1024);
  EXPECT_EQ(png->height, 768);
  fs::remove(shot);
}

// Screenshots are written while the run goes on, a few at once, yet they tell their failures in script
// order: one whose file cannot be made at its own line, those that fail while being written (their names
// are folders', so the finished files cannot be moved there) at a later screenshot or before the next dump,
// whose log then holds them. Any failure fails the run; the others are written whole, the last one before
// the run ends, and no scratch file is left.
TEST(RunnerTest, ScreenshotFailuresComeInScriptOrderAndFailTheRun) {
  qvtest::TempDir dir;
  // Each folder holds another, so it can be neither replaced by a file nor removed as an empty
  // one.
  fs::create_directories(dir / "taken/inside");
  fs::create_directories(dir / "also-taken/inside");
  const std::string script = dir.write("script.qvs",
                                       "wait 0.1\n"
                                       "screenshot missing/a.png\n"
                                       "screenshot taken\n"
                                       "screenshot b.png\n"
                                       "screenshot also-taken\n"
                                       "dump after.json\n"
                                       "screenshot c.png\n");
  // The script's file names are relative, and the directory passed last is where they are looked
  // for afterwards.
  qvtest::Finished r = qvtest::runQuavelleCommand("run " + script + " --data " + (dir / "data"), "", dir.path());
  // Status 1 is for a run that started and failed; a script or flag that is refused gives 2.
  EXPECT_EQ(r.status, 1) << r.output;

  const auto dump = nlohmann::json::parse(qv::files::readText(dir / "after.json").value_or("{}"));
  std::vector<std::string> failures;
  // Keeps both lines that each failure logs, one from the image writer and one from the runner, so
  // three failures give six lines in order. A missing dump gives an empty list, which fails the
  // comparison.
  for (const auto& line : dump.value("log", nlohmann::json::array()))
    if (line.get<std::string>().find("cannot write") != std::string::npos) failures.push_back(line);
  EXPECT_EQ(failures,
            (std::vector<std::string>{
                "IMAGE: cannot write missing/a.png: No such file or directory",
                "RUNNER: line 2: cannot write screenshot missing/a.png", "IMAGE: cannot write taken: Is a directory",
                "RUNNER: line 3: cannot write screenshot taken", "IMAGE: cannot write also-taken: Is a directory",
                "RUNNER: line 5: cannot write screenshot also-taken"}));
  // Loading the files proves them complete: b.png was written between two failures, c.png as the
  // run ended.
  for (const char* shot : {"b.png", "c.png"}) {
    auto png = qv::image::loadPng(dir / shot);
    ASSERT_TRUE(png.has_value()) << shot;
    EXPECT_EQ(png->width, 1024);
  }
  // Looks at the top level only, which is where the finished screenshots go.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
}

TEST(RunnerTest, MalformedScriptStopsWithItsLineAndStatusTwo) {
  qvtest::Finished r = runQuavelle("wait 1\ntap 1 2 3 4\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find(":2:"), std::string::npos) << r.output;
}

TEST(RunnerTest, ARunWithoutDataLeavesNoTemporaryDirectoryBehind) {
  // The script gets a directory of its own, because the one given as TMPDIR must be empty at the
  // end.
  const qvtest::TempDir tmp, scripts;
  const std::string script = scripts.write("store.qvs", "wait 1\ntap 538 203\nwait 1\n");
  qvtest::Finished r = qvtest::runQuavelleCommand("run " + script, "TMPDIR=" + tmp.path());
  ASSERT_EQ(r.status, 0) << r.output;
  // The message is built only on failure, when the directory has an entry; on an empty one there
  // would be nothing to dereference.
  EXPECT_TRUE(fs::is_empty(tmp.path())) << fs::directory_iterator(tmp.path())->path();
}

TEST(RunnerTest, AnalyticsGoOnlyWhereTheyAreSentAndOffSendsNoRequestsAtAll) {
  const qvtest::TempDir dir;
  const std::string script = dir.write("title.qvs", "wait 1\ntap 538 203\nwait 3\ndump " + (dir / "d.json") + "\n");
  // Each call overwrites the same dump and reads it before the next run starts. The status is
  // checked with EXPECT because ASSERT returns no value and cannot be used in a lambda that has a
  // result.
  auto httpOf = [&](const std::string& flags) {
    const qvtest::Finished r = qvtest::runQuavelleCommand("run " + script + " " + flags);
    EXPECT_EQ(r.status, 0) << r.output;
    return nlohmann::json::parse(qvtest::readFile(dir / "d.json"), nullptr, false)["http"];
  };
  // No server is started for this; the count is of the requests the dump lists.
  EXPECT_EQ(httpOf("--analytics http://127.0.0.1:9").size(), 1u) << "the title sends its hit";
  // An empty array, not null: the field is dumped even when nothing was sent.
  EXPECT_EQ(httpOf(""), nlohmann::json::array()) << "nothing configured";
  EXPECT_EQ(httpOf("--analytics off"), nlohmann::json::array());
}

TEST(RunnerTest, UnknownFlagAndMissingScriptAreErrors) {
  // The script itself is valid, so status 2 can only come from the flag.
  EXPECT_EQ(runQuavelle("wait 1\n", "--bogus 1").status, 2);
  EXPECT_EQ(qvtest::runQuavelleCommand("run /nonexistent/script.qvs").status, 2);
}

}  // namespace
