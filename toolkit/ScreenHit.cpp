/*
 * Attaches a new sender to the screen before sending; without one, nothing happens.
 */
#include "toolkit/ScreenHit.h"

#include "bridge/GoogleAnalytics.h"

void sendScreenHit(qv::Node* screen, const char* screenName) {
  GoogleAnalytics* analytics = GoogleAnalytics::create();
  if (!analytics) return;
  screen->addChild(analytics);
  analytics->call_google_analytics(screenName);
}
