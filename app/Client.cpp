/*
 * Starts the game client inside this process, steps it frame by frame against the steady clock and
 * prints what happens as transcript lines. Client::boot sets up the log sink, folder, settings and
 * host, launches the delegate and then creates the TableWatch; pumpUntil alternates a look at the
 * scene with a director step. The transcript has two sources: TableWatch's handlers parse the
 * table's frames, while Client::watch compares the scene tree with what it saw last. Both write
 * through the Transcript that Client owns and TableWatch only refers to. shutdown undoes boot in a
 * fixed order, because the last screenshots and log lines still need what it tears down.
 */
#include "Client.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "AppDelegate.h"
#include "Base.pb.h"
#include "CPlayer.h"
#include "CardTable.h"
#include "ClientScreens.h"
#include "CoreConfig.h"
#include "CoreEntry.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "Interrupt.h"
#include "LogicMsg.pb.h"
#include "Peers.h"
#include "Screen.h"
#include "TMSystem.h"
#include "Tags.h"
#include "Tips.h"
#include "TipsTwo.h"
#include "host/TestJvm.h"
#include "loginLayer.h"
#include "roomLayer.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
// Set during static initialisation, so transcript times count from about the program's start, not
// from boot.
const Clock::time_point kStart = Clock::now();

// Guards logLines, which keepLog fills and logTail copies. The sink is a plain function, so the
// buffer sits at file scope and is shared by the whole process.
std::mutex logMutex;
std::deque<std::string> logLines;
constexpr size_t kLogKeep = 40;

bool logToStderr = false;

// The engine's log sink while a client is booted. It appends first and then drops the oldest line:
// the 41st line pushes out the first, so the tail holds at most 40.
void keepLog(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex);
    if (logToStderr)
        std::fprintf(stderr, "log: %s\n", line.c_str());
    logLines.push_back(line);
    if (logLines.size() > kLogKeep)
        logLines.pop_front();
}

// A template because the card lists come from different messages; it needs only elements with
// type() and num(). The separator hangs on out being empty, so the first card gets none.
template <class List>
std::string cardsText(const List& list) {
    std::string out;
    for (const auto& c : list) out += (out.empty() ? "" : " ") + cardText(c.type(), c.num());
    return out;
}

// A value without a case, 3 among them, gives the neutral word, so an unexpected type still yields
// a readable line.
const char* handName(int type) {
    switch (type) {
        case 1:
            return "high card";
        case 2:
            return "pair";
        case 4:
            return "straight";
        case 5:
            return "flush";
        case 6:
            return "straight flush";
        case 7:
            return "three of a kind";
        default:
            return "hand";
    }
}

// Only gains need a sign added, as to_string writes the minus itself: 50 gives "+50", -50 gives
// "-50" and 0 gives "0".
std::string money(long long v) {
    return (v > 0 ? "+" : "") + std::to_string(v);
}

}  // namespace

void Transcript::line(const std::string& text) {
    if (quiet_)
        return;
    std::printf("[%7.1fs] %s\n", seconds(), text.c_str());
    // Standard output is block-buffered when it goes to a pipe or file; the flush lets a reader
    // there see each line as it happens.
    std::fflush(stdout);
}

double Transcript::seconds() const {
    return std::chrono::duration<double>(Clock::now() - kStart).count();
}

// --- table frames ------------------------------------------------------------------------------------

