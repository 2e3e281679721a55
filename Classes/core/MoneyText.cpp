#include "MoneyText.h"

namespace MoneyText {

std::string tenThousands(int64_t amount) {
    return std::to_string(amount / 10000) + "万";
}

std::string upTo(int64_t amount, int64_t limit) {
    return amount <= limit ? std::to_string(amount) : tenThousands(amount);
}

}  // namespace MoneyText
