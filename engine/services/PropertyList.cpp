/*
 * Turns property-list bytes into a tree of PlistValue and reads that tree with lenient
 * conversions. A file name is resolved to an asset path and read up to a size cap, the bytes pass
 * the shape check, and only then does libplist parse them. The library's node tree is copied into
 * values of our own and freed, so nothing returned depends on it. Loading failures are logged and
 * come back as nullopt, while the accessors answer a missing key or a wrong type with a fallback,
 * null or a shared empty container.
 */
#include "engine/services/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/base/Decimal.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/services/PropertyListShape.h"

namespace qv {
namespace {

// Far above any particle definition with its picture inside, or the string table.
constexpr size_t kMaxFileBytes = 16 << 20;

// The accessors return references, so a value of another type needs something to refer to that
// outlives the call. These three stay empty and are shared by all such answers.
const PlistValue::Dictionary kNoDictionary;
const PlistValue::Array kNoArray;
const std::vector<uint8_t> kNoBytes;

// Text from libplist, freed as it asks.
std::string take(char* text) {
  std::string out(text ? text : "");
  std::free(text);
  return out;
}

// Copies a libplist node and everything below it, calling itself for each child. The recursion
// goes as deep as the file nests, which parsePlist bounds beforehand through plistshape::fault, so
// a new caller needs that check first.
PlistValue convert(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
      PlistValue::Dictionary dict;
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      // The end of the dictionary shows only as a null value, so an item is fetched before the
      // test. The key text is ours to free: take() does it for each entry, the free below on the
      // last round.
      for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, it, &key, &value);
        if (!value) {
          std::free(key);
          break;
        }
        // If a key comes twice, the later value replaces the earlier one.
        dict.insert_or_assign(take(key), convert(value));
      }
      std::free(it);
      return dict;
    }
    case PLIST_ARRAY: {
      PlistValue::Array array;
      uint32_t n = plist_array_get_size(node);
      array.reserve(n);
      for (uint32_t i = 0; i < n; ++i) array.push_back(convert(plist_array_get_item(node, i)));
      return array;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
      // By its length: the library's copying reader stops the program on a string holding a NUL.
      uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      return text ? std::string(text, size_t(length)) : std::string();
    }
    case PLIST_UINT: {
      // Negative integers are kept in the same 64 bits.
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      return static_cast<int64_t>(v);
    }
    case PLIST_UID: {
      uint64_t v = 0;
      plist_get_uid_val(node, &v);
      return static_cast<int64_t>(v);
    }
    case PLIST_REAL: {
      double v = 0;
      plist_get_real_val(node, &v);
      return v;
    }
    case PLIST_BOOLEAN: {
      uint8_t v = 0;
      plist_get_bool_val(node, &v);
      return v != 0;
    }
    case PLIST_DATE: {
      int32_t sec = 0, usec = 0;
      plist_get_date_val(node, &sec, &usec);
      // Whole seconds and microseconds join into one real: 10 and 500000 give 10.5.
      return sec + usec / 1e6;
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &bytes, &length);
      std::vector<uint8_t> out(bytes, bytes + length);
      std::free(bytes);
      return PlistValue::data(std::move(out));
    }
    case PLIST_NONE:
      break;
  }
  // A node without a type becomes an empty string rather than an error.
  return std::string();
}

// Words count only in these spellings; other text is judged by its leading number. So "1" and
// "0.5x" are true, while "no" and "0" are false.
bool looksTrue(const std::string& s) {
  if (s == "true" || s == "TRUE" || s == "True" || s == "YES" || s == "yes") return true;
  return std::strtod(s.c_str(), nullptr) != 0;
}

}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
  const Dictionary* d = std::get_if<Dictionary>(&v_);
  if (!d) return nullptr;
  auto it = d->find(key);
  return it == d->end() ? nullptr : &it->second;
}

const PlistValue* PlistValue::at(size_t index) const {
  const Array* a = std::get_if<Array>(&v_);
  return a && index < a->size() ? &(*a)[index] : nullptr;
}

const PlistValue::Dictionary& PlistValue::dictionary() const {
  const Dictionary* d = std::get_if<Dictionary>(&v_);
  return d ? *d : kNoDictionary;
}

const PlistValue::Array& PlistValue::array() const {
  const Array* a = std::get_if<Array>(&v_);
  return a ? *a : kNoArray;
}

// Strings and data give 0, whatever their length.
size_t PlistValue::size() const {
  if (auto* d = std::get_if<Dictionary>(&v_)) return d->size();
  if (auto* a = std::get_if<Array>(&v_)) return a->size();
  return 0;
}

std::string PlistValue::asString(const std::string& fallback) const {
  switch (type()) {
    case Type::String:
      return std::get<std::string>(v_);
    case Type::Integer:
      return std::to_string(std::get<int64_t>(v_));
    case Type::Real:
      return shortestDecimal(std::get<double>(v_));
    case Type::Boolean:
      return std::get<bool>(v_) ? "true" : "false";
    case Type::Data: {
      const auto& b = std::get<Bytes>(v_).b;
      return std::string(b.begin(), b.end());
    }
    default:
      return fallback;
  }
}

