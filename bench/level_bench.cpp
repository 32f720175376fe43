// Each level's busiest frame, built by the real level on the real asset pack at 1024x768, on one core:
// the frame's update (input, actions, particles, timers: one director step with no renderer attached)
// and its render by our renderer, and in the same run the same scene rendered through pixman at its
// best (see PixmanRenderer.h), with the mean difference between the two pictures.
//
// A level joins with one row of kLevels: its number, what the game holds before it opens (the globals an
// earlier level leaves, when that matters), and a `prepare` that drives the freshly opened level to its
// busiest moment and returns what must happen before each frame to stay there; and, for a busiest
// moment that comes and goes within that loop, a `pose` that brings it back for the renders.
//
// The spa: the red brush in the hand painting a stroke of 300 units into the mask canvas every frame
// (300 eraser stamps), the shower's spray and the steam running, the 28 drops shown and dripping. One
// finger cannot hold the brush and the shower at once, so the bench turns the spray on and shows the
// drops itself, as a rinse leaves them.
//
// The hidden-objects room: an object flying into its bubble every 0.5 s (as fast as the search lets a
// player find), its burst, the hint's marker circling and the hint button wobbling, over the 38 objects
// and the furniture. Once an object has flown the bench puts it and its bubble back, so all 38 stay
// drawn, and it opens a fresh room before the 38th find would end the level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "PixmanRenderer.h"
#include "app/Globals.h"
#include "app/Host.h"
#include "app/SceneRegistry.h"
#include "engine/Engine.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/raster/Raster.h"
#include "hosts/headless/SharedFiles.h"
#include "levels/dressup/DressUp_View.h"
#include "levels/dressup/DressUp_ViewLayout.h"
#include "levels/hidden/phase_1_hidden_objects.h"
#include "levels/makeup/MakeUp_View.h"
#include "levels/spa/Spa_View.h"
#include "toolkit/ParticleSetup.h"

