// The natives of the engine's Java renderer (org.quavelle.engine.QvRenderer). They run on the GL
// thread, the thread of the game loop.
#include <jni.h>

#include <array>
#include <vector>

#include "app/Host.h"
#include "app/NativeInit.h"
#include "engine/Engine.h"

namespace {

qv::Director* director() { return qv::Director::getInstance(); }

// The renderer's touch phases, by their Java constant.
constexpr std::array kTouchPhases = {qv::TouchPhase::Began, qv::TouchPhase::Moved, qv::TouchPhase::Ended,
                                     qv::TouchPhase::Cancelled};

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_quavelle_engine_QvRenderer_nativeInit(JNIEnv*, jobject, jint width, jint height) {
  nativeInit(width, height);
}

JNIEXPORT void JNICALL Java_org_quavelle_engine_QvRenderer_nativeRender(JNIEnv*, jobject) {
  if (!director()->getOpenGLView()) return;
  director()->stepFrame();
  // The Java classes record what reached them; the native record would only grow here.
  qv::jni::takeCalls();
}

JNIEXPORT void JNICALL Java_org_quavelle_engine_QvRenderer_nativeTouches(JNIEnv* env, jobject, jint phase,
                                                                         jintArray ids, jfloatArray xs,
                                                                         jfloatArray ys) {
  if (!ids || !xs || !ys) return;
  const jsize n = env->GetArrayLength(ids);
  if (phase < 0 || size_t(phase) >= kTouchPhases.size() || env->GetArrayLength(xs) != n ||
      env->GetArrayLength(ys) != n) {
    qv::logTagged("JAVAHOST", "touch event with phase %d and mismatched or unknown fields ignored", int(phase));
    return;
  }
  const auto count = size_t(n);
  std::vector<jint> id(count);
  std::vector<jfloat> x(count), y(count);
  env->GetIntArrayRegion(ids, 0, n, id.data());
  env->GetFloatArrayRegion(xs, 0, n, x.data());
  env->GetFloatArrayRegion(ys, 0, n, y.data());
  std::vector<qv::TouchPoint> points;
  for (size_t i = 0; i < count; ++i) points.push_back({int(id[i]), qv::Vec2(x[i], y[i])});
  director()->queueTouches(kTouchPhases[size_t(phase)], std::move(points));
}

JNIEXPORT void JNICALL Java_org_quavelle_engine_QvRenderer_nativeKeyBack(JNIEnv*, jobject) {
  director()->queueBackKey();
}

JNIEXPORT void JNICALL Java_org_quavelle_engine_QvRenderer_nativeOnPause(JNIEnv*, jobject) { enterBackground(); }

JNIEXPORT void JNICALL Java_org_quavelle_engine_QvRenderer_nativeOnResume(JNIEnv*, jobject) { enterForeground(); }

}  // extern "C"
