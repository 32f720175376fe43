// The deployment settings file in the writable directory.
#include "app/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::scratch();
  parseSettings(qvfuzz::text(data, size), kSettingsFileName);
  qv::logcapture::clear();
  return 0;
}
