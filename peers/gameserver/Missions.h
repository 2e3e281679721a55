#pragma once
// Daily missions (7, counted again each day) and growth missions (12, for the life of the record),
// whose progress follows what the player does: hands played and won at the tables, purchases, the VIP
// level. A complete mission pays its coins once.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "Frame.h"
#include "Module.h"
#include "Profiles.h"

namespace gameserver {

enum class Deed { Hands, Wins, Purchases, Friends, Vip };

struct MissionDef {
    Deed deed;
    int target;
    int32_t coins;
    const char* name;
    const char* desc;
};

constexpr int kDailyMissions = 7;
constexpr int kGrowthMissions = 12;
// Steps of a mission as the list carries them.
constexpr int kDailyClaimed = -1;
constexpr int kGrowthOpen = 0;
constexpr int kGrowthDone = 1;
constexpr int kGrowthClaimed = 2;
// Results of a completion.
constexpr int kMissionNotDone = -1;
constexpr int kMissionClaimed = -2;

const std::array<MissionDef, kDailyMissions>& dailyMissions();
const std::array<MissionDef, kGrowthMissions>& growthMissions();

struct MissionRecord {
    int64_t day = -1;                // day the daily counters belong to
    std::map<Deed, int> dailyCount;  // deeds of that day
    std::map<Deed, int> totalCount;  // deeds ever
    std::array<bool, kDailyMissions> dailyClaimed{};
    std::array<bool, kGrowthMissions> growthClaimed{};
};

class Missions : public GameModule {
public:
    using GameModule::handle;
    explicit Missions(ProfileHost& host);

    bool handle(int accountId, const Frame& frame) override;
    void handPlayed(int accountId, int64_t gain);
    void deed(int accountId, Deed deed);

    MissionRecord& record(int accountId);

private:
    void roll(MissionRecord& r);
    int progress(int account, MissionRecord& r, const MissionDef& m, bool daily);
    void sendDaily(int account);
    void sendGrowth(int account);
    void completeDaily(int account, const Frame& f);
    void completeGrowth(int account, const Frame& f);

    ProfileHost& host_;
    std::map<int, MissionRecord> records_;
};

}  // namespace gameserver