namespace {

using benchstats::median;
using benchstats::samples;
using benchstats::timed;

using Clock = std::chrono::steady_clock;
using Step = std::function<void()>;

qv::Director* director() { return qv::Director::getInstance(); }

// A touch at a point of the level layer's own space.
void touch(qv::TouchPhase phase, qv::Layer* level, qv::Vec2 p) {
  const qv::Vec2 view = director()->getOpenGLView()->canvasToView(level->convertToWorldSpace(p));
  director()->queueTouches(phase, {qv::TouchPoint{0, view}});
}

Step prepareSpa(qv::Layer* layer) {
  auto* spa = static_cast<Spa_View*>(layer);
  director()->advance(6);  // touches are on
  const qv::Vec2 brush = spa->panelItems[2]->getPosition();
  // The brush tip paints 20 left of and 110 above the finger, here along y = 300 across the face:
  // few checkpoints lie on that line, so the mask never completes and the painting never stops.
  const qv::Vec2 left(380, 190), right(680, 190);
  touch(qv::TouchPhase::Began, spa, brush);
  director()->stepFrame();
  touch(qv::TouchPhase::Moved, spa, left);
  director()->stepFrame();
  spa->showerParticle->setLocalZOrder(29);
  spa->showerParticle->setPosition({600, 520});
  spa->showerParticle->resetSystem();
  spa->steamParticle->setPosition({512, 500});
  for (qv::Sprite* drop : spa->waterDrops) {
    drop->setVisible(true);
    drop->setOpacity(255);
  }
  director()->advance(1);  // the spray and the steam at their full count
  auto toRight = std::make_shared<bool>(true);
  return [spa, left, right, toRight] {
    touch(qv::TouchPhase::Moved, spa, *toRight ? right : left);
    *toRight = !*toRight;
  };
}

// The make-up: the item panel sliding in while a page of hair thumbnails scales and two tool bursts run,
// as when an eye colour has just gone on during the slide. The step starts the slide again from the
// right edge and turns the page the other way whenever one has ended, and restarts a burst once its
// particles are gone.
std::vector<qv::ParticleSystem*> makeUpBursts(MakeUp_View* view) {
  std::vector<qv::ParticleSystem*> bursts;
  for (ParticleSetup* layer : {view->burstLayers[0], view->burstLayers[1]})
    for (qv::Node* child : layer->getChildren())
      if (auto* burst = dynamic_cast<qv::ParticleSystem*>(child)) bursts.push_back(burst);
  return bursts;
}

Step prepareMakeUp(qv::Layer* layer) {
  auto* view = static_cast<MakeUp_View*>(layer);
  director()->advance(1.0);  // the slide starts
  view->burstLayers[0]->ResetParticle(false, {440, 404}, 0);
  view->burstLayers[1]->ResetParticle(false, {600, 404}, 0);
  director()->stepFrame();
  const std::vector<qv::ParticleSystem*> bursts = makeUpBursts(view);
  return [view, bursts] {
    qv::Layer* items = view->itemLayer;
    if (items->getNumberOfRunningActions() == 0) {
      items->setPosition(1044, 0);
      items->runAction(qv::EaseElasticOut::create(qv::MoveTo::create(0.5f, {149.6f, 0}), 0.5f));
    }
    if (view->thumbSprites[1][1]->getNumberOfRunningActions() == 0) {
      view->itemPage = 1 - view->itemPage;
      if (view->itemPage == 1)
        view->Show_Itemsnext();
      else
        view->Show_ItemsPrev();
    }
    for (qv::ParticleSystem* burst : bursts)
      if (!burst->isActive() && burst->getParticleCount() == 0) burst->resetSystem();
  };
}

// The renders draw 0.2 s into a slide and the bursts, halfway through a page turn.
void poseMakeUp(qv::Layer* layer, const Step& step) {
  auto* view = static_cast<MakeUp_View*>(layer);
  view->itemLayer->stopAllActions();
  for (qv::ParticleSystem* burst : makeUpBursts(view)) burst->resetSystem();
  for (int frame = 0; frame < 12; ++frame) {
    if (frame == 6)
      for (qv::Sprite* thumb : view->thumbSprites[1])
        if (thumb) thumb->stopAllActions();
    step();
    director()->stepFrame();
  }
}

// The dress-up: the girl made up in level 2 (eye shadow, blush and earrings shown) and dressed in all five
// categories, so all eighteen of her sprites draw; the level complete, its done button pulsing, the last
// item's burst and the level-complete burst both live; and the right panel bouncing in as the intro's end
// brings it. The bench restarts the slide when it lands and each burst when it has faded, so every frame
// holds all four; the renders draw the slide 0.4 s in, over the screen, with both bursts 0.4 s old.
void madeUp() {
  Phs4_EyeShadow = 2;
  Phs4_Blush = 3;
  Phs4_EarRing = 4;
}

// The fifth item's burst and, 0.5 s after completion, the level-complete one.
std::vector<qv::ParticleSystem*> latestBursts(DressUp_View* dress) {
  std::vector<qv::ParticleSystem*> bursts;
  for (qv::Node* child : dress->particle_layer->getChildren())
    if (auto* burst = dynamic_cast<qv::ParticleSystem*>(child)) bursts.push_back(burst);
  if (bursts.size() > 2) bursts.erase(bursts.begin(), bursts.end() - 2);
  return bursts;
}

Step prepareDressUp(qv::Layer* layer) {
  auto* dress = static_cast<DressUp_View*>(layer);
  director()->advance(5.2);  // the intro has spoken and the right panel is in
  for (int c = 1; c <= 5; ++c) {
    dress->category = c;  // as its icon chooses it
    dress->Reset_All_Thing();
    dress->Show_Right_Panel();
    dress->touch_thumb((dress->*dressup::categoryOf(c).items)[1]);
    director()->advance(0.9);  // each put-on pauses touches for 0.8 s
  }
  const std::vector<qv::ParticleSystem*> bursts = latestBursts(dress);
  return [dress, bursts] {
    qv::Layer* panel = dress->right_panel_layer;
    if (panel->getNumberOfRunningActions() == 0) {
      panel->setPositionX(POSX * dressup::kRightPanelOffX);
      panel->runAction(qv::EaseBounceInOut::create(qv::MoveTo::create(0.5f, dressup::kRightPanelIn)));
    }
    for (qv::ParticleSystem* burst : bursts)
      if (!burst->isActive() && burst->getParticleCount() == 0) burst->resetSystem();
  };
}

void poseDressUp(qv::Layer* layer, const Step& step) {
  auto* dress = static_cast<DressUp_View*>(layer);
  dress->right_panel_layer->stopAllActions();
  for (qv::ParticleSystem* burst : latestBursts(dress)) burst->resetSystem();
  for (int frame = 0; frame < 24; ++frame) {
    step();
    director()->stepFrame();
  }
}

// Opens level `number` in place of the running scene, as level select does.
qv::Layer* replaceLevel(int number) {
  which_level = number;
  director()->replaceScene(levelScene(number));
  director()->stepFrame();
  return dynamic_cast<qv::Layer*>(director()->getRunningScene()->getChildren().front());
}

// The room's search, one find every 31 frames, always of object 1: the lowest number, so the strip
// has it first again once it is back.
struct HiddenRoom {
  // A find locks touches for 0.5 s: they come back after the input of the 30th frame.
  static constexpr int kFindFrames = 31;
  static constexpr int kFindsPerRoom = 36;

