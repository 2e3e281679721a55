#pragma once
// The player's economy beyond the tables: the daily sign-in, the relief of a broke player, the online
// reward, diamonds spent on props and VIP cards with the VIP score, and cars bought for coins. Money and
// diamonds move here and the player hears of each change through the server's notices.
#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "Frame.h"
#include "Module.h"
#include "Profiles.h"

namespace base {
class PlayerFlag;
}

namespace gameserver {

struct EconomyRules {
    // Coins of sign-in day 1..8 (the eighth repeats while the run goes on).
    std::array<int32_t, 8> signCoins{{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}};
    int vipRatioPerLevel = 10;  // percent added to the sign-in coins a VIP level
    int64_t brokeLine = 1000;   // below this a player may claim relief
    int32_t brokeCoins = 3000;
    int brokeClaims = 3;  // a day
    int onlineSeconds = 300;
    int32_t onlineCoins = 1000;
    int onlineClaims = 3;  // a day
    // Diamond prices of the goods of POINT_TO_MONEY: VIP cards 1..3 and props 7..9.
    std::array<int32_t, 3> vipCardPrice{{10, 50, 100}};
    std::array<int32_t, 3> vipCardScore{{100, 500, 1000}};
    std::array<int32_t, 3> propPrice{{2, 20, 200}};
    std::array<int, 3> propItem{{kItemFlower, kItemRing, kItemCastle}};
    // Coins and VIP level a car needs, car 1..11.
    std::array<int64_t, kCarCount> carPrice{
        {5000, 10000, 20000, 30000, 50000, 80000, 100000, 200000, 300000, 500000, 1000000}};
    std::array<int, kCarCount> carVip{{0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5}};
};

// The score at which VIP level L starts (level 0 at 0, 20 the highest).
int64_t vipLevelStart(int level);
int vipLevelOf(int64_t score);
constexpr int kVipTop = 20;

// Result codes of CAR_BUY.
constexpr int kCarFailed = -1;
constexpr int kCarOwned = -2;
constexpr int kCarNoMoney = -3;
constexpr int kCarNoVip = -4;

struct EconomyRecord {
    int signNum = 0;
    int64_t signedDay = -1;  // day of the last sign-in
    int64_t vipScore = 0;
    int64_t claimDay = -1;  // day the counters below belong to
    int brokeClaimed = 0;
    int onlineClaimed = 0;
    int64_t onlineSince = 0;  // seconds of the server's clock the current wait started
};

// What the economy tells of the player's deeds, for the missions.
struct EconomyEvents {
    std::function<void(int accountId)> purchased;
};

class Economy : public GameModule {
public:
    using GameModule::handle;
    Economy(ProfileHost& host, Profiles& profiles, EconomyRules rules = {});

    // Handles this area's commands from a logged-in account; false for any other command.
    bool handle(int accountId, const Frame& frame) override;
    // The sign-in, VIP and online fields of the flag.
    void fillFlag(base::PlayerFlag& flag, int accountId) const;
    // A login starts the online wait.
    void loggedIn(int accountId);
    // After a hand: a person below the relief line with claims left is offered relief.
    void handPlayed(int accountId);

    EconomyRecord& record(int accountId);
    EconomyRules& rules() { return rules_; }
    EconomyEvents events;

private:
    int64_t today() const;
    int64_t nowSeconds() const;
    void roll(EconomyRecord& r);
    void signIn(int account);
    void brokeGet(int account);
    void onlineQuery(int account);
    void onlineGet(int account);
    void pointToMoney(int account, const Frame& f);
    void carBuy(int account, const Frame& f);

    ProfileHost& host_;
    Profiles& profiles_;
    EconomyRules rules_;
    std::map<int, EconomyRecord> records_;
};

}  // namespace gameserver
