/*
 * A table of byte strings is decoded and compared with whole code point lists, so extra or lost
 * output fails a row as surely as a wrong value.
 */
#include "engine/media/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char32_t R = qv::text::kReplacementCharacter;

struct Case {
  const char* name;
  // A literal is cut where a hex escape meets b, which would otherwise be read as another hex
  // digit.
  std::string bytes;
  std::vector<char32_t> expected;
};

// Each maximal ill-formed subsequence is one U+FFFD, and the bytes after it are read afresh.
const Case kCases[] = {
    {"ascii", "Job", {'J', 'o', 'b'}},
    {"two three and four bytes", "\xC3\xA9\xE0\xA4\xB9\xF0\x9F\x98\x80", {0xE9, 0x939, 0x1F600}},
    {"stray continuation",
     "a\x80"
     "b",
     {'a', R, 'b'}},
    {"truncated at the end", "a\xE0\xA4", {'a', R}},
    {"truncated before ascii",
     "\xE0\xA4"
     "b",
     {R, 'b'}},
    {"overlong slash", "\xC0\xAF", {R, R}},
    {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
    {"surrogate", "\xED\xA0\x80", {R, R, R}},
    {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
    {"not a lead byte", "\xFF\xFE", {R, R}},
    {"lead then lead", "\xC3\xC3\xA9", {R, 0xE9}},
};

// For E0 80 AF, 80 cannot follow E0, so E0 ends alone and 80 and AF are each replaced.
TEST(Utf8Test, MalformedSequencesBecomeOneReplacementCharacterEach) {
  for (const Case& c : kCases) EXPECT_EQ(qv::text::decodeUtf8(c.bytes), c.expected) << c.name;
}

}  // namespace
