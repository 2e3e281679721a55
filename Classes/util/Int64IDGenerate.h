#pragma once
// 64-bit ids from two 32-bit parts.
#include <cstdint>

class Int64IDGenerate {
public:
    // high in bits 32 to 63 (ORed with the sign extension of low), low in bits 0 to 31.
    static int64_t NewID(int high, int low);
};
