// Property lists, XML or binary, read and every value converted as the game's readers convert them.
#include "engine/services/PropertyList.h"
#include "fuzz/FuzzSupport.h"

namespace {

void readAll(const qv::PlistValue& v) {
  v.asString();
  v.asInt();
  v.asDouble();
  v.asBool();
  v.bytes();
  for (const auto& [key, value] : v.dictionary()) readAll(value);
  for (const qv::PlistValue& value : v.array()) readAll(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::scratch();
  if (auto value = qv::parsePlist(qvfuzz::text(data, size), "fuzz.plist")) readAll(*value);
  qv::logcapture::clear();
  return 0;
}
