#include "GameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "Cards.h"
#include "Commands.h"
#include "Economy.h"
#include "Horse.h"
#include "LogicMsg.pb.h"
#include "Lottery.h"
#include "Match.h"
#include "Missions.h"
#include "Private.h"
#include "Profiles.h"
#include "Slot.h"
#include "Social.h"
#include "Table.h"
#include "Timers.h"

namespace gameserver {

namespace {

constexpr size_t kMaxOutput = 1 << 20;  // a client that reads nothing is dropped past this
constexpr size_t kMaxReceivedLog = 4096;
// Frames before a login may all be full-sized: the log is bounded in bytes too.
constexpr size_t kMaxReceivedLogBytes = 4 << 20;
constexpr int kPartnerId = 11;

struct RoomStake {
    int roomId;
    int32_t di;
};
// Base bet of each room; 110 is the private room, 120 the card-swap room.
constexpr RoomStake kRooms[] = {{1, 100}, {2, 1000},  {3, 5000},  {4, 10000},
                                {5, 100}, {110, 100}, {120, 1000}};

int32_t roomStake(int roomId) {
    for (const RoomStake& r : kRooms)
        if (r.roomId == roomId)
            return r.di;
    return 0;
}

bool parseAccount(const std::string& text, int& out) {
    if (text.empty() || text.size() > 10 || text[0] == '0')
        return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v <= 0 || v > INT32_MAX)
        return false;
    out = static_cast<int>(v);
    return true;
}

void setNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

}  // namespace

bool serializeBody(const google::protobuf::Message& msg, std::string& out) {
    size_t size = msg.ByteSizeLong();
    if (size > kMaxBodySize)
        return false;
    out.assign(size, '\0');
    return size == 0 || msg.SerializePartialToArray(&out[0], static_cast<int>(size));
}

ScriptAction ScriptAction::reply(int32_t command, int32_t result, const std::string& body) {
    ScriptAction a;
    a.kind = Kind::Reply;
    a.frame.command = command;
    a.frame.result = result;
    a.frame.body = body;
    return a;
}

ScriptAction ScriptAction::reply(int32_t command, int32_t result, const google::protobuf::Message& body) {
    std::string bytes;
    serializeBody(body, bytes);
    return reply(command, result, bytes);
}

ScriptAction ScriptAction::raw(std::string bytes) {
    ScriptAction a;
    a.kind = Kind::Raw;
    a.bytes = std::move(bytes);
    return a;
}

ScriptAction ScriptAction::close() {
    ScriptAction a;
    a.kind = Kind::Close;
    return a;
}

ScriptAction ScriptAction::reset() {
    ScriptAction a;
    a.kind = Kind::Reset;
    return a;
}

struct Session {
    int id = 0;
    int fd = -1;
    FrameReader reader;
    std::string out;
    bool closing = false;  // close once the output is written
    bool dead = false;     // remove at the end of this round
    bool reset = false;
    int authed = 0;   // account whose sign was checked
    int account = 0;  // account logged in with its player
    uint32_t address = 0;
    // Clock times since the connection has gone without a login and sat on half a frame; -1 while not.
    int64_t loginWaitSince = -1;
    int64_t partialSince = -1;
};

struct Rule {
    int32_t command = 0;
    std::vector<ScriptAction> actions;
    int times = 0;
    bool alsoHandle = false;
};

namespace {
LotteryOptions lotteryOptions(const ServerOptions& o) {
    LotteryOptions l = o.lottery;
    l.betSeconds = o.lotterySeconds;
    return l;
}
}  // namespace

struct GameServer::Impl : public PrivateHost {
    ServerOptions opt;
    std::shared_ptr<Clock> clock;
    Timers timerQueue;
    Rng random;
    PlayerStore players;
    Lottery lottery{*this, lotteryOptions(opt)};
    Match match{*this, opt.match};
    Profiles profiles{*this, opt.profiles};
    Economy economy{*this, profiles};
    Missions missions{*this};
    Dice dice{*this, opt.dice};
    Social social{*this, opt.social};
    PrivateRooms privateRooms{*this};
    std::map<int, int64_t> pendingRecharge;  // paid before the player was made

    mutable std::mutex mutex;
    std::condition_variable cv;
    std::thread thread;
    bool running = false;
    int listenFd = -1;
    int wake[2] = {-1, -1};
    uint16_t boundPort = 0;
    int64_t startMicros = 0;

    std::map<int, Session> sessions;
    std::map<int, int> accountSession;  // account -> session id
    int nextSession = 1;
    std::map<int, std::unique_ptr<Table>> tables;
    std::map<int, int> accountTable;  // account -> table id
    int nextTable = 1;
    std::vector<Rule> rules;
    std::deque<ReceivedFrame> receivedLog;
    size_t logBase = 0;   // sequence number of receivedLog.front()
    size_t logBytes = 0;  // frame bytes held in receivedLog
    std::unique_ptr<HorseRace> horse;
    std::unique_ptr<SlotMachine> slot;
    std::unique_ptr<Hundred> hundred;  // last: its timers go before the queue