TableWatch::TableWatch(Transcript& out) : out_(out) {
    // The handlers share one convention: a result other than 0 means the body is not parsed.
    // Entering a room and swapping a card print the code, the others drop the frame silently.
    registerCmdEvent(game_cmd::PLAYER_ENTER_ROOM_RESP, &TableWatch::EnterRoomResp);
    registerCmdEvent(game_cmd::TABLE_ENTER_NOTIFY, &TableWatch::EnterNotify);
    registerCmdEvent(game_cmd::TABLE_QUIT_RESP, &TableWatch::QuitResp);
    registerCmdEvent(game_cmd::TABLE_READY_NOTIFY, &TableWatch::ReadyNotify);
    registerCmdEvent(game_cmd::TABLE_START_NOTIFY, &TableWatch::StartNotify);
    registerCmdEvent(game_cmd::TABLE_GENZHU_RESP, &TableWatch::FollowResp);
    registerCmdEvent(game_cmd::TABLE_JIAZHU_RESP, &TableWatch::RaiseResp);
    registerCmdEvent(game_cmd::TABLE_SUOHA_RESP, &TableWatch::AllInResp);
    registerCmdEvent(game_cmd::TABLE_LOOK_RESP, &TableWatch::LookResp);
    registerCmdEvent(game_cmd::TABLE_LOOK_NOTIFY, &TableWatch::LookNotify);
    registerCmdEvent(game_cmd::TABLE_QIPAI_RESP, &TableWatch::FoldResp);
    registerCmdEvent(game_cmd::TABLE_RESULT_NOTIFY, &TableWatch::ResultNotify);
    registerCmdEvent(game_cmd::TABLE_END_NOTIFY, &TableWatch::EndNotify);
    registerCmdEvent(game_cmd::MONEY_CHANGE_NOTIFY, &TableWatch::MoneyNotify);
    registerCmdEvent(game_cmd::TABLE_CHAGNGE_CARD_RESP, &TableWatch::SwapResp);
}

// The registered handlers are members of this object, so no registration may outlive it.
TableWatch::~TableWatch() {
    unRegisterAllCmdEvents();
}

// 0 stands for "player not known yet"; EndNotify relies on that to match no entry.
int TableWatch::ownAccount() const {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->account_id() : 0;
}

// Gives "seat 3 (Ann)", or just "seat 3" when the name is unknown or empty. It uses find, as a
// const method cannot use operator[], which would also add empty entries.
std::string TableWatch::seat(int seatId) const {
    auto it = names_.find(seatId);
    std::string s = "seat " + std::to_string(seatId);
    if (it != names_.end() && !it->second.empty())
        s += " (" + it->second + ")";
    return s;
}

void TableWatch::EnterRoomResp(const char* body, int length, int result, void*) {
    if (result != 0) {
        out_.line("table: entering refused, code " + std::to_string(result));
        return;
    }
    logic_msg::TableInfo info;
    // The partial parse accepts a message that lacks required fields; the getters then give their
    // defaults, so the handlers check the values that matter, such as the seat range.
    if (!info.ParsePartialFromArray(body, length))
        return;
    // Cleared only after a good parse, so a refused or broken frame leaves the known names alone.
    names_.clear();
    for (const auto& s : info.list())
        if (s.seat_id() >= 1 && s.seat_id() <= 5 && s.account_id() != 0)
            names_[s.seat_id()] = s.name();
    std::string seated;
    // names_ is ordered by seat number, so the list reads from the lowest seat up, whatever the
    // order in the message.
    for (const auto& [id, name] : names_) seated += (seated.empty() ? "" : ", ") + seat(id);
    out_.line("table " + std::to_string(info.table_id()) + ": my seat " + std::to_string(info.my_seat_id()) +
              ", base bet " + std::to_string(info.di()) + ", seated: " + seated);
}

void TableWatch::EnterNotify(const char* body, int length, int result, void*) {
    logic_msg::SeatInfo s;
    if (result != 0 || !s.ParsePartialFromArray(body, length) || s.seat_id() < 1 || s.seat_id() > 5)
        return;
    // Stored before the line is printed, so that seat() already finds the name.
    names_[s.seat_id()] = s.name();
    out_.line(seat(s.seat_id()) + " sits down");
}

void TableWatch::QuitResp(const char* body, int length, int result, void*) {
    base::Int32ID msg;
    if (result != 0 || !msg.ParsePartialFromArray(body, length))
        return;
    // Printed before the erase; the other way round the line would lose the player's name.
    out_.line(seat(msg.id()) + " leaves the table");
    names_.erase(msg.id());
}

void TableWatch::ReadyNotify(const char* body, int length, int result, void*) {
    base::Int32ID msg;
    if (result != 0 || !msg.ParsePartialFromArray(body, length))
        return;
    out_.line(seat(msg.id()) + " is ready");
}

