/*
 * Converts text between Java strings and UTF-8, one code point at a time. Towards C++, toUtf8
 * copies out the UTF-16 units, joins surrogate pairs and encodes with appendUtf8; towards Java,
 * decodeUtf8 feeds appendUtf16 and the units become a new string. Bad input in either direction
 * turns into U+FFFD and does not stop the conversion. The array versions apply the same steps to
 * each element.
 */
#include "hosts/java/JavaText.h"

namespace quavelle::java {
namespace {

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    // The lead byte carries the top bits and each following byte six more: U+20AC, in the
    // three-byte branch, becomes E2 82 AC.
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

void appendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += char16_t(cp);
  } else {
    // Leaves 20 bits, ten for each surrogate: U+1F600 becomes 0xF600, then D83D DE00.
    cp -= 0x10000;
    out += char16_t(0xD800 + (cp >> 10));
    out += char16_t(0xDC00 + (cp & 0x3FF));
  }
}

// The code point starting at s[i], advancing i past it; malformed input yields U+FFFD for one byte.
char32_t decodeUtf8(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  // The value 4 marks a byte that cannot start a character, such as a stray continuation byte.
  const size_t extra = lead < 0x80             ? 0
                       : (lead & 0xE0) == 0xC0 ? 1
                       : (lead & 0xF0) == 0xE0 ? 2
                       : (lead & 0xF8) == 0xF0 ? 3
                                               : 4;
  static constexpr char32_t kLeadMask[] = {0x7F, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Testing extra < 4 first keeps the index into kLeadMask in range, and likewise !ok shields
  // kSmallest below.
  bool ok = extra < 4 && i + extra < s.size();
  char32_t cp = ok ? (lead & kLeadMask[extra]) : 0;
  for (size_t k = 1; ok && k <= extra; ++k) {
    ok = (byte(i + k) & 0xC0) == 0x80;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Well-formed bits can still be invalid: C0 80 decodes to 0, below the 0x80 a two-byte form must
  // reach, and surrogates have no place in UTF-8.
  if (!ok || cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    // Moving on by one byte lets decoding resume at the next valid lead; a text cut off after E2
    // 82 gives two U+FFFD.
    ++i;
    return U'\uFFFD';
  }
  i += extra + 1;
  return cp;
}

}  // namespace

std::string toUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  std::u16string units(size_t(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t cp = units[i];
    const bool high = cp >= 0xD800 && cp <= 0xDBFF;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // The ++i also consumes the low half, so the loop does not meet it again as unpaired.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = U'\uFFFD';  // an unpaired surrogate
    }
    appendUtf8(out, cp);
  }
  return out;
}

jstring toJava(JNIEnv* env, const std::string& utf8) {
  std::u16string units;
  // No increment here: decodeUtf8 moves i forward by at least one byte on every call.
  for (size_t i = 0; i < utf8.size();) appendUtf16(units, decodeUtf8(utf8, i));
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

jobjectArray toJavaArray(JNIEnv* env, const std::vector<std::string>& texts) {
  jclass stringClass = env->FindClass("java/lang/String");
  jobjectArray array = env->NewObjectArray(jsize(texts.size()), stringClass, nullptr);
  env->DeleteLocalRef(stringClass);
  // If the array could not be created, the loop is skipped and null is returned.
  for (size_t i = 0; array && i < texts.size(); ++i) {
    jstring s = toJava(env, texts[i]);
    env->SetObjectArrayElement(array, jsize(i), s);
    // Released each time round, so a long list does not pile up local references.
    env->DeleteLocalRef(s);
  }
  return array;
}

std::vector<std::string> toUtf8(JNIEnv* env, jobjectArray texts) {
  std::vector<std::string> out;
  // A null array gives an empty list, and a null element becomes "".
  const jsize n = texts ? env->GetArrayLength(texts) : 0;
  for (jsize i = 0; i < n; ++i) {
    auto s = static_cast<jstring>(env->GetObjectArrayElement(texts, i));
    out.push_back(toUtf8(env, s));
    env->DeleteLocalRef(s);
  }
  return out;
}

}  // namespace quavelle::java
