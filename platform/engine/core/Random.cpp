/*
 * Serves all draws from one shared generator, so each call moves the sequence on for the others.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& generator() {
    // The fixed seed makes every run draw the same sequence until randomSeed is called.
    static std::mt19937 g(0);
    return g;
}

}  // namespace

void randomSeed(uint32_t seed) {
    generator().seed(seed);
}

int randomInt(int low, int high) {
    if (low > high)
        std::swap(low, high);
    std::uniform_int_distribution<int> d(low, high);
    return d(generator());
}

float random01() {
    // 24 bits so the value never rounds up to 1.
    return static_cast<float>(generator()() >> 8) / 16777216.f;
}

int32_t randomRaw31() {
    return static_cast<int32_t>(generator()() >> 1);
}

}  // namespace engine
