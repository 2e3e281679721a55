#pragma once
// A bounded pseudo-random number from the C library's 48-bit generator (never seeded here).

class SystemFunc {
public:
    // In [min, max]; min falls back to 0 when it is not below max, and the result is that lower bound
    // when the range is empty. Draws once in every case.
    static int GetRandom(int max, int min);
};
