#pragma once
// Calls into the Java side. A method is looked up by class path ("org/example/Main"), name and JNI
// signature ("(Ljava/lang/String;)V"), then called with arguments matching that signature:
//
//   qv::jni::MethodInfo m;
//   if (!qv::jni::getStaticMethodInfo(m, kMainActivity, "call_multilang", "(Ljava/lang/String;)V")) return;
//   qv::jni::callStaticVoidMethod(m, {text});
//   qv::jni::releaseMethodInfo(m);
//
// Two backends. Once the host hands over its JavaVM (from JNI_OnLoad), lookups and calls go through real
// JNI on the calling thread (attached on first use). Otherwise a host registry answers: the headless and
// desktop hosts register the methods they care about. Either way an unknown class or method makes the
// lookup fail, and a call with a failed lookup does nothing. String arguments are UTF-8; the Java strings
// made for a call are released right after it. Every call made is recorded for the runner's dump.

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace qv::jni {

// A Java object: a local reference under real JNI, a host-chosen token under the registry.
struct Object {
  void* ref = nullptr;
  explicit operator bool() const { return ref != nullptr; }
  bool operator==(const Object&) const = default;
};

// One argument: "I" int, "Z" boolean, "F" float, "Ljava/lang/String;" string.
class Arg {
 public:
  using Value = std::variant<int, bool, float, std::string>;
  Arg(int v) : v_(v) {}                       // NOLINT: implicit by design
  Arg(bool v) : v_(v) {}                      // NOLINT
  Arg(float v) : v_(v) {}                     // NOLINT
  Arg(const char* v) : v_(std::string(v)) {}  // NOLINT
  Arg(std::string v) : v_(std::move(v)) {}    // NOLINT
  const Value& value() const { return v_; }
  bool operator==(const Arg&) const = default;

 private:
  Value v_;
};
using Args = std::vector<Arg>;

struct MethodInfo {
  std::string classPath;
  std::string methodName;
  std::string signature;
  bool isStatic = true;
  bool found = false;
  // Real JNI only: JNIEnv*, the class (a local reference) and the jmethodID.
  void* env = nullptr;
  void* classID = nullptr;
  void* methodID = nullptr;
};

bool getStaticMethodInfo(MethodInfo& info, const std::string& classPath, const std::string& methodName,
                         const std::string& signature);
bool getMethodInfo(MethodInfo& info, const std::string& classPath, const std::string& methodName,
                   const std::string& signature);

// Static methods. Arguments that do not match the signature log "JNI: ..." and nothing is called.
void callStaticVoidMethod(const MethodInfo& info, const Args& args = {});
Object callStaticObjectMethod(const MethodInfo& info, const Args& args = {});
bool callStaticBooleanMethod(const MethodInfo& info, const Args& args = {});
// Instance methods, on an object obtained from an earlier call.
void callVoidMethod(const MethodInfo& info, Object instance, const Args& args = {});

// Drops the class reference a successful lookup holds.
void releaseMethodInfo(MethodInfo& info);
void deleteLocalRef(Object object);

// Real JNI: `javaVM` is the JavaVM* given to JNI_OnLoad. Null goes back to the host registry.
void setJavaVM(void* javaVM);
bool usingJavaVM();

// The host registry.
struct Call {
  std::string classPath;
  std::string methodName;
  std::string signature;
  Args args;
  bool isStatic = true;
  Object instance;  // instance calls only
};
using Result = std::variant<std::monostate, bool, Object>;
using HostMethod = std::function<Result(const Call&)>;
// A second registration of the same class, method, signature and kind replaces the first.
void registerHostMethod(const std::string& classPath, const std::string& methodName, const std::string& signature,
                        HostMethod method, bool isStatic = true);
void clearHostMethods();

// Calls made since the last take, oldest first.
std::vector<Call> takeCalls();

}  // namespace qv::jni
