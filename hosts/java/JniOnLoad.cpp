// The library's entry point for the Java VM that loads it.
#include <jni.h>

#include "app/NativeInit.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) { return onJavaVMLoaded(vm); }
