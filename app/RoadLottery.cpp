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
#include "Screen.h"
#include "Tags.h"
#include "TipsTwo.h"
#include "engine/engine.h"
#include "loginLayer.h"
#include "roomLayer.h"
#include "sslLayer.h"

namespace app {

// ---- the shared steps -------------------------------------------------------------------------------

SideRoad::SideRoad(const Options& o, const char* name, double seconds)
    : o_(o), name_(name), seconds_(seconds) {}

SideRoad::~SideRoad() = default;

bool SideRoad::step(const std::string& what, const std::function<bool()>& cond, double seconds) {
    failed_ = what;
    const double left = std::chrono::duration<double>(deadline_ - Clock::now()).count();
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                        std::min(seconds, std::max(0.0, left))));
    auto* director = engine::Director::getInstance();
    while (true) {
        c_.watch();
        if (cond()) {
            failed_.clear();
            return true;
        }
        if (director->hasEnded() || Clock::now() > end)
            return false;
        director->runFor(0.25f);
    }
}

bool SideRoad::check(bool ok, const std::string& what) {
    if (!ok)
        failed_ = what;
    return ok;
}

bool SideRoad::tapPath(engine::Node* from, const std::string& path, const std::string& meaning) {
    return tapWidget(findVisible(from, path), path, meaning);
}

bool SideRoad::tapWidget(engine::Node* n, const std::string& path, const std::string& meaning) {
    failed_ = "tapping " + path + " (" + meaning + ")";
    if (!n || !tapNode(n))
        return false;
    failed_.clear();
    say("tap " + path + " (" + meaning + ")");
    return true;
}

long long SideRoad::purse() const {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? static_cast<long long>(info->money()) : -1;
}

int SideRoad::fail() {
    if (failed_.empty())
        failed_ = std::string("the ") + name_ + " road";
    std::fprintf(stderr, "pelorin: failed at %s\n", failed_.c_str());
    std::fprintf(stderr, "pelorin: the screen at the failure:\n%s", dumpVisible(c_.scene()).c_str());
    say("FAILED at " + failed_);
    return 1;
}

bool SideRoad::login() {
    if (!step(
            "the login screen", [&] { return c_.login() != nullptr; }, 20))
        return false;
    engine::HttpClient::getInstance()->waitForWorkers();
    c_.pump(0.2);
    loginLayer* screen = c_.login();
    if (!o_.account.empty()) {
        engine::EditBox* name = screen->editBox(101);
        engine::EditBox* pwd = screen->editBox(102);
        if (!check(name && pwd, "the account fields"))
            return false;
        typeInto(name, o_.account);
        typeInto(pwd, o_.password);
        say("typed the account " + o_.account + " and its password");
        if (!tapPath(screen, "Panel_2/Button_8", "log in"))
            return false;
    } else if (!tapPath(screen, "Panel_2/Button_6", "guest login")) {
        return false;
    }
    return step(
               "logging in", [&] { return c_.lobby() != nullptr; }, 40) &&
           step(
               "the login screen closing", [&] { return c_.login() == nullptr; }, 10);
}

bool SideRoad::quit() {
    c_.pump(0.5);
    say("key back");
    pressKeyNamed("back");
    TipsTwo* box = nullptr;
    if (!step(
            "the quit box",
            [&] { return (box = dynamic_cast<TipsTwo*>(c_.lobby()->getChildByTag(TAG_EXIT_CONFIRM))); }, 5))
        return false;
    c_.pump(0.2);
    say("tap Button_1 (yes)");
    if (!check(tapNode(box->button(1)), "confirming the quit box"))
        return false;
    return step(
        "the client ending", [&] { return c_.ended(); }, 5);
}

