// `quavelle play --record FILE`: a session played by hand (here, events pushed into the window) becomes a
// runner script that `quavelle run` replays to the same state.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "hosts/headless/Dump.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "tests/desktop/SdlEvents.h"

using namespace quavelle;

namespace {

// The flags the recording's header gives for its replay ("#   quavelle run FILE --frame ...").
std::string replayFlags(const std::string& script) {
  const std::string marker = "quavelle run FILE";
  const size_t at = script.find(marker);
  if (at == std::string::npos) return "";
  const size_t end = script.find('\n', at);
  return script.substr(at + marker.size(), end - at - marker.size());
}

void click(DesktopPlayer& player, int x, int y) {
  qvtest::pushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
  qvtest::play(player, 1.0 / 60);
  qvtest::pushMouseButton(SDL_MOUSEBUTTONUP, x, y);
  qvtest::play(player, 1.0 / 60);
}

// Replays `script` with the flags of its header and a dump at its end; the replayed state.
nlohmann::json replay(const qvtest::TempDir& dir, std::string script) {
  const std::string flags = replayFlags(script);
  EXPECT_NE(flags.find("--seed"), std::string::npos) << script;
  qvtest::TempDir::writeFile(dir / "replay.qvs", script + "dump " + (dir / "replayed.json") + "\n");
  const auto run = qvtest::runQuavelleCommand("run " + (dir / "replay.qvs") + flags + " --data " + (dir / "replayed"));
  EXPECT_EQ(run.status, 0) << run.output;
  return nlohmann::json::parse(qvtest::readFile(dir / "replayed.json"), nullptr, false);
}

TEST(RecordReplayTest, ARecordedSessionReplaysToTheSameDump) {
  qvtest::useOffscreenSdl();
  qv::Director::reset();
  const qvtest::TempDir dir;
  nlohmann::json played;
  {
    DesktopPlayer player(gameHooks());
    PlayOptions options;
    options.run.dataDir = dir / "played";
    options.record = dir / "session.qvs";
    options.dialogs = false;
    options.headlessDriverAllowed = true;
    ASSERT_FALSE(player.open(options));
    // The splash's play button, a banner's room on the title, a dragged finger, a trip to the
    // background, the banner gone.
    qvtest::play(player, 1.0);
    click(player, 538, 768 - 203);
    qvtest::play(player, 2.5);
    qvtest::pushKey(SDLK_F1);
    qvtest::play(player, 0.6);
    qvtest::pushMouseButton(SDL_MOUSEBUTTONDOWN, 300, 300);
    for (int x = 310; x <= 400; x += 10) {
      qvtest::pushMouseMotion(x, 320);
      qvtest::play(player, 1.0 / 60);
    }
    qvtest::pushMouseButton(SDL_MOUSEBUTTONUP, 400, 320);
    qvtest::play(player, 0.2);
    qvtest::pushWindowEvent(player, SDL_WINDOWEVENT_FOCUS_LOST);
    qvtest::play(player, 0.2);
    qvtest::pushWindowEvent(player, SDL_WINDOWEVENT_FOCUS_GAINED);
    qvtest::play(player, 0.2);
    qvtest::pushKey(SDLK_F2);
    qvtest::play(player, 0.6);
    played = dumpState();
    ASSERT_TRUE(player.finishRecording());
  }
  qv::Director::reset();

  const std::string script = qvtest::readFile(dir / "session.qvs");
  for (const char* command : {"down 0 ", "move 0 ", "up 0 ", "java ScaleMyView 89", "pause", "resume", "frames "})
    EXPECT_NE(script.find(command), std::string::npos) << command << "\n" << script;
  const auto replayed = replay(dir, script);
  ASSERT_FALSE(replayed.is_discarded());
  EXPECT_EQ(played["scene"]["children"][0]["class"], "Main_Screen");
  for (const char* part : {"frame", "time", "scene", "globals", "store"})
    EXPECT_EQ(played[part], replayed[part]) << part;
}

// The player is killed mid-session, with no chance to finish anything: what it recorded up to then
// replays to the state it had reached. The child process plays; the test only waits and replays.
TEST(RecordReplayTest, AKilledSessionLeavesAScriptThatReplaysUpToItsLastEvent) {
  const qvtest::TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    qvtest::useOffscreenSdl();
    DesktopPlayer player(gameHooks());
    PlayOptions options;
    options.run.dataDir = dir / "played";
    options.record = dir / "session.qvs";
    options.dialogs = false;
    options.headlessDriverAllowed = true;
    if (player.open(options)) _exit(1);
    qvtest::play(player, 1.0);
    click(player, 538, 768 - 203);
    qvtest::play(player, 2.5);
    qvtest::pushKey(SDLK_F1);
    qvtest::play(player, 0.5);
    click(player, 300, 300);
    qvtest::TempDir::writeFile(dir / "played.json", dumpState().dump());
    kill(getpid(), SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  const std::string script = qvtest::readFile(dir / "session.qvs");
  EXPECT_EQ(script.find("the session ended"), std::string::npos) << script;
  ASSERT_EQ(script.back(), '\n') << script;
  const auto played = nlohmann::json::parse(qvtest::readFile(dir / "played.json"), nullptr, false);
  const auto replayed = replay(dir, script);
  ASSERT_FALSE(played.is_discarded() || replayed.is_discarded());
  EXPECT_EQ(played["scene"]["children"][0]["class"], "Main_Screen");
  for (const char* part : {"frame", "time", "scene", "globals", "store"})
    EXPECT_EQ(played[part], replayed[part]) << part;
}

}  // namespace
