// The string table, looked up as the screens look up their texts: in the chosen language, in English, or
// a key that is absent.
#include "app/MultiLanguage.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::runningScene();
  qvfuzz::writeFile("MultiLanguage.plist", data, size);
  for (const char* key : {"Great Job", "absent key"}) UloMultiLanguageString(key);
  qv::Director::getInstance()->stepFrame();
  qv::logcapture::clear();
  return 0;
}
