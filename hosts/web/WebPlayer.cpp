#include "hosts/web/WebPlayer.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Screenshot.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/MessageBox.h"
#include "hosts/headless/Dump.h"
#include "hosts/headless/GameHooks.h"
#include "hosts/headless/Runner.h"
#include "hosts/web/WebAudio.h"
#include "hosts/web/WebJava.h"
#include "hosts/web/WebScript.h"

namespace quavelle {
namespace {

// The page's side (page/library.js).
extern "C" {
int quavelle_page_frame_width();
int quavelle_page_frame_height();
char* quavelle_page_language();      // malloc'd
char* quavelle_page_analytics();     // malloc'd; "" when none is configured
int quavelle_page_render_threads();  // 0: from the cores
// Shows the canvas's box [x0, x1) x [y0, y1), the part the latest render changed (empty: nothing).
void quavelle_page_present(const uint8_t* rgba, int width, int height, int x0, int y0, int x1, int y1, int frames,
                           double millis);
void quavelle_page_message(const char* title, const char* message);
void quavelle_page_store_changed();
void quavelle_page_script_done(const char* busiestFrames);
}

qv::Director* director() { return qv::Director::getInstance(); }

std::string taken(char* text) {
  std::string s = text ? text : "";
  free(text);
  return s;
}

struct Player {
  GameHooks hooks = gameHooks();
  qv::SoftwareRenderer canvas{1024, 768};  // the design canvas
  int frameWidth = 1024, frameHeight = 768;
  double last = 0, pending = 0;  // milliseconds of the previous tick; seconds not yet turned into frames
  double frameMillis = 0;        // stepping and drawing of the latest tick that drew
  bool hidden = false;
  std::array<std::pair<time_t, off_t>, 3> storeFiles{};   // what the store's files were when last saved
  std::optional<ScriptPlayer> script;                     // a script being played, a frame a tick
  std::map<std::string, std::vector<double>> frameTimes;  // by screen, milliseconds a frame

