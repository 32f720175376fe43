#include "engine/services/PropertyListShape.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qv::plistshape {
namespace {

constexpr std::string_view kBinaryMagic = "bplist00";
constexpr size_t kTrailerBytes = 32;
// A binary file may name one object from many places, and the library copies it for each: a few hundred
// bytes could ask for billions of values.
constexpr uint64_t kMaxBinaryValues = uint64_t(1) << 20;

constexpr const char* kNul = "holds a string with a NUL byte";
constexpr const char* kBroken = "is not a valid property list";

std::string tooDeep() { return "nests arrays and dictionaries deeper than " + std::to_string(kMaxDepth); }
std::string tooMany() { return "holds more than " + std::to_string(kMaxBinaryValues) + " values"; }

// `tag` (what follows "</") closes the element `name`.
bool closes(std::string_view tag, std::string_view name) {
  if (!tag.starts_with(name)) return false;
  size_t i = name.size();
  while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
  return i < tag.size() && tag[i] == '>';
}

std::string xmlFault(std::string_view xml) {
  // XML has no NUL character at all, so one is either in a string or nowhere the parser would accept.
  if (xml.find('\0') != std::string_view::npos) return kNul;
  size_t depth = 0;
  for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
    const std::string_view tag = xml.substr(at + 1);
    if (tag.starts_with('/')) {
      if (depth > 0 && (closes(tag.substr(1), "array") || closes(tag.substr(1), "dict"))) --depth;
      continue;
    }
    // Any tag that begins like a container counts as one (comments too), so the count errs above the
    // parser's nesting, never below.
    if (!tag.starts_with("array") && !tag.starts_with("dict")) continue;
    const size_t end = tag.find('>');
    if (end == std::string_view::npos) break;
    if (end > 0 && tag[end - 1] == '/') continue;  // "<array/>" opens nothing
    if (++depth > kMaxDepth) return tooDeep();
  }
  return {};
}

// The object graph of a binary file, walked without recursion from its top object: each object once,
// with the depth and the number of values below it remembered for the next place that names it.
class BinaryShape {
 public:
  explicit BinaryShape(std::string_view bytes) : b_(bytes) {}