void TableWatch::StartNotify(const char* body, int length, int result, void*) {
    logic_msg::TableStartInfo info;
    if (result != 0 || !info.ParsePartialFromArray(body, length))
        return;
    // Stakes and the last compare belong to one hand. Kept over, the first bet would be measured
    // from the old hand's stake, and an equal winner and loser pair at the next end would count as
    // already printed.
    stakes_.clear();
    lastCompare_ = {0, 0};
    std::string players;
    for (const auto& s : info.list_info()) {
        if (s.seat_id() < 1 || s.seat_id() > 5)
            continue;
        // An empty name in the deal does not wipe one learned when the player sat down.
        if (!s.name().empty())
            names_[s.seat_id()] = s.name();
        // A seat that sits this hand out has no stake (below 0): it is not in the hand.
        if (s.coin_out() < 0)
            continue;
        // The stake after the ante is the base from which bet() measures the seat's first action.
        stakes_[s.seat_id()] = s.coin_out();
        players += (players.empty() ? "" : ", ") + seat(s.seat_id());
    }
    out_.line("deal: dealer " + seat(info.banker_id()) + ", ante " + std::to_string(info.cur_di()) +
              ", pot " + std::to_string(info.total()) + ", first to act " + seat(info.next_id()) +
              "; in the hand: " + players);
}

// Shared by follow, raise and all-in, which differ only in the verb. The frame carries the seat's
// whole stake and not the step: with 100 stored and 300 in the frame, the line says 200 and 300
// becomes the new base.
void TableWatch::bet(const char* what, const char* body, int length, int result) {
    logic_msg::TableHandleInfo info;
    if (result != 0 || !info.ParsePartialFromArray(body, length))
        return;
    const int s = info.seat_id();
    // The amount is the change of the seat's stake; a change beyond 64 bits is not a figure.
    long long amount = 0;
    // The builtin returns true on overflow, hence the negation. For a seat without an entry
    // stakes_[s] creates one at 0, so the amount is then the full stake.
    const bool known = !__builtin_sub_overflow(info.coin_out(), stakes_[s], &amount);
    // Updated even when the difference overflowed, so the next action is measured from the latest
    // stake.
    stakes_[s] = info.coin_out();
    out_.line(seat(s) + " " + what + " " + (known ? std::to_string(amount) : std::string("?")) +
              " (bet now " + std::to_string(info.cur_di()) + ", pot " + std::to_string(info.coin_table()) +
              ", turn " + std::to_string(info.turn()) + ")");
}

void TableWatch::FollowResp(const char* body, int length, int result, void*) {
    bet("follows", body, length, result);
}
void TableWatch::RaiseResp(const char* body, int length, int result, void*) {
    bet("raises", body, length, result);
}
void TableWatch::AllInResp(const char* body, int length, int result, void*) {
    bet("goes all-in with", body, length, result);
}

void TableWatch::LookResp(const char* body, int length, int result, void*) {
    logic_msg::TableLookInfo info;
    if (result != 0 || !info.ParsePartialFromArray(body, length))
        return;
    out_.line(seat(info.seat_id()) + " looks: " + cardsText(info.list().list()) + " (" +
              handName(info.card_type()) + ")");
}

void TableWatch::LookNotify(const char* body, int length, int result, void*) {
    base::Int32IDValue msg;
    if (result != 0 || !msg.ParsePartialFromArray(body, length))
        return;
    out_.line(seat(msg.id()) + " looks at the cards");
}

void TableWatch::FoldResp(const char* body, int length, int result, void*) {
    logic_msg::TableQiResp info;
    if (result != 0 || !info.ParsePartialFromArray(body, length))
        return;
    out_.line(seat(info.id()) + " folds");
}

void TableWatch::ResultNotify(const char* body, int length, int result, void*) {
    logic_msg::TableResultInfo info;
    if (result != 0 || !info.ParsePartialFromArray(body, length))
        return;
    compareLine(info);
}

