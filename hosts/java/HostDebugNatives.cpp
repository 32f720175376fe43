// The natives of org.quavelle.host.HostDebug: what the Java host may look at inside the running game.
#include <dlfcn.h>
#include <jni.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "hosts/java/JavaText.h"

namespace {

// The visitor has one overload for each type it can render; a value type that none of them accepts
// would stop the build at std::visit.
std::string storedText(const qv::KeyValueStore::Value& value) {
  struct Text {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t n) const { return std::to_string(n); }
    std::string operator()(double d) const {
      char buffer[32];
      // "%g" keeps six significant digits, so 1234567.0 reads as 1.23457e+06: text to look at, not
      // to turn back into the exact value.
      std::snprintf(buffer, sizeof buffer, "%g", d);
      return buffer;
    }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Text{}, value);
}

qv::Director* director() { return qv::Director::getInstance(); }

// An exported C function and its parameters: Z bool, I int, S text.
struct Export {
  // params holds one letter per parameter, in order, so its length is also the argument count.
  std::string_view symbol;
  std::string_view params;
};
// The letters must match the real C functions: callWith casts a bare pointer by them, and neither
// compiler nor linker can notice a difference. A new combination of letters also needs its own
// branch there.
constexpr Export kExports[] = {
    {"setTrackUncaughtExceptionsJni", "Z"},
    {"setDispatchIntervalJni", "I"},
    {"setTrackerWithTrackingIdJni", "S"},
    {"sendScreenJni", "S"},
    {"sendEventJni", "SSSI"},
    {"setCustomDimensionJni", "IS"},
};

// The symbol as this library exports it to whoever loads it; null when it is not exported.
void* exportedSymbol(const std::string& name) {
  // The function looks up its own address to learn which file this library was loaded from.
  Dl_info self{};
  if (!dladdr(reinterpret_cast<void*>(&exportedSymbol), &self) || !self.dli_fname) return nullptr;
  // RTLD_NOLOAD yields a handle to the copy already in memory and does not load another.
  void* library = dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (!library) return nullptr;
  void* symbol = dlsym(library, name.c_str());
  // Gives back just the reference dlopen added; the library stays loaded, as its code is running,
  // so the symbol remains valid.
  dlclose(library);
  return symbol;
}

// Reads leading digits with an optional minus: "12ab" gives 12. Text without a number, or one too
// large for int, leaves 0.
int toInt(const std::string& text) {
  int n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

bool callWith(void* fn, std::string_view params, const std::vector<std::string>& a) {
  // This check is what makes each a[i] below a valid index.
  if (a.size() != params.size()) return false;
  if (params == "Z")
    reinterpret_cast<void (*)(bool)>(fn)(a[0] == "true");
  else if (params == "I")
    reinterpret_cast<void (*)(int)>(fn)(toInt(a[0]));
  else if (params == "S")
    reinterpret_cast<void (*)(const char*)>(fn)(a[0].c_str());
  else if (params == "SSSI")
    reinterpret_cast<void (*)(const char*, const char*, const char*, int)>(fn)(a[0].c_str(), a[1].c_str(), a[2].c_str(),
                                                                               toInt(a[3]));
  else if (params == "IS")
    reinterpret_cast<void (*)(int, const char*)>(fn)(toInt(a[0]), a[1].c_str());
  else
    return false;
  return true;
}

}  // namespace

extern "C" {

// Returns null for a key that is not stored, which Java can tell from a stored empty string.
JNIEXPORT jstring JNICALL Java_org_quavelle_host_HostDebug_storedValue(JNIEnv* env, jclass, jstring key) {
  const std::string name = quavelle::java::toUtf8(env, key);
  for (const auto& entry : qv::KeyValueStore::getInstance()->entries())
    if (entry.key == name) return quavelle::java::toJava(env, storedText(entry.value));
  return nullptr;
}

JNIEXPORT jstring JNICALL Java_org_quavelle_host_HostDebug_runningScreen(JNIEnv* env, jclass) {
  // During a transition there is no single screen to name, so the answer is "", the same as for no
  // scene or one without children. Otherwise the class of the scene's first child names the
  // screen.
  qv::Scene* scene = director()->isInTransition() ? nullptr : director()->getRunningScene();
  const bool hasScreen = scene && !scene->getChildren().empty();
  return quavelle::java::toJava(env, hasScreen ? scene->getChildren().front()->className() : "");
}

JNIEXPORT jfloat JNICALL Java_org_quavelle_host_HostDebug_sceneScaleY(JNIEnv*, jclass) {
  qv::Scene* scene = director()->getCurrentOrPendingScene();
  return scene ? scene->getScaleY() : 1.0f;
}

JNIEXPORT jobjectArray JNICALL Java_org_quavelle_host_HostDebug_takeLog(JNIEnv* env, jclass) {
  return quavelle::java::toJavaArray(env, qv::logcapture::take());
}

// The table is also the list of what may be called: a name outside it returns false before any
// symbol lookup. False also means that the symbol was not found or that the number of arguments
// was wrong.
JNIEXPORT jboolean JNICALL Java_org_quavelle_host_HostDebug_callExport(JNIEnv* env, jclass, jstring symbol,
                                                                       jobjectArray args) {
  const std::string name = quavelle::java::toUtf8(env, symbol);
  for (const Export& e : kExports) {
    if (e.symbol != name) continue;
    void* fn = exportedSymbol(name);
    return fn && callWith(fn, e.params, quavelle::java::toUtf8(env, args)) ? JNI_TRUE : JNI_FALSE;
  }
  return JNI_FALSE;
}

}  // extern "C"
