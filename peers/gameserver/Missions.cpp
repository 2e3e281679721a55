/*
 * Counts what players do and pays a reward once a count reaches a mission's target. deed and
 * handPlayed feed the counters; the list commands show them, and the complete commands check them
 * again before paying. Daily and growth missions share one MissionRecord per account but use
 * separate counters and claim flags, and only the daily ones are reset. The reset has no timer: it
 * happens when a record is next fetched through record.
 */
#include "Missions.h"

#include <algorithm>

#include "Base.pb.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"

namespace gameserver {

namespace {

constexpr int kParamError = 3;
constexpr int64_t kDaySeconds = 86400;

template <class M>
bool parse(const Frame& f, M& msg) {
    // The partial parse also accepts messages with required fields missing, so callers still have
    // to check the range of what they read.
    return msg.ParsePartialFromArray(f.body.data(), static_cast<int>(f.body.size()));
}

}  // namespace

const std::array<MissionDef, kDailyMissions>& dailyMissions() {
    // A row is deed, target, coins, name and description. Its position is its identity: position +
    // 1 is the id sent to the client, and the position indexes dailyClaimed, so moving a row would
    // hand its claim to another mission.
    static const std::array<MissionDef, kDailyMissions> list{{
        {Deed::Hands, 1, 1000, "初试身手", "今日完成1局游戏"},
        {Deed::Hands, 5, 2000, "小试牛刀", "今日完成5局游戏"},
        {Deed::Wins, 1, 2000, "旗开得胜", "今日赢得1局游戏"},
        {Deed::Hands, 10, 3000, "渐入佳境", "今日完成10局游戏"},
        {Deed::Wins, 5, 5000, "连战连捷", "今日赢得5局游戏"},
        {Deed::Hands, 30, 8000, "乐此不疲", "今日完成30局游戏"},
        {Deed::Purchases, 1, 2000, "商城购物", "今日在商城购买1次"},
    }};
    return list;
}

// The go buttons of the client lead rows 1-2 to the profile, 3 to friends, 4 to the shop, 5 to VIP and
// the rest to a table; the deeds follow that order.
const std::array<MissionDef, kGrowthMissions>& growthMissions() {
    // Position matters here even more than in the daily list, since growthClaimed is not cleared
    // by the daily reset: insert new rows at the end, or old claims shift to other missions.
    static const std::array<MissionDef, kGrowthMissions> list{{
        {Deed::Hands, 1, 2000, "初入牌桌", "完成第1局游戏"},
        {Deed::Hands, 20, 5000, "牌桌常客", "累计完成20局游戏"},
        {Deed::Friends, 1, 5000, "结交好友", "添加1位好友"},
        {Deed::Purchases, 1, 5000, "初次购物", "在商城购买1次"},
        {Deed::Vip, 1, 10000, "尊贵会员", "成为VIP1"},
        {Deed::Wins, 1, 3000, "首胜", "赢得第1局游戏"},
        {Deed::Hands, 50, 10000, "身经百战", "累计完成50局游戏"},
        {Deed::Hands, 100, 20000, "百战老将", "累计完成100局游戏"},
        {Deed::Hands, 500, 50000, "千锤百炼", "累计完成500局游戏"},
        {Deed::Wins, 10, 10000, "常胜将军", "累计赢得10局游戏"},
        {Deed::Wins, 50, 30000, "牌坛高手", "累计赢得50局游戏"},
        {Deed::Wins, 200, 100000, "一代宗师", "累计赢得200局游戏"},
    }};
    return list;
}

Missions::Missions(ProfileHost& host) : host_(host) {}

MissionRecord& Missions::record(int accountId) {
    // Creates an empty record on first use, then brings it up to the current day, so callers never
    // see yesterday's daily counts.
    MissionRecord& r = records_[accountId];
    roll(r);
    return r;
}

void Missions::roll(MissionRecord& r) {
    // Whole days of the host's clock: second 86399 is day 0 and second 86400 is day 1.
    const int64_t day = host_.timers().nowMicros() / 1000000 / kDaySeconds;
    // Compares for a different day, not a later one, so any change of the day number starts
    // afresh. totalCount and growthClaimed are left alone.
    if (r.day == day)
        return;
    r.day = day;
    r.dailyCount.clear();
    r.dailyClaimed.fill(false);
}

void Missions::deed(int accountId, Deed d) {
    const Player* p = host_.player(accountId);
    // Leaves before record is called, so bots and unknown accounts get no record.
    if (!p || p->bot)
        return;
    MissionRecord& r = record(accountId);
    // One deed counts for both lists at once; a missing counter starts at 0.
    ++r.dailyCount[d];
    ++r.totalCount[d];
}

void Missions::handPlayed(int accountId, int64_t gain) {
    deed(accountId, Deed::Hands);
    // A hand that ends even or at a loss counts as played but not as won.
    if (gain > 0)
        deed(accountId, Deed::Wins);
}

int Missions::progress(int account, MissionRecord& r, const MissionDef& m, bool daily) {
    // The VIP level is a state, not a count of deeds, so it is read from the player at the time of
    // asking and the counters play no part in it.
    if (m.deed == Deed::Vip) {
        const Player* p = host_.player(account);
        return p ? p->vip : 0;
    }
    const auto& counts = daily ? r.dailyCount : r.totalCount;
    // Looks up without inserting, so asking about a deed never done leaves the map unchanged.
    auto it = counts.find(m.deed);
    return it == counts.end() ? 0 : it->second;
}

bool Missions::handle(int account, const Frame& f) {
    switch (f.command) {
        case game_cmd::MISSIONDAY_GET_LIST:
            sendDaily(account);
            return true;
        case game_cmd::MISSION_GET_LIST:
            sendGrowth(account);
            return true;
        case game_cmd::MISSIONDAY_COMPLETE:
            completeDaily(account, f);
            return true;
        case game_cmd::MISSION_COMPLETE:
            completeGrowth(account, f);
            return true;
        default:
            return false;
    }
}

void Missions::sendDaily(int account) {
    MissionRecord& r = record(account);
    logic_msg::DayMissionInfolist out;
    for (int i = 0; i < kDailyMissions; ++i) {
        const MissionDef& m = dailyMissions()[static_cast<size_t>(i)];
        logic_msg::DayMissionInfo* row = out.add_list();
        row->set_id(i + 1);
        // Only claimed rows are marked. A mission done but not yet claimed still has step 0 and
        // shows by num having reached num_max.
        row->set_step(r.dailyClaimed[static_cast<size_t>(i)] ? kDailyClaimed : 0);
        // Capped at the target: 7 hands on a mission of 5 show as 5 of 5.
        row->set_num(std::min(progress(account, r, m, true), m.target));
        row->set_num_max(m.target);
        row->set_name(m.name);
        row->set_desc(m.desc);
        row->set_win(m.coins);
    }
    host_.send(account, game_cmd::MISSIONDAY_GET_LIST_RESP, 0, &out);
}

void Missions::sendGrowth(int account) {
    MissionRecord& r = record(account);
    logic_msg::DayMissionInfolist out;
    for (int i = 0; i < kGrowthMissions; ++i) {
        const MissionDef& m = growthMissions()[static_cast<size_t>(i)];
        const int done = progress(account, r, m, false);
        logic_msg::DayMissionInfo* row = out.add_list();
        row->set_id(i + 1);
        // Claimed is tested first because a claimed mission normally still meets its target and
        // would otherwise show as done.
        row->set_step(r.growthClaimed[static_cast<size_t>(i)] ? kGrowthClaimed
                      : done >= m.target                      ? kGrowthDone
                                                              : kGrowthOpen);
        row->set_num(std::min(done, m.target));
        row->set_num_max(m.target);
        row->set_name(m.name);
        row->set_desc(m.desc);
        row->set_win(m.coins);
    }
    host_.send(account, game_cmd::MISSION_GET_LIST_RESP, 0, &out);
}

void Missions::completeDaily(int account, const Frame& f) {
    base::Int32ID req;
    Player* me = host_.player(account);
    // The id comes from the client and becomes an array index below, so it must lie between 1 and
    // kDailyMissions before that.
    if (!me || !parse(f, req) || req.id() < 1 || req.id() > kDailyMissions) {
        host_.send(account, game_cmd::MISSIONDAY_COMPLETE_RESP, kParamError, nullptr);
        return;
    }
    // May reset the day first. A mission finished yesterday but not claimed then is checked
    // against today's empty counts and answered with kMissionNotDone.
    MissionRecord& r = record(account);
    const size_t k = static_cast<size_t>(req.id() - 1);
    const MissionDef& m = dailyMissions()[k];
    if (r.dailyClaimed[k]) {
        host_.send(account, game_cmd::MISSIONDAY_COMPLETE_RESP, kMissionClaimed, nullptr);
        return;
    }
    // Counts afresh on the server instead of relying on the list the client was last sent.
    if (progress(account, r, m, true) < m.target) {
        host_.send(account, game_cmd::MISSIONDAY_COMPLETE_RESP, kMissionNotDone, nullptr);
        return;
    }
    // Marked before the coins are paid, so a repeated request meets the claimed check above and is
    // paid nothing.
    r.dailyClaimed[k] = true;
    host_.fromHouse(*me, m.coins);  // rewards are the house's
    host_.log("account " + std::to_string(account) + " claimed daily mission " + std::to_string(req.id()));
    host_.moneyChanged(account, m.coins);
    base::Int32ID out;
    // The id field carries the coins here, not the mission; the growth answer differs and sends
    // both.
    out.set_id(m.coins);
    host_.send(account, game_cmd::MISSIONDAY_COMPLETE_RESP, 0, &out);
}

void Missions::completeGrowth(int account, const Frame& f) {
    base::Int32ID req;
    Player* me = host_.player(account);
    if (!me || !parse(f, req) || req.id() < 1 || req.id() > kGrowthMissions) {
        host_.send(account, game_cmd::MISSION_COMPLETE_RESP, kParamError, nullptr);
        return;
    }
    // The same fetch as for daily missions, though a change of day does not touch the growth
    // counts read here.
    MissionRecord& r = record(account);
    const size_t k = static_cast<size_t>(req.id() - 1);
    const MissionDef& m = growthMissions()[k];
    if (r.growthClaimed[k]) {
        host_.send(account, game_cmd::MISSION_COMPLETE_RESP, kMissionClaimed, nullptr);
        return;
    }
    // For the VIP mission this tests the player's present level, so it can be claimed as soon as
    // the level is there, without any deed being reported.
    if (progress(account, r, m, false) < m.target) {
        host_.send(account, game_cmd::MISSION_COMPLETE_RESP, kMissionNotDone, nullptr);
        return;
    }
    // Nothing in these functions clears this flag again, so each growth mission pays once per
    // record.
    r.growthClaimed[k] = true;
    host_.fromHouse(*me, m.coins);  // rewards are the house's
    host_.log("account " + std::to_string(account) + " claimed growth mission " + std::to_string(req.id()));
    host_.moneyChanged(account, m.coins);
    base::Int32IDValue out;
    // Sends back the mission as id and its reward as value.
    out.set_id(req.id());
    out.set_value(m.coins);
    host_.send(account, game_cmd::MISSION_COMPLETE_RESP, 0, &out);
}

}  // namespace gameserver
