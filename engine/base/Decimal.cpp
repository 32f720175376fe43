/*
 * Writes floating-point numbers as text and reads them back by one of two routes picked at compile
 * time: to_chars and from_chars, or printf and strtod. The printf writer is compiled in both
 * builds, so its output can be compared with the other. Its layout rules must keep matching
 * to_chars, or the builds would write the same value differently. It also relies on the locale's
 * decimal point being '.'.
 */
#include "engine/base/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {
namespace {

// A float has to be read back as a float: "0.9" read as a double differs from 0.9f, and the search
// would run on to needless digits.
template <class T>
T readBack(const char* text) {
  if constexpr (sizeof(T) == sizeof(float))
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// Asks printf for one more digit until the text reads back, then lays the digits out as to_chars does.
template <class T>
std::string byPrintf(T value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char text[40];
  // Precision counts the digits after the first, so this tries 1 to 17 digits, and 17 identify any
  // double. For 1.5, the first try gives "2e+00", which reads back as 2; the second gives
  // "1.5e+00" and ends the search.
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, double(value));
    if (readBack<T>(text) == value) break;
  }
  // text is "[-]d[.ddd]e[+-]xx": its digits and decimal exponent give both layouts.
  const std::string s = text;
  const bool negative = s[0] == '-';
  const size_t e = s.find('e');
  std::string digits;
  for (size_t i = negative; i < e; ++i)
    if (s[i] != '.') digits += s[i];
  const int exponent = std::atoi(s.c_str() + e + 1);
  const int count = int(digits.size());
  std::string fixed;
  // For 1200 the digits are "12" and the exponent 3, so it is whole. 12.5 has "125" and 1, which
  // puts the point after two digits; 0.00125 has "125" and -3, which puts two zeros after the
  // point.
  if (exponent >= count - 1) {  // a whole number, written plainly as its exact value
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(double(value)));
    fixed = whole;
  } else if (exponent >= 0) {
    fixed = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
  } else {
    fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
  }
  char exp[8];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  const std::string scientific = s.substr(negative, e - negative) + exp;
  // A tie goes to the plain form: 10000 and 1e+04 both take five characters, so 10000 is chosen,
  // while 100000 becomes 1e+05.
  const std::string& chosen = scientific.size() < fixed.size() ? scientific : fixed;
  return negative ? "-" + chosen : chosen;
}

}  // namespace

std::string shortestDecimalByPrintf(double value) { return byPrintf(value); }
std::string shortestDecimalByPrintf(float value) { return byPrintf(value); }

#if defined(__EMSCRIPTEN__)  // its C++ library has no floating-point to_chars or from_chars
std::string shortestDecimal(double value) { return byPrintf(value); }

double widenShortest(float value) { return std::strtod(byPrintf(value).c_str(), nullptr); }

std::optional<double> readDecimal(const std::string& text) {
  // strtod also takes leading spaces, a plus sign and hexadecimal, which from_chars refuses. The
  // letters let through are those of "inf", "infinity" and "nan", plus the exponent's e.
  if (text.empty() || text[0] == '+' || text.find_first_not_of("0123456789.eE-+infatyINFATY") != std::string::npos)
    return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}
#else
std::string shortestDecimal(double value) {
  // The longest shortest form of a double has 24 characters, so the buffer suffices and ec needs
  // no test.
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

// A direct cast would keep the float's rounding: 0.9f as a double is about 0.89999998.
double widenShortest(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::strtod(std::string(text, end).c_str(), nullptr);
}

std::optional<double> readDecimal(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12px" is refused by the end test; a
  // value out of range is refused through ec.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
#endif

}  // namespace qv