    explicit Impl(ServerOptions o)
        : opt(std::move(o)),
          clock(opt.clock ? opt.clock : std::make_shared<SteadyClock>()),
          timerQueue(*clock),
          random(opt.seed) {
        for (const std::string& n : opt.takenNames) players.reservedNames.insert(n);
        economy.events.purchased = [this](int account) { missions.deed(account, Deed::Purchases); };
        social.friendMade = [this](int a, int b) {
            missions.deed(a, Deed::Friends);
            missions.deed(b, Deed::Friends);
        };
        horse = std::make_unique<HorseRace>(*this, opt.horse);
        slot = std::make_unique<SlotMachine>(*this);
        hundred = std::make_unique<Hundred>(*this, opt.hundred);
    }

    // ---- TableHost
    void log(const std::string& line) override {
        if (opt.log)
            opt.log(line);
        else
            std::fprintf(stderr, "[gameserver] %s\n", line.c_str());
    }
    Player* player(int accountId) override { return players.find(accountId); }
    Player* newBot(int64_t money) override {
        Player* b = players.createBot(money);
        if (b)
            house() -= money;
        return b;
    }
    // A bot goes and the house takes its purse.
    void dropBot(int accountId) {
        if (const Player* p = players.find(accountId))
            house() += p->money;
        players.remove(accountId);
    }
    int privateOwner(int tableId) const override { return privateRooms.ownerOfTable(tableId); }

    MoneyLedger ledger() {
        MoneyLedger l;
        for (const auto& kv : players.all()) (kv.second.bot ? l.bots : l.people) += kv.second.money;
        l.people += profiles.boxTotal();
        l.house = house();
        int64_t pots = 0;
        for (const auto& kv : tables) pots += kv.second->pot();
        // One row a game.
        l.held = {{"tables", pots},      {"lottery", lottery.pool()}, {"match", match.held()},
                  {"dice", dice.held()}, {"horse", horse->held()},    {"hundred", hundred->held()}};
        return l;
    }

    void creditRecharge(Player& p, int64_t coins) {
        house() -= coins;
        p.money += coins;
        log("account " + std::to_string(p.accountId) + " recharged " + std::to_string(coins) + " coins");
        moneyChanged(p.accountId, coins);
    }
    Timers& timers() override { return timerQueue; }
    Rng& rng() override { return random; }

    void send(int accountId, int command, int result, const google::protobuf::Message* body) override {
        auto it = accountSession.find(accountId);
        if (it == accountSession.end())
            return;
        sendFrame(it->second, command, result, body);
    }

    void moneyChanged(int accountId, int64_t delta) override {
        notifyChange(accountId, cmd::MONEY_CHANGE_NOTIFY, &Player::money, delta);
    }

    void pointChanged(int accountId, int64_t delta) override {
        notifyChange(accountId, cmd::POINT_CHANGE_NOTIFY, &Player::point, delta);
    }

    // A person hears of each change of his money or points with the figure it came to.
    void notifyChange(int accountId, int command, int64_t Player::*figure, int64_t delta) {
        const Player* p = players.find(accountId);
        if (!p || p->bot)
            return;
        base::Int32ValueChange change;
        change.set_current(p->*figure);
        change.set_changed(delta);
        send(accountId, command, 0, &change);
    }

    // ---- output
    Session* session(int id) {
        auto it = sessions.find(id);
        return it == sessions.end() || it->second.dead ? nullptr : &it->second;
    }

    void queueBytes(Session& s, const std::string& bytes) {
        if (s.dead)
            return;
        if (s.out.size() + bytes.size() > kMaxOutput) {
            log("connection " + std::to_string(s.id) + " does not read; dropped");
            s.dead = true;
            return;
        }
        s.out += bytes;
    }

    void sendFrame(int sessionId, int command, int result, const google::protobuf::Message* body) {
        Session* s = session(sessionId);
        if (!s)
            return;
        std::string bytes;
        if (body && !serializeBody(*body, bytes)) {
            log("answer " + std::to_string(command) + " too large for a frame; not sent");
            return;
        }
        queueBytes(*s, encodeFrame(command, result, bytes));
    }

    void reply(Session& s, int command, int result, const google::protobuf::Message* body = nullptr) {
        sendFrame(s.id, command, result, body);
    }

    void flush(Session& s) {
        while (!s.out.empty() && !s.dead) {
            ssize_t n = ::send(s.fd, s.out.data(), s.out.size(), MSG_NOSIGNAL);
            if (n > 0) {
                s.out.erase(0, static_cast<size_t>(n));
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                s.dead = true;
            }
        }
        if (s.out.empty() && s.closing)
            s.dead = true;
    }

    // ---- social
    bool online(int accountId) const override { return accountSession.count(accountId) != 0; }
    void broadcast(int command, int result, const google::protobuf::Message* body) override {
        for (const auto& kv : accountSession) sendFrame(kv.second, command, result, body);
    }
    ProfileRecord& recordOf(int accountId) override { return profiles.record(accountId); }

