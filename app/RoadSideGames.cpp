/*
 * Plays the horse race, the slot machine and the tiger screen from the lobby and back, driving the
 * screens through taps and direct calls. All three games speak through SideGameSteps: say writes
 * the transcript, step waits with a limit, and fail names what went wrong. The horse race and the
 * slot machine read the own balance before staking and compare it afterwards with the stake and
 * the server's win. The slot machine also needs a BonusWatch, created before the first spin,
 * because bonus wins arrive in a message of their own. The tiger screen is opened and left without
 * a bet.
 */
#include "RoadSideGames.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "CPlayer.h"
#include "Client.h"
#include "CoreUi.h"
#include "EventID.h"
#include "GameCmd.pb.h"
#include "HorseLayer.h"
#include "LogicMsg.pb.h"
#include "Screen.h"
#include "SlotLayer.h"
#include "Tags.h"
#include "TigerLayer.h"
#include "TipsTwo.h"
#include "engine/ui/Text.h"
#include "roomLayer.h"

namespace app {

namespace {

// Reads the client's own model, which is the figure under test. It gives 0 while there is no
// player record.
long long ownMoney() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? static_cast<long long>(info->money()) : 0;
}

// The bonus answers as they come, for the transcript.
class BonusWatch : public engine::Ref, public EventID {
public:
    // Keeps a reference to the transcript, which therefore has to outlive the watch.
    explicit BonusWatch(Transcript& out) : out_(out) {
        registerCmdEvent(game_cmd::SLOTMARI_GET_RESP, &BonusWatch::MariResp);
    }
    // Takes the handler off the dispatcher, which would otherwise still call into a destroyed
    // object.
    ~BonusWatch() override { unRegisterAllCmdEvents(); }
    void MariResp(const char* body, int length, int result, void*) {
        logic_msg::MariResultList msg;
        // A refused, unreadable or empty answer is logged and leaves spins and lastWin alone, so
        // playSlotGame counts no bonus for it. The size test also guards the list(0) below.
        if (result != 0 || !msg.ParseFromArray(body, length) || msg.list_size() < 1) {
            out_.line("bonus spin refused (" + std::to_string(result) + ")");
            return;
        }
        const logic_msg::MariResult& r = msg.list(0);
        out_.line("bonus spin: centre " + std::to_string(r.card_1()) + " " + std::to_string(r.card_2()) +
                  " " + std::to_string(r.card_3()) + " " + std::to_string(r.card_4()) + ", ring symbol " +
                  std::to_string(r.nresult()) + ", bonus win " + std::to_string(msg.win()) + ", " +
                  std::to_string(msg.times()) + " left");
        // playSlotGame compares this count around a spin to see whether a bonus came; lastWin
        // holds the latest answer's figure, not a sum.
        ++spins;
        lastWin = msg.win();
    }
    int spins = 0;
    long long lastWin = 0;

private:
    Transcript& out_;
};

// The transcript line is written before the tap, so a failed attempt shows there too. A node that
// is missing or not visible fails without being touched.
bool tap(SideGameSteps& r, engine::Node* from, const std::string& path, const std::string& meaning) {
    engine::Node* n = findVisible(from, path);
    r.say("tap " + path + " (" + meaning + ")");
    return n && tapNode(n) ? true : r.fail("tapping " + path + " (" + meaning + ")");
}

// The leave box's yes button.
bool confirm(SideGameSteps& r, engine::Node* screen, int tag, const std::string& what) {
    // Looked up anew on each poll, so box is set once the step succeeds. With a null screen the
    // wait simply runs out and fails.
    TipsTwo* box = nullptr;
    if (!r.step(
            what,
            [&] {
                box = screen ? dynamic_cast<TipsTwo*>(screen->getChildByTag(tag)) : nullptr;
                return box != nullptr;
            },
            5))
        return false;
    r.client.pump(0.2);
    r.say("tap Button_1 (yes)");
    return tapNode(box->button(1)) ? true : r.fail(what + ": yes");
}

// Gives an empty string when the widget is missing or is not a Text, so a wrong path shows up as a
// gap in the transcript.
std::string textOf(engine::Node* screen, const std::string& path) {
    auto* t = ScreenBase::widgetIn<engine::Text>(screen, path);
    return t ? t->getString() : std::string();
}

}  // namespace