  phase_1_hidden_objects* room = nullptr;
  qv::Sprite* object = nullptr;
  qv::Sprite* bubble = nullptr;
  qv::Vec2 objectAt;
  int objectZ = 0;
  int frame = 0;
  int finds = 0;

  void open(qv::Layer* layer) {
    room = static_cast<phase_1_hidden_objects*>(layer);
    object = static_cast<qv::Sprite*>(room->getChildByName("roomObjects0"));
    bubble = static_cast<qv::Sprite*>(room->getChildByName("bubbles0"));
    objectAt = object->getPosition();
    objectZ = object->getLocalZOrder();
    // Past the opening line: its timer would otherwise swallow the first finds' own.
    room->unschedule("set_touch");
    room->set_touch();
    finds = 0;
  }
  // Object 1 back in the room, its bubble back on the strip, the strip lined up behind it.
  void putBack() {
    object->stopAllActions();
    object->setPosition(objectAt);
    object->setOpacity(255);
    object->setLocalZOrder(objectZ);
    bubble->stopAllActions();
    bubble->setOpacity(255);
    room->pos_panel_object();
    for (qv::Node* child : room->getChildren())
      if (child->getName().starts_with("bubbles")) child->setVisible(child->getPositionX() < 1000);
  }
  void step() {
    const int phase = frame++ % kFindFrames;
    if (phase == 1) {
      touch(qv::TouchPhase::Ended, room, objectAt);
      room->hint_method();  // acts only every 12 s, as the button does
    }
    if (phase != 0) return;
    if (finds == kFindsPerRoom) open(replaceLevel(4));
    if (finds > 0) putBack();
    touch(qv::TouchPhase::Began, room, objectAt);
    ++finds;
  }
};

// The room the loop plays in; a fresh room replaces the level the session opened.
std::shared_ptr<HiddenRoom> hiddenRoom;

Step prepareHidden(qv::Layer* layer) {
  auto room = hiddenRoom = std::make_shared<HiddenRoom>();
  room->open(layer);
  // Into the search: bursts, the marker and a flight under way.
  for (int i = 0; i < HiddenRoom::kFindFrames * 3 + 12; ++i) {
    room->step();
    director()->stepFrame();
  }
  return [room] { room->step(); };
}

// The renders draw the flight 0.2 s in, with the last find's burst 0.3 s old, at its fullest.
void poseHidden(qv::Layer*, const Step& step) {
  while (hiddenRoom->frame % HiddenRoom::kFindFrames != 12) {
    step();
    director()->stepFrame();
  }
}

struct LevelFrame {
  const char* name;
  int level;
  void (*before)();  // sets what the game holds before the level opens; null for a fresh game
  Step (*prepare)(qv::Layer* level);
  void (*pose)(qv::Layer* level, const Step& step);  // null: any frame of the loop will do
};

void poseSpa(qv::Layer* level, const Step& step);

const LevelFrame kLevels[] = {
    {"spa", 1, nullptr, &prepareSpa, &poseSpa},
    {"makeup", 2, nullptr, &prepareMakeUp, &poseMakeUp},
    {"dressup", 3, &madeUp, &prepareDressUp, &poseDressUp},
    {"hidden", 4, nullptr, &prepareHidden, &poseHidden},
};

// --- one game process, opened on one level at a time ----------------------------------------------

struct Session {
  const LevelFrame* level = nullptr;
  qv::Layer* layer = nullptr;
  Step step;
  std::string data;
};

Session& session() {
  static Session s;
  return s;
}

// A fresh game on a first launch, with the level opened as level select opens it.
qv::Layer* launchLevel(const LevelFrame& frame) {
  Session& s = session();
  if (s.data.empty()) {
    std::string pattern = "/tmp/quavelle-level-bench-XXXXXX";
    if (mkdtemp(pattern.data())) s.data = pattern;
  }
  qv::HttpClient::getInstance()->shutdown();
  qv::Director::reset();
  qv::AudioEngine::getInstance()->reset();
  resetGlobals();
  qv::files::setWritablePath(s.data);
  qv::KeyValueStore::getInstance()->open(s.data);
  setAnalyticsUrl("off");
  qv::seedRandom(1);
  launchGame(1024, 768, "en");
  director()->stepFrame();
  which_level = frame.level;
  if (frame.before) frame.before();
  director()->replaceScene(levelScene(frame.level));
  director()->stepFrame();
  return dynamic_cast<qv::Layer*>(director()->getRunningScene()->getChildren().front());
}

// The level opened and driven to its busiest frame.
Session& openLevel(const LevelFrame& frame) {
  Session& s = session();
  if (s.level == &frame) return s;
  s.layer = launchLevel(frame);
  s.step = frame.prepare(s.layer);
  s.level = &frame;
  return s;
}

// What the spa draws depends on everything painted before (the stroke wears the mask away, the spray
// and steam grow and age): its renders start from a freshly opened level, twelve frames into the stroke.
void poseSpa(qv::Layer*, const Step&) {
  session().level = nullptr;
  Session& s = openLevel(kLevels[0]);
  for (int frame = 0; frame < 12; ++frame) {
    s.step();
    director()->stepFrame();
  }
}

// The level at the frame its renders draw.
Session& posedLevel(const LevelFrame& frame) {
  Session& s = openLevel(frame);
  if (frame.pose) frame.pose(s.layer, s.step);
  return s;
}

void render(qv::Renderer& renderer) {
  renderer.beginFrame();
  director()->getRunningScene()->visit(renderer, qv::Affine::identity(), 255);
  renderer.endFrame();
}

void BM_Update(benchmark::State& state, const LevelFrame* frame) {
  Session& s = openLevel(*frame);
  timed(state, std::string(frame->name) + "/update", [&] {
    s.step();
    director()->stepFrame();
  });
}

// The busiest frame drawn whole, as the first frame of a scene is (later frames draw only what changed).
void BM_Render(benchmark::State& state, const LevelFrame* frame) {
  posedLevel(*frame);
  qv::SoftwareRenderer renderer(1024, 768);
  renderer.setFullRedraw(true);
  timed(state, std::string(frame->name) + "/render", [&] {
    render(renderer);
    benchmark::DoNotOptimize(renderer.target()->pixels().data());
  });
}

void BM_Pixman(benchmark::State& state, const LevelFrame* frame) {
  posedLevel(*frame);
  qvbench::PixmanRenderer renderer(1024, 768);
  render(renderer);  // premultiplied copies of the textures made outside the timing
  timed(state, std::string(frame->name) + "/pixman", [&] { render(renderer); });
}

// The level once its opening is over, left alone: only its idle animations run (pulses, blinks,
// particles). Each frame is drawn by a renderer that draws only what changed and, right after, by one that
// redraws it whole.
void BM_Idle(benchmark::State& state, const LevelFrame* frame) {
  session().level = nullptr;  // the busiest frame's benchmarks open the level afresh
  launchLevel(*frame);
  director()->advance(8);
  qv::SoftwareRenderer partial(1024, 768), whole(1024, 768);
  whole.setFullRedraw(true);
  render(partial);
  std::vector<double>& ours = samples()[std::string(frame->name) + "/idle"];
  std::vector<double>& full = samples()[std::string(frame->name) + "/idle whole"];
  auto time = [](qv::SoftwareRenderer& r) {
    const auto start = Clock::now();
    render(r);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  for (auto _ : state) {
    director()->stepFrame();
    ours.push_back(time(partial));
    full.push_back(time(whole));
    state.SetIterationTime(ours.back() / 1000);
  }
}

// Mean absolute difference per channel between the two renderers' pictures of the frame, in levels.
double difference(const LevelFrame& frame) {
  posedLevel(frame);
  qv::SoftwareRenderer ours(1024, 768);
  qvbench::PixmanRenderer pixman(1024, 768);
  render(ours);
  render(pixman);
  const uint8_t* a = ours.target()->pixels().data();
  const uint8_t* b = pixman.pixels();
  const size_t n = size_t(1024) * 768 * 4;
  uint64_t sum = 0;
  for (size_t i = 0; i < n; ++i) sum += uint64_t(std::abs(int(a[i]) - int(b[i])));
  return double(sum) / double(n);
}

}  // namespace

int main(int argc, char** argv) {
  qv::logcapture::setEcho(false);
  if (!quavelle::useAssetPack("level_bench")) return 1;
  for (const LevelFrame& frame : kLevels) {
    const std::string name = frame.name;
    benchmark::RegisterBenchmark(("BM_" + name + "Update").c_str(), BM_Update, &frame)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(2);
    benchmark::RegisterBenchmark(("BM_" + name + "Render").c_str(), BM_Render, &frame)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(2);
    benchmark::RegisterBenchmark(("BM_" + name + "Pixman").c_str(), BM_Pixman, &frame)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(2);
    benchmark::RegisterBenchmark(("BM_" + name + "Idle").c_str(), BM_Idle, &frame)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  auto& s = samples();
  const char* kernels = qv::raster::bestKernels().name;
  // The goal against pixman, which the widest vectors lower.
  const double goal = std::strcmp(kernels, "AVX3") == 0 ? 0.25 : 0.30;
  std::printf("kernel set: %s\n", kernels);
  for (const LevelFrame& frame : kLevels) {
    const std::string name = frame.name;
    const double update = median(s[name + "/update"]), ours = median(s[name + "/render"]);
    const double pixman = median(s[name + "/pixman"]);
    if (update == 0 || ours == 0 || pixman == 0) continue;
    std::printf("%s busiest frame, medians: update %.2f ms + render %.2f ms = %.2f ms, goal under 3 ms\n", frame.name,
                update, ours, update + ours);
    std::printf(
        "%s render through pixman %.2f ms; ours/pixman %.2f, goal at most %.2f on %s; pictures differ by %.2f "
        "levels\n",
        frame.name, pixman, ours / pixman, goal, kernels, difference(frame));
  }
  for (const LevelFrame& frame : kLevels) {
    const std::string name = frame.name;
    const double idle = median(s[name + "/idle"]), whole = median(s[name + "/idle whole"]);
    if (whole > 0)
      std::printf("%s idle frame: %.3f ms, %.2f of a full redraw (%.3f ms), goal at most 0.15\n", frame.name, idle,
                  idle / whole, whole);
  }
  benchmark::Shutdown();
  qv::HttpClient::getInstance()->shutdown();
  return 0;
}
