#include "Road.h"

#include <algorithm>
#include <cstdio>

#include "CardTable.h"
#include "CoreUi.h"
#include "Interrupt.h"
#include "PurseWatch.h"
#include "Screen.h"
#include "Tags.h"
#include "TipsTwo.h"
#include "engine/ui/HttpClient.h"
#include "loginLayer.h"
#include "roomLayer.h"

namespace app {

Road::Road(Client& c, const Options& o)
    : c_(c),
      o_(o),
      deadline_(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(sessionSeconds(o)))) {}

int Road::run() {
    const RoadEntry* road = findRoad(o_.game);
    if (!road) {
        failed_ = "choosing the game " + o_.game;
        return fail();
    }
    if (!step(
            "the login screen", [&] { return c_.login() != nullptr; }, 20))
        return fail();
    // The login screen asks the route server for the web address first.
    engine::HttpClient::getInstance()->waitForWorkers();
    c_.pump(0.2);
    if (!login())
        return fail();
    c_.pump(0.5);
    if (!closeNotices())
        return fail();
    if (!road->play(*this))
        return fail();
    if (!quit())
        return fail();
    say("session complete: " + std::to_string(played_) + " hand(s) played");
    return 0;
}

void Road::say(const std::string& s) {
    c_.transcript().line(s);
}

bool Road::step(const std::string& what, const std::function<bool()>& cond, double seconds) {
    failed_ = what;
    const double left = std::chrono::duration<double>(deadline_ - Clock::now()).count();
    const double bound = std::min(seconds, std::max(0.0, left));
    if (!c_.pumpUntil(cond, bound))
        return false;
    failed_.clear();
    return true;
}

bool Road::tapPath(engine::Node* from, const std::string& path, const std::string& meaning) {
    engine::Node* n = findVisible(from, path);
    failed_ = "tapping " + path + " (" + meaning + ")";
    if (!n || !tapNode(n))
        return false;
    failed_.clear();
    say("tap " + path + " (" + meaning + ")");
    return true;
}

int Road::fail() {
    if (interrupted())
        failed_ = "the session: interrupted by signal " + std::to_string(interruptSignal());
    if (failed_.empty())
        failed_ = "the session";
    std::string shown = c_.messageText();
    if (shown.empty())
        shown = c_.lastMessage();
    std::fprintf(stderr, "pelorin: failed at %s%s\n", failed_.c_str(),
                 shown.empty() ? "" : (", the client showed: " + shown).c_str());
    std::fprintf(stderr, "pelorin: the screen at the failure:\n%s", dumpVisible(c_.scene()).c_str());
    say("FAILED at " + failed_ + (shown.empty() ? "" : " — " + shown));
    return 1;
}

bool Road::login() {
    loginLayer* screen = c_.login();
    if (!o_.account.empty()) {
        engine::EditBox* name = screen->editBox(101);
        engine::EditBox* pwd = screen->editBox(102);
        failed_ = "the account fields";
        if (!name || !pwd)
            return false;
        typeInto(name, o_.account);
        typeInto(pwd, o_.password);
        say("typed the account " + o_.account + " and its password");
        if (!tapPath(screen, "Panel_2/Button_8", "log in"))
            return false;
    } else if (!tapPath(screen, "Panel_2/Button_6", "guest login")) {
        return false;
    }
    // The lobby, or a message box that stays 5 s with nothing pending: some notices come while the
    // login goes on and the lobby still follows.
    auto firstMessage = Clock::time_point::max();
    if (!step(
            "logging in",
            [&] {
                if (c_.lobby())
                    return true;
                if (c_.messageText().empty() || CoreUi::isBusy())
                    return false;
                if (firstMessage == Clock::time_point::max())
                    firstMessage = Clock::now();
                return Clock::now() - firstMessage > std::chrono::seconds(5);
            },
            40))
        return false;
    failed_ = "logging in";
    if (!c_.lobby())
        return false;
    failed_.clear();
    return step(
        "the login screen closing", [&] { return c_.login() == nullptr; }, 10);
}

bool Road::closeNotices() {
    // The notices open over the lobby on every entry: closed first, as a player would.
    roomLayer* lobby = c_.lobby();
    // An unclaimed day opens the sign-in panel over them.
    if (engine::Node* sign = lobby ? lobby->getChildByTag(TAG_SIGN_IN) : nullptr; sign && isShown(sign)) {
        if (!tapPath(sign, "Panel_1/Button_2", "close the sign-in panel") ||
            !step(
                "the sign-in panel closing", [&] { return lobby->getChildByTag(TAG_SIGN_IN) == nullptr; }, 5))
            return false;
    }
    engine::Node* notices = lobby ? lobby->getChildByTag(TAG_ACTIVITIES) : nullptr;
    if (!notices || !isShown(notices))
        return true;
    return tapPath(notices, "Button_1", "close the notices") &&
           step(
               "the notices closing", [&] { return lobby->getChildByTag(TAG_ACTIVITIES) == nullptr; }, 5);
}

