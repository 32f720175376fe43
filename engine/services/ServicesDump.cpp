/*
 * Gathers the state and recent activity of the engine's services into one JSON object, which
 * fillDump assembles from one builder per service. The store, the music and the live effects are
 * read as they stand. Played files, Java calls and HTTP requests are taken from their services, so
 * calling one of those builders separately removes its records from the next full dump.
 */
#include "engine/services/ServicesDump.h"

#include <cstdlib>

#include "engine/base/Decimal.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Jni.h"
#include "engine/services/KeyValueStore.h"

namespace qv::services {
namespace {

// A float as the double of its shortest decimal form, so a volume of 0.9f dumps as 0.9.
double tidy(float v) { return widenShortest(v); }

// Visitor for the values a Java argument can hold. The plain float overload wins over the template
// for a float, so only floats go through tidy and other types convert directly.
struct ArgJson {
  nlohmann::json operator()(float v) const { return tidy(v); }
  nlohmann::json operator()(const auto& v) const { return v; }
};

}  // namespace

nlohmann::json dumpStore() {
  // Starting from an explicit object makes an empty store dump as {} and not as null.
  nlohmann::json out = nlohmann::json::object();
  for (const auto& entry : KeyValueStore::getInstance()->entries())
    std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
  return out;
}

nlohmann::json dumpAudio() {
  AudioEngine* audio = AudioEngine::getInstance();
  AudioEngine::MusicState music = audio->musicState();
  nlohmann::json effects = nlohmann::json::array();
  for (const auto& e : audio->liveEffects())
    effects.push_back({{"id", e.id}, {"file", e.file}, {"loop", e.loop}, {"state", effectStateName(e.state)}});
  return {
      {"music",
       {{"file", music.file}, {"playing", music.playing}, {"loop", music.loop}, {"volume", tidy(music.volume)}}},
      {"effectsVolume", tidy(audio->getEffectsVolume())},
      {"effects", std::move(effects)},
      {"played", audio->takePlayed()},
  };
}

nlohmann::json dumpJava() {
  nlohmann::json out = nlohmann::json::array();
  for (const jni::Call& call : jni::takeCalls()) {
    nlohmann::json args = nlohmann::json::array();
    for (const jni::Arg& arg : call.args) args.push_back(std::visit(ArgJson{}, arg.value()));
    out.push_back(
        {{"class", call.classPath}, {"method", call.methodName}, {"signature", call.signature}, {"args", args}});
  }
  return out;
}

nlohmann::json dumpHttp() {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& r : HttpClient::getInstance()->takeRecords())
    out.push_back({{"method", httpMethodName(r.method)}, {"url", r.url}, {"tag", r.tag}});
  return out;
}

void fillDump(nlohmann::json& dump) {
  dump["store"] = dumpStore();
  dump["audio"] = dumpAudio();
  dump["java"] = dumpJava();
  dump["http"] = dumpHttp();
}

}  // namespace qv::services
