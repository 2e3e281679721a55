// The login-and-rooms side of the server: logins and new players, accounts bound to connections, the
// rooms' tables and the seats at them, the player records as the login sends them, and the books.
#include <algorithm>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "Commands.h"
#include "LogicMsg.pb.h"
#include "ServerImpl.h"
#include "Token.h"

namespace gameserver {

namespace {

// A connection becomes a player in two steps: onLogin checks the token and marks the session as
// authed, then bind ties it to an account once a player record exists, with onCreatePlayer in
// between for a new one. Frames of bound accounts then arrive through roomCommand, which seats
// them by way of findOrCreateTable and seatAt. The maps accountSession, accountTable and tables
// hold this state and have to agree with one another, so leaving goes through leaveTable. Coins
// that enter or leave a purse here are set against the house, which lets ledger account for them
// all.
constexpr int kPartnerId = 11;

struct RoomStake {
    int roomId;
    int32_t di;
};
// Base bet of each room; 110 is the private room, 120 the card-swap room.
constexpr RoomStake kRooms[] = {{1, 100}, {2, 1000},  {3, 5000},  {4, 10000},
                                {5, 100}, {110, 100}, {120, 1000}};

// A result of 0 means there is no such room; onEnterRoom refuses the request on it.
int32_t roomStake(int roomId) {
    for (const RoomStake& r : kRooms)
        if (r.roomId == roomId)
            return r.di;
    return 0;
}

// Accepts only the plain decimal form of a positive 32-bit number, so an account has a single
// spelling: "42" passes, while "042", "+42" and the empty text do not. The out value is untouched
// on failure.
bool parseAccount(const std::string& text, int& out) {
    if (text.empty() || text.size() > 10 || text[0] == '0')
        return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    // Ten digits at most always fit the 64-bit sum, so the range is tested once at the end:
    // "2147483647" passes and "2147483648" is refused here.
    if (v <= 0 || v > INT32_MAX)
        return false;
    out = static_cast<int>(v);
    return true;
}

template <class M>
bool parse(const Frame& f, M& msg) {
    // The partial parse also succeeds when required fields are missing, so the caller has to check
    // for itself the fields it depends on.
    return msg.ParsePartialFromArray(f.body.data(), static_cast<int>(f.body.size()));
}

}  // namespace

// ---- the books

MoneyLedger GameServer::Impl::ledger() {
    MoneyLedger l;
    // The conditional picks which total to add to, so a purse is counted exactly once, under bots
    // or under people.
    for (const auto& kv : players.all()) (kv.second.bot ? l.bots : l.people) += kv.second.money;
    l.people += profiles.boxTotal();
    l.house = house();
    int64_t pots = 0;
    // Stakes on a table have left the purses but have no owner yet; without this row they would
    // drop out of the sum in the middle of a hand.
    for (const auto& kv : tables) pots += kv.second->pot();
    // One row a game.
    l.held = {{"tables", pots},      {"lottery", lottery.pool()}, {"match", match.held()},
              {"dice", dice.held()}, {"horse", horse->held()},    {"hundred", hundred->held()}};
    return l;
}

// The house falls by what the player gains, which keeps the sum of the books unchanged. The purse
// is raised before the notice, because the notice reads the new figure from the record.
void GameServer::Impl::creditRecharge(Player& p, int64_t coins) {
    house() -= coins;
    p.money += coins;
    log("account " + std::to_string(p.accountId) + " recharged " + std::to_string(coins) + " coins");
    moneyChanged(p.accountId, coins);
}

// ---- records

void GameServer::Impl::fillPlayerInfo(base::PlayerInfo& info, const Player& p) const {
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
    // The time is counted in seconds from startMicros, not from a calendar date.
    info.set_login_time(static_cast<int32_t>(nowSeconds()));
}

void GameServer::Impl::fillPlayerFlag(base::PlayerFlag& flag, const Player& p) const {
    flag.set_account_id(p.accountId);
    flag.set_login_time(static_cast<int32_t>(nowSeconds()));
    flag.set_sign_num(0);
    flag.set_sign_mark(1);
    flag.set_win(p.win);
    flag.set_lose(p.lose);
    flag.set_car_id(0);
    // The economy writes last, so its value stands for any field also set above.
    economy.fillFlag(flag, p.accountId);
}

// ---- login

void GameServer::Impl::bind(Session& s, int accountId) {
    auto it = accountSession.find(accountId);
    if (it != accountSession.end() && it->second != s.id) {
        // A newer login takes the account over; the old connection is closed.
        if (Session* old = net.session(it->second)) {
            // With the account cleared, the later logout of the old connection returns at once, so
            // the player keeps his seat and the new connection keeps its binding.
            old->account = 0;
            old->authed = 0;
            old->closing = true;
        }
    }
    accountSession[accountId] = s.id;
    s.account = accountId;
}

void GameServer::Impl::logout(Session& s) {
    if (s.account == 0)
        return;
    auto it = accountSession.find(s.account);
    // Only the connection that currently holds the account may take it off its table.
    if (it != accountSession.end() && it->second == s.id) {
        leaveTable(s.account);
        for (GameModule* m : modules) m->loggedOut(s.account);
        // The binding goes last: while the table and the modules wind up, online() still holds for
        // the account and send() still finds its session.
        accountSession.erase(it);
    }
    s.account = 0;
}

void GameServer::Impl::onLogin(Session& s, const Frame& f) {
    agent_msg::Login login;
    agent_msg::LoginResp resp;
    int account = 0;
    int code = 0;
    if (!parse(f, login) || !login.has_account() || !parseAccount(login.account(), account) ||
        login.partner_id() != kPartnerId || login.timestamp() != 0 || login.version() != "1") {
        // Either failure leaves a non-zero code, and the session's earlier login, if it had one,
        // stays as it was.
        code = err::ERROR_REQUEST_PARAM_ERROR;
    } else if (!tokenMatches(opt.tokenSecret, login.account(), login.sign())) {
        code = err::ERROR_OTHER;
    }
    if (code != 0) {
        log("login refused on connection " + std::to_string(s.id) + " (code " + std::to_string(code) + ")");
        resp.set_result(code);
        net.sendFrame(s.id, cmd::LOGIN_RESP, code, &resp);
        return;
    }
    // A connection may change accounts; the former one has to leave its table and modules before
    // bind overwrites s.account.
    if (s.account != 0 && s.account != account)
        logout(s);
    // From here the connection may create this account's player, but s.account stays as it is
    // until bind, so a newcomer's other commands are still ignored.
    s.authed = account;
    resp.set_connect_id(s.id);
    const Player* p = players.find(account);
    if (!p) {
        // Result 1 in the body, under a header code of 0, says that the login is good but the
        // account has no player yet.
        resp.set_result(1);
        net.sendFrame(s.id, cmd::LOGIN_RESP, 0, &resp);
        return;
    }
    bind(s, account);
    resp.set_result(0);
    fillPlayerInfo(*resp.mutable_player(), *p);
    profiles.fillInfo(*resp.mutable_player(), account);
    economy.loggedIn(account);
    resp.set_filter_flag(0);
    log("account " + std::to_string(account) + " logged in on connection " + std::to_string(s.id));
    net.sendFrame(s.id, cmd::LOGIN_RESP, 0, &resp);
}

void GameServer::Impl::onCreatePlayer(Session& s, const Frame& f) {
    agent_msg::CreatePlayer req;
    int account = 0;
    auto refuse = [&](int code) { net.sendFrame(s.id, cmd::CREATE_PLAYER_RESP, code, nullptr); };
    // The account must be the one this connection proved at login; a player cannot be made for
    // another.
    if (s.authed == 0 || !parse(f, req) || !parseAccount(req.account(), account) || account != s.authed) {
        refuse(err::ERROR_REQUEST_PARAM_ERROR);
        return;
    }
    if (players.find(account)) {
        refuse(err::ERROR_PLAYER_EXISTS);
        return;
    }
    if (!validPlayerName(req.name()) || players.nameTaken(req.name())) {
        refuse(err::ERROR_NAME_INVALID);
        return;
    }
    // Any value other than 2 is stored as 1.
    int sex = req.sex() == 2 ? 2 : 1;
    Player* p = players.create(account, req.name(), sex, opt.startMoney);
    if (!p) {
        refuse(err::ERROR_OTHER);
        return;
    }
    p->createTime = static_cast<int>(nowSeconds());
    // The starting coins come out of the house, just as a recharge does.
    house() -= opt.startMoney;
    auto paid = pendingRecharge.find(account);
    if (paid != pendingRecharge.end()) {
        // Coins paid before the record existed are credited once, then the entry is erased. The
        // account is not bound yet, so the change notice reaches nobody.
        creditRecharge(*p, paid->second);
        pendingRecharge.erase(paid);
    }
    agent_msg::CreatePlayer out;
    out.set_account(req.account());
    out.set_name(p->name);
    out.set_job(req.job());
    out.set_sex(sex);
    out.set_partner_id(kPartnerId);
    // Creating does not bind the account; the client has to send LOGIN again to be let in.
    net.sendFrame(s.id, cmd::CREATE_PLAYER_RESP, 0, &out);
}

// ---- rooms and tables

bool GameServer::Impl::roomCommand(int accountId, const Frame& f) {
    switch (f.command) {
        case cmd::PLAYER_FLAG_GET: {
            // onFrame has looked the player up before calling, so the pointer is not tested again.
            const Player* me = players.find(accountId);
            base::PlayerFlag flag;
            fillPlayerFlag(flag, *me);
            profiles.fillFlag(flag, accountId);
            send(accountId, cmd::PLAYER_FLAG_GET_RESP, 0, &flag);
            return true;
        }
        case cmd::PLAYER_ENTER_ROOM:
            onEnterRoom(accountId, f);
            return true;
        case cmd::TABLE_HUANZHUO:
            onChangeTable(accountId);
            return true;
        case cmd::TABLE_QUIT:
            if (tableOf(accountId))
                leaveTable(accountId);
            else
                send(accountId, cmd::TABLE_QUIT_RESP, kResultRefused, nullptr);
            return true;
        default:
            return false;
    }
}

// Gives null both for an account without a table and for an entry whose table is already gone.
Table* GameServer::Impl::tableOf(int accountId) {
    auto it = accountTable.find(accountId);
    if (it == accountTable.end())
        return nullptr;
    auto t = tables.find(it->second);
    return t == tables.end() ? nullptr : t->second.get();
}

Table* GameServer::Impl::tableById(int tableId) {
    auto it = tables.find(tableId);
    return it == tables.end() ? nullptr : it->second.get();
}

// May destroy the table, so a caller must not use its pointer afterwards and should read what it
// needs first. An account without a table is let through quietly.
void GameServer::Impl::leaveTable(int accountId) {
    Table* t = tableOf(accountId);
    // The entry goes first, so tableOf already answers null for this account while the table
    // handles the leave.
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

// Tries the preferred table, then the first free one in order of id, then opens a new one. A
// preferred table that is full or in another room is passed over without an error. Ids start at 1,
// so 0 means no preference and nothing to avoid.
Table* GameServer::Impl::findOrCreateTable(int roomId, int preferTable, int avoidTable) {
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
    // A bot brings 200 base bets but at least 100000 coins: a bet of 100 gives 20000, raised to
    // 100000, while 5000 gives 1000000.
    r.botMoney = std::max<int64_t>(int64_t(r.di) * 200, 100000);
    auto table = std::make_unique<Table>(*this, r);
    Table* raw = table.get();
    tables[r.tableId] = std::move(table);
    // With five seats to a table, the cap of 4 leaves one for the person it was opened for.
    raw->addBots(std::min(opt.botsPerTable, 4));
    return raw;
}

// No bots are added here, and the base bet comes from the caller instead of kRooms.
int GameServer::Impl::openPrivateTable(int32_t di) {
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

void GameServer::Impl::closeTable(int tableId) {
    Table* t = tableById(tableId);
    if (!t)
        return;
    // The accounts are gathered first because leaveTable may destroy the table in the middle of a
    // walk over its seats.
    std::vector<int> seated;
    for (int s = 1; s <= 5; ++s)
        if (int a = t->accountAt(s))
            seated.push_back(a);
    for (int a : seated) leaveTable(a);  // the last one out takes the table with him
    // Removes a table that had nobody to leave it; if it went with the last player, this does
    // nothing.
    tables.erase(tableId);
}

void GameServer::Impl::seatAt(int accountId, Table* t, int answerCommand) {
    // Seat 0 means the table refused. Callers have already left the old table, so the account then
    // sits nowhere.
    int seat = t->sit(accountId);
    if (!seat) {
        send(accountId, answerCommand, err::ERROR_OTHER, nullptr);
        return;
    }
    accountTable[accountId] = t->tableId();
    logic_msg::TableInfo info;
    t->fillTableInfo(info, accountId);
    // A change of table is answered by its own answer only, as the real server does.
    send(accountId, answerCommand, 0, &info);
}

void GameServer::Impl::onEnterRoom(int accountId, const Frame& f) {
    logic_msg::EnterRoom req;
    if (!parse(f, req) || roomStake(req.room_id()) == 0) {
        send(accountId, cmd::PLAYER_ENTER_ROOM_RESP, err::ERROR_REQUEST_PARAM_ERROR, nullptr);
        return;
    }
    auto answerSeat = [&](Table* t) {
        logic_msg::TableInfo info;
        t->fillTableInfo(info, accountId);
        send(accountId, cmd::PLAYER_ENTER_ROOM_RESP, 0, &info);
    };
    // A request for the private room whose table id belongs to no open room goes on to the
    // ordinary path below.
    if (req.room_id() == kPrivateRoom && privateRooms.hasRoom(req.friend_table_id())) {
        // Only the owner's table, and only after PRIVATE_ENTER_ROOM let him in.
        const int id = privateRooms.tableFor(accountId, req.friend_table_id());
        Table* t = tableById(id);
        if (!t) {
            send(accountId, cmd::PLAYER_ENTER_ROOM_RESP, err::ERROR_REQUEST_PARAM_ERROR, nullptr);
            return;
        }
        Table* current = tableOf(accountId);
        if (current == t) {
            answerSeat(t);
            return;
        }
        if (current)
            leaveTable(accountId);
        seatAt(accountId, tableById(id), cmd::PLAYER_ENTER_ROOM_RESP);
        return;
    }
    Table* current = tableOf(accountId);
    // Asking again for the room one sits in just returns the table's state. At table 7, a request
    // naming table 0 or 7 stays; one naming table 9 goes on to move.
    if (current && current->roomId() == req.room_id() &&
        (req.friend_table_id() <= 0 || req.friend_table_id() == current->tableId())) {
        answerSeat(current);
        return;
    }
    // Entry is checked before the old table is left, so a refused player keeps his seat.
    const Player* p = player(accountId);
    if (const int refusal = roomEntryRefusal(req.room_id(), p ? p->money : 0,
                                             req.friend_room_id() > 0 || req.friend_table_id() > 0)) {
        send(accountId, cmd::PLAYER_ENTER_ROOM_RESP, refusal, nullptr);
        return;
    }
    if (current)
        leaveTable(accountId);
    Table* t = findOrCreateTable(req.room_id(), req.friend_table_id(), 0);
    seatAt(accountId, t, cmd::PLAYER_ENTER_ROOM_RESP);
}

void GameServer::Impl::onChangeTable(int accountId) {
    Table* current = tableOf(accountId);
    if (!current || current->roomId() == kPrivateRoom) {
        send(accountId, cmd::TABLE_HUANZHUO_RESP, kResultRefused, nullptr);
        return;
    }
    // Both numbers are copied before the leave, which may destroy the table.
    int room = current->roomId();
    int old = current->tableId();
    leaveTable(accountId);
    // The leave has just freed a seat at the old table; without avoiding it, the search could put
    // the player straight back.
    Table* t = findOrCreateTable(room, 0, old);
    seatAt(accountId, t, cmd::TABLE_HUANZHUO_RESP);
}

}  // namespace gameserver
