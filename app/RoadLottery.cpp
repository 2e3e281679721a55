// --game lottery: a three-card table from the lobby, the lottery opened on it, two bets, the draw, and
// the drawn hand, the winners and the own payout printed and checked against the server's figures.
#include "RoadLottery.h"

#include <cstdio>
#include <vector>

#include "Base.pb.h"
#include "CPlayer.h"
#include "CardTable.h"
#include "EventID.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "LotteryRules.h"
#include "PurseWatch.h"
#include "Screen.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "roomLayer.h"
#include "sslLayer.h"

namespace app {

namespace {

// What the lottery's frames told the client, the server's own figures.
class LotteryWatch : public PurseWatch {
public:
    // Each handler is tied to one command of the lottery, so the fields below change only when a
    // frame of that command arrives. The steps in play_lottery read those fields instead of
    // frames.
    LotteryWatch() {
        registerCmdEvent(game_cmd::SSL_GET_RESP, &LotteryWatch::GetResp);
        registerCmdEvent(game_cmd::SSL_ODD_RESP, &LotteryWatch::OddResp);
        registerCmdEvent(game_cmd::SSL_PRIZE_NOTIFY, &LotteryWatch::Prize);
        registerCmdEvent(game_cmd::SSL_PRIZE_MONEY_NOTIFY, &LotteryWatch::PrizeMoney);
    }

    // The frame is parsed into a local first, so a failed result or an unreadable body leaves the
    // last good info in place. The counter rises after the copy: whoever waits for infos to grow
    // finds the new info already there.
    void GetResp(const char* body, int length, int result, void*) {
        logic_msg::SSLInfo i;
        if (result == 0 && i.ParseFromArray(body, length)) {
            info = i;
            ++infos;
        }
    }
    // Result 0 counts as accepted, anything else as refused; the body is not read. The sum of both
    // counters is the number of answers so far.
    void OddResp(const char*, int, int result, void*) { result == 0 ? ++accepted : ++refused; }
    void Prize(const char* body, int length, int result, void*) {
        logic_msg::SSLPrize p;
        if (result == 0 && p.ParseFromArray(body, length)) {
            prize = p;
            ++draws;
        }
    }
    // Payouts add up over several notices; the id field carries the coins. won is never reset, so
    // it covers the whole life of the watch.
    void PrizeMoney(const char* body, int length, int result, void*) {
        base::Int32ID m;
        if (result == 0 && m.ParseFromArray(body, length))
            won += m.id();
    }

