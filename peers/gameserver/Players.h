#pragma once
// The server's player records, keyed by account id. Bots are records too, so money is always
// counted per account.
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace gameserver {

struct Player {
    int accountId = 0;
    std::string name;
    int sex = 1;
    int64_t money = 0;
    int64_t point = 0;  // diamonds: pay for card swaps after the first of a hand
    int vip = 0;
    int win = 0;
    int lose = 0;
    int createTime = 0;
    bool bot = false;
};

class PlayerStore {
public:
    Player* find(int accountId);
    const Player* find(int accountId) const;
    bool nameTaken(const std::string& name) const;
    // Fails (null) when the account already has a player.
    Player* create(int accountId, const std::string& name, int sex, int64_t money);
    // Bots take ids from a range of their own.
    Player* createBot(int64_t money);
    void remove(int accountId);
    size_t size() const { return players_.size(); }
    const std::map<int, Player>& all() const { return players_; }

    // Names refused as taken on top of the names of existing players.
    std::set<std::string> reservedNames;

private:
    std::map<int, Player> players_;
    int nextBotId_ = 900001;
};

// Whole UTF-8 text with no control characters, 1 to 20 bytes.
bool validPlayerName(const std::string& name);
// Longest prefix of at most max bytes that does not cut a UTF-8 character.
std::string cutUtf8(const std::string& s, size_t max);

}  // namespace gameserver
