#pragma once
// The application object the game derives from. The host creates exactly one, calls run() once (which
// calls applicationDidFinishLaunching), and reports the activity going to the background and back.
// The device language is set by the host; the game asks for it as a two-letter code.

#include <string>

namespace qv {

class Application {
 public:
  Application();
  virtual ~Application();
  static Application* getInstance();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // Starts the application: launch finished, once.
  int run();
  bool hasLaunched() const { return launched_; }

  // The device's current language as a lower-case two-letter code ("en" unless the host says otherwise).
  static void setDeviceLanguage(const std::string& code);
  std::string getCurrentLanguageCode() const;

 private:
  bool launched_ = false;
};

}  // namespace qv
