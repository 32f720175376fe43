#pragma once
// The native callbacks the Java layer calls on its bridge class AndroidJNI. They run on the thread of
// the game loop; the Java host wraps each in its JNI export.

#include <string>

class AndroidJNI {
 public:
  AndroidJNI() = delete;

  // A rewarded video ad is ready / has been shown.
  static void isAdColonyAdAvailable();
  static void AdColonyVideoShown();
  // A share has ended.
  static void saveShareCallback();
  // `value` is the wanted scene height in percent, less one, as decimal text ("99" is full height).
  static void ScaleMyView(const std::string& value);
};