// Bets one chip of 1000 on horse 3 and follows the round through its phases: betting, racing,
// results. The order matters, since the balance is read before the stake and the server's win
// during the race.
bool playHorseGame(SideGameSteps& r) {
    roomLayer* lobby = r.client.lobby();
    r.say("open the horse race (the lobby's opener; no control is bound to it)");
    // Called as a released button would call it, with no sender.
    lobby->BTN_enterHorse(nullptr, engine::Widget::TouchEventType::ENDED);
    HorseLayer* screen = nullptr;
    if (!r.step(
            "the horse race",
            [&] {
                screen = dynamic_cast<HorseLayer*>(lobby->getChildByTag(TAG_HORSE_RACE));
                // The screen alone is not enough: the round id has to be above 0 before the round
                // and phase are reported.
                return screen && screen->roundId() > 0;
            },
            10))
        return false;
    r.say("joined round " + std::to_string(screen->roundId()) + " in phase " +
          std::to_string(screen->state()));
    // Joining can land in the middle of a round, where no bet is possible, so up to 60 seconds are
    // allowed for the next betting phase.
    if (screen->state() != HorseLayer::kBetting) {
        r.say("waiting for the next betting phase");
        if (!r.step(
                "the betting phase", [&] { return screen->state() == HorseLayer::kBetting; }, 60))
            return false;
    }
    r.client.pump(0.5);
    const long long before = ownMoney();
    const int horse = 3;
    if (!tap(r, screen->layoutRoot(), "Panel_yazhu/Button_chip2", "chip 1000"))
        return false;
    if (!tap(r, screen->layoutRoot(), "Panel_yazhu/Panel_horse" + std::to_string(horse) + "/Button_bet",
             "bet on horse " + std::to_string(horse)))
        return false;
    // Waits for the stake as the screen holds it; exactly 1000 means that this one chip was
    // counted, and once.
    if (!r.step(
            "the bet answer", [&] { return screen->ownStake(horse) == 1000; }, 10))
        return false;
    r.say("staked " + textOf(screen, "Panel_yazhu/Text_mybet") + " on horse " + std::to_string(horse) +
          "; the table holds " + textOf(screen, "Panel_yazhu/Text_allbet"));
    if (!r.step(
            "the race", [&] { return screen->state() == HorseLayer::kRacing; }, 30))
        return false;
    // Copied as soon as the race starts, before the results show, so the later check rests on the
    // figure the server sent.
    const long long win = screen->storedResult().coin_win();
    r.say("the race starts: the server's first horse " + std::to_string(screen->firstHorse()) + ", second " +
          std::to_string(screen->secondHorse()));
    if (!r.step(
            "the results", [&] { return screen->state() == HorseLayer::kResults; }, 40))
        return false;
    // The payout arrives as a money change with the result phase; what a win pays is the server's.
    r.step(
        "the settled coins", [&] { return ownMoney() == before - 1000 + win; }, 5);
    // The wait above may run out without ending the method. The balance is read and printed either
    // way, and the comparison below decides.
    const long long after = ownMoney();
    r.say("result panel: first horse " + std::to_string(screen->firstHorse()) + ", own win " +
          textOf(screen, "Panel_result/Panel_45/Text_coin") + ", coins " + std::to_string(after));
    // With 50000 before and a win of 5000, the balance must be 54000. The second half ties the win
    // to the race: it must be zero exactly when horse 3 did not come first.
    const bool paid = after == before - 1000 + win && (win == 0) == (screen->firstHorse() != horse);
    r.say(std::string("payout ") + std::to_string(win) +
          (win > 0 ? " (" + std::to_string(win / 1000) + " times the stake)" : std::string()) +
          (paid ? " matches" : " does not match") + " the server's figures");
    if (!paid)
        return r.fail("the payout");
    // Brings up the leave box that confirm waits for next.
    screen->TouchClose();
    return confirm(r, screen, TAG_HORSE_LEAVE_CONFIRM, "the leave box") &&
           r.step(
               "back in the lobby", [&] { return lobby->getChildByTag(TAG_HORSE_RACE) == nullptr; }, 5);
}

// Writes the grid row by row with " / " between rows. The list is stored by rows of five, so row
// 1, reel 2 is entry 7; it needs at least 15 entries.
static std::string gridText(const logic_msg::SlotPrizeInfo& a) {
    std::string out;
    for (int row = 0; row < 3; ++row) {
        out += row == 0 ? "" : " / ";
        for (int reel = 0; reel < 5; ++reel)
            out += (reel ? " " : "") + std::to_string(a.infolist().list(row * 5 + reel).card_id());
    }
    return out;
}

