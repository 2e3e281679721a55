#include "SystemFunc.h"

#include <cstdint>
#include <cstdlib>

int SystemFunc::GetRandom(int max, int min) {
    const int lower = min < max ? min : 0;
    // 64 bits: max - lower + 1 does not fit an int for max = INT_MAX.
    const int64_t span = static_cast<int64_t>(max) - lower + 1;
    const long r = lrand48();
    if (span <= 0)
        return lower;
    return static_cast<int>(lower + r % span);
}
