// Real JNI: lookups and calls on the calling thread's JNIEnv (the thread is attached on first use).
// Classes are found with FindClass and, for threads the JVM did not start (whose FindClass sees only
// the system classes), through the context class loader of the thread that handed the JavaVM over.

#include "engine/services/JniBackend.h"

#if __has_include(<jni.h>)

#include <jni.h>

#include <atomic>

#include "engine/base/Log.h"

namespace qv::jni::vm {
namespace {

// Read by any thread that makes a call, hence atomic; null means no JavaVM has been handed over.
// The two variables below are plain and written only under set().
std::atomic<JavaVM*> javaVM{nullptr};
jobject classLoader = nullptr;  // a global reference
// Meaningful only while classLoader is non-null, which is what findClass() tests before using it.
jmethodID loadClassMethod = nullptr;

// Detaches, when the thread ends, a thread that currentEnv() attached.
struct Attachment {
  // Stays null on a thread that was already attached when currentEnv() ran, so such a thread is
  // not detached here.
  JavaVM* jvm = nullptr;
  ~Attachment() {
    if (jvm) jvm->DetachCurrentThread();
  }
};
thread_local Attachment attachment;

// Returns the calling thread's own environment, or null without a JavaVM or when attaching fails.
// A JNIEnv is valid only on its thread, so it is asked for afresh rather than kept in a global.
JNIEnv* currentEnv() {
  JavaVM* jvm = javaVM.load();
  if (!jvm) return nullptr;
  void* env = nullptr;
  jint status = jvm->GetEnv(&env, JNI_VERSION_1_6);
  if (status == JNI_EDETACHED) {
    if (jvm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
      logTagged("JNI", "cannot attach this thread to the JavaVM");
      return nullptr;
    }
    attachment.jvm = jvm;
  } else if (status != JNI_OK) {
    logTagged("JNI", "no JNI environment (status %d)", int(status));
    return nullptr;
  }
  return static_cast<JNIEnv*>(env);
}

// Returns whether an exception was pending. Most JNI functions must not be called while one is, so
// each step that can throw is followed by this before the next.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// Has to run on a thread whose context class loader sees the application's classes, since that
// loader then serves lookups from other threads.
void rememberClassLoader(JNIEnv* env) {
  jclass thread = env->FindClass("java/lang/Thread");
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  if (clearException(env) || !thread || !loaderClass) return;
  jmethodID current = env->GetStaticMethodID(thread, "currentThread", "()Ljava/lang/Thread;");
  jmethodID getLoader = env->GetMethodID(thread, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
  loadClassMethod = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  if (!clearException(env) && current && getLoader && loadClassMethod) {
    jobject self = env->CallStaticObjectMethod(thread, current);
    jobject loader = !clearException(env) && self ? env->CallObjectMethod(self, getLoader) : nullptr;
    // A local reference is bound to this thread and ends with its native call; the global one
    // works on every thread until set() deletes it.
    if (!clearException(env) && loader) classLoader = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loader);
    env->DeleteLocalRef(self);
  }
  env->DeleteLocalRef(thread);
  env->DeleteLocalRef(loaderClass);
}

jclass findClass(JNIEnv* env, const std::string& classPath) {
  jclass cls = env->FindClass(classPath.c_str());
  // The exception is cleared first, whatever cls is: a failed FindClass leaves one pending, which
  // would spoil the loadClass attempt below.
  if (!clearException(env) && cls) return cls;
  if (!classLoader) return nullptr;
  // FindClass takes slashes but ClassLoader.loadClass takes dots: "org/example/Main" becomes
  // "org.example.Main".
  std::string dotted = classPath;
  for (char& c : dotted)
    if (c == '/') c = '.';
  jstring name = env->NewStringUTF(dotted.c_str());
  auto found = static_cast<jclass>(env->CallObjectMethod(classLoader, loadClassMethod, name));
  env->DeleteLocalRef(name);
  if (clearException(env)) return nullptr;
  return found;
}

// UTF-8 to UTF-16 (NewStringUTF expects the JVM's modified UTF-8, which differs for characters outside
// the BMP); malformed bytes become U+FFFD.
std::u16string utf16(const std::string& s) {
  std::u16string out;
  size_t i = 0;
  while (i < s.size()) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // Counts the continuation bytes the lead byte announces; 4 marks a byte that cannot start a
    // sequence, such as a stray 0x80 or 0xF8.
    size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
    static constexpr char32_t kLeadMask[] = {0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    bool ok = extra < 4 && i + extra < s.size();
    char32_t cp = ok ? (c & kLeadMask[extra]) : 0;
    for (size_t k = 1; ok && k <= extra; ++k) {
      ok = (byte(i + k) & 0xC0) == 0x80;
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Besides broken sequences this rejects overlong forms, values above U+10FFFF and encoded
    // surrogates. Only one byte is skipped, so decoding resumes at the next one: C0 80 decodes to
    // 0, below 0x80, and yields two U+FFFD.
    if (!ok || cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    i += extra + 1;
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: F0 9F 98 80 is U+1F600, less 0x10000 is 0xF600, giving D83D
      // and DE00.
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

}  // namespace

void set(void* vm) {
  // The old loader's reference belongs to the old JavaVM, so it is deleted before javaVM is
  // replaced.
  if (classLoader) {
    if (JNIEnv* env = currentEnv()) env->DeleteGlobalRef(classLoader);
    classLoader = nullptr;
  }
  javaVM.store(static_cast<JavaVM*>(vm));
  // With a null vm, currentEnv() returns null and no loader is remembered.
  if (JNIEnv* env = currentEnv()) rememberClassLoader(env);
}

bool available() { return javaVM.load() != nullptr; }

// Writes to info only on success. The class reference then belongs to info until releaseClass().
bool lookup(MethodInfo& info) {
  JNIEnv* env = currentEnv();
  if (!env) return false;
  jclass cls = findClass(env, info.classPath);
  if (!cls) return false;
  jmethodID method = info.isStatic ? env->GetStaticMethodID(cls, info.methodName.c_str(), info.signature.c_str())
                                   : env->GetMethodID(cls, info.methodName.c_str(), info.signature.c_str());
  // A missing method returns null and also leaves NoSuchMethodError pending, so it is cleared
  // before returning.
  if (clearException(env) || !method) {
    env->DeleteLocalRef(cls);
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = method;
  return true;
}

// Must run on the thread that did the lookup, because info.env is that thread's. params needs an
// entry for each argument, of the matching kind: std::get throws on a mismatch.
Result call(const MethodInfo& info, Object instance, const std::vector<Kind>& params, Kind ret, const Args& args) {
  auto* env = static_cast<JNIEnv*>(info.env);
  auto cls = static_cast<jclass>(info.classID);
  auto method = static_cast<jmethodID>(info.methodID);
  auto self = static_cast<jobject>(instance.ref);
  std::vector<jvalue> values(args.size());
  // Strings created for this call, released once it has returned.
  std::vector<jobject> made;
  for (size_t i = 0; i < args.size(); ++i) {
    const Arg::Value& v = args[i].value();
    switch (params[i]) {
      case Kind::Int:
        values[i].i = std::get<int>(v);
        break;
      case Kind::Boolean:
        values[i].z = std::get<bool>(v) ? JNI_TRUE : JNI_FALSE;
        break;
      case Kind::Float:
        values[i].f = std::get<float>(v);
        break;
      case Kind::String: {
        std::u16string text = utf16(std::get<std::string>(v));
        // The length counts UTF-16 units, not characters, so a surrogate pair counts as two.
        jstring s = env->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size()));
        made.push_back(s);
        values[i].l = s;
        break;
      }
      default:
        break;
    }
  }
  const jvalue* a = values.data();
  Result result;
  // JNI has a separate call function for each return type, and it must match the signature. Result
  // cannot hold a number, so int and float returns are dropped and result stays empty, as for
  // void.
  switch (ret) {
    case Kind::Boolean:
      result = bool(info.isStatic ? env->CallStaticBooleanMethodA(cls, method, a)
                                  : env->CallBooleanMethodA(self, method, a));
      break;
    case Kind::Int:
      info.isStatic ? env->CallStaticIntMethodA(cls, method, a) : env->CallIntMethodA(self, method, a);
      break;
    case Kind::Float:
      info.isStatic ? env->CallStaticFloatMethodA(cls, method, a) : env->CallFloatMethodA(self, method, a);
      break;
    case Kind::String:
    case Kind::Object:
      // The returned local reference passes to the caller, who drops it with deleteLocalRef().
      result = Object{info.isStatic ? env->CallStaticObjectMethodA(cls, method, a)
                                    : env->CallObjectMethodA(self, method, a)};
      break;
    default:
      info.isStatic ? env->CallStaticVoidMethodA(cls, method, a) : env->CallVoidMethodA(self, method, a);
      break;
  }
  // Left pending, a Java exception would make this thread's next JNI calls invalid, so it is
  // printed and cleared here and does not reach the caller as an error.
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    logTagged("JNI", "%s.%s threw an exception", info.classPath.c_str(), info.methodName.c_str());
  }
  for (jobject s : made) env->DeleteLocalRef(s);
  return result;
}

void releaseClass(MethodInfo& info) {
  // Uses the environment stored by lookup(), as a local reference belongs to the thread that made
  // it; after a failed lookup env is still null if the caller left it so, and nothing happens.
  if (auto* env = static_cast<JNIEnv*>(info.env)) env->DeleteLocalRef(static_cast<jobject>(info.classID));
}

void deleteLocalRef(Object object) {
  // An Object carries no environment, so this must be called on the thread that received the
  // reference.
  if (JNIEnv* env = currentEnv()) env->DeleteLocalRef(static_cast<jobject>(object.ref));
}

}  // namespace qv::jni::vm

#else

namespace qv::jni::vm {

// Without <jni.h> the JavaVM is ignored, so available() stays false even after a handover.
void set(void*) {}
bool available() { return false; }
bool lookup(MethodInfo&) { return false; }
Result call(const MethodInfo&, Object, const std::vector<Kind>&, Kind, const Args&) { return {}; }
void releaseClass(MethodInfo&) {}
void deleteLocalRef(Object) {}

}  // namespace qv::jni::vm

#endif
