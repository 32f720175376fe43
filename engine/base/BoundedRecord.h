#pragma once
// Records that only a dump or a test empties (requests sent, Java calls, sounds played): past
// kMaxRecorded entries the older half goes, so a long session that nobody dumps stays small.

#include <cstddef>
#include <utility>
#include <vector>

namespace qv {

inline constexpr size_t kMaxRecorded = 4096;

template <class T>
void appendRecord(std::vector<T>& records, T entry) {
  if (records.size() >= kMaxRecorded) records.erase(records.begin(), records.begin() + kMaxRecorded / 2);
  records.push_back(std::move(entry));
}

}  // namespace qv