    // ---- private rooms
    int openPrivateTable(int32_t di) override {
        TableRules r;
        r.roomId = kPrivateRoom;
        r.tableId = nextTable++;
        r.di = di;
        r.readySeconds = opt.readySeconds;
        r.turnSeconds = opt.turnSeconds;
        r.thinkSeconds = opt.thinkSeconds;
        r.pauseSeconds = opt.pauseSeconds;
        tables[r.tableId] = std::make_unique<Table>(*this, r);
        return r.tableId;
    }
    Table* tableById(int tableId) override {
        auto it = tables.find(tableId);
        return it == tables.end() ? nullptr : it->second.get();
    }
    void closeTable(int tableId) override {
        Table* t = tableById(tableId);
        if (!t)
            return;
        std::vector<int> seated;
        for (int s = 1; s <= 5; ++s)
            if (int a = t->accountAt(s))
                seated.push_back(a);
        for (int a : seated) leaveTable(a);  // the last one out takes the table with him
        tables.erase(tableId);
    }

    // ---- records
    void fillBaseInfo(base::PlayerInfo& info, const Player& p) const override { fillPlayerInfo(info, p); }
    void fillBaseFlag(base::PlayerFlag& flag, const Player& p) const override { fillPlayerFlag(flag, p); }
    bool nameTaken(const std::string& name) const override { return players.nameTaken(name); }
    void removeFromTable(int accountId) override { leaveTable(accountId); }
    void handPlayed(int accountId, const Hand& cards, int64_t gain) override {
        profiles.handPlayed(accountId, cards, gain);
        missions.handPlayed(accountId, gain);
        economy.handPlayed(accountId);
    }

    void fillPlayerInfo(base::PlayerInfo& info, const Player& p) const {
        info.set_account_id(p.accountId);
        info.set_partner_id(kPartnerId);
        info.set_name(p.name);
        info.set_account(std::to_string(p.accountId));
        info.set_sex(p.sex);
        info.set_point(p.point);
        info.set_money(p.money);
        info.set_level(1);
        info.set_power(p.vip);
        info.set_charm(0);
        info.set_create_time(p.createTime);
        info.set_status(0);
        info.set_login_time(static_cast<int32_t>(nowSeconds()));
    }

    void fillPlayerFlag(base::PlayerFlag& flag, const Player& p) const {
        flag.set_account_id(p.accountId);
        flag.set_login_time(static_cast<int32_t>(nowSeconds()));
        flag.set_sign_num(0);
        flag.set_sign_mark(1);
        flag.set_win(p.win);
        flag.set_lose(p.lose);
        flag.set_car_id(0);
        economy.fillFlag(flag, p.accountId);
    }

    int64_t nowSeconds() const { return (timerQueue.nowMicros() - startMicros) / 1000000; }

    // ---- tables
    Table* tableOf(int accountId) override {
        auto it = accountTable.find(accountId);
        if (it == accountTable.end())
            return nullptr;
        auto t = tables.find(it->second);
        return t == tables.end() ? nullptr : t->second.get();
    }

    void leaveTable(int accountId) {
        Table* t = tableOf(accountId);
        accountTable.erase(accountId);
        if (!t)
            return;
        t->leave(accountId);
        if (t->humanCount() == 0) {
            int id = t->tableId();
            // Bots of an abandoned table go with it.
            for (int s = 1; s <= 5; ++s) {
                int a = t->accountAt(s);
                const Player* p = players.find(a);
                if (p && p->bot)
                    dropBot(a);
            }
            house() += t->pot();  // the stakes of a hand nobody is left to finish
            tables.erase(id);
        }
    }

    Table* findOrCreateTable(int roomId, int preferTable, int avoidTable) {
        if (preferTable > 0) {
            auto it = tables.find(preferTable);
            // A private room's table is reached only through its grant.
            if (it != tables.end() && it->second->roomId() == roomId && it->second->hasFreeSeat() &&
                !privateRooms.isPrivateTable(it->first))
                return it->second.get();
        }
        for (auto& kv : tables)
            if (kv.first != avoidTable && kv.second->roomId() == roomId && kv.second->hasFreeSeat() &&
                !privateRooms.isPrivateTable(kv.first))
                return kv.second.get();
        TableRules r;
        r.roomId = roomId;
        r.tableId = nextTable++;
        r.di = roomStake(roomId);
        r.cardSwap = roomId == 120;
        r.readySeconds = opt.readySeconds;
        r.turnSeconds = opt.turnSeconds;
        r.thinkSeconds = opt.thinkSeconds;
        r.pauseSeconds = opt.pauseSeconds;
        r.botMoney = std::max<int64_t>(int64_t(r.di) * 200, 100000);
        auto table = std::make_unique<Table>(*this, r);
        Table* raw = table.get();
        tables[r.tableId] = std::move(table);
        raw->addBots(std::min(opt.botsPerTable, 4));
        return raw;
    }

    void seatAt(Session& s, Table* t, int answerCommand) {
        int seat = t->sit(s.account);
        if (!seat) {
            reply(s, answerCommand, err::ERROR_OTHER);
            return;
        }
        accountTable[s.account] = t->tableId();
        logic_msg::TableInfo info;
        t->fillTableInfo(info, s.account);
        // A change of table is answered by its own answer only, as the real server does.
        reply(s, answerCommand, 0, &info);
    }

    // ---- session life
    void bind(Session& s, int accountId) {
        auto it = accountSession.find(accountId);
        if (it != accountSession.end() && it->second != s.id) {
            // A newer login takes the account over; the old connection is closed.
            if (Session* old = session(it->second)) {
                old->account = 0;
                old->authed = 0;
                old->closing = true;
            }
        }
        accountSession[accountId] = s.id;
        s.account = accountId;
    }