int64_t PlistValue::asInt(int64_t fallback) const {
  switch (type()) {
    case Type::String:
      // Text without a leading number gives 0, not the fallback; "12.5" stops at the point and
      // gives 12.
      return std::strtoll(std::get<std::string>(v_).c_str(), nullptr, 10);
    case Type::Integer:
      return std::get<int64_t>(v_);
    case Type::Real: {
      double d = std::get<double>(v_);
      // Casting a double beyond the 64-bit range is undefined, so the limits sit just inside 2^63,
      // about 9.223e18. The test is negated so that NaN, which fails both comparisons, also takes
      // the fallback. Within range the cast drops the fraction: -2.7 gives -2.
      if (!(d > -9.2e18 && d < 9.2e18)) return fallback;
      return static_cast<int64_t>(d);
    }
    case Type::Boolean:
      return std::get<bool>(v_);
    default:
      return fallback;
  }
}

double PlistValue::asDouble(double fallback) const {
  switch (type()) {
    case Type::String:
      return std::strtod(std::get<std::string>(v_).c_str(), nullptr);
    case Type::Integer:
      return static_cast<double>(std::get<int64_t>(v_));
    case Type::Real:
      return std::get<double>(v_);
    case Type::Boolean:
      return std::get<bool>(v_) ? 1.0 : 0.0;
    default:
      return fallback;
  }
}

bool PlistValue::asBool(bool fallback) const {
  switch (type()) {
    case Type::String:
      return looksTrue(std::get<std::string>(v_));
    case Type::Integer:
      return std::get<int64_t>(v_) != 0;
    case Type::Real:
      return std::get<double>(v_) != 0;
    case Type::Boolean:
      return std::get<bool>(v_);
    default:
      return fallback;
  }
}

const std::vector<uint8_t>& PlistValue::bytes() const {
  const Bytes* b = std::get_if<Bytes>(&v_);
  return b ? b->b : kNoBytes;
}

// The fallback serves two cases: the key is not found, or its value is of a kind asString does not
// convert, such as an array. The shortcuts below work the same way.
std::string PlistValue::stringFor(const std::string& key, const std::string& fallback) const {
  const PlistValue* v = find(key);
  return v ? v->asString(fallback) : fallback;
}
double PlistValue::doubleFor(const std::string& key, double fallback) const {
  const PlistValue* v = find(key);
  return v ? v->asDouble(fallback) : fallback;
}
float PlistValue::floatFor(const std::string& key, float fallback) const {
  return static_cast<float>(doubleFor(key, fallback));
}
int64_t PlistValue::intFor(const std::string& key, int64_t fallback) const {
  const PlistValue* v = find(key);
  return v ? v->asInt(fallback) : fallback;
}
bool PlistValue::boolFor(const std::string& key, bool fallback) const {
  const PlistValue* v = find(key);
  return v ? v->asBool(fallback) : fallback;
}

std::optional<PlistValue> parsePlist(std::string_view bytes, const std::string& source) {
  // The parser takes its length as 32 bits, so the cast below would cut a larger size short.
  if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) {
    logTagged("PLIST", "error: %s is empty or too large", source.c_str());
    return std::nullopt;
  }
  // This has to come before the parse: the nesting limit it enforces also bounds the recursion in
  // convert().
  if (const std::string fault = plistshape::fault(bytes); !fault.empty()) {
    logTagged("PLIST", "error: %s %s", source.c_str(), fault.c_str());
    return std::nullopt;
  }
  // Success is judged by the root alone, so it must start as null.
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  if (!root) {
    logTagged("PLIST", "error: %s is not a valid property list", source.c_str());
    return std::nullopt;
  }
  PlistValue value = convert(root);
  plist_free(root);
  return value;
}

std::optional<PlistValue> loadPlist(const std::string& file) {
  auto path = files::resolveAsset(file);
  if (!path) {
    logWarning("PLIST", "error: cannot find %s", file.c_str());
    return std::nullopt;
  }
  std::string error;
  auto bytes = files::readSmallFile(*path, kMaxFileBytes, error);
  if (!bytes) {
    logWarning("PLIST", "error: cannot read %s: %s", path->c_str(), error.empty() ? "no such file" : error.c_str());
    return std::nullopt;
  }
  return parsePlist(*bytes, *path);
}

std::optional<PlistValue> loadDictionary(const std::string& file) {
  auto value = loadPlist(file);
  // A file that could not be loaded was already logged by loadPlist, so only a wrong root type is
  // reported here.
  if (value && !value->isDictionary()) {
    logTagged("PLIST", "error: %s does not hold a dictionary", file.c_str());
    return std::nullopt;
  }
  return value;
}

}  // namespace qv
