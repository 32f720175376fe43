// Shortest decimal texts: the printf way that the browser build uses writes what to_chars writes.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/base/Decimal.h"

namespace {

// The expected text for both tests of values. Without a format or precision, to_chars writes the
// shortest text that reads back to the same value, and adds no terminator, so the string is built
// from the range up to `end`. A double needs at most 24 characters, well inside the 48.
template <class T>
std::string toChars(T value) {
  char text[48];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

TEST(DecimalTest, PrintfWritesWhatToCharsWrites) {
  // The cases sit around the choice between plain and exponent form, where the shorter wins and a
  // tie goes to plain: 0.001 ties with 1e-03 and stays plain, 1e-4 becomes 1e-04, and 7e10 becomes
  // 7e+10.
  const double doubles[] = {0.0,        -0.0,
                            1.0,        -1.0,
                            0.1,        0.9,
                            1.5,        100.0,
                            1e20,       1e21,
                            1e22,       123456789012.0,
                            0.001,      1e-4,
                            1.25e-5,    3.0e-300,
                            5e-324,     1.7976931348623157e308,
                            1.0 / 3,    2.0 / 3,
                            1e15 + 0.3, -0.00076,
                            0.5e-7,     7e10,
                            4.35,       9007199254740993.0};
  for (double v : doubles) EXPECT_EQ(qv::shortestDecimalByPrintf(v), toChars(v)) << v;
  const float floats[] = {0.9f, 0.1f, 1.0f / 3, 16777217.0f, 3.4e38f, 1e-45f, 0.75f, 1e7f, 1.5e-5f, 255.0f};
  for (float v : floats) EXPECT_EQ(qv::shortestDecimalByPrintf(v), toChars(v)) << v;

  // Values of every size and digit count: random bit patterns.
  std::mt19937_64 bits(7);
  // The seed is fixed, so a failure comes back on the next run. The float takes the upper half of
  // the same 64 bits, and patterns that are infinite or NaN are skipped.
  for (int i = 0; i < 20000; ++i) {
    const uint64_t b = bits();
    double d;
    std::memcpy(&d, &b, sizeof d);
    float f;
    const auto b32 = uint32_t(b >> 32);
    std::memcpy(&f, &b32, sizeof f);
    if (std::isfinite(d)) ASSERT_EQ(qv::shortestDecimalByPrintf(d), toChars(d)) << b;
    if (std::isfinite(f)) ASSERT_EQ(qv::shortestDecimalByPrintf(f), toChars(f)) << b32;
  }
}

// The whole text must be used up: "1e" and "12abc" are refused although each begins with a number.
TEST(DecimalTest, ReadsOnlyWholePlainNumbers) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {{"1.5", 1.5},           {"-2", -2.0},         {"2e3", 2000.0},        {".5", 0.5},
                        {"", std::nullopt},     {"+1", std::nullopt}, {" 1", std::nullopt},   {"1 ", std::nullopt},
                        {"0x10", std::nullopt}, {"1e", std::nullopt}, {"12abc", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(qv::readDecimal(c.text), c.value) << c.text;
}

}  // namespace
