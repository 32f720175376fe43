#pragma once
// The game's way into the Java layer: ads, the cross-promotion button and its home-screen popup,
// multi-touch, the language hand-over and screenshot sharing. Every call is fire-and-forget; a Java
// class or method that cannot be found makes it a silent no-op.

#include <string>

class demoClass {
 public:
  demoClass() = delete;

  static void getInstance();
  static void LoadULOPromotion();
  static void ULOPromotion_ShowMoreButton();
  static void ULOPromotion_HideMoreButton();
  static void ULOPromotion_ShowHomeScreenPopup(bool onHomeScreen);
  static void setMultiTouchOn(bool on);
  static void ShowFullScreenAd();
  static void Initialize_AdmobBanner();
  static void Show_Banner();
  static void Hide_Banner();
  // Scales the running scene (or the one a scene change is bringing) to ScalePixels percent of its height,
  // about the middle of its top edge.
  static void ScaleMyView_Global();
  static void My_LanguageCodeIs(int languageId);
  // Hands the screenshot "Image_Save.png" (just saved in the writable directory) to the share sheet.
  static void Open_Share_Sheet();
  static void ShowAdColonyAd();
  static bool isAdcolonyAdAvailable();
  static void saveToGallry(std::string fileName);

  // Nothing to do on this platform.
  static bool isAdVisible();
  static void StartAnimation();
  static void StopAnimation();
  static void ConfigureAdColony();
  static bool isValidForAdColonyAd();
  static bool CheckInternetConnection();
};
