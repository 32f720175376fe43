/*
 * Looks up and calls Java methods through the Java VM when one is available, and otherwise through
 * host functions registered under the same class, name and signature. A lookup fills a MethodInfo,
 * which the call functions then pass to one shared path that checks it, records the call and
 * dispatches it. The host methods and recorded calls sit in one shared state behind a mutex. A
 * call that fails a check yields a default result instead of an error.
 */
#include "engine/services/Jni.h"

#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "engine/base/BoundedRecord.h"
#include "engine/base/Log.h"
#include "engine/services/JniBackend.h"

namespace qv::jni {
namespace {

using vm::Kind;

// A parsed JNI method signature. It stays invalid until the whole text has been consumed, so
// callers must check valid before relying on the rest.
struct Signature {
  std::vector<Kind> params;
  Kind ret = Kind::Unsupported;
  bool valid = false;
};

// One type at `s[i]`, advancing `i` past it.
Kind parseType(const std::string& s, size_t& i) {
  // Running off the end leaves i where it is; the malformed cases below push it past the size
  // instead, which makes parseSignature() reject the text.
  if (i >= s.size()) return Kind::Unsupported;
  char c = s[i++];
  switch (c) {
    case 'V':
      return Kind::Void;
    case 'I':
      return Kind::Int;
    case 'Z':
      return Kind::Boolean;
    case 'F':
      return Kind::Float;
    case 'B':
    case 'C':
    case 'S':
    case 'J':
    case 'D':
      return Kind::Unsupported;
    case '[': {
      // The element type is parsed only to move past it: "[I" and "[[Ljava/lang/String;" each
      // count as one Object.
      parseType(s, i);
      return Kind::Object;
    }
    case 'L': {
      size_t end = s.find(';', i);
      if (end == std::string::npos) {
        i = s.size() + 1;
        return Kind::Unsupported;
      }
      std::string name = s.substr(i, end - i);
      i = end + 1;
      return name == "java/lang/String" ? Kind::String : Kind::Object;
    }
    default:
      i = s.size() + 1;
      return Kind::Unsupported;
  }
}

// Reads parameters up to the closing parenthesis, then the return type. For
// "(ILjava/lang/String;)V" the parameters are Int and String and the return is Void. In "(I)V" the
// index goes from 1 to 2 after I, to 3 past the parenthesis and to 4 after V, which equals the
// length, so it is valid; "(I)VV" would leave one character over and is not.
Signature parseSignature(const std::string& s) {
  Signature sig;
  if (s.empty() || s[0] != '(') return sig;
  size_t i = 1;
  while (i < s.size() && s[i] != ')') sig.params.push_back(parseType(s, i));
  if (i >= s.size()) return sig;
  ++i;
  sig.ret = parseType(s, i);
  sig.valid = i == s.size();
  return sig;
}

// Types must match exactly, with no conversion: an int does not fit a Boolean or Float parameter.
// Object and Unsupported parameters accept no argument, so invoke() refuses a signature that has
// one.
bool argFits(Kind kind, const Arg& arg) {
  switch (kind) {
    case Kind::Int:
      return std::holds_alternative<int>(arg.value());
    case Kind::Boolean:
      return std::holds_alternative<bool>(arg.value());
    case Kind::Float:
      return std::holds_alternative<float>(arg.value());
    case Kind::String:
      return std::holds_alternative<std::string>(arg.value());
    default:
      return false;
  }
}

using Key = std::tuple<std::string, std::string, std::string, bool>;

// The mutex guards both containers. The bool that ends a Key tells static from instance methods,
// so both kinds can be registered under one name and signature.
struct State {
  std::mutex mutex;
  std::map<Key, HostMethod> hostMethods;
  std::vector<Call> calls;
};

State& state() {
  static State s;
  return s;
}

bool lookup(MethodInfo& info, const std::string& classPath, const std::string& methodName, const std::string& signature,
            bool isStatic) {
  // Overwrites whatever info held, so the names are filled in even when the lookup fails.
  info = MethodInfo{classPath, methodName, signature, isStatic};
  if (vm::available()) {
    info.found = vm::lookup(info);
  } else {
    State& s = state();
    std::lock_guard lock(s.mutex);
    info.found = s.hostMethods.count({classPath, methodName, signature, isStatic}) > 0;
  }
  return info.found;
}

// Checks the arguments, records the call and makes it through the backend in use.
Result invoke(const MethodInfo& info, bool isStatic, Object instance, const Args& args) {
  // A failed lookup makes the call do nothing, without a log line and without a record.
  if (!info.found) return {};
  if (info.isStatic != isStatic) {
    logTagged("JNI", "%s.%s was looked up as %s method", info.classPath.c_str(), info.methodName.c_str(),
              info.isStatic ? "a static" : "an instance");
    return {};
  }
  Signature sig = parseSignature(info.signature);
  bool fits = sig.valid && sig.params.size() == args.size();
  for (size_t i = 0; fits && i < args.size(); ++i) fits = argFits(sig.params[i], args[i]);
  if (!fits) {
    logTagged("JNI", "arguments do not match %s.%s%s; not called", info.classPath.c_str(), info.methodName.c_str(),
              info.signature.c_str());
    return {};
  }
  if (!isStatic && !instance) {
    logTagged("JNI", "%s.%s called without an object; not called", info.classPath.c_str(), info.methodName.c_str());
    return {};
  }
  // Built only after the checks have passed, so refused calls do not show up in takeCalls().
  Call call{info.classPath, info.methodName, info.signature, args, isStatic, instance};
  HostMethod host;
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    appendRecord(s.calls, call);
    if (!vm::available()) {
      auto it = s.hostMethods.find({info.classPath, info.methodName, info.signature, isStatic});
      // The function is copied out and run after the lock is released: a host method may itself
      // make calls or register methods, and locking this non-recursive mutex again on the same
      // thread would be undefined.
      if (it != s.hostMethods.end()) host = it->second;
    }
  }
  if (vm::available()) return vm::call(info, instance, sig.params, sig.ret, args);
  // A method cleared since its lookup is still recorded, but gives a default result.
  return host ? host(call) : Result{};
}

}  // namespace

