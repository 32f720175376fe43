#include "bridge/AndroidJNI.h"

#include <cctype>
#include <charconv>

#include "app/Globals.h"
#include "app/StoredKeys.h"
#include "bridge/demoClass.h"
#include "engine/Engine.h"

namespace {

void storeAdAvailable(bool available) {
  qv::KeyValueStore* store = qv::KeyValueStore::getInstance();
  store->setBool(kIsAdColonyAdAvailable, available);
  store->flush();
}

// The leading decimal integer of `text` (after spaces, with an optional sign); false when there is none
// or it does not fit an int.
bool leadingInteger(const std::string& text, int& n) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data() + i, end, n);
  return error == std::errc() && stop != text.data() + i;
}

}  // namespace

void AndroidJNI::isAdColonyAdAvailable() {
  qv::messageBox("AdColony ad Available", "AdColony ad Available");
  storeAdAvailable(true);
}

void AndroidJNI::AdColonyVideoShown() {
  qv::messageBox("AdColony Video Compelte", "AdColony Video Compelte");
  storeAdAvailable(false);
}

void AndroidJNI::saveShareCallback() { qv::log("Sharing Done"); }

void AndroidJNI::ScaleMyView(const std::string& value) {
  int n = 0;
  // A scene squeezed to nothing would stay so for every later scene, and one taller than the screen puts
  // its buttons out of reach: refuse both and keep the scale.
  if (!leadingInteger(value, n) || n < 0 || n > 99) {
    qv::logTagged("BRIDGE", "ScaleMyView: \"%s\" is not a positive view scale; scale unchanged", value.c_str());
    return;
  }
  IsScaleWithAnimation = true;
  ScalePixels = float(n) + 1.0f;
  demoClass::ScaleMyView_Global();
  qv::log("%d View Scale", n);
}