  void tick();
  void advance(double seconds);
  void draw(int frames);
  void playScript();
  void saveStoreIfChanged();
};

Player* player = nullptr;

void Player::tick() {
  const double now = emscripten_get_now();
  const double elapsed = last > 0 ? (now - last) / 1000 : 0;
  last = now;
  if (script)
    playScript();
  else
    advance(elapsed);
  saveStoreIfChanged();
}

void Player::advance(double seconds) {
  if (!director()->isAnimating()) {  // in the background the game draws nothing and time stands still
    pending = 0;
    return;
  }
  const double interval = director()->getAnimationInterval();
  pending += seconds;
  // The page's frames come at the screen's rate, a little early or late each: rounding keeps one frame a
  // tick through that jitter, where truncating would step none in one tick and two in the next.
  auto frames = int(std::floor(pending / interval + 0.5));
  if (frames > WebPlayer::kMaxCatchUpFrames) {  // after a stall, go on from now rather than racing
    frames = WebPlayer::kMaxCatchUpFrames;
    pending = 0;
  } else {
    pending -= frames * interval;
  }
  if (frames > 0) draw(frames);
}

void Player::draw(int frames) {
  const double begun = emscripten_get_now();
  for (int i = 0; i < frames; ++i) director()->stepFrame();
  director()->renderNow();
  frameMillis = emscripten_get_now() - begun;
  const qv::Texture& picture = *canvas.target();
  const qv::SoftwareRenderer::Box changed = canvas.damageBounds();
  quavelle_page_present(picture.pixels().data(), picture.width(), picture.height(), changed.x0, changed.y0, changed.x1,
                        changed.y1, frames, frameMillis);
}

// Every frame of the script is stepped and drawn, and timed by the screen it shows; at the end each
// screen's slowest frame, its 99th and 50th percentiles and its frame count go to the page (the slowest
// is often a one-off: a screen built, a picture saved).
void Player::playScript() {
  if (!script->nextFrame()) {
    script.reset();
    nlohmann::json report = nlohmann::json::object();
    for (auto& [screen, frames] : frameTimes) {
      std::vector<double>& times = frames;
      std::sort(times.begin(), times.end());
      const auto at = [&times](double f) { return times[size_t(f * double(times.size() - 1))]; };
      report[screen] = {{"busiest", times.back()}, {"p99", at(0.99)}, {"p50", at(0.5)}, {"frames", times.size()}};
    }
    quavelle_page_script_done(report.dump().c_str());
    return;
  }
  draw(1);
  qv::Scene* scene = director()->getRunningScene();
  const std::string screen =
      scene && !scene->getChildren().empty() ? scene->getChildren().front()->className() : "none";
  frameTimes[screen].push_back(frameMillis);
}

// The store commits to the page's memory; the page copies it to the browser's storage once a frame
// finds its files changed, so every flush the game makes is kept as it would be on a phone.
void Player::saveStoreIfChanged() {
  const std::string base = std::string(WebPlayer::kDataDir) + qv::KeyValueStore::kFileName;
  const std::array<std::string, 3> files = {base, base + "-wal", base + "-journal"};
  bool changed = false;
  for (size_t i = 0; i < files.size(); ++i) {
    struct stat s{};
    const auto now = stat(files[i].c_str(), &s) == 0 ? std::pair{s.st_mtime, s.st_size} : std::pair<time_t, off_t>{};
    changed = changed || now != storeFiles[i];
    storeFiles[i] = now;
  }
  if (changed) quavelle_page_store_changed();
}

}  // namespace

void WebPlayer::start() {
  player = new Player;  // lives as long as the page
  Player& p = *player;
  p.frameWidth = std::max(1, quavelle_page_frame_width());
  p.frameHeight = std::max(1, quavelle_page_frame_height());
  RunOptions run;
  run.frameWidth = p.frameWidth;
  run.frameHeight = p.frameHeight;
  run.language = taken(quavelle_page_language());
  run.dataDir = kDataDir;
  run.renderThreads = quavelle_page_render_threads();
  const std::string analytics = taken(quavelle_page_analytics());
  run.analyticsUrl = analytics.empty() ? "off" : analytics;  // hits go out only to an address the page names

  director()->setRenderer(&p.canvas);
  qv::setMessageBoxHandler([](const std::string& message, const std::string& title) {
    quavelle_page_message(title.c_str(), message.c_str());
  });
  GameHooks hooks = p.hooks;
  if (hooks.launch)  // the sound must be in place before the launch starts the music
    hooks.launch = [launch = p.hooks.launch](int width, int height, const std::string& language) {
      qv::AudioEngine::getInstance()->setBackend(makeWebAudioBackend());
      launch(width, height, language);
    };
  startHeadless(run, hooks);
  p.canvas.setThreads(qv::renderThreads());
  answerJavaSideInPage();
  director()->renderNow();
  if (auto text = qv::files::readText(kScriptFile)) {
    auto parsed = parseScript(*text);
    if (auto* error = std::get_if<ScriptError>(&parsed))
      qv::logTagged("PAGE", "script line %d: %s; the game plays without it", error->line, error->message.c_str());
    else
      p.script.emplace(std::get<std::vector<Command>>(parsed), p.hooks);
  }
  emscripten_set_main_loop([] { player->tick(); }, 0, false);
}

}  // namespace quavelle

using quavelle::player;

extern "C" {

EMSCRIPTEN_KEEPALIVE void quavelle_touch(int phase, int finger, double x, double y) {
  if (!player || phase < 0 || phase > int(qv::TouchPhase::Cancelled) || !std::isfinite(x) || !std::isfinite(y)) return;
  const qv::Vec2 at{float(std::clamp(x, 0.0, 1.0) * player->frameWidth),
                    float(std::clamp(y, 0.0, 1.0) * player->frameHeight)};
  quavelle::director()->queueTouches(qv::TouchPhase(phase), {{std::clamp(finger, 0, 9), at}});
}

EMSCRIPTEN_KEEPALIVE void quavelle_back() {
  if (player) quavelle::director()->queueBackKey();
}

EMSCRIPTEN_KEEPALIVE void quavelle_visibility(int hidden) {
  if (!player || bool(hidden) == player->hidden) return;
  player->hidden = bool(hidden);
  if (player->hidden) {
    qv::logTagged("PAGE", "the game goes to the background");
    if (player->hooks.enterBackground) player->hooks.enterBackground();
  } else {
    qv::logTagged("PAGE", "the game comes back to the foreground");
    if (player->hooks.enterForeground) player->hooks.enterForeground();
  }
  player->saveStoreIfChanged();
}

EMSCRIPTEN_KEEPALIVE void quavelle_java(const char* name, const char* argument) {
  if (player && name && player->hooks.javaCallback) player->hooks.javaCallback(name, argument ? argument : "");
}

EMSCRIPTEN_KEEPALIVE const char* quavelle_dump() {
  static std::string text;
  text = quavelle::dumpState().dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.c_str();
}
}
