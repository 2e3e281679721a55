/*
 * Keeps player and bot records in one ordered map and checks or shortens names as UTF-8. Lookups
 * hand out pointers into the map, which stay valid while other accounts come and go and end when
 * their own account is removed. Creating a player checks just the id, so name checks belong before
 * it.
 */
#include "Players.h"

namespace gameserver {

Player* PlayerStore::find(int accountId) {
    auto it = players_.find(accountId);
    return it == players_.end() ? nullptr : &it->second;
}

const Player* PlayerStore::find(int accountId) const {
    auto it = players_.find(accountId);
    return it == players_.end() ? nullptr : &it->second;
}

bool PlayerStore::nameTaken(const std::string& name) const {
    if (reservedNames.count(name))
        return true;
    for (const auto& kv : players_)
        if (kv.second.name == name)
            return true;
    return false;
}

Player* PlayerStore::create(int accountId, const std::string& name, int sex, int64_t money) {
    if (accountId <= 0 || players_.count(accountId))
        return nullptr;
    Player& p = players_[accountId];
    p.accountId = accountId;
    p.name = name;
    p.sex = sex;
    p.money = money;
    return &p;
}

Player* PlayerStore::createBot(int64_t money) {
    while (players_.count(nextBotId_)) ++nextBotId_;
    // The first bot gets id 900001, is named Bot1 (900001 % 10000) and has sex 1 because the id is
    // odd.
    int id = nextBotId_++;
    Player& p = players_[id];
    p.accountId = id;
    p.name = "Bot" + std::to_string(id % 10000);
    p.sex = id % 2 ? 1 : 2;
    p.money = money;
    p.bot = true;
    return &p;
}

void PlayerStore::remove(int accountId) {
    players_.erase(accountId);
}

bool validPlayerName(const std::string& name) {
    if (name.empty() || name.size() > 20)
        return false;
    const auto* s = reinterpret_cast<const unsigned char*>(name.data());
    size_t n = name.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        // A length of 0 marks a byte that cannot start a character, such as a stray continuation
        // byte.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (len == 0 || i + len > n)
            return false;
        if (len == 1 && (c < 0x20 || c == 0x7f))
            return false;
        for (size_t k = 1; k < len; ++k)
            if ((s[i + k] & 0xc0) != 0x80)
                return false;
        if (len == 2 && c < 0xc2)
            return false;  // overlong
        i += len;
    }
    return true;
}

std::string cutUtf8(const std::string& s, size_t max) {
    if (s.size() <= max)
        return s;
    // With two 2-byte characters and max 3, s[3] is a continuation byte, so n drops to 2 and one
    // whole character stays.
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xc0) == 0x80) --n;
    return s.substr(0, n);
}

}  // namespace gameserver
