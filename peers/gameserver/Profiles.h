#pragma once
// Player records beyond the login: profile texts, the safe box, the inventory, cars, the best hand
// really played, gifts between players and kicks from a table. The records live as long as the server.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "Cards.h"
#include "Frame.h"
#include "Module.h"
#include "Players.h"
#include "Table.h"

namespace base {
class PlayerInfo;
class PlayerFlag;
}  // namespace base
namespace db {
class DBCarInfo;
}

namespace gameserver {

// What the player records need of the server besides what a table needs.
class ProfileHost : public TableHost {
public:
    virtual Table* tableOf(int accountId) = 0;
    // Takes the account off its table as a leave would.
    virtual void removeFromTable(int accountId) = 0;
    // The record as the login sends it (the area's own fields are added by the caller).
    virtual void fillBaseInfo(base::PlayerInfo& info, const Player& p) const = 0;
    virtual void fillBaseFlag(base::PlayerFlag& flag, const Player& p) const = 0;
    // Held by any player or reserved.
    virtual bool nameTaken(const std::string& name) const = 0;
    // The owner of the private room whose table this is; 0 for any other table.
    virtual int privateOwner(int /*tableId*/) const { return 0; }
};

struct ProfileRules {
    int renameCards = 1;  // renames a new player may make; changing only the texts costs none
    int kickCards = 3;
    int luckyPercent = 10;  // chance that a gift other than fairy grass pays the receiver
    int64_t luckyWin = 50000;
    int64_t fairyGrassUnit = 10000;  // coins a unit of item 11
    // What the sender of a gift pays the house, by item id (gifts of other items are refused).
    std::map<int, int64_t> giftPrice = {{1, 2000}, {2, 20000}, {3, 1000}, {4, 1000}, {6, 200000}};
    // What the pawnshop pays: half a gift's price, so giving and pawning never makes coins.
    int64_t flowerPrice = 1000;
    int64_t ringPrice = 10000;
    int64_t castlePrice = 100000;
    // Starting inventory of a new record, by item id.
    std::map<int, int> startItems = {{1, 2}, {2, 3}, {6, 1}, {7, 1}};
    int startCar = 1;  // owned from the start, not in use
};

// Item ids of the gifts and props.
constexpr int kItemFlower = 1;
constexpr int kItemRing = 2;
constexpr int kItemCastle = 6;
constexpr int kItemFairyGrass = 11;
constexpr int kCarCount = 11;

// Result codes of these commands besides the general ones.
constexpr int kResultNameTaken = 5;
constexpr int kResultNameInvalid = 6;
constexpr int kResultNoRenameCard = 11;
constexpr int kResultNeedVip = -11;
constexpr int kResultKickVip = 10;
constexpr int kResultNoKickCard = 11;
constexpr int kResultNotOwner = 12;  // a kick at a private room from anyone but its owner

struct ProfileRecord {
    std::string sign;
    std::string tel;
    int64_t box = 0;  // coins in the safe box; the wire carries 32 bits, so it never passes INT32_MAX
    int renameCards = 0;
    int kickCards = 0;
    std::map<int, int> items;  // item id -> count (entries with 0 stay listed)
    std::array<int, kCarCount> cars{};
    int carInUse = 0;
    bool hasBestHand = false;
    Hand bestHand{};
    int64_t bestWin = 0;
};

class Profiles : public GameModule {
public:
    using GameModule::handle;
    Profiles(ProfileHost& host, ProfileRules rules = {});

    // Handles the commands of this area from a logged-in account; false for any other command.
    bool handle(int accountId, const Frame& frame) override;
    // Adds the record's fields to what the login and the notices send.
    void fillInfo(base::PlayerInfo& info, int accountId);
    void fillFlag(base::PlayerFlag& flag, int accountId);
    // A table tells of a hand dealt and played to its end.
    void handPlayed(int accountId, const Hand& cards, int64_t gain);

    ProfileRecord& record(int accountId);
    ProfileRules& rules() { return rules_; }

    // Coins and diamonds move here, each with the notice the person hears the change by.
    void moveMoney(Player& p, int64_t delta) { move(p, &Player::money, delta); }
    // Coins from the house (negative: to it), with the notices.
    void houseMoney(Player& p, int64_t delta) {
        host_.house() -= delta;
        moveMoney(p, delta);
    }
    // Coins in all safe boxes.
    int64_t boxTotal() const;
    void movePoints(Player& p, int64_t delta) { move(p, &Player::point, delta); }
    // The whole record or the flag again, after changes the figures alone do not tell.
    void infoChanged(int account);
    void flagChanged(int account);
    // The full flag (the server's fields and this area's) under the command.
    void sendFlag(int account, int command);
    // The server's fields and this area's.
    void fillWhole(base::PlayerInfo& info, const Player& p);
    void fillWhole(base::PlayerFlag& flag, const Player& p);
    void fillCars(db::DBCarInfo& out, int account);

private:
    void changeName(int account, const Frame& f);
    void changeSex(int account, const Frame& f);
    void maxCard(int account, const Frame& f);
    void fullInfo(int account, const Frame& f);
    void toBox(int account, const Frame& f, bool deposit);
    void itemList(int account, const Frame& f);
    void exchange(int account, const Frame& f);
    void carInfo(int account);
    void carUse(int account, const Frame& f);
    void giving(int account, const Frame& f);
    void kick(int account, const Frame& f);
    void move(Player& p, int64_t Player::*figure, int64_t delta);
    template <class Whole>
    void sendWhole(int account, int command);

    ProfileHost& host_;
    ProfileRules rules_;
    std::map<int, ProfileRecord> records_;
};

}  // namespace gameserver
