/*
 * Packs two ints into one id by shifting and ORing; NewID(1, 2) gives 4294967298.
 */
#include "Int64IDGenerate.h"

int64_t Int64IDGenerate::NewID(int high, int low) {
    const uint64_t top = static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32;
    const uint64_t bottom = static_cast<uint64_t>(static_cast<int64_t>(low));
    return static_cast<int64_t>(top | bottom);
}
