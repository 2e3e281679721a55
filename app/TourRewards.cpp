/*
 * Plays the reward features as tour stops: a growth mission earned at a table, the daily sign-in,
 * the shop, a recharge order and the VIP dialog. Each stop takes the shared Tour, starts from the
 * lobby or a table, and calls mark() before the actions whose server answers it then waits for.
 * Afterwards it compares the client's own figures with those the server's frames told. A stop
 * chains its steps so that the first failure ends it, and closes its dialogs on success because
 * the next stop begins in the lobby.
 */
#include "TourRewards.h"

#include <functional>
#include <string>

#include "CPlayer.h"
#include "CardTable.h"
#include "Client.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "MissionLayer.h"
#include "Screen.h"
#include "Tags.h"
#include "TipsTwo.h"
#include "engine/engine.h"
#include "host/JniHelper.h"
#include "host/StandInHost.h"
#include "rechargeLayer.h"
#include "roomLayer.h"
#include "shopLayer.h"
#include "vipLayer.h"

namespace app {

namespace {

constexpr int kTableMissions = 1205;  // the tables' child of the missions dialog
constexpr int kTableMissionsZ = 400;

// Reads the client's player record, not a label on the screen; empty when there is no record,
// which cannot equal the number from serverCoins().
std::string coinsShown() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? std::to_string(info->money()) : "";
}

// The coins the server's frames told.
std::string serverCoins(Tour& t) {
    return std::to_string(t.toldInfo().money());
}

// A widget by its exact path under the screen's layout (names repeat inside lists).
bool tapAt(Tour& t, ScreenBase* screen, const std::string& path, const std::string& meaning) {
    // A null screen or a node without a parent counts as not found, a hidden or unresponsive one
    // as not tapped; the two failures are worded differently so the transcript tells which it was.
    // The pump lets the client handle the tap before the next step.
    engine::Node* n = screen ? screen->widget(path) : nullptr;
    if (!n || !n->getParent()) {
        t.failAt("finding " + path + " (" + meaning + ")");
        return false;
    }
    if (!isShown(n) || !tapNode(n)) {
        t.failAt("tapping " + path + " (" + meaning + ")");
        return false;
    }
    t.say("tap " + path + " (" + meaning + ")");
    t.client().pump(0.05);
    return true;
}

// The message box's confirmation, as a player reads and closes it.
bool dismissMessage(Tour& t) {
    // No box, or a hidden one, counts as success, so callers can use this whether or not a message
    // appeared. Of the three button names the first visible one is tapped, and a box showing none
    // of them is left open with true as the answer.
    engine::Node* box = t.client().scene() ? t.client().scene()->getChildByTag(TAG_MESSAGE_BOX) : nullptr;
    if (!box || !isShown(box))
        return true;
    for (const char* ok : {"Button_4", "Button_1", "Button_2"})
        if (engine::Node* b = findVisible(box, ok))
            return t.tap(b->getParent(), b->getName(), "close the message");
    return true;
}

// Waits for the answer to a command and requires result 0. Starting at -1 keeps a result that was
// not filled in from passing as success.
bool result0(Tour& t, int command, const std::string& name) {
    int result = -1;
    if (!t.answer(command, name, &result))
        return false;
    if (result != 0) {
        t.failAt(name + " (result " + std::to_string(result) + ")");
        return false;
    }
    return true;
}

// A purchase for diamonds: bought when the server agrees; a server may refuse it (too few diamonds),
// and then the diamonds the client shows stay what the server told. Either way they match.
bool buyForDiamonds(Tour& t, const std::function<bool()>& tapBuy) {
    // Taken before the tap, so a refusal is reported with the balance the player had when trying.
    const long long before = t.toldInfo().point();
    t.mark();
    int result = -1;
    // The tap comes in as a callback so that mark() runs before it. A failed tap skips the wait
    // for an answer.
    if (!tapBuy() || !t.answer(game_cmd::POINT_TO_MONEY_RESP, "POINT_TO_MONEY", &result))
        return false;
    t.client().pump(0.2);
    // A refusal does not fail the stop. Its message is closed, and the comparison below still
    // runs, which would catch a client that took the diamonds off anyway.
    if (result != 0) {
        t.say("the server refused the purchase (result " + std::to_string(result) + ") with " +
              std::to_string(before) + " diamonds");
        dismissMessage(t);
    }
    return t.same("diamonds", std::to_string(CPlayer::getInstance()->Get_PlayerInfo()->point()),
                  std::to_string(t.toldInfo().point()));
}

// Readies at the table, folds on its turn, and after the hand claims the growth mission it completed.
bool missionAfterHand(Tour& t) {
    // Sits down if needed, plays one hand by folding, opens the missions over the table, claims
    // the first growth mission and returns to the lobby. The lobby pointer is kept from the start
    // for closing the rooms list at the end.
    roomLayer* lobby = t.client().lobby();
    if (!t.client().table() && !t.sitInRoom())
        return false;
    // Having a table is not enough: the wait goes on until the seat id is no longer 0, so that the
    // ready and fold steps act for a seated player.
    if (!t.step("sitting at a table", [&] {
            CardTable* at = t.client().table();
            return at && at->state().mySeatId != 0;
        }))
        return false;
    CardTable* table = t.client().table();
    t.mark();
    if (table->view().readyButton && isShown(table->view().readyButton) &&
        !t.tap(table->view().readyButton->getParent(), table->view().readyButton->getName(), "ready"))
        return false;
    if (!t.step(
            "the deal, then my turn or the hand's end",
            [&] {
                // The hand may end before this player's turn comes, for example when the others
                // fold. Either event ends the wait, and the fold below is skipped if the end was
                // already told.
                return (table->view().foldButton && isShown(table->view().foldButton)) ||
                       t.answered(game_cmd::TABLE_END_NOTIFY);
            },
            40))
        return false;
    if (!t.answered(game_cmd::TABLE_END_NOTIFY) &&
        !t.tap(table->view().foldButton->getParent(), table->view().foldButton->getName(), "fold"))
        return false;
    if (!t.answer(game_cmd::TABLE_END_NOTIFY, "TABLE_END_NOTIFY (the hand is over)", nullptr, 40))
        return false;

    // The table's task button opens the dialog with its go buttons hidden.
    MissionLayer* missions = MissionLayer::create();
    missions->setMark(1);
    // Removes a dialog left under the same tag, so a later lookup by that tag finds the new one.
    table->removeChildByTag(kTableMissions);
    table->addChild(missions, kTableMissionsZ, kTableMissions);
    t.mark();
    if (!t.answer(game_cmd::MISSIONDAY_GET_LIST_RESP, "MISSIONDAY_GET_LIST") ||
        !tapAt(t, missions, "Panel_1/Panel_2/Button_2", "growth missions") ||
        !t.answer(game_cmd::MISSION_GET_LIST_RESP, "MISSION_GET_LIST"))
        return false;
    // A step of 1 is what this stop takes as complete and ready to claim. An empty list fails here
    // too, before entry 0 is read.
    if (missions->growthMissions().list_size() < 1 || missions->growthMissions().list(0).step() != 1) {
        t.failAt("the first growth mission complete after the hand");
        return false;
    }
    const auto& first = missions->growthMissions().list(0);
    t.say("growth mission 1 \"" + first.name() + "\": " + std::to_string(first.num()) + "/" +
          std::to_string(first.num_max()) + ", reward " + std::to_string(first.win()));
    // Row 0 of the view is taken to belong to entry 0 of the answer, the mission printed above.
    engine::Widget* row = missions->missionList() ? missions->missionList()->getItem(0) : nullptr;
    t.mark();
    if (!row || !t.tap(row, "Button_1", "claim growth mission 1") ||
        !result0(t, game_cmd::MISSION_COMPLETE_RESP, "MISSION_COMPLETE"))
        return false;
    // Gives the client time to take in the reward before its coins are compared with the server's.
    t.client().pump(0.2);
    if (!t.same("coins after the claim", coinsShown(), serverCoins(t)))
        return false;
    engine::Node* close = missions->widget("Panel_1/Panel_2/Button_3");
    if (!close || !t.tap(close->getParent(), close->getName(), "close the missions"))
        return false;
    // Back to the lobby, as the back key and its confirmation do.
    table->onKeyReleased(engine::KeyCode::Back, nullptr);
    // The back key has to have put up the confirmation by now; without it the player would stay at
    // the table, so a missing dialog fails the stop.
    engine::Node* confirm = table->getChildByTag(TAG_TABLE_LEAVE_CONFIRM);
    if (!confirm || !t.tap(confirm, "Button_1", "leave the table") ||
        !t.step("back in the lobby", [&] { return t.client().table() == nullptr; }))
        return false;
    // The rooms list stays open under the table: closed as a player would.
    engine::Node* rooms = lobby ? lobby->findByName("Panel_4") : nullptr;
    return !rooms || !isShown(rooms) || t.tap(rooms, "Panel_3/Button_close", "close the rooms list");
}

// Claims today's reward and follows it from the server's answer to the purse in the lobby and the
// closing of the panel. It needs an account whose day is still unclaimed: with no visible day
// button the stop fails before tapping.
bool signIn(Tour& t) {
    roomLayer* lobby = t.client().lobby();
    if (!lobby)
        return false;
    // The menu's sign-in entry.
    lobby->Show_Day();
    engine::Node* panel = lobby->getChildByTag(TAG_SIGN_IN);
    if (!panel || !lobby->dayButton() || !isShown(lobby->dayButton())) {
        t.failAt("an unclaimed day on the sign-in panel");
        return false;
    }
    t.mark();
    if (!t.tap(panel, "Panel_1/Button_1", "claim today's reward") ||
        !result0(t, game_cmd::INTERFACE_REWARD_GET_RESP, "INTERFACE_REWARD_GET"))
        return false;
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    t.say("signed days: " + std::to_string(flag ? flag->sign_num() : 0));
    engine::Node* coins = lobby->playerPanel() ? lobby->playerPanel()->getChildByName("Text_3") : nullptr;
    auto* text = dynamic_cast<engine::TextBase*>(coins);
    // The order matters: the wait tests text for null, so the comparison after it can dereference
    // the pointer. The label is polled because it may be redrawn some time after the answer; the
    // panel then gets its own short wait to disappear.
    return t.step("the purse redrawn", [&] { return text && text->getString() == serverCoins(t); }) &&
           t.same("the lobby's coins", text->getString(), serverCoins(t)) &&
           t.step(
               "the sign-in panel closing", [&] { return lobby->getChildByTag(TAG_SIGN_IN) == nullptr; }, 3);
}

// Buys a ring for diamonds, then a car for coins, and compares the balances and the car in use
// with what the server told.
bool shopping(Tour& t) {
    roomLayer* lobby = t.client().lobby();
    if (!lobby)
        return false;
    // When the tour has access to the game server, the account is set to 100 diamonds first.
    // Otherwise it goes on with the balance it has, and buyForDiamonds() accepts a refusal.
    if (t.server())
        t.server()->setPoint(t.ownAccount(), 100);
    lobby->OpenShop();
    auto* shop = lobby->getChildByTagAs<shopLayer>(TAG_STORE);
    if (!shop)
        return false;
    t.client().pump(0.1);
    if (!buyForDiamonds(
            t, [&] { return tapAt(t, shop, "Panel_1/Panel_2/Button_7", "buy a ring for diamonds"); }))
        return false;
    if (!dismissMessage(t))
        return false;
    // One tap on buy leads to two answers: the purchase and then putting the car to use. Both are
    // awaited after this single mark(), and both must carry result 0.
    t.mark();
    if (!tapAt(t, shop, "Panel_1/Button_7", "cars") ||
        !tapAt(t, shop, "Panel_1/Panel_4/ScrollView_1/Panel_2/Button_buy", "buy car 2") ||
        !result0(t, game_cmd::CAR_BUY_RESP, "CAR_BUY") || !result0(t, game_cmd::CAR_USE_RESP, "CAR_USE"))
        return false;
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    const std::string used = flag ? std::to_string(flag->car_id()) : "";
    if (!t.same("the car in use", used, std::to_string(t.toldFlag().car_id())) ||
        !t.same("coins after the car", coinsShown(), serverCoins(t)) || !dismissMessage(t))
        return false;
    return tapAt(t, shop, "Panel_1/Button_1", "close the shop");
}

bool recharge(Tour& t) {
    roomLayer* lobby = t.client().lobby();
    if (!lobby || !tapAt(t, lobby, "Panel_1/Button_8", "recharge"))
        return false;
    // The shop is found under this same tag, so it has to be closed before this stop runs;
    // shopping() ends by closing it.
    auto* dialog = lobby->getChildByTagAs<rechargeLayer>(TAG_STORE);
    if (!dialog)
        return false;
    // Stored before the package is tapped, so the order is placed with this account's id under the
    // dialog's key.
    engine::Settings::getInstance()->setIntegerForKey(rechargeLayer::kAccountKey, t.ownAccount());
    if (!t.same("the dialog's coins",
                dynamic_cast<engine::TextBase*>(dialog->widget("Panel_1/Text_coin"))->getString(),
                serverCoins(t)) ||
        !tapAt(t, dialog, "Panel_1/Button_2", "coin packages") ||
        !tapAt(t, dialog, "Panel_1/ScrollView_3/Button_2", "order coin package 2 (hkpay_price488)") ||
        !t.step("the web service's answer",
                [] { return engine::HttpClient::getInstance()->pendingCount() == 0; }))
        return false;
    t.say("order placed at the web service; its answer is logged by the web client");
    // The payment-method handler (no control reaches it) hands the order to the host's payment.
    const bool jvm = host::JniHelper::getJavaVM() != nullptr;
    // Empties the recorded calls so that those counted below come from this order and not from an
    // earlier one.
    if (jvm)
        host::StandInHost::clearCalls();
    dialog->TouchAlipay(1);
    if (!t.step("the android order's answer",
                [] { return engine::HttpClient::getInstance()->pendingCount() == 0; }))
        return false;
    t.client().pump(0.2);
    // Without a Java VM the payment call cannot be observed, so that check is skipped with a note
    // and the stop can still pass.
    if (!jvm) {
        t.say("no Java VM: the host's payment call is not made (the stand-in host is not running)");
    } else {
        // Counts the recorded calls whose method name contains "pay" and prints each with its
        // arguments joined by commas, so "a" and "b" read "a, b". At least one is required.
        int calls = 0;
        for (const host::HostCall& c : host::StandInHost::calls()) {
            if (c.method.find("pay") == std::string::npos)
                continue;
            std::string args;
            for (const std::string& a : c.args) args += (args.empty() ? "" : ", ") + a;
            t.say("the host's payment call: " + c.method + "(" + args + ")");
            ++calls;
        }
        if (calls == 0) {
            t.failAt("the host's payment call");
            return false;
        }
    }
    return tapAt(t, dialog, "Panel_1/Button_3", "close the recharge dialog");
}

bool vip(Tour& t) {
    roomLayer* lobby = t.client().lobby();
    if (!lobby || !tapAt(t, lobby, "Panel_1/Button_11", "VIP"))
        return false;
    auto* dialog = lobby->getChildByTagAs<vipLayer>(TAG_VIP);
    if (!dialog)
        return false;
    t.client().pump(0.2);
    // Both labels are looked up once and read again after the purchase, so the second reading
    // shows the dialog's update. A missing label prints as "?" and compares as an empty string,
    // which cannot equal a number.
    auto* progress = dynamic_cast<engine::TextBase*>(dialog->widget("Panel_1/Text_1"));
    auto* diamonds = dynamic_cast<engine::TextBase*>(dialog->widget("Panel_1/Text_2"));
    t.say("VIP " + std::to_string(CPlayer::getInstance()->Get_PlayerInfo()->power()) + ", score " +
          (progress ? progress->getString() : "?") + ", diamonds " +
          (diamonds ? diamonds->getString() : "?"));
    if (!t.same("the dialog's diamonds", diamonds ? diamonds->getString() : "",
                std::to_string(t.toldInfo().point())))
        return false;
    // VIP card 1 for diamonds: the server raises the score and, past the line, the level.
    if (!buyForDiamonds(t, [&] { return tapAt(t, dialog, "Panel_1/Button_5", "buy VIP card 1"); }))
        return false;
    t.client().pump(0.3);
    t.say("VIP " + std::to_string(CPlayer::getInstance()->Get_PlayerInfo()->power()) + ", score " +
          (progress ? progress->getString() : "?") + ", diamonds " +
          (diamonds ? diamonds->getString() : "?") + (dialog->levelUps() > 0 ? ", level-up shown" : ""));
    // Checked after a bought and a refused card alike: the level in the client's record and the
    // diamonds in the dialog must follow the server. A refusal leaves both as they were and still
    // passes.
    if (!t.same("the VIP level", std::to_string(CPlayer::getInstance()->Get_PlayerInfo()->power()),
                std::to_string(t.toldInfo().power())) ||
        !t.same("the dialog's diamonds", diamonds ? diamonds->getString() : "",
                std::to_string(t.toldInfo().point())))
        return false;
    if (!dismissMessage(t))
        return false;
    return tapAt(t, dialog, "Panel_1/Button_1", "close the VIP dialog");
}

}  // namespace

// The commands the stops here wait for, from the end of a hand to putting a car to use. A stop
// that waits for another command needs it added to keep the list complete.
std::vector<int> rewardAnswers() {
    return {game_cmd::TABLE_END_NOTIFY,
            game_cmd::MISSIONDAY_GET_LIST_RESP,
            game_cmd::MISSION_GET_LIST_RESP,
            game_cmd::MISSION_COMPLETE_RESP,
            game_cmd::INTERFACE_REWARD_GET_RESP,
            game_cmd::POINT_TO_MONEY_RESP,
            game_cmd::CAR_BUY_RESP,
            game_cmd::CAR_USE_RESP};
}

// Handed out apart from rewardStops(), so the caller chooses when the day's reward is claimed.
TourStop signInStop() {
    return {"daily sign-in", signIn};
}

// The shop comes before the recharge dialog, which is looked up under the same tag. The first stop
// is the one that may begin at a table, and it returns to the lobby for the rest.
std::vector<TourStop> rewardStops() {
    return {{"a mission completed by a hand, then claimed", missionAfterHand},
            {"a prop and a car from the shop", shopping},
            {"a recharge order", recharge},
            {"the VIP dialog", vip}};
}

}  // namespace app
