#pragma once
// Seedable random source; the client's random draws go through it so tests can fix them.
#include <cstdint>

namespace engine {

void randomSeed(uint32_t seed);
// Inclusive range; the bounds may come in either order.
int randomInt(int low, int high);
// In [0, 1).
float random01();
// Non-negative 31-bit value (for callers that reduce a raw draw themselves).
int32_t randomRaw31();

}  // namespace engine
