#pragma once
// The seam in front of the C library's arc4random() and lrand48(). Unseeded, both come from the C
// library; once seed() is called, both come from deterministic generators so a run can be replayed.

#include <cstdint>

namespace qv {

uint32_t arc4random();
long lrand48();
void seedRandom(uint64_t seed);
// Back to the C library's generators.
void unseedRandom();

}  // namespace qv
