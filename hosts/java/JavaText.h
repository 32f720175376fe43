#pragma once
// Java strings to and from UTF-8. JNI's own "UTF" functions speak modified UTF-8, which differs from
// UTF-8 for NUL and for characters outside the Basic Multilingual Plane, so texts go over as UTF-16.

#include <jni.h>

#include <string>
#include <vector>

namespace quavelle::java {

// Null gives "".
std::string toUtf8(JNIEnv* env, jstring text);
// Malformed UTF-8 bytes become U+FFFD.
jstring toJava(JNIEnv* env, const std::string& utf8);
jobjectArray toJavaArray(JNIEnv* env, const std::vector<std::string>& texts);
std::vector<std::string> toUtf8(JNIEnv* env, jobjectArray texts);

}  // namespace quavelle::java