bool getStaticMethodInfo(MethodInfo& info, const std::string& classPath, const std::string& methodName,
                         const std::string& signature) {
  return lookup(info, classPath, methodName, signature, true);
}

bool getMethodInfo(MethodInfo& info, const std::string& classPath, const std::string& methodName,
                   const std::string& signature) {
  return lookup(info, classPath, methodName, signature, false);
}

void callStaticVoidMethod(const MethodInfo& info, const Args& args) { invoke(info, true, {}, args); }

Object callStaticObjectMethod(const MethodInfo& info, const Args& args) {
  Result r = invoke(info, true, {}, args);
  // A result of another type becomes an empty Object.
  auto* object = std::get_if<Object>(&r);
  return object ? *object : Object{};
}

bool callStaticBooleanMethod(const MethodInfo& info, const Args& args) {
  Result r = invoke(info, true, {}, args);
  auto* b = std::get_if<bool>(&r);
  // False can mean that the method returned false, that the call was refused or that the result
  // was not a boolean.
  return b && *b;
}

void callVoidMethod(const MethodInfo& info, Object instance, const Args& args) { invoke(info, false, instance, args); }

void releaseMethodInfo(MethodInfo& info) {
  if (info.classID) vm::releaseClass(info);
  // Clearing the pointer makes a second release do nothing.
  info.classID = nullptr;
}

void deleteLocalRef(Object object) {
  if (object && vm::available()) vm::deleteLocalRef(object);
}

void setJavaVM(void* javaVM) { vm::set(javaVM); }
bool usingJavaVM() { return vm::available(); }

void registerHostMethod(const std::string& classPath, const std::string& methodName, const std::string& signature,
                        HostMethod method, bool isStatic) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Registering the same key again replaces the earlier function.
  s.hostMethods[{classPath, methodName, signature, isStatic}] = std::move(method);
}

void clearHostMethods() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.hostMethods.clear();
}

std::vector<Call> takeCalls() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return std::exchange(s.calls, {});
}

}  // namespace qv::jni
