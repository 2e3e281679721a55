/*
 * Serves two slot commands: a spin that draws fifteen cells and settles them at once, and the
 * bonus rounds such a spin may grant. A frame goes from handle to spin or bonus; spin checks the
 * stake, draws cells through symbolOf and lets evaluate fill the answer, whose totals then drive
 * the money calls on the host. Both commands share bonus_, with one entry per account: spin writes
 * or clears it, and bonus uses it up round by round.
 */
#include "Slot.h"

#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"

namespace gameserver {

namespace {

// Line ids of the full-board prizes; they continue after ids 1 to 9 of the ordinary lines in the
// same answer list.
constexpr int kFullWeapons = 10, kFullPersons = 11, kFullBoard = 12;
constexpr int kBets[] = {100, 500, 1000, 2000, 5000, 10000};
// Chances in 100 of symbols 1 to 9.
constexpr int kWeights[SlotMachine::kSymbols] = {14, 16, 14, 12, 10, 9, 8, 7, 10};
constexpr int kBase[SlotMachine::kSymbols] = {2, 3, 4, 5, 6, 8, 10, 15, 20};
constexpr int kMaxBonus = 5;

// Partial parsing accepts a message whose required fields are missing, and a missing field reads
// as its default, so callers must check the values themselves.
template <class M>
bool parseBody(const std::string& body, M& msg) {
    return msg.ParsePartialFromArray(body.data(), static_cast<int>(body.size()));
}

int32_t clamp32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

}  // namespace

const int SlotMachine::kLineCells[kLines][kReels] = {
    {6, 7, 8, 9, 10}, {1, 2, 3, 4, 5},     {11, 12, 13, 14, 15}, {1, 7, 13, 9, 5}, {11, 7, 3, 9, 15},
    {1, 2, 8, 4, 5},  {11, 12, 8, 14, 15}, {6, 12, 13, 14, 10},  {6, 2, 3, 4, 10},
};

const int SlotMachine::kStops[kSymbols][3] = {
    {5, 11, 16}, {3, 10, 21},  {6, 15, 23}, {2, 9, 17}, {14, 20, 20},
    {8, 18, 18}, {12, 24, 12}, {4, 4, 4},   {1, 7, 13},
};

// Walks the running sum of kWeights, which ends at 100. A draw of 13 is below 14 and gives symbol
// 1, 29 is below 14 + 16 and gives 2, 30 gives 3.
int SlotMachine::symbolOf(uint64_t draw) {
    int acc = 0;
    for (int s = 0; s < kSymbols; ++s) {
        acc += kWeights[s];
        if (draw < static_cast<uint64_t>(acc))
            return s + 1;
    }
    return kSymbols;
}

int64_t SlotMachine::multiplier(int symbol, int n) {
    if (symbol < 1 || symbol > kSymbols || n < 3 || n > kReels)
        return 0;
    // Runs of 3, 4 and 5 scale the base by 1, 3 and 10: four of symbol 4 give 5 * 3 = 15. A
    // shorter run or an unknown symbol gives 0.
    static const int kRun[3] = {1, 3, 10};
    return static_cast<int64_t>(kBase[symbol - 1]) * kRun[n - 3];
}

int SlotMachine::pendingBonus(int account) const {
    auto it = bonus_.find(account);
    return it == bonus_.end() ? 0 : it->second.left;
}

void SlotMachine::evaluate(const std::array<int, kCells>& board, int bet, logic_msg::SlotPrizeInfo& out) {
    int64_t total = 0;
    for (int i = 0; i < kCells; ++i) {
        logic_msg::SlotInfo* cell = out.mutable_infolist()->add_list();
        cell->set_grid_id(i + 1);
        cell->set_card_id(board[i]);
    }
    for (int line = 0; line < kLines; ++line) {
        int sym[kReels];
        for (int r = 0; r < kReels; ++r) sym[r] = board[kLineCells[line][r] - 1];
        // Two runs of three in five cells share the middle one, so both sides reach 3 only when
        // the whole line matches. For 2 2 2 5 5, left is 3 and pays while right is 2 and does not.
        int left = 1;
        while (left < kReels && sym[left] == sym[0]) ++left;
        int right = 1;
        while (right < kReels && sym[kReels - 1 - right] == sym[kReels - 1]) ++right;
        const int64_t leftCoin = left >= 3 ? bet * multiplier(sym[0], left) : 0;
        // A whole line pays once, from the left.
        const int64_t rightCoin = right >= 3 && left < kReels ? bet * multiplier(sym[kReels - 1], right) : 0;
        if (leftCoin == 0 && rightCoin == 0)
            continue;
        logic_msg::SlotPrizeLine* entry = out.mutable_list()->add_list();
        entry->set_line_id(line + 1);
        entry->set_nleft(left);
        entry->set_nleftcoin(clamp32(leftCoin));
        entry->set_nright(right);
        entry->set_nrightcoin(clamp32(rightCoin));
        total += leftCoin + rightCoin;
    }
    bool same = true, weapons = true, persons = true;
    int bonusCells = 0;
    for (int i = 0; i < kCells; ++i) {
        same = same && board[i] == board[0];
        weapons = weapons && board[i] >= 1 && board[i] <= 3;
        persons = persons && board[i] >= 4 && board[i] <= 6;
        if (board[i] == kBonusSymbol)
            ++bonusCells;
    }
    auto full = [&](int id, int64_t coin) {
        logic_msg::SlotPrizeLine* entry = out.mutable_list()->add_list();
        entry->set_line_id(id);
        if (id == kFullWeapons) {
            entry->set_allw(1);
            entry->set_allwcoin(clamp32(coin));
        } else if (id == kFullPersons) {
            entry->set_allp(1);
            entry->set_allpcoin(clamp32(coin));
        } else {
            entry->set_all(1);
            entry->set_allcoin(clamp32(coin));
        }
        total += coin;
    };
    // The order matters: a board of one symbol from 1 to 6 also meets a narrower test below, and
    // must earn only the prize of 100 bets. Line wins come on top.
    if (same)
        full(kFullBoard, bet * 100);
    else if (weapons)
        full(kFullWeapons, bet * 50);
    else if (persons)
        full(kFullPersons, bet * 50);
    out.set_coin(total);
    // Three bonus cells grant 1 round, four grant 2, and seven or more grant the maximum of 5.
    out.set_mari(bonusCells >= 3 ? std::min(bonusCells - 2, kMaxBonus) : 0);
}

bool SlotMachine::handle(int account, const Frame& frame) {
    const int command = frame.command;
    const std::string& body = frame.body;
    if (command == game_cmd::SLOT_GET) {
        spin(account, body);
        return true;
    }
    if (command == game_cmd::SLOTMARI_GET) {
        bonus(account, body);
        return true;
    }
    return false;
}

void SlotMachine::spin(int account, const std::string& body) {
    logic_msg::SlotGetPrize req;
    bool known = false;
    // A failed parse leaves known false, so the check below covers it. The stake must be exactly
    // nine line bets: 4500 for a bet of 500.
    if (parseBody(body, req))
        for (int b : kBets) known = known || req.bet() == b;
    if (!known || static_cast<int64_t>(req.coin()) != 9LL * req.bet()) {
        host_.send(account, game_cmd::SLOT_GET_RESP, kBadBet, nullptr);
        return;
    }
    Player* p = host_.player(account);
    if (!p)
        return;
    if (p->money < req.coin()) {
        host_.send(account, game_cmd::SLOT_GET_RESP, kNoMoney, nullptr);
        return;
    }
    std::array<int, kCells> board{};
    // A fixed board serves one spin only, then draws are random again.
    if (fixed_) {
        board = next_;
        fixed_ = false;
    } else {
        for (int& c : board) c = symbolOf(host_.rng().below(100));
    }
    logic_msg::SlotPrizeInfo answer;
    evaluate(board, req.bet(), answer);
    // The house takes the stake and pays the lines. The stake's notice comes before the answer and the
    // win's after it, so the screen counts the win up from the balance the spin started at.
    host_.fromHouse(*p, -static_cast<int64_t>(req.coin()));
    host_.moneyChanged(account, -static_cast<int64_t>(req.coin()));
    if (answer.coin() > 0)
        host_.fromHouse(*p, answer.coin());
    // Rounds never add up across spins: a new grant replaces what was left, and a spin without one
    // drops it. The bet is stored because bonus pays by it.
    if (answer.mari() > 0)
        bonus_[account] = Bonus{answer.mari(), req.bet(), 0};
    else
        bonus_.erase(account);
    host_.send(account, game_cmd::SLOT_GET_RESP, 0, &answer);
    if (answer.coin() > 0)
        host_.moneyChanged(account, answer.coin());
}

void SlotMachine::bonus(int account, const std::string& body) {
    logic_msg::SlotGetPrize req;
    auto it = bonus_.find(account);
    if (!parseBody(body, req) || it == bonus_.end() || it->second.left <= 0) {
        host_.send(account, game_cmd::SLOTMARI_GET_RESP, kNoBonus, nullptr);
        return;
    }
    Bonus& b = it->second;
    int cards[4];
    for (int& c : cards) c = static_cast<int>(host_.rng().below(kSymbols)) + 1;
    const int symbol = static_cast<int>(host_.rng().below(kSymbols)) + 1;
    int matches = 0;
    for (int c : cards) matches += c == symbol ? 1 : 0;
    // Each card equal to the drawn symbol pays once: at bet 100, symbol 7 (base 10) with two
    // matches wins 2000.
    const int64_t win = static_cast<int64_t>(b.bet) * kBase[symbol - 1] * matches;
    --b.left;
    b.won += win;
    // Stays null for a round without a win, so the checks on p below cover both that and an absent
    // player.
    Player* p = win > 0 ? host_.player(account) : nullptr;
    if (p)
        host_.fromHouse(*p, win);
    logic_msg::MariResultList answer;
    logic_msg::MariResult* r = answer.add_list();
    r->set_card_1(cards[0]);
    r->set_card_2(cards[1]);
    r->set_card_3(cards[2]);
    r->set_card_4(cards[3]);
    r->set_nresult(symbol);
    r->set_ret_out(kStops[symbol - 1][host_.rng().below(3)]);
    r->set_mark(matches);
    answer.set_times(b.left);
    answer.set_win(clamp32(b.won));
    // Erased only after the answer has read b, which refers into this entry.
    if (b.left <= 0)
        bonus_.erase(it);
    host_.send(account, game_cmd::SLOTMARI_GET_RESP, 0, &answer);
    if (p)
        host_.moneyChanged(account, win);
}

}  // namespace gameserver
