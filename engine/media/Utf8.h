#pragma once
// UTF-8 read strictly: each maximal ill-formed subsequence (a stray continuation byte, a truncated
// sequence, an overlong form, a surrogate, a value past U+10FFFF) becomes one U+FFFD, so no byte of broken
// text is ever read as a letter.

#include <string_view>
#include <vector>

namespace qv::text {

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::vector<char32_t> decodeUtf8(std::string_view bytes);

}  // namespace qv::text
