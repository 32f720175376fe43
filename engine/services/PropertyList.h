#pragma once
// Property lists: the value tree of an XML ".plist" file (dictionaries, arrays, strings, integers,
// reals, booleans, and data, which arrives as its raw bytes; dates arrive as reals, seconds since 2001). Files are
// found through the asset roots or taken by absolute path. A missing or malformed file logs "PLIST: ..." with the file
// and yields nothing; so does one the parser cannot be trusted with (PropertyListShape.h): nested too deep, or
// holding a NUL byte in a string.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

class PlistValue {
 public:
  using Dictionary = std::map<std::string, PlistValue>;
  using Array = std::vector<PlistValue>;
  enum class Type { Dictionary, Array, String, Integer, Real, Boolean, Data };

  PlistValue() : v_(std::string()) {}
  PlistValue(Dictionary d) : v_(std::move(d)) {}     // NOLINT: implicit by design
  PlistValue(Array a) : v_(std::move(a)) {}          // NOLINT
  PlistValue(std::string s) : v_(std::move(s)) {}    // NOLINT
  PlistValue(const char* s) : v_(std::string(s)) {}  // NOLINT
  PlistValue(int64_t i) : v_(i) {}                   // NOLINT
  PlistValue(int i) : v_(int64_t(i)) {}              // NOLINT
  PlistValue(double r) : v_(r) {}                    // NOLINT
  PlistValue(bool b) : v_(b) {}                      // NOLINT
  static PlistValue data(std::vector<uint8_t> bytes) { return PlistValue(Bytes{std::move(bytes)}); }

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isDictionary() const { return type() == Type::Dictionary; }
  bool isArray() const { return type() == Type::Array; }
  bool isString() const { return type() == Type::String; }

  // Null when this is not a dictionary or the key is absent.
  const PlistValue* find(const std::string& key) const;
  // Null when this is not an array or the index is out of range.
  const PlistValue* at(size_t index) const;
  // Empty containers for other types.
  const Dictionary& dictionary() const;
  const Array& array() const;
  size_t size() const;

  // Scalars, converted where it makes sense: numbers and booleans among each other, strings by their
  // leading number ("12.5" -> 12.5, "true"/"YES" -> true), numbers to decimal text. Containers give the
  // fallback.
  std::string asString(const std::string& fallback = {}) const;
  int64_t asInt(int64_t fallback = 0) const;
  double asDouble(double fallback = 0.0) const;
  float asFloat(float fallback = 0.0f) const { return static_cast<float>(asDouble(fallback)); }
  bool asBool(bool fallback = false) const;
  const std::vector<uint8_t>& bytes() const;

  // Shortcuts on a dictionary: the value under `key`, converted, or the fallback when absent.
  std::string stringFor(const std::string& key, const std::string& fallback = {}) const;
  double doubleFor(const std::string& key, double fallback = 0.0) const;
  float floatFor(const std::string& key, float fallback = 0.0f) const;
  int64_t intFor(const std::string& key, int64_t fallback = 0) const;
  bool boolFor(const std::string& key, bool fallback = false) const;

  bool operator==(const PlistValue& o) const { return v_ == o.v_; }

 private:
  struct Bytes {
    std::vector<uint8_t> b;
    bool operator==(const Bytes&) const = default;
  };
  explicit PlistValue(Bytes b) : v_(std::move(b)) {}
  // Order matches Type.
  std::variant<Dictionary, Array, std::string, int64_t, double, bool, Bytes> v_;
};

// The root value of a property-list file (resolved through the asset roots, or an absolute path).
std::optional<PlistValue> loadPlist(const std::string& file);
// The root dictionary of a file; nothing (and a logged error) when the root is anything else.
std::optional<PlistValue> loadDictionary(const std::string& file);
// Parses XML (or binary) property-list bytes; `source` names them in the error line.
std::optional<PlistValue> parsePlist(std::string_view bytes, const std::string& source);

}  // namespace qv