int SideRoad::run(int lotterySeconds) {
    deadline_ =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds_));
    EmbeddedPeers peers;
    ClientConfig config;
    config.seed = static_cast<uint32_t>(o_.seed);
    config.quiet = o_.quiet;
    config.verbose = o_.verbose;
    c_.transcript().setQuiet(o_.quiet);
    std::string error;
    if (o_.route.empty()) {
        PeerTiming timing;
        timing.seed = o_.seed;
        timing.verbose = o_.verbose;
        timing.lotterySeconds = lotterySeconds;
        if (!peers.start(timing, error)) {
            std::fprintf(stderr, "pelorin: %s\n", error.c_str());
            return 1;
        }
        say("embedded servers: route " + peers.routeUrl() + ", web " + peers.webUrl());
        loopbackHostPort(peers.routeUrl(), "https", config.routeHost);
        config.webHost = peers.webUrl();
        config.caFile = peers.caFile();
    } else {
        loopbackHostPort(o_.route, "https", config.routeHost);
        config.webHost = o_.web;
        config.caFile = o_.ca;
        say("servers: route " + o_.route + ", web " + o_.web);
    }
    if (!c_.boot(config, error)) {
        std::fprintf(stderr, "pelorin: %s\n", error.c_str());
        return 1;
    }
    int status = login() && play() && quit() ? 0 : fail();
    c_.shutdown();
    peers.stop();
    std::printf("result: %s game=%s\n", status == 0 ? "ok" : "failed", name_);
    std::fflush(stdout);
    return status;
}

// ---- the lottery ------------------------------------------------------------------------------------

namespace {

// What the lottery's frames told the client, the server's own figures.
class LotteryWatch : public engine::Ref, public EventID {
public:
    LotteryWatch() {
        registerCmdEvent(game_cmd::SSL_GET_RESP, &LotteryWatch::GetResp);
        registerCmdEvent(game_cmd::SSL_ODD_RESP, &LotteryWatch::OddResp);
        registerCmdEvent(game_cmd::SSL_PRIZE_NOTIFY, &LotteryWatch::Prize);
        registerCmdEvent(game_cmd::SSL_PRIZE_MONEY_NOTIFY, &LotteryWatch::PrizeMoney);
        registerCmdEvent(game_cmd::MONEY_CHANGE_NOTIFY, &LotteryWatch::Money);
    }
    ~LotteryWatch() override { unRegisterAllCmdEvents(); }

    void GetResp(const char* body, int length, int result, void*) {
        logic_msg::SSLInfo i;
        if (result == 0 && i.ParseFromArray(body, length)) {
            info = i;
            ++infos;
        }
    }
    void OddResp(const char*, int, int result, void*) { result == 0 ? ++accepted : ++refused; }
    void Prize(const char* body, int length, int result, void*) {
        logic_msg::SSLPrize p;
        if (result == 0 && p.ParseFromArray(body, length)) {
            prize = p;
            ++draws;
        }
    }
    void PrizeMoney(const char* body, int length, int result, void*) {
        base::Int32ID m;
        if (result == 0 && m.ParseFromArray(body, length))
            won += m.id();
    }
    void Money(const char* body, int length, int result, void*) {
        base::Int32ValueChange c;
        if (result == 0 && c.ParseFromArray(body, length))
            serverPurse = c.current();
    }

    logic_msg::SSLInfo info;
    logic_msg::SSLPrize prize;
    int infos = 0, accepted = 0, refused = 0, draws = 0;
    long long won = 0, serverPurse = -1;
};

std::string cardName(const logic_msg::CardInfo& c) {
    static const char* const kSuits[] = {"?", "♠", "♥", "♣", "♦"};
    static const char* const kRanks[] = {"?", "?", "2",  "3", "4", "5", "6", "7",
                                         "8", "9", "10", "J", "Q", "K", "A"};
    const int s = c.type() >= 1 && c.type() <= 4 ? c.type() : 0;
    const int r = c.num() >= 2 && c.num() <= 14 ? c.num() : 0;
    return std::string(kSuits[s]) + kRanks[r];
}

std::string textOf(engine::Node* n) {
    auto* t = dynamic_cast<engine::TextBase*>(n);
    return t ? t->getString() : std::string();
}

class LotteryRoad : public SideRoad {
public:
    explicit LotteryRoad(const Options& o) : SideRoad(o, "lottery", 240) {}
    ~LotteryRoad() override {
        if (watch_)
            watch_->release();
    }

private:
    sslLayer* lottery() const {
        CardTable* t = c_.table();
        return t ? dynamic_cast<sslLayer*>(t->getChildByTag(sslLayer::kTag)) : nullptr;
    }