bool Road::sitDown(const std::string& path, const std::string& meaning) {
    std::string refusal;
    return sitDownOnce(path, meaning, refusal);
}

bool Road::sitDownOnce(const std::string& path, const std::string& meaning, std::string& refusal) {
    refusal.clear();
    roomLayer* lobby = c_.lobby();
    failed_ = "the lobby";
    if (!lobby)
        return false;
    const std::string before = c_.messageText();
    if (!tapPath(lobby, path, meaning))
        return false;
    // Seated, or refused with a message.
    auto seated = [&] {
        CardTable* t = c_.table();
        return t && t->state().mySeatId != 0 && t->view().readyButton;
    };
    if (!step(
            "sitting at the table",
            [&] {
                const std::string now = c_.messageText();
                return seated() || (!now.empty() && now != before);
            },
            20))
        return false;
    failed_ = "sitting at the table";
    if (!seated()) {
        refusal = c_.messageText();
        return false;
    }
    failed_.clear();
    return true;
}

bool Road::sitInRoom(int room) {
    if (!tapPath(c_.lobby(), "Button_game", "rooms"))
        return false;
    c_.pump(0.2);
    const std::string rooms = "Panel_4/Panel_3/Button_";
    if (room >= 1 && room <= 4)
        return sitDown(rooms + std::to_string(room), "room " + std::to_string(room));
    say("choosing a room for my " + std::to_string(ownPurse()) + " coins");
    for (int r = 1; r <= 4; ++r) {
        std::string refusal;
        if (sitDownOnce(rooms + std::to_string(r), "room " + std::to_string(r), refusal))
            return true;
        // Too many coins for this room: the screen sends the player to a higher one.
        if (refusal.find("高级场") == std::string::npos || r == 4)
            return false;
        say("room " + std::to_string(r) + " refused: " + refusal + "; the next room up");
        if (!closeMessage())
            return false;
    }
    return false;
}

bool Road::closeMessage() {
    engine::Node* scene = c_.scene();
    engine::Node* box = scene ? scene->getChildByTag(TAG_MESSAGE_BOX) : nullptr;
    if (!box || !isShown(box))
        return true;
    for (const char* ok : {"Button_4", "Button_1", "Button_2"})
        if (engine::Node* b = findVisible(box, ok)) {
            if (!tapPath(b->getParent(), ok, "close the message"))
                return false;
            return step(
                "the message closing", [&] { return c_.messageText().empty(); }, 5);
        }
    return true;
}

