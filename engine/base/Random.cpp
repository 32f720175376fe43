#include "engine/base/Random.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace qv {
namespace {

// splitmix64: small, fast and well distributed; enough for game chances.
struct SeededGenerator {
  uint64_t state;
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
};

std::optional<SeededGenerator>& seeded() {
  static std::optional<SeededGenerator> g;
  return g;
}

}  // namespace

uint32_t arc4random() {
  if (auto& g = seeded()) return static_cast<uint32_t>(g->next() >> 32);
#if defined(__EMSCRIPTEN__)  // the browser's C library has no arc4random; the browser's own source serves
  uint32_t value = 0;
  getentropy(&value, sizeof value);
  return value;
#else
  return ::arc4random();
#endif
}

long lrand48() {
  if (auto& g = seeded()) return static_cast<long>(g->next() >> 33);  // [0, 2^31), as the C library's
  return ::lrand48();
}

void seedRandom(uint64_t seed) { seeded() = SeededGenerator{seed}; }

void unseedRandom() { seeded().reset(); }

}  // namespace qv