// Checks each spin on its own, from a balance read just before it, so a mismatch is pinned to the
// spin that caused it.
bool playSlotGame(SideGameSteps& r, int spins) {
    roomLayer* lobby = r.client.lobby();
    r.say("open the slot machine on the lobby (nothing in the client opens it)");
    SlotLayer* screen = SlotLayer::create();
    if (!screen)
        return r.fail("creating the slot machine");
    // Clears any screen already under this tag, so that the lookup at the end can only find the
    // one added here.
    lobby->removeChildByTag(TAG_SLOT_MACHINE);
    lobby->addChild(screen, Z_SIDE_SCREEN, TAG_SLOT_MACHINE);
    // The smart pointer takes its own reference and the one from new is given back, so hold alone
    // keeps the watch alive until the method returns.
    BonusWatch* bonus = new BonusWatch(r.client.transcript());
    engine::RefPtr<BonusWatch> hold(bonus);
    bonus->release();
    r.client.pump(0.3);
    bool ok = true;
    // A few spins, and on until a bonus round has been played (within a bound).
    for (int n = 1; ok && (n <= spins || (bonus->spins == 0 && n <= spins + 10)); ++n) {
        const long long before = ownMoney();
        const int bonusBefore = bonus->spins;
        if (!tap(r, screen->layoutRoot(), "Panel_1/Button_get", "spin " + std::to_string(n)))
            return false;
        // The answer comes first and the reels stop later. Figures are read after both, when the
        // screen has finished with the spin.
        if (!r.step(
                "the spin's answer", [&] { return screen->waiting() == 0; }, 10) ||
            !r.step(
                "the end of the spin", [&] { return screen->spinning() == 0; }, 60))
            return false;
        const logic_msg::SlotPrizeInfo& a = screen->lastAnswer();
        r.say("spin " + std::to_string(n) + ": " + gridText(a));
        long long lines = 0;
        for (const auto& l : a.list().list()) {
            // A line's pay is spread over five fields: 200 from the left and 100 from the right
            // with the rest zero make 300. Lines that pay nothing are left out of the transcript.
            const long long paid = l.nleftcoin() + l.nrightcoin() + l.allcoin() + l.allwcoin() + l.allpcoin();
            if (paid == 0)
                continue;
            lines += paid;
            r.say("  line " + std::to_string(l.line_id()) + ": left " + std::to_string(l.nleft()) + " pays " +
                  std::to_string(l.nleftcoin()) + ", right " + std::to_string(l.nright()) + " pays " +
                  std::to_string(l.nrightcoin()));
        }
        // lastWin survives from earlier spins, so it counts only if a bonus answer came during
        // this one; otherwise an old win would be added again.
        const long long bonusWin = bonus->spins > bonusBefore ? bonus->lastWin : 0;
        if (a.mari() > 0)
            r.say("  bonus rounds granted: " + std::to_string(a.mari()));
        // For example, 10000 before, a total bet of 900 and lines worth 300 without a bonus give
        // 9400.
        const long long expected = before - screen->totalBet() + lines + bonusWin;
        // The roll-up counts from the shown figure and always ends on the balance.
        r.step(
            "the coins after the spin", [&] { return ownMoney() == expected && !screen->rollingUp(); }, 10);
        const std::string shown = screen->coinLabel() ? screen->coinLabel()->getString() : "";
        // Three views must agree: the screen's win, the client's balance and the label's text. A
        // missing label gives an empty string, which equals no number.
        const bool match =
            screen->win() == lines && ownMoney() == expected && shown == std::to_string(expected);
        r.say("  payout " + std::to_string(screen->win()) +
              (bonusWin ? " + bonus " + std::to_string(bonusWin) : "") + ", coins shown " + shown +
              (match ? " (matches the server's lines)" : " (MISMATCH)"));
        ok = match;
    }
    if (!ok)
        return r.fail("the spin's payout");
    // This screen asks in a panel of its own, not in a TipsTwo box, so confirm is not used here.
    if (!tap(r, screen->layoutRoot(), "Panel_1/Button_close", "leave") ||
        !tap(r, screen->layoutRoot(), "Panel_exit/Button_7", "leave: yes"))
        return false;
    return r.step(
        "back in the lobby", [&] { return lobby->getChildByTag(TAG_SLOT_MACHINE) == nullptr; }, 5);
}

// There is no payout to check: success means that the screen was built, its leave box worked and
// the lobby came back. The music names are printed for the reader and not compared.
bool playTigerGame(SideGameSteps& r) {
    roomLayer* lobby = r.client.lobby();
    r.say("open the tiger screen (the lobby's opener; no control is bound to it)");
    lobby->BTN_enterTeger(nullptr, engine::Widget::TouchEventType::ENDED);
    TigerLayer* screen = nullptr;
    if (!r.step(
            "the tiger screen",
            [&] {
                screen = dynamic_cast<TigerLayer*>(lobby->getChildByTag(TAG_TIGER));
                return screen && screen->isBuilt();
            },
            5))
        return false;
    r.say("the tiger screen shows, music " + engine::Audio::getInstance()->currentMusic());
    screen->TouchClose();
    if (!confirm(r, screen, TAG_TIGER_LEAVE_CONFIRM, "the leave box"))
        return false;
    if (!r.step(
            "back in the lobby", [&] { return lobby->getChildByTag(TAG_TIGER) == nullptr; }, 5))
        return false;
    r.say("back in the lobby, music " + engine::Audio::getInstance()->currentMusic());
    return true;
}

}  // namespace app
