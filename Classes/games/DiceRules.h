#pragma once
// Pure rules of the dice screen: area ids from button names, chips, the table stacks, the limit, the
// chip flight, the join timing, the result and trend rows and their texts. Nothing here touches the scene.
#include <cstdint>
#include <string>

namespace DiceRules {

constexpr int kAreaCount = 29;
constexpr int kChipCount = 5;
constexpr int kMaxStackChips = 10;

// Texts of the dice screen.
constexpr const char* kTenThousand = "万";
constexpr const char* kBig = "大";
constexpr const char* kSmall = "小";
constexpr const char* kSingle = "单骰";
constexpr const char* kDouble = "双骰";
constexpr const char* kTriple = "三骰";
constexpr const char* kTotalLabel = "点数";
constexpr const char* kTripleLabel = "围骰";
constexpr const char* kCoins = "金币";
constexpr const char* kLeaveText = "离开游戏，所有下注不可追回！";

// The area id of a bet button by its name; 0 for a name outside the area table.
int areaIdFromName(const std::string& name);

struct Chip {
    const char* button;  // "Button_2" .. "Button_6"
    int value;           // the button's tag
    const char* image;   // picture of a flying chip of that amount
};
// The five chips in button order.
const Chip& chip(int index);
// The chip of a flight of that amount: one of the five, else the first.
const Chip& chipForAmount(int amount);

struct Stack {
    const char* image = nullptr;
    int perChip = 0;
    int count = 0;  // 0: nothing drawn
};
// The table's stack on an area for that table stake.
Stack stackFor(int stake);

struct Point {
    float x = 0, y = 0;
};
// Chip j (from 0) of a stack of chips w x h: six in the first row, the rest one sixth of a height lower.
Point stackChipPosition(int j, float chipWidth, float chipHeight);

// A tap of `chipValue` is allowed while the own total stays at or below the limit.
bool withinLimit(int ownTotal, int chipValue, int limit);

// Seconds of a chip flight: 600 units a second.
float moveTime(Point from, Point to);

// Joining while betting is closed, from late = ntime - ntimeZong.
struct Join {
    bool panelAtOnce = false;
    int64_t wait = 0;  // each of the two waits of the cup sequence, seconds
};
Join joinTiming(int ntime, int ntimeZong);

// Percent of the betting phase left; 0 when nothing is left or the phase length is not positive.
float barPercent(int phaseLength, int elapsed);

// "%d" up to 10000, else the ten-thousands followed by "万".
std::string moneyText(int amount);
// A winner's coins: "%d" up to 10000, else "%.0fw" of ten-thousands.
std::string winnerCoinText(int coin);
// The payout of an own winning row in 64 bits: win x odds x zhu.
int64_t payout(int win, int odds, int zhu);
// "%d" up to 9999, else "%.0fw" of ten-thousands.
std::string payoutText(int64_t amount);

// "大" above 10, else "小".
const char* sizeText(int64_t total);
// The label of a winning row: totals, triples, small and big by the area; the single numbers by how
// many of the three dice show the area's number ("单骰", "双骰", "三骰").
std::string areaLabel(int areaId, int result1, int result2, int result3);

// y of row k (from 0) of the winners (10, then 32 less each) and of the own rows (20, then 32 less).
float winnerRowY(int k);
float ownRowY(int k);

// Trend rows shown: the last `rows` entries at most.
int trendRowsShown(int entries, int rows);
// Height of the background behind 10 rows: 30 x rows - 30.
float trendBackgroundHeight(int rows);

}  // namespace DiceRules