    logic_msg::SSLInfo info;
    logic_msg::SSLPrize prize;
    int infos = 0, accepted = 0, refused = 0, draws = 0;
    long long won = 0;
};

}  // namespace

// Returns false at the first step that fails or runs out of time, without closing the lottery or
// leaving the table.
bool play_lottery(Road& road) {
    Client& c = road.client();
    auto check = [&road](bool ok, const std::string& what) { return road.check(ok, what); };
    auto purse = ownPurse;
    // Looked up afresh on every call, and null without a table or an open lottery. This lets the
    // same lambda wait for the layer to appear and, at the end, to vanish.
    auto lottery = [&c]() -> sslLayer* {
        CardTable* t = c.table();
        return t ? dynamic_cast<sslLayer*>(t->getChildByTag(TAG_TABLE_LOTTERY)) : nullptr;
    };
    // Made before sitting down, so the first lottery frame after the tap is already counted in
    // infos.
    WatchPtr<LotteryWatch> watch_ = makeWatch<LotteryWatch>();
    if (!road.sitInRoom(road.options().room))
        return false;
    c.pump(0.5);
    CardTable* t = c.table();
    if (!check(t && t->view().lotteryButton && tapNode(t->view().lotteryButton),
               "tapping the table's lottery button"))
        return false;
    road.say("tap Button_ssl (the lottery)");
    if (!road.step(
            "the lottery's round",
            [&] { return lottery() && watch_->infos > 0 && lottery()->countdown() > 0; }, 10))
        return false;
    // Too little of the round left: the next one.
    if (lottery()->countdown() <= 8 || watch_->info.mark() != 0) {
        road.say("waiting for the next round (" + std::to_string(lottery()->countdown()) + " s left)");
        // Taken before the wait, so only a newer state frame ends it. A countdown of exactly 8
        // still waits, 9 is enough to bet.
        const int seen = watch_->infos;
        if (!road.step(
                "the next round",
                [&] {
                    return watch_->infos > seen && watch_->info.mark() == 0 && lottery()->countdown() > 8;
                },
                60))
            return false;
    }
    // A raw pointer to the open layer, used up to the tap that closes it; after that only the
    // lambda is asked.
    sslLayer* l = lottery();
    // Read after any wait for a fresh round and before the first bet, as the base for both the
    // stake and the expected purse.
    const long long before = purse();
    road.say("lottery open: draw in " + std::to_string(l->countdown()) + " s, pool " +
             LotteryRules::amountText(l->poolCoin()) + ", purse " + std::to_string(before));
    // The types bet on here are repeated below in the betCount checks and in ownWin; a change to
    // this table has to be carried there too.
    const struct {
        const char* button;
        int type;
    } bets[] = {{"Button_4", 4}, {"Button_1", 1}};
    for (const auto& b : bets) {
        // Either kind of answer ends the wait, so a refusal is reported as such and not as a
        // timeout. With one bet accepted, answers is 1 and the second bet waits for a sum of 2.
        const int answers = watch_->accepted + watch_->refused;
        if (!road.tapPath(l, b.button, std::string("bet on ") + LotteryRules::typeText(b.type)))
            return false;
        if (!road.step(
                "the answer to the bet", [&] { return watch_->accepted + watch_->refused > answers; }, 5))
            return false;
        if (!check(watch_->refused == 0, "the server refused a bet"))
            return false;
    }
    // What the bets cost is what the server took: its money notices, which the client's purse follows.
    if (!road.step(
            "the purse after the bets",
            [&] {
                // A negative serverPurse is not accepted as a figure. The purse must have dropped
                // below before, and the client's own purse must show the same amount as the
                // server's.
                return watch_->serverPurse >= 0 && watch_->serverPurse < before &&
                       purse() == watch_->serverPurse;
            },
            5))
        return false;
    const long long stake = before - purse();
    road.say("own stake " + std::to_string(l->ownStake()) + " on the screen (散牌 " +
             std::to_string(l->betCount(4)) + ", 对子 " + std::to_string(l->betCount(1)) +
             "), the server took " + std::to_string(stake) + "; purse " + std::to_string(purse()) +
             " (the server's: " + std::to_string(watch_->serverPurse) + ")");
    if (!check(l->betCount(4) == 1 && l->betCount(1) == 1, "the bets on the screen"))
        return false;

    const int draws = watch_->draws;
    if (!road.step(
            "the draw", [&] { return watch_->draws > draws; }, 60))
        return false;
    std::string hand;
    for (const auto& c : watch_->prize.list())
        hand += (hand.empty() ? "" : " ") + cardText(c.type(), c.num());
    const int type = watch_->prize.prize_id();
    road.say("drawn: " + hand + " (" + LotteryRules::typeText(type) + ")");
    // The screen shows the server's cards on the backs.
    for (int i = 0; i < watch_->prize.list_size() && i < 3; ++i) {
        // The backs are numbered from 2 while the cards count from 0: card 0 lies on
        // card_paibei_2, card 2 on card_paibei_4. A missing back or card gives null and fails the
        // check.
        engine::Node* back = l->widget("Panel_2/card_paibei_" + std::to_string(i + 2));
        auto* card =
            back ? dynamic_cast<engine::Widget*>(back->getChildByTag(TAG_LOTTERY_DRAWN_CARD + i)) : nullptr;
        const logic_msg::CardInfo& c = watch_->prize.list(i);
        if (!check(card && card->getPictureName() == WidgetKit::cardPicture(c.type(), c.num()),
                   "the drawn card " + std::to_string(i + 1) + " on the screen"))
            return false;
    }
    // The state with mark 0 is awaited before the sums, because info then holds the last_coin
    // compared below.
    const int infos = watch_->infos;
    if (!road.step(
            "the next round's state", [&] { return watch_->infos > infos && watch_->info.mark() == 0; }, 30))
        return false;
    // Fixed once here, so a payout arriving later would not be in it. With 100000 before, a stake
    // of 20000 and 50000 won, both purses must reach 130000.
    const long long expected = before - stake + watch_->won;
    if (!road.step(
            "the purse after the draw",
            [&] { return purse() == expected && watch_->serverPurse == expected; }, 10)) {
        std::fprintf(stderr, "pelorin: purse %lld, the server's %lld, expected %lld\n", purse(),
                     watch_->serverPurse, expected);
        return false;
    }
    // The check works both ways: a drawn type that was bet on must have paid, and any other type
    // must have paid nothing.
    const bool ownWin = type == 4 || type == 1;
    if (!check(ownWin == (watch_->won > 0), "the own payout against the drawn type"))
        return false;
    if (!check(l->lastPrizeType() == type && textOf(l->widget("Text_1")) == LotteryRules::typeText(type),
               "the last draw on the screen"))
        return false;
    // The paid amount is read from the first child of Text_prize, not from the widget itself.
    engine::Node* prizeHost = l->widget("Text_prize");
    const std::string paidText =
        prizeHost && !prizeHost->getChildren().empty() ? textOf(prizeHost->getChildren()[0]) : "";
    if (!check(paidText == LotteryRules::amountText(watch_->info.last_coin()),
               "the paid prize on the screen"))
        return false;
    road.say("paid to the winners: " + std::to_string(watch_->info.last_coin()) + " (shown " + paidText +
             ")");
    road.say("own payout " + std::to_string(watch_->won) + "; purse " + std::to_string(purse()) +
             " (the server's: " + std::to_string(watch_->serverPurse) + ")");

    // The winners as the web service ranks them.
    if (!road.tapPath(l, "Button_top", "the top winners"))
        return false;
    auto* list = dynamic_cast<engine::ListView*>(l->widget("Panel_4/Panel_top/ListView_1"));
    if (!road.step(
            "the top list", [&] { return list && !l->richRows().empty(); }, 10))
        return false;
    road.say("top winners:");
    // Looks at no more than five rows; a row with value 0 or less is not printed but still uses up
    // one of the five.
    for (size_t i = 0; i < l->richRows().size() && i < 5; ++i) {
        const sslLayer::Winner& w = l->richRows()[i];
        if (w.value > 0)
            road.say("  " + std::to_string(w.rank) + ". " + w.nick + " " + std::to_string(w.value) + "万");
    }
    // The ranking is the web service's own record: it may not know of this draw yet. A row of the own
    // player shows at least this payout.
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    // Points into the layer's rows, so it is used only before the list is closed. Rows are matched
    // by nick, and the last match counts.
    const sslLayer::Winner* own = nullptr;
    for (const sslLayer::Winner& w : l->richRows())
        if (me && w.nick == me->name())
            own = &w;
    if (ownWin)
        road.say(own ? "the top list holds my win: " + std::to_string(own->value) + "万"
                     : std::string("the top list does not hold my win (yet)"));
    // Rows count in units of 10000 and the division rounds down: a payout of 25000 asks for a
    // value of at least 2. A lost round or a missing row passes.
    if (!check(!ownWin || !own || own->value >= static_cast<int>(watch_->won / 10000),
               "the top list against the own payout"))
        return false;
    // The list is closed before the lottery, and the lottery must be gone before the table is
    // left.
    if (!road.tapPath(l, "Panel_4/Panel_top/Button_13", "close the top list") ||
        !road.tapPath(l, "Button_9", "close the lottery"))
        return false;
    if (!road.step(
            "the lottery closing", [&] { return lottery() == nullptr; }, 5))
        return false;
    return road.leaveTable();
}

}  // namespace app
