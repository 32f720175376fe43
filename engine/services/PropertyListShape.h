#pragma once
// What the property-list library cannot be trusted with, found in a file's bytes before it parses them:
// nesting deep enough to run its recursive reader and freer out of stack, and NUL bytes in strings,
// which stop it on an assertion when their key or value is read. XML and binary files alike.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::plistshape {

// Arrays and dictionaries inside one another; files of the pack nest three deep.
constexpr size_t kMaxDepth = 256;

// Why `bytes` must not reach the parser ("nests deeper than ..."), or "" when they may.
std::string fault(std::string_view bytes);

}  // namespace qv::plistshape