// Records the pair for both callers, which is how EndNotify can tell that ResultNotify has already
// printed this compare.
void TableWatch::compareLine(const logic_msg::TableResultInfo& info) {
    lastCompare_ = {info.win_id(), info.lose_id()};
    out_.line("compare: " + seat(info.win_id()) + " beats " + seat(info.lose_id()));
}

void TableWatch::EndNotify(const char* body, int length, int result, void*) {
    logic_msg::PlayerResultInfoList info;
    if (result != 0 || !info.ParsePartialFromArray(body, length))
        return;
    ++handsEnded_;
    // Reset for each end notice, so a hand without the own seat reads -1 and not the coins of an
    // earlier hand.
    ownCoinsAtEnd_ = -1;
    const int me = ownAccount();
    // The own entry is found by account, not by seat. The test for 0 keeps an unknown player from
    // matching an entry whose account is also 0.
    for (const auto& r : info.list())
        if (me != 0 && r.account_id() == me)
            ownCoinsAtEnd_ = r.coin_now();
    // A compare that ends the hand may be told only here, with the end; when its own notice told it
    // already, it is not printed again.
    if (info.mark() == 1 && info.has_bi_info() &&
        lastCompare_ != std::make_pair(info.bi_info().win_id(), info.bi_info().lose_id()))
        compareLine(info.bi_info());
    out_.line("hand over: winner " + seat(info.win_id()) +
              (info.mark() == 1 ? " by compare" : " as the others folded"));
    // The cards are added only for entries that carry them, so a seat without a list gets just its
    // coins.
    for (const auto& r : info.list()) {
        out_.line("  " + seat(r.seat_id()) + " " + money(r.coin()) + ", now " + std::to_string(r.coin_now()) +
                  (r.mylist_size() > 0 ? ", cards " + cardsText(r.mylist()) : std::string()));
    }
}

void TableWatch::MoneyNotify(const char* body, int length, int result, void*) {
    base::Int32ValueChange msg;
    if (result != 0 || !msg.ParsePartialFromArray(body, length))
        return;
    out_.line("my coins " + money(msg.changed()) + " = " + std::to_string(msg.current()));
}

void TableWatch::SwapResp(const char* body, int length, int result, void*) {
    logic_msg::TableChangeCardResp msg;
    if (result != 0) {
        out_.line("my swap refused, code " + std::to_string(result));
        return;
    }
    if (!msg.ParsePartialFromArray(body, length))
        return;
    // Counted only here, after the refusal and parse checks, so swaps() is the number of swaps
    // that went through.
    ++swaps_;
    out_.line("my swap: card " + std::to_string(msg.card_id_last()) + " becomes " +
              cardText(msg.card_type(), msg.card_num()) + ", " + std::to_string(msg.cards()) +
              " left in the pool");
}

// --- the client --------------------------------------------------------------------------------------

Client::Client() = default;

// After an explicit shutdown this second call finds booted_ false and writable_ empty, and does
// nothing.
Client::~Client() {
    shutdown();
}

// On false the caller gets a reason, and shutdown (or the destructor) still removes the folder if
// one was made. The sink is set first so that the launch is logged too.
bool Client::boot(const ClientConfig& config, std::string& error) {
    out_.setQuiet(config.quiet);
    logToStderr = config.verbose;
    engine::setLogSink(keepLog);
    writable_ = makeTempDir("pelorin-client");
    if (writable_.empty()) {
        error = "no temporary writable directory";
        return false;
    }
    engine::FileSystem::getInstance()->setWritablePath(writable_);
    engine::randomSeed(config.seed);
    // The hosts are stored and flushed before the delegate starts, so they are in place for
    // anything the launch reads.
    auto* settings = engine::Settings::getInstance();
    settings->setStringForKey(CoreConfig::kRouteHostKey, config.routeHost);
    settings->setStringForKey(CoreConfig::kWebHostKey, config.webHost);
    settings->flush();
    auto* http = engine::HttpClient::getInstance();
    // With no file given, the HTTP client keeps its own default for certificates.
    if (!config.caFile.empty())
        http->setSslCaFile(config.caFile);
    http->setTimeoutForConnect(3);
    http->setTimeoutForRead(10);

    // The host's calls (device data, WeChat, payments) go to the stand-in host in a JVM; without one
    // they are missing methods, which the client tolerates.
    JNIEnv* env = host::startTestJvm();
    if (!env)
        out_.line("note: no Java VM, host calls are skipped");
    ClientScreens::install();
    AppDelegate* delegate = CoreEntry::androidStart(env, nullptr);
    delegate->initContextAttributes();
    if (!delegate->applicationDidFinishLaunching()) {
        error = "the client did not launch";
        return false;
    }
    // Created only after a successful launch, so the branch of shutdown for a client that never
    // booted has no watcher to release.
    watch_ = new TableWatch(out_);
    shots_.setDirectory(config.shotsDir);
    // Set last: it decides whether shutdown does the full teardown or only removes the folder.
    booted_ = true;
    return true;
}

