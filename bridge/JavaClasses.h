#pragma once
// The Java classes the native side calls, by role. Their package paths are ours; the Java host
// defines classes under exactly these paths.

// The game's main activity.
#define QV_MAIN_ACTIVITY_CLASS "org/quavelle/game/QuavelleActivity"
inline constexpr const char* kMainActivityClass = QV_MAIN_ACTIVITY_CLASS;
// The JNI bridge class that also declares the native callbacks (ScaleMyView and the others).
inline constexpr const char* kAndroidJNIClass = "org/quavelle/game/AndroidJNI";
// The engine's Java library.
inline constexpr const char* kEngineGLSurfaceViewClass = "org/quavelle/engine/QvGLSurfaceView";
inline constexpr const char* kEngineActivityClass = "org/quavelle/engine/QvActivity";
inline constexpr const char* kAdActivityClass = "org/quavelle/engine/VornakitActivityWithoutMoreRate";
inline constexpr const char* kAnalyticsClass = "org/quavelle/engine/QvAnalytics";

// A static method without arguments that returns the main activity instance.
inline constexpr const char* kMainActivityObjectSignature = "()L" QV_MAIN_ACTIVITY_CLASS ";";
inline constexpr const char* kVoidSignature = "()V";
inline constexpr const char* kStringVoidSignature = "(Ljava/lang/String;)V";
