#include "engine/media/Utf8.h"

namespace qv::text {
namespace {

// The range the second byte of a sequence may take, which the lead byte decides: this is what rules out
// overlong forms, surrogates and values past U+10FFFF without decoding them first.
struct Lead {
  int continuations;
  unsigned char secondLow, secondHigh;
};

Lead leadOf(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return {1, 0x80, 0xBF};
  if (c == 0xE0) return {2, 0xA0, 0xBF};
  if (c == 0xED) return {2, 0x80, 0x9F};
  if (c >= 0xE1 && c <= 0xEF) return {2, 0x80, 0xBF};
  if (c == 0xF0) return {3, 0x90, 0xBF};
  if (c >= 0xF1 && c <= 0xF3) return {3, 0x80, 0xBF};
  if (c == 0xF4) return {3, 0x80, 0x8F};
  return {-1, 0, 0};
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view bytes) {
  std::vector<char32_t> out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    const Lead lead = leadOf(c);
    if (lead.continuations < 0) {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    char32_t cp = c & (0x3Fu >> lead.continuations);
    size_t taken = 1;
    for (int k = 0; k < lead.continuations && i + taken < bytes.size(); ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + taken]);
      const unsigned char low = k == 0 ? lead.secondLow : 0x80, high = k == 0 ? lead.secondHigh : 0xBF;
      if (next < low || next > high) break;
      cp = (cp << 6) | (next & 0x3Fu);
      ++taken;
    }
    out.push_back(taken == size_t(lead.continuations) + 1 ? cp : kReplacementCharacter);
    i += taken;
  }
  return out;
}

}  // namespace qv::text