  std::string fault() {
    if (b_.size() < kBinaryMagic.size() + kTrailerBytes) return kBroken;
    end_ = b_.size() - kTrailerBytes;
    uint64_t offsetSize = 0, refSize = 0;
    if (!number(end_ + 6, 1, offsetSize) || !number(end_ + 7, 1, refSize) || !number(end_ + 8, 8, objects_) ||
        !number(end_ + 16, 8, top_) || !number(end_ + 24, 8, table_))
      return kBroken;
    offsetSize_ = unsigned(offsetSize);
    refSize_ = unsigned(refSize);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8 || objects_ == 0 || top_ >= objects_ ||
        table_ < kBinaryMagic.size() || table_ > end_ || objects_ > (end_ - table_) / offsetSize_)
      return kBroken;
    if (objects_ > kMaxBinaryValues) return tooMany();
    seen_.assign(size_t(objects_), Seen{});
    return walk();
  }

 private:
  struct Seen {
    enum : uint8_t { No, OnPath, Done } state = No;
    uint16_t depth = 0;   // containers on the longest way down, this one included
    uint32_t values = 0;  // this object and everything below it, as the library will copy them
  };
  struct Frame {
    uint64_t object;
    size_t refs;       // where the next reference is read
    uint64_t left;     // references still to follow
    uint16_t deepest;  // among the children so far
    uint32_t values;
  };

  // A big-endian unsigned number of `n` bytes at `at`, inside the file.
  bool number(size_t at, size_t n, uint64_t& out) const {
    if (at > b_.size() || n > b_.size() - at) return false;
    out = 0;
    for (size_t i = 0; i < n; ++i) out = out << 8 | uint8_t(b_[at + i]);
    return true;
  }

  // The number of entries of the object whose marker is at `at`, and where they begin.
  bool count(size_t at, uint64_t& n, size_t& contents) const {
    n = uint8_t(b_[at]) & 0x0F;
    contents = at + 1;
    if (n != 0x0F) return true;
    uint64_t marker = 0;
    if (!number(contents, 1, marker) || (marker & 0xF0) != 0x10 || (marker & 0x0F) > 3) return false;
    const size_t bytes = size_t(1) << (marker & 0x0F);
    contents += 1 + bytes;
    return number(at + 2, bytes, n);
  }

  // Starts on `object`: a leaf is done at once, a container becomes the frame on top.
  std::string enter(uint64_t object, std::vector<Frame>& path) {
    uint64_t at = 0;
    if (!number(size_t(table_ + object * offsetSize_), offsetSize_, at) || at < kBinaryMagic.size() || at >= end_)
      return kBroken;
    uint64_t n = 0;
    size_t contents = 0;
    const unsigned kind = uint8_t(b_[at]) >> 4;
    if (kind == 0x5 || kind == 0x6 || kind >= 0xA) {
      if (!count(size_t(at), n, contents)) return kBroken;
    }
    if (kind == 0x5 || kind == 0x6) {  // ASCII, or UTF-16 in two-byte units
      const size_t unit = kind == 0x5 ? 1 : 2;
      if (contents > end_ || n > (end_ - contents) / unit) return kBroken;
      for (size_t i = 0; i < n; ++i)
        if (b_[contents + i * unit] == 0 && b_[contents + i * unit + unit - 1] == 0) return kNul;
    }
    if (kind < 0xA || kind > 0xD) {
      seen_[object] = {.state = Seen::Done, .depth = 0, .values = 1};
      return {};
    }
    if (kind == 0xD) n *= 2;  // keys, then values
    if (contents > end_ || n > (end_ - contents) / refSize_) return kBroken;
    if (path.size() >= kMaxDepth) return tooDeep();
    seen_[object].state = Seen::OnPath;
    path.push_back({.object = object, .refs = contents, .left = n, .deepest = 0, .values = 1});
    return {};
  }

  std::string walk() {
    std::vector<Frame> path;
    if (std::string f = enter(top_, path); !f.empty()) return f;
    while (!path.empty()) {
      Frame& top = path.back();
      if (top.left == 0) {
        const Seen done{.state = Seen::Done, .depth = uint16_t(top.deepest + 1), .values = top.values};
        seen_[top.object] = done;
        path.pop_back();
        if (!path.empty() && !adopt(path.back(), done)) return tooMany();
        continue;
      }
      uint64_t child = 0;
      number(top.refs, refSize_, child);
      top.refs += refSize_;
      --top.left;
      if (child >= objects_ || seen_[child].state == Seen::OnPath) return kBroken;  // or it holds itself
      if (seen_[child].state == Seen::No) {
        if (std::string f = enter(child, path); !f.empty()) return f;
        if (seen_[child].state == Seen::OnPath) continue;
      }
      const Seen& known = seen_[child];
      if (path.size() + known.depth > kMaxDepth) return tooDeep();
      if (!adopt(path.back(), known)) return tooMany();
    }
    return {};
  }

  // Counts a finished child into its parent; false once the values pass the bound.
  static bool adopt(Frame& parent, const Seen& child) {
    parent.deepest = std::max(parent.deepest, child.depth);
    parent.values += child.values;
    return parent.values <= kMaxBinaryValues;
  }

  std::string_view b_;
  size_t end_ = 0;  // where the trailer begins
  unsigned offsetSize_ = 0, refSize_ = 0;
  uint64_t objects_ = 0, top_ = 0, table_ = 0;
  std::vector<Seen> seen_;
};

}  // namespace

std::string fault(std::string_view bytes) {
  if (bytes.starts_with(kBinaryMagic)) return BinaryShape(bytes).fault();
  return xmlFault(bytes);
}

}  // namespace qv::plistshape