void Client::shutdown() {
    if (!booted_) {
        // A launch that failed half-way still leaves its folder.
        if (!writable_.empty())
            removeTree(writable_);
        writable_.clear();
        return;
    }
    // Cleared before the teardown, so a repeated call takes the short branch above.
    booted_ = false;
    // The flush is handed this client, so it comes while the director still has its scene. The
    // HTTP workers are then waited for before the reset, so that no request is still under way
    // when the scene goes.
    shots_.flush(*this);
    engine::HttpClient::getInstance()->waitForWorkers();
    engine::Director::getInstance()->reset();
    if (watch_)
        watch_->release();
    watch_ = nullptr;
    // Removed only after the reset, so lines logged during the teardown still reach the tail.
    engine::setLogSink(nullptr);
    removeTree(writable_);
    writable_.clear();
}

bool Client::ended() const {
    return engine::Director::getInstance()->hasEnded();
}

// Each turn looks, tests cond, tests the reasons to stop and only then runs a frame. A condition
// that already holds therefore returns true without a frame, even past the deadline or after the
// director ended. False does not tell a timeout from an end or a signal.
bool Client::pumpUntil(const std::function<bool()>& cond, double seconds) {
    auto* director = engine::Director::getInstance();
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (true) {
        watch();
        if (cond())
            return true;
        if (director->hasEnded() || Clock::now() > deadline || interrupted())
            return false;
        // The deadline is tested only between steps, so a wait can overrun by about one step.
        director->runFor(1.0f / 30.0f);
    }
}

engine::Scene* Client::scene() const {
    return engine::Director::getInstance()->getRunningScene();
}

loginLayer* Client::login() const {
    engine::Node* root = CoreUi::rootLayer();
    // dynamic_cast gives null both for a missing child and for one of another type, so callers
    // need a single test.
    return root ? dynamic_cast<loginLayer*>(root->getChildByTag(TAG_LOGIN_SCREEN)) : nullptr;
}

roomLayer* Client::lobby() const {
    return CoreUi::lobby();
}

// Both kinds of table are children of the lobby, so without a lobby there is none. The swap table
// is tried only when the ordinary tag finds no CardTable.
CardTable* Client::table() const {
    roomLayer* l = lobby();
    if (!l)
        return nullptr;
    if (auto* t = dynamic_cast<CardTable*>(l->getChildByTag(TAG_TABLE)))
        return t;
    return dynamic_cast<CardTable*>(l->getChildByTag(TAG_SWAP_TABLE));
}

// No scene, no box, a hidden box and a box without text all give "", which watch() takes as
// "nothing shown".
std::string Client::messageText() const {
    engine::Scene* s = scene();
    auto* box = s ? dynamic_cast<Tips*>(s->getChildByTag(TAG_MESSAGE_BOX)) : nullptr;
    if (!box || !box->isVisible() || !box->getRichText())
        return {};
    return box->getRichText()->getDumpText();
}

// Returns a copy made under the lock, so the caller can walk it while new lines arrive.
std::deque<std::string> Client::logTail() const {
    std::lock_guard<std::mutex> lock(logMutex);
    return logLines;
}