    void logout(Session& s) {
        if (s.account == 0)
            return;
        auto it = accountSession.find(s.account);
        if (it != accountSession.end() && it->second == s.id) {
            leaveTable(s.account);
            dice.leave(s.account);
            horse->leave(s.account);
            lottery.leave(s.account);
            match.leave(s.account);
            hundred->disconnect(s.account);
            accountSession.erase(it);
        }
        s.account = 0;
    }

    template <class M>
    bool parse(const Frame& f, M& msg) {
        return msg.ParsePartialFromArray(f.body.data(), static_cast<int>(f.body.size()));
    }

    // ---- handling
    void dispatch(Session& s, const Frame& f) {
        receivedLog.push_back(ReceivedFrame{s.id, f});
        logBytes += kHeaderSize + f.body.size();
        while (receivedLog.size() > 1 &&
               (receivedLog.size() > kMaxReceivedLog || logBytes > kMaxReceivedLogBytes)) {
            logBytes -= kHeaderSize + receivedLog.front().frame.body.size();
            receivedLog.pop_front();
            ++logBase;
        }
        cv.notify_all();
        for (size_t i = 0; i < rules.size(); ++i) {
            if (rules[i].command != f.command)
                continue;
            Rule rule = rules[i];
            if (rule.times > 0 && --rules[i].times == 0)
                rules.erase(rules.begin() + static_cast<long>(i));
            runActions(s, rule.actions);
            if (!rule.alsoHandle)
                return;
            break;
        }
        handle(s, f);
    }

    void runActions(Session& s, const std::vector<ScriptAction>& actions) {
        for (const ScriptAction& a : actions) {
            switch (a.kind) {
                case ScriptAction::Kind::Reply:
                    queueBytes(s, encodeFrame(a.frame.command, a.frame.result, a.frame.body));
                    break;
                case ScriptAction::Kind::Raw:
                    queueBytes(s, a.bytes);
                    break;
                case ScriptAction::Kind::Close:
                    s.closing = true;
                    break;
                case ScriptAction::Kind::Reset:
                    s.reset = true;
                    s.dead = true;
                    break;
            }
        }
    }

    void handle(Session& s, const Frame& f) {
        switch (f.command) {
            case cmd::LOGIN:
                onLogin(s, f);
                return;
            case cmd::CREATE_PLAYER:
                onCreatePlayer(s, f);
                return;
            case cmd::LOGIN_RE: {
                base::Int32ID id;
                if (parse(f, id) && id.id() == s.account) {
                    logout(s);
                    s.authed = 0;
                }
                return;
            }
            default:
                break;
        }
        if (s.account == 0) {
            log("command " + std::to_string(f.command) + " before login ignored");
            return;
        }
        Player* me = players.find(s.account);
        if (!me)
            return;
        if (profiles.handle(s.account, f) || dice.handle(s.account, f.command, f.body) ||
            horse->handle(s.account, f.command, f.body) || slot->handle(s.account, f.command, f.body) ||
            lottery.handle(s.account, f.command, f.body) || match.handle(s.account, f.command, f.body) ||
            social.handle(s.account, f) || privateRooms.handle(s.account, f))
            return;
        if (economy.handle(s.account, f) || missions.handle(s.account, f))
            return;
        switch (f.command) {
            case cmd::PLAYER_FLAG_GET: {
                base::PlayerFlag flag;
                fillPlayerFlag(flag, *me);
                profiles.fillFlag(flag, me->accountId);
                reply(s, cmd::PLAYER_FLAG_GET_RESP, 0, &flag);
                return;
            }
            case cmd::PLAYER_ENTER_ROOM:
                onEnterRoom(s, f);
                return;
            case cmd::TABLE_HUANZHUO:
                onChangeTable(s);
                return;
            case cmd::TABLE_QUIT: {
                if (tableOf(s.account))
                    leaveTable(s.account);
                else
                    reply(s, cmd::TABLE_QUIT_RESP, kResultRefused);
                return;
            }
            default:
                break;
        }
        if (Hundred::handles(f.command)) {
            hundred->onFrame(s.account, f.command, f.body);
            return;
        }
        Table* t = tableOf(s.account);
        if (!t) {
            log("table command " + std::to_string(f.command) + " away from a table ignored");
            return;
        }
        switch (f.command) {
            case cmd::PLAYER_ENTER_READY: {
                logic_msg::TableReady r;
                if (parse(f, r) && r.has_suo() && (r.suo() < 0 || r.suo() > me->money)) {
                    reply(s, cmd::PLAYER_ENTER_READY_RESP, err::ERROR_MONEY_NOT_ENOUGH);
                    return;
                }
                t->ready(s.account);
                return;
            }
            case cmd::TABLE_GENZHU:
                t->follow(s.account);
                return;
            case cmd::TABLE_JIAZHU: {
                logic_msg::TableAdd add;
                if (!parse(f, add)) {
                    reply(s, cmd::TABLE_JIAZHU_RESP, kResultRefused);
                    return;
                }
                t->raise(s.account, add.coin());
                return;
            }
            case cmd::TABLE_SUOHA:
                t->allIn(s.account);
                return;
            case cmd::TABLE_LOOK:
                t->look(s.account);
                return;
            case cmd::TABLE_QIPAI:
                t->fold(s.account);
                return;
            case cmd::TABLE_BIPAI: {
                logic_msg::TableBi bi;
                if (!parse(f, bi)) {
                    reply(s, cmd::TABLE_BIPAI_RESP, kResultRefused);
                    return;
                }
                t->compare(s.account, bi.seat2_id());
                return;
            }
            case cmd::TABLE_CHAGNGE_CARD: {
                logic_msg::TableChangeCard c;
                if (!parse(f, c)) {
                    reply(s, cmd::TABLE_CHAGNGE_CARD_RESP, kResultRefused);
                    return;
                }
                t->swapCard(s.account, c.card_id());
                return;
            }
            case cmd::TABLE_CHAT: {
                logic_msg::TableChatMsgIn c;
                if (parse(f, c))
                    t->chat(s.account, c);
                return;
            }
            case cmd::TABLE_GIFT: {
                logic_msg::TableGift g;
                if (parse(f, g))
                    t->gift(s.account, g.target_seat_id(), g.prop_id());
                return;
            }
            case cmd::TABLE_MONEY_CHANGE:
                t->moneyNotice(s.account);
                return;
            default:
                log("command " + std::to_string(f.command) + " not handled");
                return;
        }
    }

