#pragma once
// The slot machine of the stand-in game server: fifteen cells drawn on the server, nine lines paid from
// the left and from the right, full-board prizes, and bonus ring rounds granted by the bonus symbol.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "Module.h"
#include "Table.h"

namespace logic_msg {
class SlotPrizeInfo;
}

namespace gameserver {

class SlotMachine : public GameModule {
public:
    using GameModule::handle;
    static constexpr int kCells = 15;
    static constexpr int kReels = 5;
    static constexpr int kLines = 9;
    static constexpr int kSymbols = 9;
    static constexpr int kBonusSymbol = 9;
    static constexpr int kNoMoney = -1;
    static constexpr int kNoBonus = -2;
    static constexpr int kBadBet = 3;
    // The cells of each line, reel 1 to 5.
    static const int kLineCells[kLines][kReels];
    // Ring stop positions by bonus symbol.
    static const int kStops[kSymbols][3];

    explicit SlotMachine(TableHost& host) : host_(host) {}

    bool handle(int account, const Frame& frame) override;

    // Pays a drawn board at the per-line bet: lines, full-board prizes, bonus rounds and the total.
    static void evaluate(const std::array<int, kCells>& board, int bet, logic_msg::SlotPrizeInfo& out);
    // The multiplier of a run of n (3 to 5) of a symbol.
    static int64_t multiplier(int symbol, int n);
    // The symbol of a draw in [0, 100).
    static int symbolOf(uint64_t draw);

    int pendingBonus(int account) const;
    // Tests fix the next board.
    void setNextBoard(const std::array<int, kCells>& board) {
        next_ = board;
        fixed_ = true;
    }

private:
    struct Bonus {
        int left = 0;
        int bet = 0;
        int64_t won = 0;
    };
    void spin(int account, const std::string& body);
    void bonus(int account, const std::string& body);

    TableHost& host_;
    std::map<int, Bonus> bonus_;
    std::array<int, kCells> next_{};
    bool fixed_ = false;
};

}  // namespace gameserver