void Client::watch() {
    // Only what changed is looked at: while no node came, went, showed or hid and no box text
    // changed, the screen, the popups and the boxes are those of the last look (no walk, nothing
    // built). Shots keep their own clock.
    CardTable* current = table();
    const unsigned long long revision = engine::Node::treeRevision();
    const int room = current ? current->state().roomId : 0;
    // The room is compared as well because it is part of the table's state and can change without
    // a change to the tree. looked_ forces the first full look.
    if (looked_ && revision == lookedRevision_ && current == lookedTable_ && room == lookedRoom_) {
        shots_.look(*this);
        return;
    }
    // The revision was read before the walk, so a change made during the walk differs from it and
    // brings another look. lookedTable_ is only compared, never dereferenced, as the table may be
    // gone by then.
    looked_ = true;
    lookedRevision_ = revision;
    lookedTable_ = current;
    lookedRoom_ = room;

    // The screen: the table over the lobby over the login screen.
    std::string now;
    if (CardTable* t = current)
        now = std::string(t->getTypeName()) + " (room " + std::to_string(t->state().roomId) + ")";
    else if (lobby())
        now = "lobby";
    else if (login())
        now = "login";
    if (now != screen_ && !now.empty()) {
        out_.line("screen: " + now);
        if (now == "lobby") {
            if (const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo())
                out_.line("player " + info->name() + ", id " + std::to_string(info->account_id()) +
                          ", coins " + std::to_string(info->money()));
        }
    }
    // A moment with no known screen keeps the old name, so lobby, nothing, lobby prints "screen:
    // lobby" once.
    if (!now.empty())
        screen_ = now;

    // Popups: the other children of the lobby and the root layer, and confirm boxes anywhere.
    std::set<std::string> open;
    auto collect = [&](engine::Node* parent) {
        if (!parent)
            return;
        // Only direct children count, so layers nested inside a popup are not listed.
        for (engine::Node* c : parent->getChildren()) {
            if (!c->isVisible() || dynamic_cast<CardTable*>(c) || dynamic_cast<roomLayer*>(c) ||
                dynamic_cast<loginLayer*>(c) || dynamic_cast<TipsTwo*>(c))
                continue;
            // A popup shows by its layer's type name.
            if (dynamic_cast<engine::Layer*>(c))
                open.insert(c->getTypeName());
        }
    };
    collect(CoreUi::rootLayer());
    collect(lobby());
    // Names are compared, not nodes: two open layers of one type count once, and swapping one for
    // another of the same type between two looks prints nothing.
    for (const auto& p : open)
        if (!popups_.count(p))
            out_.line("opens: " + p);
    for (const auto& p : popups_)
        if (!open.count(p))
            out_.line("closes: " + p);
    popups_ = open;

    // The message box, and a two-button confirm box on any screen.
    auto report = [&](const std::string& text, std::string& shown, const char* kind) {
        if (text == shown)
            return;
        // Stored before the test for empty text, so a box that closes resets it and the same text
        // is printed again when it reopens. lastMessage_ keeps the text after the close.
        shown = text;
        if (text.empty())
            return;
        out_.line(std::string(kind) + ": " + text);
        lastMessage_ = text;
    };
    report(messageText(), shownMessage_, "message");
    std::string confirm;
    // A std::function, since the lambda must call itself by name. The search is depth-first and
    // the first shown box wins; the test at the top of the loop then ends the search at each outer
    // level.
    std::function<void(engine::Node*)> seek = [&](engine::Node* n) {
        for (engine::Node* c : n->getChildren()) {
            if (!confirm.empty())
                return;
            if (auto* two = dynamic_cast<TipsTwo*>(c); two && isShown(two) && two->getRichText()) {
                confirm = two->getRichText()->getDumpText();
                return;
            }
            seek(c);
        }
    };
    if (engine::Scene* s = scene())
        seek(s);
    report(confirm, shownConfirm_, "confirm");
    shots_.look(*this);
}

}  // namespace app