    void onLogin(Session& s, const Frame& f) {
        agent_msg::Login login;
        agent_msg::LoginResp resp;
        int account = 0;
        int code = 0;
        if (!parse(f, login) || !login.has_account() || !parseAccount(login.account(), account) ||
            login.partner_id() != kPartnerId || login.timestamp() != 0 || login.version() != "1") {
            code = err::ERROR_REQUEST_PARAM_ERROR;
        } else if (!tokenMatches(opt.tokenSecret, login.account(), login.sign())) {
            code = err::ERROR_OTHER;
        }
        if (code != 0) {
            log("login refused on connection " + std::to_string(s.id) + " (code " + std::to_string(code) +
                ")");
            resp.set_result(code);
            reply(s, cmd::LOGIN_RESP, code, &resp);
            return;
        }
        if (s.account != 0 && s.account != account)
            logout(s);
        s.authed = account;
        resp.set_connect_id(s.id);
        const Player* p = players.find(account);
        if (!p) {
            resp.set_result(1);
            reply(s, cmd::LOGIN_RESP, 0, &resp);
            return;
        }
        bind(s, account);
        resp.set_result(0);
        fillPlayerInfo(*resp.mutable_player(), *p);
        profiles.fillInfo(*resp.mutable_player(), account);
        economy.loggedIn(account);
        resp.set_filter_flag(0);
        log("account " + std::to_string(account) + " logged in on connection " + std::to_string(s.id));
        reply(s, cmd::LOGIN_RESP, 0, &resp);
    }

    void onCreatePlayer(Session& s, const Frame& f) {
        agent_msg::CreatePlayer req;
        int account = 0;
        if (s.authed == 0 || !parse(f, req) || !parseAccount(req.account(), account) || account != s.authed) {
            reply(s, cmd::CREATE_PLAYER_RESP, err::ERROR_REQUEST_PARAM_ERROR);
            return;
        }
        if (players.find(account)) {
            reply(s, cmd::CREATE_PLAYER_RESP, err::ERROR_PLAYER_EXISTS);
            return;
        }
        if (!validPlayerName(req.name()) || players.nameTaken(req.name())) {
            reply(s, cmd::CREATE_PLAYER_RESP, err::ERROR_NAME_INVALID);
            return;
        }
        int sex = req.sex() == 2 ? 2 : 1;
        Player* p = players.create(account, req.name(), sex, opt.startMoney);
        if (!p) {
            reply(s, cmd::CREATE_PLAYER_RESP, err::ERROR_OTHER);
            return;
        }
        p->createTime = static_cast<int>(nowSeconds());
        house() -= opt.startMoney;
        auto paid = pendingRecharge.find(account);
        if (paid != pendingRecharge.end()) {
            creditRecharge(*p, paid->second);
            pendingRecharge.erase(paid);
        }
        agent_msg::CreatePlayer out;
        out.set_account(req.account());
        out.set_name(p->name);
        out.set_job(req.job());
        out.set_sex(sex);
        out.set_partner_id(kPartnerId);
        reply(s, cmd::CREATE_PLAYER_RESP, 0, &out);
    }