// One loop for every state, since the table may ready by itself from the result panel's countdown.
bool Road::playHands(const std::function<bool(CardTable*)>& ownTurn) {
    using std::chrono::milliseconds;
    const int endedBefore = c_.tableWatch()->handsEnded();
    auto on = [](engine::Button* b) { return b && isShown(b) && b->isEnabled(); };
    auto lastReady = Clock::now() - std::chrono::seconds(5);
    auto lastAct = lastReady;
    int looksAt = -1;     // the hand whose cards were looked at
    int readiedFor = -1;  // the hand the ready was sent for
    int announced = 0;
    const double bound = 90.0 * o_.hands;
    return step(
        "playing " + std::to_string(o_.hands) + " hand(s)",
        [&] {
            const int ended = c_.tableWatch()->handsEnded() - endedBefore;
            played_ = ended;
            if (ended >= o_.hands)
                return true;
            CardTable* t = c_.table();
            if (!t || t->state().mySeatId == 0)
                return false;
            const int hand = ended + 1;
            const auto now = Clock::now();
            if (announced < hand) {
                announced = hand;
                say("hand " + std::to_string(hand) + " of " + std::to_string(o_.hands));
            }
            if (engine::Node* panel = t->getChildByTag(TableTags::TAG_RESULT_PANEL);
                panel && isShown(panel)) {
                if (now - lastAct < milliseconds(1500))
                    return false;
                lastAct = now;
                // Continuing readies for the next hand; the last hand's panel is only closed.
                if (ended > 0 && hand <= o_.hands)
                    readiedFor = hand;
                tapPath(panel, "Button_2", "result panel: continue");
                return false;
            }
            if (on(t->view().readyButton) && readiedFor != hand) {
                if (now - lastReady < milliseconds(500))
                    return false;
                lastReady = now;
                readiedFor = hand;
                say("tap btn_ready (ready)");
                tapNode(t->view().readyButton);
                return false;
            }
            // The action buttons tell whose turn it is: the table switches them off as soon as a bet is
            // sent.
            if (now - lastAct < milliseconds(400))
                return false;
            if (t->state().choosingCompareTarget) {
                // Compare with the first seat the table marks as a possible opponent.
                for (auto& [seatId, panel] : t->view().seatPanels) {
                    engine::Node* icon = panel ? panel->getChildByName("Image_icon") : nullptr;
                    if (icon && icon->getChildByTag(TableTags::TAG_COMPARE_MARK)) {
                        say("tap seat " + std::to_string(seatId) + " (compare with it)");
                        tapNode(icon);
                        lastAct = now;
                        return false;
                    }
                }
            }
            if (t->state().handEnded ||
                (!on(t->view().followButton) && !on(t->view().compareButton) && !on(t->view().allInButton)))
                return false;
            lastAct = now;
            if (looksAt != hand && on(t->view().lookButton)) {
                looksAt = hand;
                say("tap btn_look (look at my cards)");
                tapNode(t->view().lookButton);
            } else if (ownTurn && ownTurn(t)) {
                // the game's own move on this turn
            } else if (on(t->view().compareButton)) {
                say("tap btn_bi (compare)");
                tapNode(t->view().compareButton);
            } else if (on(t->view().followButton) && t->state().coversBet()) {
                say("tap btn_gen (follow)");
                tapNode(t->view().followButton);
            } else if (on(t->view().foldButton)) {
                // An all-in to answer, or too few coins: this policy gives the hand up.
                say("tap btn_qi (fold)");
                tapNode(t->view().foldButton);
            }
            return false;
        },
        bound);
}

bool Road::backAndConfirm(engine::Node* screen, int tag, const std::string& what) {
    say("key back");
    pressKeyNamed("back");
    TipsTwo* confirm = nullptr;
    if (!step(
            what + ": the confirm box",
            [&] {
                confirm = screen ? dynamic_cast<TipsTwo*>(screen->getChildByTag(tag)) : nullptr;
                return confirm != nullptr;
            },
            5))
        return false;
    c_.pump(0.2);
    say("tap Button_1 (yes)");
    failed_ = what + ": confirming";
    if (!tapNode(confirm->button(1)))
        return false;
    // The box closes when its yes was taken; a button of the screen below may lie over the yes
    // button's centre, so the tap goes once more near its right edge.
    if (!step(
            what + ": the confirm box closing",
            [&] { return !screen || screen->getChildByTag(tag) != confirm; }, 1)) {
        say("tap Button_1 (yes, near its right edge)");
        failed_ = what + ": confirming";
        if (!tapNodeAt(confirm->button(1), 0.85f, 0.5f))
            return false;
    }
    failed_.clear();
    return true;
}

bool Road::leaveTable() {
    // The hand is over with its end notice; the settlement it announced is seen when the client holds
    // the coins the notice gave the own seat. Whatever the next hand does, the road leaves then.
    const long long told = c_.tableWatch()->ownCoinsAtEnd();
    if (told >= 0) {
        if (!step(
                "the settlement of the end notice", [&] { return ownPurse() == told; }, 5)) {
            failing("the settlement: the end notice gave " + std::to_string(told) + ", the client holds " +
                    std::to_string(ownPurse()));
            return false;
        }
        say("settlement seen: my coins " + std::to_string(told) + " as the end notice said");
    }
    // The settlement's picture is taken before the leave confirm opens over it.
    c_.pumpUntil([&] { return !c_.shotWaiting(); }, 2);
    c_.pump(0.3);
    // The table menu's button lies under the horn bar's button, so the session leaves by the back key.
    CardTable* t = c_.table();
    failed_ = "leaving the table";
    if (!t || !backAndConfirm(t, TableTags::TAG_TABLE_LEAVE_CONFIRM, "leaving the table"))
        return false;
    return step(
        "back in the lobby", [&] { return c_.table() == nullptr && c_.lobby() != nullptr; }, 15);
}

bool Road::quit() {
    c_.pump(0.5);
    if (!backAndConfirm(c_.lobby(), TAG_EXIT_CONFIRM, "quitting"))
        return false;
    return step(
        "the client ending", [&] { return c_.ended(); }, 5);
}

}  // namespace app
