#pragma once
// Reports one screen view to the analytics collection service: an invisible layer that a screen adds
// as its child, sends the hit from, and that receives the response. The request keeps it alive until
// the response has been delivered, even when the screen has gone.

#include "engine/Engine.h"

class GoogleAnalytics : public qv::Layer {
 public:
  QV_CREATE_FUNC(GoogleAnalytics)
  GoogleAnalytics() { setTouchEnabled(true); }

  // Builds and sends the hit for `screenName`; returns at once.
  void call_google_analytics(const char* screenName);
  // The response callback; a null response is ignored.
  void onHttpRequestCompleted(qv::Node* sender, const qv::HttpResponse* response);
};

// The hit's URL for a screen, on a canvas of `width` x `height` points.
std::string analyticsHitUrl(const char* screenName, int width, int height);