    bool sitDown() {
        c_.pump(0.5);
        if (!tapPath(c_.lobby(), "Button_game", "rooms"))
            return false;
        c_.pump(0.2);
        if (!tapPath(c_.lobby(), "Panel_4/Panel_3/Button_1", "room 1"))
            return false;
        return step(
            "sitting at the table", [&] { return c_.table() && c_.table()->mySeatId != 0; }, 20);
    }

    bool play() override {
        watch_ = new LotteryWatch();
        if (!sitDown())
            return false;
        c_.pump(0.5);
        CardTable* t = c_.table();
        if (!tapWidget(t->lotteryButton, "Button_ssl", "the lottery"))
            return false;
        if (!step(
                "the lottery's round",
                [&] { return lottery() && watch_->infos > 0 && lottery()->countdown() > 0; }, 10))
            return false;
        // Too little of the round left: the next one.
        if (lottery()->countdown() <= 8 || watch_->info.mark() != 0) {
            say("waiting for the next round (" + std::to_string(lottery()->countdown()) + " s left)");
            const int seen = watch_->infos;
            if (!step(
                    "the next round",
                    [&] {
                        return watch_->infos > seen && watch_->info.mark() == 0 && lottery()->countdown() > 8;
                    },
                    60))
                return false;
        }
        sslLayer* l = lottery();
        const long long before = purse();
        say("lottery open: draw in " + std::to_string(l->countdown()) + " s, pool " +
            LotteryRules::amountText(l->poolCoin()) + ", purse " + std::to_string(before));
        const struct {
            const char* button;
            int type;
        } bets[] = {{"Button_4", 4}, {"Button_1", 1}};
        for (const auto& b : bets) {
            const int answers = watch_->accepted + watch_->refused;
            if (!tapPath(l, b.button, std::string("bet on ") + LotteryRules::typeText(b.type)))
                return false;
            if (!step(
                    "the answer to the bet", [&] { return watch_->accepted + watch_->refused > answers; }, 5))
                return false;
            if (!check(watch_->refused == 0, "the server refused a bet"))
                return false;
        }
        const long long stake = 2 * LotteryRules::kBetCoins;
        if (!step(
                "the stake and the purse after the bets",
                [&] {
                    return l->ownStake() == stake && purse() == before - stake &&
                           watch_->serverPurse == purse();
                },
                5))
            return false;
        say("own stake " + std::to_string(l->ownStake()) + " (散牌 " + std::to_string(l->betCount(4)) +
            ", 对子 " + std::to_string(l->betCount(1)) + "), purse " + std::to_string(purse()) +
            " (the server's: " + std::to_string(watch_->serverPurse) + ")");

        const int draws = watch_->draws;
        if (!step(
                "the draw", [&] { return watch_->draws > draws; }, 60))
            return false;
        std::string hand;
        for (const auto& c : watch_->prize.list()) hand += (hand.empty() ? "" : " ") + cardName(c);
        const int type = watch_->prize.prize_id();
        say("drawn: " + hand + " (" + LotteryRules::typeText(type) + ")");
        // The screen shows the server's cards on the backs.
        for (int i = 0; i < watch_->prize.list_size() && i < 3; ++i) {
            engine::Node* back = l->widget("Panel_2/card_paibei_" + std::to_string(i + 2));
            auto* card = back
                             ? dynamic_cast<engine::Widget*>(back->getChildByTag(sslLayer::kDrawnCardTag + i))
                             : nullptr;
            const logic_msg::CardInfo& c = watch_->prize.list(i);
            if (!check(card && card->getPictureName() == "card/card_" + std::to_string(c.type()) + "_" +
                                                             std::to_string(c.num()) + ".png",
                       "the drawn card " + std::to_string(i + 1) + " on the screen"))
                return false;
        }
        const int infos = watch_->infos;
        if (!step(
                "the next round's state", [&] { return watch_->infos > infos && watch_->info.mark() == 0; },
                30))
            return false;
        const long long expected = before - stake + watch_->won;
        if (!step(
                "the purse after the draw",
                [&] { return purse() == expected && watch_->serverPurse == expected; }, 10)) {
            std::fprintf(stderr, "pelorin: purse %lld, the server's %lld, expected %lld\n", purse(),
                         watch_->serverPurse, expected);
            return false;
        }
        const bool ownWin = type == 4 || type == 1;
        if (!check(ownWin == (watch_->won > 0), "the own payout against the drawn type"))
            return false;
        if (!check(l->lastPrizeType() == type && textOf(l->widget("Text_1")) == LotteryRules::typeText(type),
                   "the last draw on the screen"))
            return false;
        engine::Node* prizeHost = l->widget("Text_prize");
        const std::string paidText =
            prizeHost && !prizeHost->getChildren().empty() ? textOf(prizeHost->getChildren()[0]) : "";
        if (!check(paidText == LotteryRules::amountText(watch_->info.last_coin()),
                   "the paid prize on the screen"))
            return false;
        say("paid to the winners: " + std::to_string(watch_->info.last_coin()) + " (shown " + paidText + ")");
        say("own payout " + std::to_string(watch_->won) + "; purse " + std::to_string(purse()) +
            " (the server's: " + std::to_string(watch_->serverPurse) + ")");

        // The winners as the web service ranks them.
        if (!tapPath(l, "Button_top", "the top winners"))
            return false;
        auto* list = dynamic_cast<engine::ListView*>(l->widget("Panel_4/Panel_top/ListView_1"));
        if (!step(
                "the top list", [&] { return list && !l->richRows().empty(); }, 10))
            return false;
        say("top winners:");
        for (size_t i = 0; i < l->richRows().size() && i < 5; ++i) {
            const sslLayer::Winner& w = l->richRows()[i];
            if (w.value > 0)
                say("  " + std::to_string(w.rank) + ". " + w.nick + " " + std::to_string(w.value) + "万");
        }
        if (!check(!ownWin || l->richRows()[0].value >= static_cast<int>(watch_->won / 10000),
                   "the top list against the own payout"))
            return false;
        if (!tapPath(l, "Panel_4/Panel_top/Button_13", "close the top list") ||
            !tapPath(l, "Button_9", "close the lottery"))
            return false;
        if (!step(
                "the lottery closing", [&] { return lottery() == nullptr; }, 5))
            return false;
        return leaveTable();
    }

    bool leaveTable() {
        CardTable* t = c_.table();
        say("key back");
        pressKeyNamed("back");
        TipsTwo* box = nullptr;
        if (!step(
                "the leave box",
                [&] { return (box = dynamic_cast<TipsTwo*>(t->getChildByTag(TAG_TABLE_LEAVE_CONFIRM))); }, 5))
            return false;
        c_.pump(0.2);
        say("tap Button_1 (yes)");
        if (!check(tapNode(box->button(1)), "confirming the leave box"))
            return false;
        return step(
            "back in the lobby", [&] { return c_.table() == nullptr && c_.lobby() != nullptr; }, 15);
    }

    LotteryWatch* watch_ = nullptr;
};

}  // namespace

int runLotteryRoad(const Options& o) {
    LotteryRoad road(o);
    return road.run(20);
}

}  // namespace app
