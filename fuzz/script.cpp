// The scripted runner's language, as a script given on the command line.
#include "hosts/headless/Script.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quavelle::parseScript(qvfuzz::text(data, size));
  return 0;
}
