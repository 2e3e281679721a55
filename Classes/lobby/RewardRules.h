#pragma once
// Rules of the reward, mission, shop, recharge and VIP screens that need no widget.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace RewardRules {

// --- sign-in panel ---
struct DayView {
    std::array<bool, 8> marks{};  // day marks 1..8
    bool claimable = false;       // the claim button visible, bright and enabled
};
DayView dayView(int signNum, int signMark);

// --- rename dialog ---
// The name without spaces, carriage returns and line feeds.
std::string stripName(const std::string& typed);
struct RenameAnswer {
    bool accepted = false;  // the dialog goes and the sign-in check runs
    const char* text = "";  // shown in the message box when not empty
};
RenameAnswer renameAnswer(int result);
// The real-name form's identity-card number.
bool realIdValid(const std::string& text);

// --- missions ---
struct RowView {
    bool go = false;
    bool claim = false;
    bool claimed = false;  // Image_3
    bool progress = true;  // Text_5
};
RowView dailyRow(int step, int num, int numMax, int mark);
RowView growthRow(int index, int step, int mark);
std::string dailyIcon(int index);
std::string growthIcon(int index);
constexpr int kMissionNotDone = -1;
constexpr int kMissionClaimed = -2;
constexpr int kGrowthClaimedStep = 2;
enum class GoTarget { Profile, Friends, Shop, Vip, QuickGame, None };
GoTarget growthGo(int tag);

// --- shop ---
const char* carBuyText(int result);
const char* propName(int kind);
// The pawn slot (1..3) of an item kind, 0 for others.
int pawnSlotOf(int itemKind);
constexpr std::array<int, 3> kPawnKinds{{1, 2, 6}};
struct PawnSlot {
    int itemId = 0;
    int owned = 0;
    int chosen = 0;
};
void pawnSub(PawnSlot& s);
void pawnAdd(PawnSlot& s);

// --- recharge ---
enum class Packages { Diamonds, Coins, Quick };
// Empty for a tag outside the table.
std::string productId(Packages list, int tag);
const char* androidProductId(int tag);

// --- VIP ---
// Percent of the bar: 0 when the span is not positive, else clamped to 0..100.
float vipPercent(int64_t score, int64_t last, int64_t next);
// The level-up digit pictures, the first replacing the layout's sprite.
std::vector<std::string> vipDigits(int level);
constexpr int kVipTop = 20;

}  // namespace RewardRules
