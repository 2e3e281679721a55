/*
 * Boots a client against embedded or given servers, logs in and runs a list of stops until one
 * fails. runTour owns the servers and the client and lends the client to a Tour, whose methods
 * tap, type and wait. AnswerLog keeps the result codes that arrive, so a stop calls mark, acts,
 * and then asks for the answer. ToldWatch keeps the player's record as the server sent it, and
 * same sets that beside the text on screen. A failing wait or tap leaves its name in failed_ for
 * the final report. The stops share one session, so their order matters.
 */
#include "RoadTour.h"

#include "TourDialogs.h"
#include "TourSocial.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <utility>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "CPlayer.h"
#include "CardTable.h"
#include "Client.h"
#include "CoreUi.h"
#include "EventID.h"
#include "EventManger.h"
#include "FullInfoLayer.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "Peers.h"
#include "Screen.h"
#include "Tags.h"
#include "TipsTwo.h"
#include "TourRewards.h"
#include "loginLayer.h"
#include "playerInfoLayer.h"
#include "roomLayer.h"

namespace app {

namespace {

// A steady clock, so a change of the system time cannot move the tour's deadline.
double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string textAt(engine::Node* from, const std::string& path) {
    auto* t = dynamic_cast<engine::TextBase*>(findVisible(from, path));
    return t ? t->getString() : std::string("<none>");
}

}  // namespace

// Every answer a stop waits for, with its result code, as the client received it.
class AnswerLog : public engine::Ref, public EventID {
public:
    // Registers for the commands given plus those that the reward stops wait for. An answer
    // outside both lists is not recorded, so a new stop has to add its command.
    explicit AnswerLog(const std::vector<int>& commands) {
        for (int c : commands) registerCmdEvent(c, &AnswerLog::Answer);
        for (int c : rewardAnswers()) registerCmdEvent(c, &AnswerLog::Answer);
    }
    ~AnswerLog() override { unRegisterAllCmdEvents(); }
    // The handler is not told which command it serves and asks the dispatcher instead, which is
    // why this has to happen during the call itself.
    void Answer(const char*, int, int result, void*) {
        seen.push_back({EventManger::getInstance()->currentCommand(), result});
    }
    std::vector<std::pair<int, int>> seen;
    // Index of the first entry that counts for the current action. Older entries stay in seen but
    // are skipped.
    size_t from = 0;
};

// The own player's record as the server's frames told it (login answer, whole-record notices, money
// and diamond changes), kept apart from the client's model so the two can be compared.
class ToldWatch : public engine::Ref, public EventID {
public:
    // Three commands share Flag because each of them carries a whole PlayerFlag.
    ToldWatch() {
        registerCmdEvent(game_cmd::LOGIN_RESP, &ToldWatch::Login);
        registerCmdEvent(game_cmd::PLAYER_INFO_CHANGE_NOTIFY, &ToldWatch::Info);
        registerCmdEvent(game_cmd::PLAYER_FLAG_GET_RESP, &ToldWatch::Flag);
        registerCmdEvent(game_cmd::PLAYER_FLAG_CHANGE_NOTIFY, &ToldWatch::Flag);
        registerCmdEvent(game_cmd::CAR_USE_RESP, &ToldWatch::Flag);
        registerCmdEvent(game_cmd::MONEY_CHANGE_NOTIFY, &ToldWatch::Money);
        registerCmdEvent(game_cmd::POINT_CHANGE_NOTIFY, &ToldWatch::Point);
        registerCmdEvent(game_cmd::VIP_CHANGE_NOTIFY, &ToldWatch::Vip);
    }
    ~ToldWatch() override { unRegisterAllCmdEvents(); }
    // Taken over only if the frame's result and the result inside the body are both 0 and a player
    // is present. The partial parse accepts a message that lacks required fields.
    void Login(const char* body, int length, int result, void*) {
        agent_msg::LoginResp r;
        if (result == 0 && r.ParsePartialFromArray(body, length) && r.result() == 0 && r.has_player())
            info = r.player();
    }
    // Replaces the whole record. Parsing goes into a local first, so a broken message leaves the
    // last good record in place.
    void Info(const char* body, int length, int result, void*) {
        base::PlayerInfo i;
        if (result == 0 && i.ParsePartialFromArray(body, length))
            info = i;
    }
    void Flag(const char* body, int length, int result, void*) {
        base::PlayerFlag f;
        if (result == 0 && f.ParsePartialFromArray(body, length))
            flag = f;
    }
    // Changes one field and leaves the rest of the record alone. The message's current() is used
    // as the new balance, not as a difference to add.
    void Money(const char* body, int length, int result, void*) {
        base::Int32ValueChange c;
        if (result == 0 && c.ParsePartialFromArray(body, length))
            info.set_money(c.current());
    }
    void Point(const char* body, int length, int result, void*) {
        base::Int32ValueChange c;
        if (result == 0 && c.ParsePartialFromArray(body, length))
            info.set_point(c.current());
    }
    // The value is checked against 0 to INT32_MAX before the narrowing cast; a -1, for instance,
    // is ignored and the old level stays.
    void Vip(const char* body, int length, int result, void*) {
        base::Int32ValueChange c;
        if (result == 0 && c.ParsePartialFromArray(body, length) && c.current() >= 0 &&
            c.current() <= INT32_MAX)
            info.set_power(static_cast<int32_t>(c.current()));
    }
    base::PlayerInfo info;
    base::PlayerFlag flag;
};

// Has to be built before the login, or ToldWatch misses the login answer that fills its record.
// server may be null, in which case stops skip the checks that look into the server. The deadline
// runs from here and covers the login too.
Tour::Tour(Client& client, gameserver::GameServer* server, double seconds)
    : c_(client),
      server_(server),
      log_(new AnswerLog(
          {game_cmd::GET_PLAYER_MAXCARD_RESP, game_cmd::CHANGE_NAME_RESP, game_cmd::PLAYER_INFO_CHANGE_NOTIFY,
           game_cmd::MONEY_TO_BOX_RESP, game_cmd::MONEY_TO_BOX_GET_RESP, game_cmd::GET_PLAYER_FULL_INFO_RESP,
           game_cmd::ITEM_GIVING_RESP, game_cmd::TABLE_GIFT_RESP, game_cmd::PLAYER_ENTER_ROOM_RESP})),
      told_(new ToldWatch()),
      deadline_(nowSeconds() + seconds) {}

// Gives back the references from new. When the last one goes, the watches' destructors take their
// handlers off the dispatcher.
Tour::~Tour() {
    log_->release();
    told_->release();
}

// An empty record until the login answer has arrived.
const base::PlayerInfo& Tour::toldInfo() const {
    return told_->info;
}
const base::PlayerFlag& Tour::toldFlag() const {
    return told_->flag;
}

void Tour::say(const std::string& line) {
    c_.transcript().line(line);
}

// Clamped at zero, so a wait started after the deadline gets no time and not a negative one.
double Tour::left() const {
    return std::max(0.0, deadline_ - nowSeconds());
}

// The name is stored before the wait and cleared on success, so after a false it is still there
// for the report. The limit is cut to the time left: a 20-second step with 3 seconds remaining
// waits for 3.
bool Tour::step(const std::string& what, const std::function<bool()>& cond, double seconds) {
    failed_ = what;
    if (!c_.pumpUntil(cond, std::min(seconds, left())))
        return false;
    failed_.clear();
    return true;
}

// Logs the tap only once it has worked; a failure goes to failed_ instead. The short pump
// afterwards lets the client run a few frames on the touch.
bool Tour::tap(engine::Node* from, const std::string& path, const std::string& meaning) {
    engine::Node* n = findVisible(from, path);
    failed_ = "tapping " + path + " (" + meaning + ")";
    if (!n || !tapNode(n))
        return false;
    failed_.clear();
    say("tap " + path + " (" + meaning + ")");
    c_.pump(0.05);
    return true;
}

// A null box is a normal failure here, so callers may pass the result of a lookup without testing
// it.
bool Tour::type(engine::Node* box, const std::string& text, const std::string& meaning) {
    failed_ = "typing " + meaning;
    if (!box || !typeInto(box, text))
        return false;
    failed_.clear();
    say("type \"" + text + "\" (" + meaning + ")");
    return true;
}

// Call this before the action whose answer is wanted. With 7 entries logged, the search starts at
// index 7, so an earlier answer to the same command cannot be mistaken for the new one.
void Tour::mark() {
    log_->from = log_->seen.size();
}

bool Tour::answered(int command) const {
    for (size_t i = log_->from; i < log_->seen.size(); ++i)
        if (log_->seen[i].first == command)
            return true;
    return false;
}

// Reports the first matching answer since the last mark. Nothing is consumed, so several commands
// can be asked for after one mark, whatever order they came in. True means that an answer came,
// not that it was a success: a caller that cares passes result and tests it.
bool Tour::answer(int command, const std::string& name, int* result, double seconds) {
    if (!step(
            "the server's answer " + name, [&] { return answered(command); }, seconds))
        return false;
    for (size_t i = log_->from; i < log_->seen.size(); ++i) {
        if (log_->seen[i].first != command)
            continue;
        say("server answered " + name + ": result " + std::to_string(log_->seen[i].second));
        if (result)
            *result = log_->seen[i].second;
        break;
    }
    return true;
}

// Compares as text and writes both values out first, so the transcript shows them on a match as
// well.
bool Tour::same(const std::string& what, const std::string& shown, const std::string& server) {
    say(what + ": the client shows " + shown + ", the server holds " + server);
    if (shown == server)
        return true;
    failed_ = what + " differs from what the server told";
    return false;
}

// Tries rooms 1 to 4 in turn. It moves up only when the refusal contains the text searched for
// below; another refusal, or one in room 4, ends the attempt.
bool Tour::sitInRoom() {
    roomLayer* lobby = c_.lobby();
    if (!lobby || !tap(lobby, "Button_game", "rooms"))
        return false;
    for (int r = 1; r <= 4; ++r) {
        // The text shown before the tap, so that a message already open is not taken for this
        // room's refusal.
        const std::string before = c_.messageText();
        if (!tap(lobby, "Panel_4/Panel_3/Button_" + std::to_string(r), "room " + std::to_string(r)))
            return false;
        // A table on its own is not enough: a seat id of 0 means that the player has not been
        // seated yet.
        auto seated = [&] {
            CardTable* table = c_.table();
            return table && table->state().mySeatId != 0;
        };
        if (!step(
                "sitting at a table",
                [&] {
                    // Ends on a seat or on a new message, so a refusal is noticed at once and does
                    // not use up the 20 seconds.
                    const std::string now = c_.messageText();
                    return seated() || (!now.empty() && now != before);
                },
                20))
            return false;
        if (seated())
            return true;
        const std::string refusal = c_.messageText();
        // The step succeeded and cleared failed_, so the refusal has to be recorded by hand.
        failed_ = "sitting at a table — " + refusal;
        if (refusal.find("高级场") == std::string::npos || r == 4)
            return false;
        say("room " + std::to_string(r) + " refused: " + refusal + "; the next room up");
        engine::Node* box = c_.scene() ? c_.scene()->getChildByTag(TAG_MESSAGE_BOX) : nullptr;
        engine::Node* ok = nullptr;
        // Takes the first of these buttons that is visible in the box.
        for (const char* name : {"Button_4", "Button_1", "Button_2"})
            if (!ok && box)
                ok = findVisible(box, name);
        // The box must be gone before the next round, which takes a fresh copy of the message text
        // and taps the lobby beneath. tap wants a starting node and a path, hence the parent and
        // the name.
        if (!ok || !tap(ok->getParent(), ok->getName(), "close the message") ||
            !step(
                "the message closing", [&] { return c_.messageText().empty(); }, 5))
            return false;
    }
    return false;
}

// Gives 0 when there is no player record.
int Tour::ownAccount() const {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->account_id() : 0;
}

// --- the profile's stops ----------------------------------------------------------------------------

namespace {

// Looked up by tag at each use, so a profile that has been closed gives null.
playerInfoLayer* ownProfile(Tour& t) {
    roomLayer* lobby = t.client().lobby();
    return lobby ? lobby->getChildByTagAs<playerInfoLayer>(TAG_OWN_PROFILE) : nullptr;
}

// Leaves the profile open on success, because the rename and the safe box carry on from it. The
// mark comes before the tap, since opening the profile is what brings the awaited answer.
bool openOwnProfile(Tour& t) {
    roomLayer* lobby = t.client().lobby();
    t.mark();
    if (!lobby || !t.tap(lobby, "Button_20", "own profile"))
        return false;
    if (!t.step("the own profile", [&] { return ownProfile(t) != nullptr; }) ||
        !t.answer(game_cmd::GET_PLAYER_MAXCARD_RESP, "GET_PLAYER_MAXCARD"))
        return false;
    t.client().pump(0.2);
    playerInfoLayer* p = ownProfile(t);
    t.say("profile of " + textAt(p, "Panel_3/Text_1") + " " + textAt(p, "Panel_3/Text_2"));
    // The coins and name on screen are held against the server's messages, not the client's model,
    // so an error in the model shows up as a difference.
    return t.same("coins", textAt(p, "Panel_3/Text_7"), std::to_string(t.toldInfo().money())) &&
           t.same("name", textAt(p, "Panel_3/Text_1"), t.toldInfo().name());
}

// The same button starts the edit and saves it, so it is tapped twice with the typing in between.
bool rename(Tour& t) {
    playerInfoLayer* p = ownProfile(t);
    if (!p || !t.tap(p, "Panel_3/Button_5", "edit"))
        return false;
    // Built from the last five digits of the account, so 1234567 gives 34567. Leading zeros are
    // lost: 1200045 gives 45.
    const std::string name = "巡游" + std::to_string(t.ownAccount() % 100000);
    if (!t.type(p->nameBox(), name, "the new name"))
        return false;
    t.mark();
    int result = -1;
    if (!t.tap(p, "Panel_3/Button_5", "save") ||
        !t.answer(game_cmd::CHANGE_NAME_RESP, "CHANGE_NAME", &result))
        return false;
    if (result != 0) {
        t.failAt("the rename (result " + std::to_string(result) + ")");
        return false;
    }
    roomLayer* lobby = t.client().lobby();
    // The lobby panel must follow the change too; the name there is then compared with the one the
    // server told.
    if (!t.step("the lobby showing the new name",
                [&] { return lobby && textAt(lobby->playerPanel(), "Text_1") == name; }))
        return false;
    return t.same("the lobby's name", textAt(lobby->playerPanel(), "Text_1"), t.toldInfo().name());
}

// Puts one unit in and takes one out again, comparing coins and box after opening and after each
// move. It needs the profile open and closes it at the end.
bool safeBox(Tour& t) {
    playerInfoLayer* p = ownProfile(t);
    if (!p || !t.tap(p, "Panel_3/Button_7", "safe box"))
        return false;
    auto figures = [&](const std::string& after) {
        return t.same("coins after " + after, textAt(p, "Panel_safe/Text_1"),
                      std::to_string(t.toldInfo().money())) &&
               t.same("safe box after " + after, textAt(p, "Panel_safe/Text_2"),
                      std::to_string(t.toldInfo().point_box()));
    };
    if (!figures("opening"))
        return false;
    // The deposit comes first, so the withdrawal has something to draw on even if the box was
    // empty before.
    const struct {
        const char *holder, *button, *meaning, *answerName;
        int answer;
    } moves[] = {
        {"Panel_safe/Text_26", "Panel_safe/Button_9", "deposit", "MONEY_TO_BOX", game_cmd::MONEY_TO_BOX_RESP},
        {"Panel_safe/Text_27", "Panel_safe/Button_10", "withdraw", "MONEY_TO_BOX_GET",
         game_cmd::MONEY_TO_BOX_GET_RESP}};
    for (const auto& m : moves) {
        engine::Node* holder = findVisible(p, m.holder);
        // The edit box hangs under a text node and is found by tag. A missing holder gives a null
        // box, which type turns into a named failure.
        engine::Node* box = holder ? holder->getChildByTag(TAG_EDIT_BOX) : nullptr;
        if (!t.type(box, "1", std::string(m.meaning) + " amount, in 10,000 coins"))
            return false;
        t.mark();
        int result = -1;
        if (!t.tap(p, m.button, m.meaning) || !t.answer(m.answer, m.answerName, &result))
            return false;
        if (result != 0) {
            t.failAt(std::string(m.meaning) + " (result " + std::to_string(result) + ")");
            return false;
        }
        // The answer gives just a result code. A few more frames let the changed figures reach the
        // record and the labels before they are compared.
        t.client().pump(0.1);
        if (!figures(m.meaning))
            return false;
    }
    return t.tap(p, "Panel_safe/Button_4", "close the safe box") &&
           t.tap(p, "Panel_1/Button_1", "close the profile");
}

// Sits down, sends a flower from another player's popup and returns to the lobby. Three messages
// must arrive: the profile, the answer to the gift and the table's notice of it.
bool tableGift(Tour& t) {
    if (!t.sitInRoom())
        return false;
    CardTable* table = t.client().table();
    int seat = 0;
    if (!t.step("another player at the table", [&] {
            for (auto& [s, panel] : table->view().seatPanels) {
                engine::Node* gift = panel ? findVisible(panel, "Button_gift") : nullptr;
                // Skips the own seat, empty seats (account 0) and panels whose gift button is
                // hidden. Seats count from 1 and the array from 0, so seat 3 is entry 2.
                if (s != table->state().mySeatId && table->state().seatAccountIds[s - 1] != 0 && gift &&
                    isShown(gift)) {
                    seat = s;
                    return true;
                }
            }
            return false;
        }))
        return false;
    const int target = table->state().seatAccountIds[seat - 1];
    // Read before the gift is sent. Without an embedded server this is 0 and the comparison
    // further down is skipped.
    const int before = t.server() ? t.server()->profile(target).items[1] : 0;
    t.mark();
    if (!t.tap(table->seatPanel(seat), "Button_gift", "gift to seat " + std::to_string(seat)))
        return false;
    FullInfoLayer* popup = nullptr;
    if (!t.step("the player's popup on its gift panel",
                [&] {
                    popup = table->getChildByTagAs<FullInfoLayer>(TAG_TABLE_PROFILE);
                    // The popup counts as ready only when it also carries the gift panel, which is
                    // tapped next.
                    return popup && popup->getChildByTag(TAG_GIFT_PANEL);
                }) ||
        !t.answer(game_cmd::GET_PLAYER_FULL_INFO_RESP, "GET_PLAYER_FULL_INFO"))
        return false;
    int result = -1;
    if (!t.tap(popup->getChildByTag(TAG_GIFT_PANEL), "Panel_1/Button_1", "a flower") ||
        !t.answer(game_cmd::ITEM_GIVING_RESP, "ITEM_GIVING", &result))
        return false;
    if (result != 0) {
        t.failAt("the gift (result " + std::to_string(result) + ")");
        return false;
    }
    if (!t.answer(game_cmd::TABLE_GIFT_RESP, "TABLE_GIFT (the table's notice of the gift)"))
        return false;
    if (t.server()) {
        const int after = t.server()->profile(target).items[1];
        t.say("the receiver's flowers on the server: " + std::to_string(before) + " -> " +
              std::to_string(after));
        // The receiver must gain exactly one: 4 before has to be 5 now.
        if (after != before + 1) {
            t.failAt("the receiver's flowers");
            return false;
        }
    }
    // Takes the popup away first, so that the back key meets the bare table and brings up its
    // leave box.
    table->removeChildByTag(TAG_TABLE_PROFILE);
    // Back to the lobby, where the next stop starts: the back key and the table's leave box.
    t.say("key back (leave the table)");
    pressKeyNamed("back");
    TipsTwo* confirm = nullptr;
    if (!t.step("the table's leave box", [&] {
            confirm = dynamic_cast<TipsTwo*>(table->getChildByTag(TAG_TABLE_LEAVE_CONFIRM));
            return confirm != nullptr;
        }))
        return false;
    t.say("tap Button_1 (yes)");
    if (!tapNode(confirm->button(1))) {
        t.failAt("confirming the leave box");
        return false;
    }
    if (!t.step("back in the lobby",
                [&] { return t.client().table() == nullptr && t.client().lobby() != nullptr; }))
        return false;
    // The rooms list stays open under the table: closed as a player would.
    roomLayer* back = t.client().lobby();
    engine::Node* rooms = back ? back->findByName("Panel_4") : nullptr;
    // A rooms list that is absent or hidden counts as done; only a visible one is closed.
    return !rooms || !isShown(rooms) || t.tap(rooms, "Panel_3/Button_close", "close the rooms list");
}

}  // namespace

// The order is fixed: rename and the safe box work in the profile that the first stop leaves open,
// and the safe box closes it. The gift then starts from the lobby.
std::vector<TourStop> profileStops() {
    return {{"own profile", openOwnProfile},
            {"rename", rename},
            {"safe box", safeBox},
            {"a gift from a table seat's popup", tableGift}};
}

// The sign-in goes first, then profile, dialogs, rewards and social stops. Each group is built
// anew on every call.
std::vector<TourStop> tourStops() {
    std::vector<TourStop> stops = {signInStop()};
    for (TourStop& s : profileStops()) stops.push_back(std::move(s));
    const std::vector<TourStop> dialogs = {
        {"settings", [](Tour& t) { return tourSettings(t.client()); }},
        {"mail", [](Tour& t) { return tourMail(t.client()); }},
        {"notices", [](Tour& t) { return tourNotices(t.client()); }},
        {"rankings", [](Tour& t) { return tourRankings(t.client()); }},
        {"money tree", [](Tour& t) { return tourMoneyTree(t.client()); }},
        {"egg board", [](Tour& t) { return tourEggBoard(t.client()); }},
    };
    stops.insert(stops.end(), dialogs.begin(), dialogs.end());
    for (TourStop& s : rewardStops()) stops.push_back(std::move(s));
    // The social stops go last; the last one closes the private rooms again.
    const std::vector<TourStop> social = socialStops();
    stops.insert(stops.end(), social.begin(), social.end());
    return stops;
}

// --- the road ---------------------------------------------------------------------------------------

namespace {

// Goes from the login screen to a lobby free of popups, which is where the first stop begins.
bool logIn(Tour& t, const Options& o) {
    Client& c = t.client();
    if (!t.step(
            "the login screen", [&] { return c.login() != nullptr; }, 20))
        return false;
    // Waits for the web requests in progress, and the pump after it gives the client frames to
    // handle their results before the form is used.
    engine::HttpClient::getInstance()->waitForWorkers();
    c.pump(0.2);
    loginLayer* screen = c.login();
    // An empty account means a guest login; otherwise both fields are typed before the button is
    // tapped.
    if (!o.account.empty()) {
        if (!t.type(screen->editBox(101), o.account, "the account") ||
            !t.type(screen->editBox(102), o.password, "the password") ||
            !t.tap(screen, "Panel_2/Button_8", "log in"))
            return false;
    } else if (!t.tap(screen, "Panel_2/Button_6", "guest login")) {
        return false;
    }
    // The lobby may appear while the login screen is still there, so its disappearance is awaited
    // separately.
    if (!t.step(
            "logging in", [&] { return c.lobby() != nullptr; }, 40) ||
        !t.step(
            "the login screen closing", [&] { return c.login() == nullptr; }, 10))
        return false;
    c.pump(0.5);
    // The popups of the lobby's entry (an unclaimed day's sign-in, the activities) are closed by their
    // close buttons, as a person would.
    roomLayer* lobby = c.lobby();
    // Either popup may be missing, depending on the account and the day. One that is present but
    // hidden is left alone.
    if (engine::Node* sign = lobby ? lobby->getChildByTag(TAG_SIGN_IN) : nullptr; sign && isShown(sign)) {
        if (!t.tap(sign, "Panel_1/Button_2", "close the sign-in panel") ||
            !t.step("the sign-in panel closing",
                    [&] { return lobby->getChildByTag(TAG_SIGN_IN) == nullptr; }))
            return false;
    }
    if (engine::Node* notices = lobby ? lobby->getChildByTag(TAG_ACTIVITIES) : nullptr;
        notices && isShown(notices)) {
        if (!t.tap(notices, "Button_1", "close the notices") ||
            !t.step("the notices closing", [&] { return lobby->getChildByTag(TAG_ACTIVITIES) == nullptr; }))
            return false;
    }
    return true;
}

}  // namespace

// Returns 0 when the login and all stops succeed, and 1 on any failure, including servers or a
// client that do not start.
int runTour(const Options& o) {
    EmbeddedPeers peers;
    ClientConfig config;
    config.seed = static_cast<uint32_t>(o.seed);
    config.verbose = o.verbose;
    config.shotsDir = o.shots;
    Client client;
    std::string error;
    // With no route given, the servers run in this process and must be started first, since the
    // client's configuration takes their addresses and certificate file.
    if (o.route.empty()) {
        PeerTiming timing;
        timing.seed = o.seed;
        timing.verbose = o.verbose;
        if (!peers.start(timing, error)) {
            std::fprintf(stderr, "pelorin: %s\n", error.c_str());
            return 1;
        }
        loopbackHostPort(peers.routeUrl(), "https", config.routeHost);
        config.webHost = peers.webUrl();
        config.caFile = peers.caFile();
        client.transcript().line("embedded servers: route " + peers.routeUrl() + ", web " + peers.webUrl());
    } else {
        loopbackHostPort(o.route, "https", config.routeHost);
        config.webHost = o.web;
        config.caFile = o.ca;
    }
    if (!client.boot(config, error)) {
        std::fprintf(stderr, "pelorin: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    {
        // The inner block ends the Tour before the client shuts down, so its watches unregister
        // while the client is still up. The server pointer is passed only for embedded servers;
        // with a given route it is null.
        Tour tour(client, o.route.empty() ? peers.game() : nullptr, sessionSeconds(o));
        if (!logIn(tour, o)) {
            status = 1;
        } else {
            // Stops at the first failure, since later stops expect the lobby and a failed one may
            // have left another screen open.
            for (const TourStop& stop : tourStops()) {
                tour.say("== " + stop.name);
                if (!stop.run(tour)) {
                    // Prefers the message now on screen and falls back to the last one shown, as
                    // the box may already have closed.
                    const std::string shown =
                        client.messageText().empty() ? client.lastMessage() : client.messageText();
                    tour.say("FAILED at " + stop.name + ": " + tour.failed() +
                             (shown.empty() ? "" : " — " + shown));
                    std::fprintf(stderr, "pelorin: the screen at the failure:\n%s",
                                 dumpVisible(client.scene()).c_str());
                    status = 1;
                    break;
                }
            }
        }
        if (status == 0)
            tour.say("tour complete: " + std::to_string(tourStops().size()) + " stop(s)");
    }
    // The client goes down before the servers it is connected to.
    client.shutdown();
    peers.stop();
    std::printf("result: %s\n", status == 0 ? "ok" : "failed");
    std::fflush(stdout);
    return status;
}

}  // namespace app
