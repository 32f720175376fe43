#pragma once
// Internal to the Java-call service: the real-JNI backend, used once a JavaVM has been handed over.
// Built without <jni.h> on the include path, it reports no JavaVM and every lookup fails.

#include "engine/services/Jni.h"

namespace qv::jni::vm {

// A parameter or return type of a signature, reduced to what a call can carry.
enum class Kind { Void, Int, Boolean, Float, String, Object, Unsupported };

void set(void* javaVM);
bool available();
// Fills env, classID and methodID.
bool lookup(MethodInfo& info);
// `params` and `ret` come from the signature, `args` were checked against them.
Result call(const MethodInfo& info, Object instance, const std::vector<Kind>& params, Kind ret, const Args& args);
void releaseClass(MethodInfo& info);
void deleteLocalRef(Object object);

}  // namespace qv::jni::vm