    void onEnterRoom(Session& s, const Frame& f) {
        logic_msg::EnterRoom req;
        if (!parse(f, req) || roomStake(req.room_id()) == 0) {
            reply(s, cmd::PLAYER_ENTER_ROOM_RESP, err::ERROR_REQUEST_PARAM_ERROR);
            return;
        }
        if (req.room_id() == kPrivateRoom && privateRooms.hasRoom(req.friend_table_id())) {
            // Only the owner's table, and only after PRIVATE_ENTER_ROOM let him in.
            const int id = privateRooms.tableFor(s.account, req.friend_table_id());
            Table* t = tableById(id);
            if (!t) {
                reply(s, cmd::PLAYER_ENTER_ROOM_RESP, err::ERROR_REQUEST_PARAM_ERROR);
                return;
            }
            Table* current = tableOf(s.account);
            if (current == t) {
                logic_msg::TableInfo info;
                t->fillTableInfo(info, s.account);
                reply(s, cmd::PLAYER_ENTER_ROOM_RESP, 0, &info);
                return;
            }
            if (current)
                leaveTable(s.account);
            seatAt(s, tableById(id), cmd::PLAYER_ENTER_ROOM_RESP);
            return;
        }
        Table* current = tableOf(s.account);
        if (current && current->roomId() == req.room_id() &&
            (req.friend_table_id() <= 0 || req.friend_table_id() == current->tableId())) {
            logic_msg::TableInfo info;
            current->fillTableInfo(info, s.account);
            reply(s, cmd::PLAYER_ENTER_ROOM_RESP, 0, &info);
            return;
        }
        const Player* p = player(s.account);
        if (const int refusal = roomEntryRefusal(req.room_id(), p ? p->money : 0,
                                                 req.friend_room_id() > 0 || req.friend_table_id() > 0)) {
            reply(s, cmd::PLAYER_ENTER_ROOM_RESP, refusal);
            return;
        }
        if (current)
            leaveTable(s.account);
        Table* t = findOrCreateTable(req.room_id(), req.friend_table_id(), 0);
        seatAt(s, t, cmd::PLAYER_ENTER_ROOM_RESP);
    }

    void onChangeTable(Session& s) {
        Table* current = tableOf(s.account);
        if (!current || current->roomId() == 110) {
            reply(s, cmd::TABLE_HUANZHUO_RESP, kResultRefused);
            return;
        }
        int room = current->roomId();
        int old = current->tableId();
        leaveTable(s.account);
        Table* t = findOrCreateTable(room, 0, old);
        seatAt(s, t, cmd::TABLE_HUANZHUO_RESP);
    }

    // ---- the loop
    void acceptAll() {
        for (;;) {
            sockaddr_in addr{};
            socklen_t len = sizeof addr;
            int fd = ::accept(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
            if (fd < 0)
                return;
            uint32_t address = ntohl(addr.sin_addr.s_addr);
            std::vector<OpenConnection> open;
            for (const auto& kv : sessions)
                if (!kv.second.dead)
                    open.push_back(OpenConnection{kv.first, kv.second.address, kv.second.account != 0});
            Admission a = admitConnection(opt.limits, open, address);
            if (!a.admit) {
                ::close(fd);
                log("connection refused: too many connections");
                continue;
            }
            if (Session* old = session(a.evict)) {
                log("connection " + std::to_string(old->id) + " without a login closed for a new one");
                old->dead = true;
            }
            setNonBlocking(fd);
            int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            Session s;
            s.id = nextSession++;
            s.fd = fd;
            s.address = address;
            s.loginWaitSince = clock->nowMicros();
            sessions.emplace(s.id, std::move(s));
            cv.notify_all();
        }
    }

    static int64_t micros(double seconds) { return static_cast<int64_t>(seconds * 1e6); }

    // Closes connections past their login or frame time; answers microseconds to the next such
    // deadline, -1 when none.
    int64_t enforceTimes() {
        const int64_t now = clock->nowMicros();
        const int64_t loginBound = micros(opt.limits.loginSeconds);
        const int64_t frameBound = micros(opt.limits.frameSeconds);
        int64_t next = -1;
        auto consider = [&](Session& s, int64_t since, int64_t bound, const char* what) {
            if (since < 0 || bound <= 0 || s.dead)
                return;
            int64_t left = since + bound - now;
            if (left <= 0) {
                log("connection " + std::to_string(s.id) + " " + what + "; closed");
                s.dead = true;
            } else if (next < 0 || left < next) {
                next = left;
            }
        };
        for (auto& kv : sessions) {
            Session& s = kv.second;
            if (s.account != 0)
                s.loginWaitSince = -1;
            else if (s.loginWaitSince < 0)
                s.loginWaitSince = now;
            if (s.reader.buffered() == 0)
                s.partialSince = -1;
            else if (s.partialSince < 0)
                s.partialSince = now;
            consider(s, s.loginWaitSince, loginBound, "did not log in in time");
            consider(s, s.partialSince, frameBound, "left a frame unfinished");
        }
        return next;
    }

    void readFrom(Session& s) {
        char buf[16384];
        // A bounded number of reads a round, so one busy client cannot hold the others up.
        for (int reads = 0; reads < 64; ++reads) {
            ssize_t n = ::recv(s.fd, buf, sizeof buf, 0);
            if (n == 0) {
                s.dead = true;
                return;
            }
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    s.dead = true;
                return;
            }
            size_t off = 0;
            while (off < static_cast<size_t>(n) && !s.dead) {
                off += s.reader.feed(buf + off, static_cast<size_t>(n) - off);
                Frame f;
                for (;;) {
                    FrameReader::Status st = s.reader.next(f);
                    if (st == FrameReader::Status::NeedMore)
                        break;
                    if (st == FrameReader::Status::Bad) {
                        log("bad frame header on connection " + std::to_string(s.id) + "; closed");
                        s.dead = true;
                        s.out.clear();
                        return;
                    }
                    s.partialSince = -1;
                    dispatch(s, f);
                    if (s.dead || s.closing)
                        return;
                }
            }
            if (s.closing)
                return;
        }
    }

