#pragma once
// Amounts as the screens write them: whole ten-thousands followed by "万", or the plain figure up to a
// screen's own limit.
#include <cstdint>
#include <string>

namespace MoneyText {

// amount / 10,000 (remainder dropped) and "万".
std::string tenThousands(int64_t amount);
// amount / 10,000 with the given decimals and "万".
std::string tenThousandsDecimals(int64_t amount, int decimals);
// The plain figure up to limit (negative amounts included), above it tenThousands.
std::string upTo(int64_t amount, int64_t limit);

}  // namespace MoneyText
