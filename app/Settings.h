#pragma once
// Deployment settings, read from "settings.txt" in the writable directory at their first use: one
// "key = value" a line, '#' starts a comment. Only a regular file of at most 64 KB is read; anything
// else is logged and the defaults hold. A missing file or key gives the built-in default; a malformed
// line is logged and skipped. The host may override the analytics collection URL (the runner's
// --analytics).

#include <map>
#include <string>

inline constexpr const char* kSettingsFileName = "settings.txt";
inline constexpr const char* kAnalyticsUrlSetting = "analytics_url";
inline constexpr const char* kAnalyticsTrackingIdSetting = "analytics_tracking_id";

// None: an unconfigured build sends no hits at all, and says so once at launch.
inline constexpr const char* kDefaultAnalyticsUrl = "";
inline constexpr const char* kDefaultAnalyticsTrackingId = "UA-00000000-1";

// Parses settings text; `source` names it in the log lines about malformed lines.
std::map<std::string, std::string> parseSettings(const std::string& text, const std::string& source);

struct AnalyticsSettings {
  // Scheme, host and optional port of the collection service; hits go to its "/collect".
  std::string collectionUrl;
  std::string trackingId;
};
AnalyticsSettings analyticsSettings();

// An empty URL drops the override; kAnalyticsOff switches hits off.
void setAnalyticsUrlOverride(const std::string& url);
inline constexpr const char* kAnalyticsOff = "off";
// True when no hit is sent at all: the host switched analytics off, or no service is configured.
bool analyticsOff();
// The launch's one line about analytics when no service is configured (nothing when one is, or when
// the host switched them off).
void logAnalyticsConfiguration();
