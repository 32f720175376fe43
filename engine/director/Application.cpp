/*
 * Keeps a pointer to the most recently built Application and a process-wide language code, both in
 * function-local statics.
 */
#include "engine/director/Application.h"

#include <cctype>

namespace qv {
namespace {

Application*& instanceSlot() {
  static Application* app = nullptr;
  return app;
}

std::string& deviceLanguage() {
  static std::string code = "en";
  return code;
}

}  // namespace

Application::Application() { instanceSlot() = this; }

Application::~Application() {
  // A newer object may hold the slot by now and must keep it.
  if (instanceSlot() == this) instanceSlot() = nullptr;
}

Application* Application::getInstance() { return instanceSlot(); }

int Application::run() {
  if (launched_) return 0;
  // Set before the callback, so a nested or later run() returns 0 without launching again, even
  // after a failure.
  launched_ = true;
  return applicationDidFinishLaunching() ? 0 : 1;
}

void Application::setDeviceLanguage(const std::string& code) {
  std::string lower;
  // Keeps at most two characters: "PT-br" becomes "pt".
  for (char c : code.substr(0, 2)) lower += char(std::tolower(static_cast<unsigned char>(c)));
  deviceLanguage() = lower;
}

std::string Application::getCurrentLanguageCode() const { return deviceLanguage(); }

}  // namespace qv
