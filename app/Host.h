#pragma once
// What a host (the headless runner, the desktop window, the Java host) does where a phone's Java layer
// would call into the game. All on the thread of the game loop.

#include <string>

// The process start: the device language, then the renderer's first native initialisation with the
// frame size in pixels. Logs the one line that says when no analytics service is configured.
void launchGame(int width, int height, const std::string& deviceLanguage);
// The GL surface was re-created: the native initialisation again, with the same frame size.
void surfaceLost();
// The activity pauses / resumes.
void enterBackground();
void enterForeground();
// The Java side's native callbacks by name are bridge/NativeCallbacks.h.
// The analytics collection service ("http://host:port"; a trailing "/collect" is accepted), overriding
// the settings file; "" goes back to the setting (no hits without one), "off" sends no hits at all.
void setAnalyticsUrl(const std::string& url);