    void reap() {
        for (auto it = sessions.begin(); it != sessions.end();) {
            Session& s = it->second;
            if (!s.dead) {
                ++it;
                continue;
            }
            logout(s);
            if (s.reset) {
                linger l{1, 0};
                setsockopt(s.fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            } else {
                ::shutdown(s.fd, SHUT_RDWR);
            }
            ::close(s.fd);
            it = sessions.erase(it);
            cv.notify_all();
        }
    }

    void loop() {
        std::vector<pollfd> fds;
        std::vector<int> ids;
        int64_t untilDeadline = -1;  // of a connection's login or frame time
        for (;;) {
            int timeoutMs;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (!running)
                    break;
                fds.clear();
                ids.clear();
                fds.push_back(pollfd{listenFd, POLLIN, 0});
                fds.push_back(pollfd{wake[0], POLLIN, 0});
                for (auto& kv : sessions) {
                    short events = POLLIN;
                    if (!kv.second.out.empty())
                        events |= POLLOUT;
                    fds.push_back(pollfd{kv.second.fd, events, 0});
                    ids.push_back(kv.first);
                }
                int64_t until = timerQueue.untilNext();
                if (until < 0)
                    timeoutMs = clock->isManual() ? -1 : 1000;
                else if (clock->isManual())
                    timeoutMs = until == 0 ? 0 : -1;
                else
                    timeoutMs = static_cast<int>(std::min<int64_t>((until + 999) / 1000, 1000));
                // A manual clock wakes the loop when it moves; the steady one needs the deadline.
                if (!clock->isManual() && untilDeadline >= 0)
                    timeoutMs = static_cast<int>(
                        std::min<int64_t>(timeoutMs, std::max<int64_t>((untilDeadline + 999) / 1000, 1)));
            }
            int n = ::poll(fds.data(), fds.size(), timeoutMs);
            if (n < 0 && errno != EINTR)
                break;
            std::lock_guard<std::mutex> lock(mutex);
            if (!running)
                break;
            if (fds[1].revents & POLLIN) {
                char drain[64];
                while (::read(wake[0], drain, sizeof drain) > 0) {
                }
            }
            if (fds[0].revents & POLLIN)
                acceptAll();
            for (size_t i = 2; i < fds.size(); ++i) {
                Session* s = session(ids[i - 2]);
                if (!s)
                    continue;
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
                    readFrom(*s);
            }
            timerQueue.runDue();
            untilDeadline = enforceTimes();
            for (auto& kv : sessions)
                if (!kv.second.dead)
                    flush(kv.second);
            reap();
        }
    }

    void wakeUp() {
        if (wake[1] >= 0) {
            char c = 1;
            ssize_t r = ::write(wake[1], &c, 1);
            (void)r;
        }
    }
};

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() {
    stop();
}

bool GameServer::start() {
    Impl& m = *impl_;
    std::lock_guard<std::mutex> lock(m.mutex);
    if (m.running)
        return true;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m.opt.port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        m.log("cannot listen on 127.0.0.1:" + std::to_string(m.opt.port));
        return false;
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m.boundPort = ntohs(addr.sin_port);
    setNonBlocking(fd);
    if (::pipe(m.wake) != 0) {
        ::close(fd);
        return false;
    }
    setNonBlocking(m.wake[0]);
    setNonBlocking(m.wake[1]);
    m.listenFd = fd;
    m.startMicros = m.clock->nowMicros();
    m.running = true;
    m.clock->setWake([this] { impl_->wakeUp(); });
    m.thread = std::thread([this] { impl_->loop(); });
    return true;
}

void GameServer::stop() {
    Impl& m = *impl_;
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        if (!m.running)
            return;
        m.running = false;
    }
    m.clock->setWake({});
    m.wakeUp();
    if (m.thread.joinable())
        m.thread.join();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.tables.clear();
    for (auto& kv : m.sessions) ::close(kv.second.fd);
    m.sessions.clear();
    m.accountSession.clear();
    m.accountTable.clear();
    ::close(m.listenFd);
    ::close(m.wake[0]);
    ::close(m.wake[1]);
    m.listenFd = m.wake[0] = m.wake[1] = -1;
    m.cv.notify_all();
}

uint16_t GameServer::port() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->boundPort;
}

Clock& GameServer::clock() {
    return *impl_->clock;
}

void GameServer::reportHundredRounds(uint16_t port, const std::string& key) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->hundred->reporter().setTarget(port, key);
}

size_t GameServer::hundredReports() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->hundred->reporter().handled();
}

bool GameServer::addPlayer(int accountId, const std::string& name, int64_t money) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->players.create(accountId, name, 1, money))
        return false;
    impl_->house() -= money;
    return true;
}

std::optional<Player> GameServer::player(int accountId) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const Player* p = impl_->players.find(accountId);
    if (!p)
        return std::nullopt;
    return *p;
}

void GameServer::setMoney(int accountId, int64_t money) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (Player* p = impl_->players.find(accountId)) {
        impl_->house() -= money - p->money;
        p->money = money;
    }
}

