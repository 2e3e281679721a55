/*
 * Keeps friendships, requests, black lists, private chat logs and horn lines in memory, and
 * answers the commands that read or change them. Each handler parses its frame, checks it, and
 * either sends an error code or updates the state and replies through the host; some also notify
 * the other account. Relations are kept per account in relations_, so a friendship stands in two
 * lists that agree, add and remove must change together. Private lines need such a friendship or a
 * pending request, while horn lines go to everyone and cost an item.
 */
#include "Social.h"

#include <algorithm>

#include "Base.pb.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "Table.h"

namespace gameserver {

namespace {

constexpr int kParamError = 3;   // the protocol's general "bad request"
constexpr int kOfficerChat = 3;  // horn lines file under the chat tab

// Partial parsing lets absent required fields through as defaults, so a true result says nothing
// about the values; handlers test those they depend on.
template <class M>
bool parse(const Frame& f, M& msg) {
    return msg.ParsePartialFromArray(f.body.data(), static_cast<int>(f.body.size()));
}

// Orders the two ids so that both directions of a chat share one log: (7, 3) and (3, 7) both give
// (3, 7).
std::pair<int, int> pairOf(int a, int b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

Social::Social(SocialHost& host, SocialRules rules) : host_(host), rules_(rules) {}

// False means the command was not touched, so the caller may offer it elsewhere. True covers
// failures too, as the handler has dealt with them itself.
bool Social::handle(int account, const Frame& f) {
    switch (f.command) {
        case game_cmd::FRIEND_LIST:
            list(account, f);
            return true;
        case game_cmd::FRIEND_ADD:
            add(account, f);
            return true;
        case game_cmd::FRIEND_ADDINFO:
            addInfo(account);
            return true;
        case game_cmd::FRIEND_ADDAGREE:
            agree(account, f);
            return true;
        case game_cmd::FRIEND_REMOVE:
            remove(account, f);
            return true;
        case game_cmd::FRIEND_GET_GAMEINFO:
            gameInfo(account, f);
            return true;
        case game_cmd::CHAT_SEND_MSG:
            chat(account, f);
            return true;
        case game_cmd::CHAT_LOG:
            chatLog(account, f);
            return true;
        case game_cmd::NOTIFY_INFO_LIST:
            unreadList(account);
            return true;
        case game_cmd::NOTIFY_INFO_READ:
            unreadRead(account, f);
            return true;
        case game_cmd::GetMSG:
            hornLog(account, f);
            return true;
        default:
            return false;
    }
}

// Removes every copy of x and keeps the order of the rest; does nothing when x is absent.
void Social::erase(std::vector<int>& v, int x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

bool Social::has(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Looks only in a's list, which suffices while both lists are changed together. It uses find, as
// of() would create a record for an unknown account.
bool Social::areFriends(int a, int b) const {
    auto it = relations_.find(a);
    return it != relations_.end() && has(it->second.friends, b);
}

// One-way: tells whether owner put other on the black list, not the reverse.
bool Social::blocked(int owner, int other) const {
    auto it = relations_.find(owner);
    return it != relations_.end() && has(it->second.black, other);
}

std::vector<int> Social::friendsOf(int account) const {
    auto it = relations_.find(account);
    return it == relations_.end() ? std::vector<int>{} : it->second.friends;
}

// Creates an empty record for a new account, hence not const. The reference stays valid as other
// accounts are added, since map entries do not move, but its contents follow later requests.
const std::vector<Social::Request>& Social::requestsTo(int account) {
    return of(account).requests;
}

// Friends (online ones first), then the black list, a page at a time; a page past the end is empty.
void Social::list(int account, const Frame& f) {
    // The request's id is the page number, counted from 1.
    base::Int32IDValue req;
    if (!parse(f, req) || req.id() < 1) {
        host_.send(account, game_cmd::FRIEND_LIST_RESP, kParamError, nullptr);
        return;
    }
    const Relations& r = of(account);
    std::vector<std::pair<int, int>> entries;  // (account, type)
    // Two passes, online then offline, keep each group in the order the friendships were made.
    for (int online = 1; online >= 0; --online)
        for (int id : r.friends)
            if (host_.online(id) == (online == 1))
                entries.emplace_back(id, 0);
    for (int id : r.black) entries.emplace_back(id, 1);
    logic_msg::FriendInfoList out;
    const int size = std::max(1, rules_.pageSize);
    // With 25 entries and a size of 10, page 3 starts at 20 and carries five entries, and page 4
    // is empty. The 64-bit product keeps a huge page number from overflowing.
    const int64_t first = (int64_t(req.id()) - 1) * size;
    for (int64_t i = first; i < first + size && i < int64_t(entries.size()); ++i) {
        const auto& e = entries[size_t(i)];
        auto* info = out.add_list();
        info->set_fid(e.first);
        info->set_type(e.second);
        info->set_ctime("");
        auto* simple = info->mutable_info();
        simple->set_account_id(e.first);
        simple->set_is_online(host_.online(e.first) ? 1 : 0);
        if (const Player* p = host_.player(e.first)) {
            simple->set_name(p->name);
            simple->set_power(p->vip);
            simple->set_sex(p->sex);
        }
        // A flag, not a count: 1 if this account has sent any line not yet marked read.
        info->set_msg_num(r.unreadFrom.count(e.first) ? 1 : 0);
    }
    host_.send(account, game_cmd::FRIEND_LIST_RESP, 0, &out);
}

// type 1: a friend request; type -1 with mark 1: the target goes on the black list.
void Social::add(int account, const Frame& f) {
    logic_msg::FriendAddApply req;
    if (!parse(f, req) || req.aid_to() == account || !host_.player(req.aid_to())) {
        host_.send(account, game_cmd::FRIEND_ADD_RESP, kFriendFailed, nullptr);
        return;
    }
    const int target = req.aid_to();
    Relations& me = of(account);
    // Blocking ends the friendship on both sides, but only the caller's black list gains an entry.
    // Blocking someone twice leaves a single entry, and the target gets no notice.
    if (req.type() == -1) {
        erase(me.friends, target);
        erase(of(target).friends, account);
        if (!has(me.black, target))
            me.black.push_back(target);
        host_.send(account, game_cmd::FRIEND_ADD_RESP, 0, &req);
        return;
    }
    if (req.type() != 1) {
        host_.send(account, game_cmd::FRIEND_ADD_RESP, kFriendFailed, nullptr);
        return;
    }
    // Holding me and them together is fine: inserting into a std::map does not invalidate
    // references to its other entries.
    Relations& them = of(target);
    // The first match decides the code, so an existing friend is reported as such even when the
    // list is full. Being black-listed gives the same code as a target that does not exist.
    int code = 0;
    if (has(me.friends, target))
        code = kFriendAlready;
    else if (std::any_of(them.requests.begin(), them.requests.end(),
                         [&](const Request& q) { return q.from == account; }))
        code = kFriendAsked;
    else if (int(me.friends.size()) >= rules_.maxFriends)
        code = kFriendSelfFull;
    else if (int(them.friends.size()) >= rules_.maxFriends)
        code = kFriendOtherFull;
    else if (has(them.black, account))
        code = kFriendFailed;
    if (code != 0) {
        host_.send(account, game_cmd::FRIEND_ADD_RESP, code, nullptr);
        return;
    }
    // One counter numbers the requests of all accounts; agree later needs this id together with
    // the sender.
    Request q;
    q.id = nextRequest_++;
    q.from = account;
    them.requests.push_back(q);
    host_.send(account, game_cmd::FRIEND_ADD_RESP, 0, &req);
    logic_msg::FriendAddApply notice;
    notice.set_id(q.id);
    notice.set_aid_from(account);
    notice.set_aid_to(target);
    if (const Player* p = host_.player(account))
        notice.set_from_name(p->name);
    host_.send(target, game_cmd::FRIEND_ADD_NOTICE, 0, &notice);
}

void Social::addInfo(int account) {
    logic_msg::FriendAddApplyList out;
    for (const Request& q : of(account).requests) {
        auto* a = out.add_list();
        a->set_id(q.id);
        a->set_aid_from(q.from);
        a->set_aid_to(account);
        a->set_type(1);
        auto* info = a->mutable_info();
        info->set_account_id(q.from);
        info->set_is_online(host_.online(q.from) ? 1 : 0);
        if (const Player* p = host_.player(q.from)) {
            a->set_from_name(p->name);
            info->set_name(p->name);
            info->set_power(p->vip);
            info->set_sex(p->sex);
        }
    }
    host_.send(account, game_cmd::FRIEND_ADDINFO_RESP, 0, &out);
}

// AorR 0 agrees, -1 refuses; the request must be one made to this account by from_id.
void Social::agree(int account, const Frame& f) {
    logic_msg::FriendAgree req;
    Relations& me = of(account);
    auto it = me.requests.end();
    // On a failed parse the iterator stays at end, so the next check rejects that case along with
    // an unknown request.
    if (parse(f, req))
        it = std::find_if(me.requests.begin(), me.requests.end(),
                          [&](const Request& q) { return q.id == req.id() && q.from == req.from_id(); });
    if (it == me.requests.end() || (req.aorr() != 0 && req.aorr() != -1)) {
        host_.send(account, game_cmd::FRIEND_ADDAGREE_RESP, kParamError, nullptr);
        return;
    }
    // Copied out because erasing the request invalidates the iterator.
    const int from = it->from;
    if (req.aorr() == 0) {
        Relations& them = of(from);
        // Both limits are tested before the request is erased, so after a full-list answer it is
        // still pending and can be accepted once there is room.
        if (int(me.friends.size()) >= rules_.maxFriends) {
            host_.send(account, game_cmd::FRIEND_ADDAGREE_RESP, kFriendSelfFull, nullptr);
            return;
        }
        if (int(them.friends.size()) >= rules_.maxFriends) {
            host_.send(account, game_cmd::FRIEND_ADDAGREE_RESP, kFriendOtherFull, nullptr);
            return;
        }
        me.requests.erase(it);
        // Must be worked out before the lists are filled; afterwards it would be false each time
        // and friendMade would never be called.
        const bool made = !has(me.friends, from) || !has(them.friends, account);
        if (!has(me.friends, from))
            me.friends.push_back(from);
        if (!has(them.friends, account))
            them.friends.push_back(account);
        // Accepting lifts a block in either direction.
        erase(me.black, from);
        erase(them.black, account);
        // A request the other way is answered by this one.
        them.requests.erase(std::remove_if(them.requests.begin(), them.requests.end(),
                                           [&](const Request& q) { return q.from == account; }),
                            them.requests.end());
        host_.send(account, game_cmd::FRIEND_ADDAGREE_RESP, 0, &req);
        host_.send(from, game_cmd::FRIEND_ADDAGREE_NOTICE, 0, &req);
        // Runs last, when both lists are complete and both sides have been told. An unset
        // std::function would throw if called, hence the test.
        if (made && friendMade)
            friendMade(account, from);
        return;
    }
    // A refusal is confirmed to the one who refused; the requester is not told.
    me.requests.erase(it);
    host_.send(account, game_cmd::FRIEND_ADDAGREE_RESP, 0, &req);
}

// A friend goes from both lists; a black-list entry from the own list.
void Social::remove(int account, const Frame& f) {
    base::Int32ID req;
    Relations& me = of(account);
    if (!parse(f, req) || (!has(me.friends, req.id()) && !has(me.black, req.id()))) {
        host_.send(account, game_cmd::FRIEND_REMOVE_RESP, kParamError, nullptr);
        return;
    }
    // The id is in at least one of the two lists, and erasing from the other does nothing. The
    // other side's black list is left alone.
    erase(me.friends, req.id());
    erase(me.black, req.id());
    erase(of(req.id()).friends, account);
    host_.send(account, game_cmd::FRIEND_REMOVE_RESP, 0, &req);
}

// Tells where a friend is playing. The checks go from friendship to online, at a table and a free
// seat, and the first that fails picks the code; on success id is the room and value the table.
void Social::gameInfo(int account, const Frame& f) {
    base::Int32ID req;
    if (!parse(f, req) || !areFriends(account, req.id())) {
        host_.send(account, game_cmd::FRIEND_GET_GAMEINFO_RESP, kParamError, nullptr);
        return;
    }
    if (!host_.online(req.id())) {
        host_.send(account, game_cmd::FRIEND_GET_GAMEINFO_RESP, kFollowOffline, nullptr);
        return;
    }
    Table* t = host_.tableOf(req.id());
    if (!t) {
        host_.send(account, game_cmd::FRIEND_GET_GAMEINFO_RESP, kFollowNotPlaying, nullptr);
        return;
    }
    if (!t->hasFreeSeat()) {
        host_.send(account, game_cmd::FRIEND_GET_GAMEINFO_RESP, kFollowFull, nullptr);
        return;
    }
    base::Int32IDValue out;
    out.set_id(t->roomId());
    out.set_value(t->tableId());
    host_.send(account, game_cmd::FRIEND_GET_GAMEINFO_RESP, 0, &out);
}

void Social::chat(int account, const Frame& f) {
    logic_msg::ChatSendMsg req;
    // The limit counts bytes, not characters, and a text of exactly maxText bytes passes. Errors
    // come back on the command that also delivers chat lines.
    if (!parse(f, req) || req.msg().empty() || req.msg().size() > rules_.maxText) {
        host_.send(account, game_cmd::CHAT_RECEIVE_MSG, kParamError, nullptr);
        return;
    }
    if (req.channel() == kChannelPrivate)
        privateLine(account, req.aid_to(), req.msg());
    else if (req.channel() == kChannelHorn)
        horn(account, req.msg(), req.mark(), req.has_mark());
    else
        host_.send(account, game_cmd::CHAT_RECEIVE_MSG, kParamError, nullptr);
}

// A private line to a friend or to someone with a pending request either way; kept for the log and
// relayed to both sides (the sender's panel draws it from the log).
void Social::privateLine(int account, int to, const std::string& text) {
    const Player* me = host_.player(account);
    const Relations& mine = of(account);
    const Relations& theirs = of(to);
    // A request is stored with its receiver, so asked(mine, to) means the other side asked, and
    // asked(theirs, account) means the sender did.
    auto asked = [](const Relations& r, int from) {
        return std::any_of(r.requests.begin(), r.requests.end(),
                           [&](const Request& q) { return q.from == from; });
    };
    const bool may = to != account && host_.player(to) &&
                     (areFriends(account, to) || asked(mine, to) || asked(theirs, account));
    if (!me || !may || blocked(to, account)) {
        host_.send(account, game_cmd::CHAT_RECEIVE_MSG, kParamError, nullptr);
        return;
    }
    // Both directions share this log and its limit: with 50 kept, the 51st line pushes out the
    // oldest, whoever wrote it.
    auto& log = logs_[pairOf(account, to)];
    log.push_back(Line{account, to, text, 0});
    while (log.size() > rules_.chatKept) log.pop_front();
    // A set, so several lines from one sender leave one mark. It stays until unreadRead clears it;
    // fetching the log does not.
    of(to).unreadFrom.insert(account);
    logic_msg::ChatReceiveMsg out;
    out.set_channel(kChannelPrivate);
    out.set_msg(text);
    out.set_from_name(me->name);
    out.set_from_id(account);
    out.set_aid_to(to);
    host_.send(to, game_cmd::CHAT_RECEIVE_MSG, 0, &out);
    host_.send(account, game_cmd::CHAT_RECEIVE_MSG, 0, &out);
}

void Social::horn(int account, const std::string& text, int mark, bool hasMark) {
    const Player* me = host_.player(account);
    if (!me)
        return;
    // The level is tested before the card, and the card is taken only once both tests pass, so a
    // refused horn costs nothing.
    if (me->vip < rules_.hornVip) {
        host_.send(account, game_cmd::CHAT_RECEIVE_MSG, kHornNeedVip, nullptr);
        return;
    }
    // Taken by reference, so the decrement below changes the player's record itself. A count of 0
    // is treated like a missing entry.
    auto& items = host_.recordOf(account).items;
    auto card = items.find(rules_.hornItem);
    if (card == items.end() || card->second <= 0) {
        host_.send(account, game_cmd::CHAT_RECEIVE_MSG, kHornNoCard, nullptr);
        return;
    }
    --card->second;
    logic_msg::ChatReceiveMsg out;
    out.set_channel(kChannelHorn);
    out.set_msg(text);
    out.set_from_name(me->name);
    out.set_from_id(account);
    out.set_officer(kOfficerChat);
    out.set_level(me->vip > 0 ? 1 : 0);
    // The field is passed on only if the sender set it, so receivers can still tell absent from 0;
    // any value but 1 becomes 0.
    if (hasMark)
        out.set_mark(mark == 1 ? 1 : 0);
    // The log keeps the serialised message, so hornLog can later hand out the same fields as this
    // broadcast. The broadcast goes out even if nothing could be kept.
    std::string kept;
    if (out.SerializePartialToString(&kept)) {
        hornSent_.push_back(kept);
        while (hornSent_.size() > rules_.hornKept) hornSent_.pop_front();
    }
    host_.broadcast(game_cmd::CHAT_RECEIVE_MSG, 0, &out);
}

void Social::chatLog(int account, const Frame& f) {
    base::Int32IDValue req;
    // value must name the asking account and id the other side, so the log found is one the asker
    // takes part in. With no log yet, the answer is an empty list and not an error.
    if (!parse(f, req) || req.value() != account) {
        host_.send(account, game_cmd::CHAT_LOG_RESP, kParamError, nullptr);
        return;
    }
    logic_msg::ChatMsgList out;
    auto it = logs_.find(pairOf(account, req.id()));
    if (it != logs_.end())
        for (const Line& l : it->second) {
            auto* m = out.add_lsit();
            m->set_aid_from(l.from);
            m->set_aid_to(l.to);
            m->set_msg(l.text);
            m->set_stime("");
        }
    host_.send(account, game_cmd::CHAT_LOG_RESP, 0, &out);
}

void Social::unreadList(int account) {
    logic_msg::ChatMsgInfoList out;
    // These ids only number the rows of this answer, in ascending order of sender, and shift as
    // marks come and go. unreadRead goes by the sender's account instead.
    int id = 1;
    for (int from : of(account).unreadFrom) {
        auto* m = out.add_list();
        m->set_id(id++);
        m->set_from_uid(from);
        m->set_to_uid(account);
    }
    host_.send(account, game_cmd::NOTIFY_INFO_LIST_RESP, 0, &out);
}

void Social::unreadRead(int account, const Frame& f) {
    base::Int32IDValue req;
    if (!parse(f, req) || req.id() != account) {
        host_.send(account, game_cmd::NOTIFY_INFO_READ_RESP, kParamError, nullptr);
        return;
    }
    // Erasing a sender without a mark does nothing, so repeating the command succeeds as well.
    of(account).unreadFrom.erase(req.value());
    host_.send(account, game_cmd::NOTIFY_INFO_READ_RESP, 0, nullptr);
}

void Social::hornLog(int account, const Frame& f) {
    base::Int32IDValue req;
    if (!parse(f, req)) {
        host_.send(account, game_cmd::GetMSG_RESP, kParamError, nullptr);
        return;
    }
    logic_msg::ChatReceiveMsgList out;
    // Oldest first, in the order they were broadcast.
    for (const std::string& kept : hornSent_) out.add_list()->ParsePartialFromString(kept);
    host_.send(account, game_cmd::GetMSG_RESP, 0, &out);
}

}  // namespace gameserver
