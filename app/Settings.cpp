#include "app/Settings.h"

#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace {

std::string& analyticsUrlOverride() {
  static std::string url;
  return url;
}

// Stripping "\r" lets files with Windows line ends parse the same way.
std::string trim(const std::string& s) {
  const char* space = " \t\r";
  const size_t first = s.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// A key with nothing after its "=" counts as absent and gives the fallback.
std::string valueOr(const std::map<std::string, std::string>& settings, const char* key, const char* fallback) {
  auto it = settings.find(key);
  return it == settings.end() || it->second.empty() ? fallback : it->second;
}

}  // namespace

std::map<std::string, std::string> parseSettings(const std::string& text, const std::string& source) {
  std::map<std::string, std::string> settings;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // The cut falls at the first '#' wherever it stands, so a value cannot contain one.
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    // Only the first '=' separates: "a = b=c" gives key "a" and value "b=c".
    const size_t equals = line.find('=');
    const std::string key = equals == std::string::npos ? std::string() : trim(line.substr(0, equals));
    if (key.empty()) {
      qv::logTagged("SETTINGS", "%s:%d: expected \"key = value\"; line ignored", source.c_str(), number);
      continue;
    }
    // A repeated key keeps its last value.
    settings[key] = trim(line.substr(equals + 1));
  }
  return settings;
}

namespace {

// At most this much of "settings.txt" is read; a settings file is a few lines.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

// The settings of `path`, read at its first use only: a deployment's file, not one that changes under a
// running game, and one that may be anything a user put there.
const std::map<std::string, std::string>& settingsAt(const std::string& path) {
  static std::map<std::string, std::map<std::string, std::string>> cache;
  // The empty entry goes in before the file is read, so a failed read is remembered and not tried
  // again. References into a std::map survive later insertions, so the returned one stays valid.
  auto [it, first] = cache.try_emplace(path);
  if (!first) return it->second;
  std::string error;
  if (auto text = qv::files::readSmallFile(path, kMaxSettingsBytes, error))
    it->second = parseSettings(*text, path);
  else if (!error.empty())
    qv::logTagged("SETTINGS", "%s: %s; using the built-in settings", path.c_str(), error.c_str());
  return it->second;
}

}  // namespace

AnalyticsSettings analyticsSettings() {
  const auto& settings = settingsAt(qv::files::writablePath() + kSettingsFileName);
  AnalyticsSettings result{valueOr(settings, kAnalyticsUrlSetting, kDefaultAnalyticsUrl),
                           valueOr(settings, kAnalyticsTrackingIdSetting, kDefaultAnalyticsTrackingId)};
  // Applied on every call, so a changed override works despite the cache. "off" lands in
  // collectionUrl as well; ask analyticsOff() before using it as an address.
  if (!analyticsUrlOverride().empty()) result.collectionUrl = analyticsUrlOverride();
  return result;
}

void setAnalyticsUrlOverride(const std::string& url) { analyticsUrlOverride() = url; }

bool analyticsOff() { return analyticsUrlOverride() == kAnalyticsOff || analyticsSettings().collectionUrl.empty(); }

void logAnalyticsConfiguration() {
  if (analyticsUrlOverride() == kAnalyticsOff || !analyticsSettings().collectionUrl.empty()) return;
  // No path in the line: a seeded run logs the same whatever its data folder.
  qv::log(
      "analytics: no collection service is configured (%s in the data folder's %s, or --analytics URL); "
      "no hits are sent",
      kAnalyticsUrlSetting, kSettingsFileName);
}