bool GameServer::creditRecharge(int accountId, int64_t coins) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (coins <= 0)
        return false;
    if (Player* p = impl_->players.find(accountId))
        impl_->creditRecharge(*p, coins);
    else
        impl_->pendingRecharge[accountId] += coins;
    impl_->wakeUp();
    return true;
}

MoneyLedger GameServer::ledger() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->ledger();
}

int64_t MoneyLedger::total() const {
    int64_t sum = people + bots + house;
    for (const auto& row : held) sum += row.second;
    return sum;
}

void GameServer::fixNextLotteryDraw(const Hand& hand) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->lottery.fixNextDraw(hand);
}

Lottery::Draw GameServer::lastLotteryDraw() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->lottery.lastDraw();
}

int GameServer::lotteryMark() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->lottery.mark();
}

std::optional<Match::Result> GameServer::lastMatch(int accountId) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const Match::Result* r = impl_->match.lastResult(accountId);
    if (!r)
        return std::nullopt;
    return *r;
}

void GameServer::setVip(int accountId, int vip) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (Player* p = impl_->players.find(accountId))
        p->vip = vip;
}

ProfileRecord GameServer::profile(int accountId) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->profiles.record(accountId);
}

void GameServer::setProfile(int accountId, const ProfileRecord& record) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    ProfileRecord& r = impl_->profiles.record(accountId);
    impl_->house() -= record.box - r.box;
    r = record;
}

void GameServer::setPoint(int accountId, int64_t point) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (Player* p = impl_->players.find(accountId))
        p->point = point;
}

EconomyRecord GameServer::economy(int accountId) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->economy.record(accountId);
}

MissionRecord GameServer::missions(int accountId) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->missions.record(accountId);
}

void GameServer::onCommand(int32_t command, std::vector<ScriptAction> actions, int times, bool alsoHandle) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->rules.push_back(Rule{command, std::move(actions), times, alsoHandle});
}

void GameServer::clearScripts() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->rules.clear();
}

std::vector<int> GameServer::connections() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::vector<int> out;
    for (const auto& kv : impl_->sessions)
        if (!kv.second.dead)
            out.push_back(kv.first);
    return out;
}

int GameServer::waitForConnection(int after, int timeoutMs) {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    int found = 0;
    impl_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        for (const auto& kv : impl_->sessions)
            if (kv.first > after)
                found = kv.first;
        return found != 0;
    });
    return found;
}

bool GameServer::waitForClosed(int connection, int timeoutMs) {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    return impl_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return impl_->sessions.count(connection) == 0; });
}

namespace {
template <class F>
void forTargets(GameServer::Impl& m, int connection, F fn) {
    for (auto& kv : m.sessions)
        if (!kv.second.dead && (connection == 0 || kv.first == connection))
            fn(kv.second);
}
}  // namespace

void GameServer::push(int connection, const Frame& frame) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::string bytes = encodeFrame(frame.command, frame.result, frame.body);
    forTargets(*impl_, connection, [&](Session& s) { impl_->queueBytes(s, bytes); });
    impl_->wakeUp();
}

void GameServer::push(int connection, int32_t command, int32_t result,
                      const google::protobuf::Message& body) {
    Frame f;
    f.command = command;
    f.result = result;
    serializeBody(body, f.body);
    push(connection, f);
}

void GameServer::sendRaw(int connection, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    forTargets(*impl_, connection, [&](Session& s) { impl_->queueBytes(s, bytes); });
    impl_->wakeUp();
}

void GameServer::sendChunks(int connection, std::vector<std::string> chunks, double gapSeconds) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    Impl& m = *impl_;
    for (size_t i = 0; i < chunks.size(); ++i) {
        std::string bytes = chunks[i];
        auto write = [&m, connection, bytes] {
            forTargets(m, connection, [&](Session& s) {
                m.queueBytes(s, bytes);
                m.flush(s);
            });
        };
        if (i == 0)
            write();
        else
            m.timerQueue.after(gapSeconds * static_cast<double>(i), write);
    }
    m.wakeUp();
}

void GameServer::closeConnection(int connection) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    forTargets(*impl_, connection, [](Session& s) { s.closing = true; });
    impl_->wakeUp();
}

void GameServer::resetConnection(int connection) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    forTargets(*impl_, connection, [](Session& s) {
        s.reset = true;
        s.dead = true;
    });
    impl_->wakeUp();
}

std::vector<ReceivedFrame> GameServer::received() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return std::vector<ReceivedFrame>(impl_->receivedLog.begin(), impl_->receivedLog.end());
}

size_t GameServer::receivedBytes() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->logBytes;
}

size_t GameServer::receivedCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->logBase + impl_->receivedLog.size();
}

bool GameServer::waitForCommand(int32_t command, int timeoutMs, ReceivedFrame* out, size_t skip) {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    Impl& m = *impl_;
    return m.cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        for (size_t i = 0; i < m.receivedLog.size(); ++i) {
            if (m.logBase + i < skip)
                continue;
            if (m.receivedLog[i].frame.command == command) {
                if (out)
                    *out = m.receivedLog[i];
                return true;
            }
        }
        return false;
    });
}

}  // namespace gameserver
