/*
 * Runs rooms that players open for a set number of hours, one per owner, and decides who may sit
 * at their tables. A request to enter only records a grant; the seat comes later, when tableFor
 * turns that grant into a table id. The room outlives its table, which is reopened on demand, and
 * ends when its timer fires. Passwords are compared here and go out only as a mark.
 */
#include "Private.h"

#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "Table.h"

namespace gameserver {

namespace {

template <class M>
bool parse(const Frame& f, M& msg) {
    // Partial parsing accepts a message that lacks required fields, so callers must check the
    // values they use.
    return msg.ParsePartialFromArray(f.body.data(), static_cast<int>(f.body.size()));
}

constexpr int32_t kStakes[] = {0, 10000, 100000, 1000000, 10000000};
constexpr size_t kMaxName = 36;      // bytes of a room name
constexpr size_t kMaxPassword = 36;  // bytes of a password
constexpr int kMaxHours = 24;
// What the list carries for a room with a password: the wire has the field, the password stays here.
const char* const kPasswordMark = "*";

}  // namespace

PrivateRooms::PrivateRooms(PrivateHost& host) : host_(host) {}

// The timer callbacks capture this object, so those still pending must be cancelled before it
// goes.
PrivateRooms::~PrivateRooms() {
    for (auto& kv : rooms_) host_.timers().cancel(kv.second.end);
}

bool PrivateRooms::handle(int account, const Frame& f) {
    switch (f.command) {
        case game_cmd::PRIVATE_GET_ROOM:
            list(account);
            return true;
        case game_cmd::PRIVATE_CREATE_ROOM:
            create(account, f);
            return true;
        case game_cmd::PRIVATE_ENTER_ROOM:
            enter(account, f);
            return true;
        default:
            return false;
    }
}

// A room whose table is gone counts as empty, which lets its listing and entry checks go on
// working.
int PrivateRooms::seated(const Room& r) {
    Table* t = host_.tableById(r.tableId);
    if (!t)
        return 0;
    int n = 0;
    for (int s = 1; s <= 5; ++s) n += t->accountAt(s) != 0;
    return n;
}

void PrivateRooms::list(int account) {
    logic_msg::PRoomCreateInfolist out;
    for (const auto& kv : rooms_) {
        const Room& r = kv.second;
        auto* info = out.add_list();
        info->set_aid(r.owner);
        info->set_pwd(r.password.empty() ? "" : kPasswordMark);
        info->set_ntime(r.hours);
        info->set_mincoin(r.minCoin);
        info->set_rname(r.name);
        if (const Player* p = host_.player(r.owner))
            info->set_banker_name(p->name);
        info->set_num(seated(r));
        info->set_suo(r.twoSeat);
    }
    host_.send(account, game_cmd::PRIVATE_GET_RESP, 0, &out);
}

void PrivateRooms::create(int account, const Frame& f) {
    logic_msg::PRoomCreateInfo req;
    if (rooms_.count(account)) {
        host_.send(account, game_cmd::PRIVATE_CREATE_ROOM_RESP, kPrivateOnlyOne, nullptr);
        return;
    }
    // Stays false both when the body does not parse and when the stake is not in kStakes, so the
    // one test below refuses both.
    bool stakeKnown = false;
    if (parse(f, req))
        for (int32_t s : kStakes) stakeKnown = stakeKnown || s == req.mincoin();
    if (!stakeKnown || req.aid() != account || req.ntime() < 1 || req.ntime() > kMaxHours ||
        req.rname().empty() || req.rname().size() > kMaxName || req.pwd().size() > kMaxPassword ||
        (req.suo() != 0 && req.suo() != 1)) {
        host_.send(account, game_cmd::PRIVATE_CREATE_ROOM_RESP, kPrivateBadForm, nullptr);
        return;
    }
    Room r;
    r.owner = account;
    r.password = req.pwd();
    r.hours = req.ntime();
    r.minCoin = req.mincoin();
    r.name = req.rname();
    r.twoSeat = req.suo();
    r.tableId = host_.openPrivateTable(100);
    r.granted.insert(account);
    // The callback holds the owner's id, not a reference to the local Room, which is moved into
    // the map next. A room of 2 hours ends after 7200 seconds.
    r.end = host_.timers().after(double(r.hours) * 3600.0, [this, account] { end(account); });
    rooms_[account] = std::move(r);
    host_.log("private room of " + std::to_string(account) + " opened");
    logic_msg::PRoomCreateInfolist out;
    for (const auto& kv : rooms_) {
        auto* info = out.add_list();
        info->set_aid(kv.first);
        info->set_pwd(kv.second.password.empty() ? "" : kPasswordMark);
        info->set_ntime(kv.second.hours);
        info->set_mincoin(kv.second.minCoin);
        info->set_rname(kv.second.name);
        if (const Player* p = host_.player(kv.first))
            info->set_banker_name(p->name);
        info->set_num(seated(kv.second));
        info->set_suo(kv.second.twoSeat);
    }
    host_.send(account, game_cmd::PRIVATE_CREATE_ROOM_RESP, 0, &out);
}

// Tests run in the order password, coins, free seat, and the first failure is the answer. The
// owner skips the password but not the other two.
void PrivateRooms::enter(int account, const Frame& f) {
    logic_msg::PRoomCreateInfo req;
    // An unreadable request and an owner without a room both end up as rooms_.end() and get the
    // same answer.
    auto it = parse(f, req) ? rooms_.find(req.aid()) : rooms_.end();
    if (it == rooms_.end()) {
        host_.send(account, game_cmd::PRIVATE_ENTER_ROOM_RESP, kPrivateNoRoom, nullptr);
        return;
    }
    Room& r = it->second;
    const Player* p = host_.player(account);
    int code = 0;
    if (account != r.owner && req.pwd() != r.password)
        code = kPrivateWrongPassword;
    else if (!p || p->money < r.minCoin)
        code = kPrivateNoCoins;
    else if (seated(r) >= (r.twoSeat ? 2 : 5))
        code = kPrivateFull;
    if (code != 0) {
        host_.send(account, game_cmd::PRIVATE_ENTER_ROOM_RESP, code, nullptr);
        return;
    }
    // The grant lasts until the room ends; entering again changes nothing because granted is a
    // set.
    r.granted.insert(account);
    host_.send(account, game_cmd::PRIVATE_ENTER_ROOM_RESP, 0, nullptr);
}

bool PrivateRooms::isPrivateTable(int tableId) const {
    return ownerOfTable(tableId) != 0;
}

int PrivateRooms::ownerOfTable(int tableId) const {
    for (const auto& kv : rooms_)
        if (kv.second.tableId == tableId)
            return kv.first;
    return 0;
}

// Looks for the grant, not the password, so enter must have succeeded first.
int PrivateRooms::tableFor(int account, int owner) {
    auto it = rooms_.find(owner);
    if (it == rooms_.end() || !it->second.granted.count(account))
        return 0;
    Table* t = host_.tableById(it->second.tableId);
    if (!t) {
        // The owner's table went when its last player left: a new one keeps the room.
        it->second.tableId = host_.openPrivateTable(100);
        t = host_.tableById(it->second.tableId);
    }
    // Seats are counted again because others may have sat down since entry was granted.
    if (!t || seated(it->second) >= (it->second.twoSeat ? 2 : 5))
        return 0;
    return it->second.tableId;
}

// Does nothing when the owner has no room.
void PrivateRooms::end(int owner) {
    auto it = rooms_.find(owner);
    if (it == rooms_.end())
        return;
    // The room leaves the map before the host is called, so during closing its table no longer
    // counts as private and hasRoom says no.
    Room r = std::move(it->second);
    rooms_.erase(it);
    // The seated players are told before closeTable, which empties the seats this loop reads.
    if (Table* t = host_.tableById(r.tableId)) {
        base::Int32ID msg;
        msg.set_id(owner);
        for (int s = 1; s <= 5; ++s)
            if (int a = t->accountAt(s))
                host_.send(a, game_cmd::PRIVATE_END_NOTIFY, 0, &msg);
    }
    host_.closeTable(r.tableId);
    host_.log("private room of " + std::to_string(owner) + " ended");
}

}  // namespace gameserver
