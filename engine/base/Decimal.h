#pragma once
// Numbers as their shortest decimal text: the fewest digits that read back as the same value, written
// plainly or with an exponent, whichever is shorter (as std::to_chars writes them).

#include <optional>
#include <string>

namespace qv {

std::string shortestDecimal(double value);
// A float as the double of its shortest decimal form, so 0.9f becomes 0.9.
double widenShortest(float value);
// The whole of `text` as a number in plain or exponent form ("-1.5", "2e3"; no sign "+", no hexadecimal,
// no spaces), or nothing.
std::optional<double> readDecimal(const std::string& text);

// The same texts found through printf, for a C++ library without floating-point to_chars (the browser
// build's); the tests hold them to to_chars.
std::string shortestDecimalByPrintf(double value);
std::string shortestDecimalByPrintf(float value);

}  // namespace qv
