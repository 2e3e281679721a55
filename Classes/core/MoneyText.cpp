#include "MoneyText.h"

#include <cstdio>

namespace MoneyText {

std::string tenThousands(int64_t amount) {
    return std::to_string(amount / 10000) + "万";
}

std::string tenThousandsDecimals(int64_t amount, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f万", decimals, static_cast<double>(amount) / 10000.0);
    return buf;
}

std::string upTo(int64_t amount, int64_t limit) {
    return amount <= limit ? std::to_string(amount) : tenThousands(amount);
}

}  // namespace MoneyText
