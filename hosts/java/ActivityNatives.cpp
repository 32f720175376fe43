// The natives of the engine's Java activity (org.quavelle.engine.QvActivity).
#include <jni.h>

#include "engine/Engine.h"
#include "hosts/java/JavaText.h"

// The path is set before the store opens, because the store opens at writablePath(). A null or
// empty path leaves the writable directory as it was; the language is passed on even when empty.
extern "C" JNIEXPORT void JNICALL Java_org_quavelle_engine_QvActivity_nativeSetContext(JNIEnv* env, jclass,
                                                                                       jstring writablePath,
                                                                                       jstring languageCode) {
  const std::string dir = quavelle::java::toUtf8(env, writablePath);
  if (!dir.empty()) qv::files::setWritablePath(dir);
  qv::KeyValueStore::getInstance()->open(qv::files::writablePath());
  qv::Application::setDeviceLanguage(quavelle::java::toUtf8(env, languageCode));
}
