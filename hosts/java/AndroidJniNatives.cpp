// The native callbacks declared on the Java bridge class org.quavelle.game.AndroidJNI. Java sends them
// on the thread of the game loop.
#include <jni.h>

#include "bridge/AndroidJNI.h"
#include "hosts/java/JavaText.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_quavelle_game_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
  AndroidJNI::isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_org_quavelle_game_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
  AndroidJNI::AdColonyVideoShown();
}

JNIEXPORT void JNICALL Java_org_quavelle_game_AndroidJNI_saveShareCallback(JNIEnv*, jclass) {
  AndroidJNI::saveShareCallback();
}

JNIEXPORT void JNICALL Java_org_quavelle_game_AndroidJNI_ScaleMyView(JNIEnv* env, jclass, jstring value) {
  AndroidJNI::ScaleMyView(quavelle::java::toUtf8(env, value));
}

}  // extern "C"
