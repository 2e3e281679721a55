// The social side over real sockets with three players: requests and their codes, agreeing with its
// notice, the list with its pages and black list, private lines with their log and unread marks, the
// horn broadcast and its refusals, following a friend into his table.
#include <gtest/gtest.h>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "Commands.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "LogicMsg.pb.h"
#include "Missions.h"
#include "Private.h"
#include "TestClient.h"

using namespace gameserver;
using gameserver::test::TestClient;

namespace {

// SetUp pairs these accounts with the clients a, b and c in this order, so a test that sends from
// a has to name kA as the sender in its message.
constexpr int kA = 8001;
constexpr int kB = 8002;
constexpr int kC = 8003;

// Each test gets its own fixture object, and with it a newly started server and three logged-in
// players. Friendships, logs and rooms therefore do not carry over from one test to the next, and
// every test builds the relations it needs itself.
class SocialTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerOptions o;
        // The server reads the same clock object the test holds, so a test can jump time forward,
        // as the private room test does to use up a rented hour.
        o.clock = clock;
        o.botsPerTable = 2;
        o.log = [](const std::string&) {};
        // Two entries a page make three list entries spill over: the list test sees 2 on page 1, 1
        // on page 2 and none on page 3.
        o.social.pageSize = 2;
        // With the limit at 1, the horn test is refused at VIP 0 and let through at VIP 1.
        o.social.hornVip = 1;
        server = std::make_unique<GameServer>(o);
        ASSERT_TRUE(server->start());
        // The tuples hold pointers, so the loop logs in the fixture's own clients and not copies.
        // The 100000 coins given to each are also exactly the minimum of the private room below,
        // which lets b pass that check on its boundary.
        for (auto [client, account, name] :
             {std::tuple{&a, kA, "甲"}, std::tuple{&b, kB, "乙"}, std::tuple{&c, kC, "丙"}}) {
            ASSERT_TRUE(server->addPlayer(account, name, 100000));
            // An ASSERT that fails inside logIn ends that helper alone; this wrapper ends SetUp as
            // well, so no test body runs with a player who is not logged in.
            ASSERT_NO_FATAL_FAILURE(test::logIn(*client, server->port(), account));
        }
    }
    // The defaults ask for friendship; blacklisting uses the same message with type -1 and mark 1.
    // The id set here is just the sender's account. The id an answer must quote is the one the
    // server puts into the notice.
    static logic_msg::FriendAddApply request(int from, int to, int type = 1, int mark = 3) {
        logic_msg::FriendAddApply r;
        r.set_id(from);
        r.set_aid_from(from);
        r.set_aid_to(to);
        r.set_type(type);
        r.set_mark(mark);
        return r;
    }
    // The answer to request `id` from `from`: 0 agrees, -1 refuses.
    static logic_msg::FriendAgree answer(int id, int from, int aorr) {
        logic_msg::FriendAgree a;
        a.set_id(id);
        a.set_from_id(from);
        a.set_type(0);
        a.set_aorr(aorr);
        return a;
    }
    // `from` asks `to`, `to` agrees; both lists then hold the other.
    void befriend(TestClient& from, int fromId, TestClient& to, int toId) {
        ASSERT_EQ(ask(from, game_cmd::FRIEND_ADD, request(fromId, toId), game_cmd::FRIEND_ADD_RESP), 0);
        logic_msg::FriendAddApply notice;
        ASSERT_TRUE(to.expect(game_cmd::FRIEND_ADD_NOTICE, notice));
        EXPECT_EQ(notice.aid_from(), fromId);
        ASSERT_TRUE(to.send(game_cmd::FRIEND_ADDINFO));
        logic_msg::FriendAddApplyList pending;
        ASSERT_TRUE(to.expect(game_cmd::FRIEND_ADDINFO_RESP, pending));
        // The size of 1 is a precondition for callers: nobody else's request to this player may be
        // open. Two calls in a row with the same receiver work because agreeing takes the first
        // request off the pending list.
        ASSERT_EQ(pending.list_size(), 1);
        // The notice and the pending list must name the request by the same id, since the answer
        // below quotes the id from the notice.
        EXPECT_EQ(pending.list(0).id(), notice.id());
        ASSERT_EQ(ask(to, game_cmd::FRIEND_ADDAGREE, answer(notice.id(), fromId, 0),
                      game_cmd::FRIEND_ADDAGREE_RESP),
                  0);
        logic_msg::FriendAgree told;
        // The asking side learns of the agreement by a notice of its own, because the response
        // above goes to the player who agreed.
        ASSERT_TRUE(from.expect(game_cmd::FRIEND_ADDAGREE_NOTICE, told));
    }
    // Pages count from 1, and the number is written to both fields of the request. The method
    // returns a value, so it cannot use ASSERT; a failed request is recorded by EXPECT and the
    // caller gets whatever list there is, possibly an empty one.
    logic_msg::FriendInfoList page(TestClient& t, int n) {
        base::Int32IDValue p;
        p.set_id(n);
        p.set_value(n);
        logic_msg::FriendInfoList out;
        EXPECT_EQ(ask(t, game_cmd::FRIEND_LIST, p, game_cmd::FRIEND_LIST_RESP, out), 0);
        return out;
    }
    // The return value tells whether the frame was sent, not whether the line was accepted. The
    // verdict comes back to the sender as the result code of a CHAT_RECEIVE_MSG frame. Horn lines
    // have no addressee and leave `to` at 0.
    int sendChat(TestClient& t, int channel, const std::string& text, int to = 0) {
        logic_msg::ChatSendMsg m;
        m.set_channel(channel);
        m.set_msg(text);
        m.set_aid_to(to);
        return t.send(game_cmd::CHAT_SEND_MSG, m) ? 0 : -1;
    }

    // Members are destroyed in reverse order, so the clients go first, then the server, then the
    // fixture's hold on the clock. Keep the clients declared after the server.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<GameServer> server;
    TestClient a, b, c;
};

TEST_F(SocialTest, RequestCodesAndAgreeing) {
    // Asking oneself or nobody fails; a second ask is pending; once friends, "already".
    EXPECT_EQ(ask(a, game_cmd::FRIEND_ADD, request(kA, kA), game_cmd::FRIEND_ADD_RESP), kFriendFailed);
    // No player was added under 99, so this is the "nobody" case.
    EXPECT_EQ(ask(a, game_cmd::FRIEND_ADD, request(kA, 99), game_cmd::FRIEND_ADD_RESP), kFriendFailed);
    befriend(a, kA, b, kB);
    EXPECT_EQ(ask(a, game_cmd::FRIEND_ADD, request(kA, kB), game_cmd::FRIEND_ADD_RESP), kFriendAlready);
    // This request stays open on purpose: the next line asks again to get the pending code, and c
    // refuses this same request further down.
    EXPECT_EQ(ask(a, game_cmd::FRIEND_ADD, request(kA, kC), game_cmd::FRIEND_ADD_RESP), 0);
    EXPECT_EQ(ask(a, game_cmd::FRIEND_ADD, request(kA, kC), game_cmd::FRIEND_ADD_RESP), kFriendAsked);

    // Refusing drops the request; agreeing with a request that is not there is refused.
    logic_msg::FriendAddApply notice;
    ASSERT_TRUE(c.expect(game_cmd::FRIEND_ADD_NOTICE, notice));
    // The same answer is sent twice. The first one uses up the request, so the second finds
    // nothing to answer and gets a nonzero code.
    const logic_msg::FriendAgree refuse = answer(notice.id(), kA, -1);
    EXPECT_EQ(ask(c, game_cmd::FRIEND_ADDAGREE, refuse, game_cmd::FRIEND_ADDAGREE_RESP), 0);
    EXPECT_NE(ask(c, game_cmd::FRIEND_ADDAGREE, refuse, game_cmd::FRIEND_ADDAGREE_RESP), 0);
    EXPECT_EQ(page(c, 1).list_size(), 0);
}

// Growth mission 3 counts an agreed friend for both sides; a refused request counts for nobody.
TEST_F(SocialTest, AnAgreedFriendCountsTheFriendMissionForBoth) {
    // Missions count from 1 and list entries from 0, so mission 3 is entry 2 and the list needs
    // more than two entries. A shorter list yields -9 for both values, which matches no expected
    // pair because the expected counts are 0 and 1.
    auto friendMission = [&](TestClient& t) {
        logic_msg::DayMissionInfolist list;
        EXPECT_TRUE(t.send(game_cmd::MISSION_GET_LIST));
        EXPECT_TRUE(t.expect(game_cmd::MISSION_GET_LIST_RESP, list));
        return list.list_size() > 2 ? std::pair{list.list(2).step(), list.list(2).num()} : std::pair{-9, -9};
    };
    // The refused request comes first, while both players still have a count of 0; a refusal that
    // counted would show up at once as a 1.
    ASSERT_EQ(ask(c, game_cmd::FRIEND_ADD, request(kC, kA), game_cmd::FRIEND_ADD_RESP), 0);
    logic_msg::FriendAddApply notice;
    ASSERT_TRUE(a.expect(game_cmd::FRIEND_ADD_NOTICE, notice));
    ASSERT_EQ(ask(a, game_cmd::FRIEND_ADDAGREE, answer(notice.id(), kC, -1), game_cmd::FRIEND_ADDAGREE_RESP),
              0);
    EXPECT_EQ(friendMission(a), (std::pair{kGrowthOpen, 0}));
    EXPECT_EQ(friendMission(c), (std::pair{kGrowthOpen, 0}));

    // One agreed friend is enough to finish the mission, so both sides go from open with 0 to done
    // with 1, while c stays where he was.
    befriend(a, kA, b, kB);
    EXPECT_EQ(friendMission(a), (std::pair{kGrowthDone, 1}));
    EXPECT_EQ(friendMission(b), (std::pair{kGrowthDone, 1}));
    EXPECT_EQ(friendMission(c), (std::pair{kGrowthOpen, 0}));
    base::Int32ID three;
    three.set_id(3);
    base::Int32IDValue paid;
    EXPECT_EQ(ask(b, game_cmd::MISSION_COMPLETE, three, game_cmd::MISSION_COMPLETE_RESP, paid), 0);
    // The payment is compared with the mission table itself, so changing the reward there does not
    // break this test.
    EXPECT_EQ(paid.value(), growthMissions()[2].coins);
    EXPECT_EQ(ask(c, game_cmd::MISSION_COMPLETE, three, game_cmd::MISSION_COMPLETE_RESP), kMissionNotDone);
}

TEST_F(SocialTest, FullListsRefuseWithTheirCodes) {
    ServerOptions o;
    o.log = [](const std::string&) {};
    o.social.maxFriends = 1;
    // The friend limit is part of the options a server is built with, so the test starts a second
    // server and logs three new clients in through its port. The fixture's server keeps running
    // beside it and takes no part.
    GameServer small(o);
    ASSERT_TRUE(small.start());
    TestClient x, y, z;
    for (auto [client, account] : {std::pair{&x, kA}, std::pair{&y, kB}, std::pair{&z, kC}}) {
        ASSERT_TRUE(small.addPlayer(account, std::to_string(account), 1000));
        ASSERT_NO_FATAL_FAILURE(test::logIn(*client, small.port(), account));
    }
    befriend(x, kA, y, kB);
    // After one friend x is at the limit of 1. His own request then reports his own list as full,
    // while z, whose list is empty, is told that the other side is full. Both refusals come at the
    // request, before anybody could agree.
    EXPECT_EQ(ask(x, game_cmd::FRIEND_ADD, request(kA, kC), game_cmd::FRIEND_ADD_RESP), kFriendSelfFull);
    EXPECT_EQ(ask(z, game_cmd::FRIEND_ADD, request(kC, kA), game_cmd::FRIEND_ADD_RESP), kFriendOtherFull);
}

TEST_F(SocialTest, ListPutsOnlineFirstThenTheBlackListInPages) {
    // c becomes a friend before b does, so the order of befriending alone would leave c in front.
    // With c offline, b has to move ahead of him.
    befriend(c, kC, a, kA);
    befriend(b, kB, a, kA);
    c.close();
    // A blacklisting from the profile popup: type -1, mark 1, echoed back.
    ASSERT_TRUE(server->addPlayer(8004, "丁", 10));
    logic_msg::FriendAddApply echoed;
    ASSERT_EQ(ask(a, game_cmd::FRIEND_ADD, request(kA, 8004, -1, 1), game_cmd::FRIEND_ADD_RESP, echoed), 0);
    EXPECT_EQ(echoed.type(), -1);
    // Until the server has seen c go, he is still listed first.
    for (int i = 0; i < 200 && page(a, 1).list(0).fid() == kC; ++i) usleep(10000);

    auto p1 = page(a, 1);
    ASSERT_EQ(p1.list_size(), 2);
    EXPECT_EQ(p1.list(0).fid(), kB);  // online
    EXPECT_EQ(p1.list(0).info().is_online(), 1);
    EXPECT_EQ(p1.list(1).fid(), kC);
    EXPECT_EQ(p1.list(1).info().is_online(), 0);
    auto p2 = page(a, 2);
    ASSERT_EQ(p2.list_size(), 1);
    EXPECT_EQ(p2.list(0).fid(), 8004);
    // The list marks a black-list entry with type 1, although the request that made it carried
    // type -1.
    EXPECT_EQ(p2.list(0).type(), 1);
    EXPECT_EQ(page(a, 3).list_size(), 0);

    // Removing: a friend leaves both lists, a black-list entry the own one.
    base::Int32ID id;
    id.set_id(kB);
    EXPECT_EQ(ask(a, game_cmd::FRIEND_REMOVE, id, game_cmd::FRIEND_REMOVE_RESP), 0);
    // The removal was sent by a alone, yet b's list must be empty too.
    EXPECT_EQ(page(b, 1).list_size(), 0);
    id.set_id(8004);
    EXPECT_EQ(ask(a, game_cmd::FRIEND_REMOVE, id, game_cmd::FRIEND_REMOVE_RESP), 0);
    EXPECT_NE(ask(a, game_cmd::FRIEND_REMOVE, id, game_cmd::FRIEND_REMOVE_RESP), 0);
    // What remains is c, the offline friend: of three entries one friend and one black-list entry
    // were removed, and the repeated removal took nothing more.
    EXPECT_EQ(page(a, 1).list_size(), 1);
}

TEST_F(SocialTest, PrivateLinesReachBothSidesAndStayInTheLog) {
    // The 0 says that the frame went out. The refusal is the nonzero result of the frame read
    // next.
    EXPECT_EQ(sendChat(a, kChannelPrivate, "你好", kB), 0);  // not friends yet
    Frame f;
    ASSERT_TRUE(a.expect(game_cmd::CHAT_RECEIVE_MSG, f));
    EXPECT_NE(f.result, 0);
    befriend(a, kA, b, kB);
    sendChat(a, kChannelPrivate, "hi/2/", kB);
    sendChat(b, kChannelPrivate, "5", kA);
    // The sender gets his own line back in the same form as the receiver, so one loop checks both.
    // a's line was sent first and is the one each of them reads here.
    for (TestClient* t : {&a, &b}) {
        logic_msg::ChatReceiveMsg m;
        int code = -1;
        ASSERT_TRUE(t->expect(game_cmd::CHAT_RECEIVE_MSG, m, &code));
        EXPECT_EQ(code, 0);
        EXPECT_EQ(m.channel(), kChannelPrivate);
        EXPECT_EQ(m.msg(), "hi/2/");
        EXPECT_EQ(m.from_id(), kA);
    }
    // Either reason is enough for a refusal, so this case does not show which of the two rules was
    // applied.
    sendChat(c, kChannelPrivate, std::string(513, 'x'), kA);  // too long, and no friend
    ASSERT_TRUE(c.expect(game_cmd::CHAT_RECEIVE_MSG, f));
    EXPECT_NE(f.result, 0);

    base::Int32IDValue who;
    // A log is named by the two accounts in it. Here a is one of the pair; once value becomes kC
    // below, the pair is kB and kC and a is refused.
    who.set_id(kB);
    who.set_value(kA);
    logic_msg::ChatMsgList log;
    ASSERT_EQ(ask(a, game_cmd::CHAT_LOG, who, game_cmd::CHAT_LOG_RESP, log), 0);
    // The greeting sent before the friendship was refused and is not kept, so the log holds two
    // lines, oldest first.
    ASSERT_EQ(log.lsit_size(), 2);
    EXPECT_EQ(log.lsit(0).msg(), "hi/2/");
    EXPECT_EQ(log.lsit(1).aid_from(), kB);
    who.set_value(kC);  // someone else's log
    EXPECT_NE(ask(a, game_cmd::CHAT_LOG, who, game_cmd::CHAT_LOG_RESP), 0);

    // Unread marks: b has one from a until read.
    logic_msg::ChatMsgInfoList unread;
    ASSERT_TRUE(b.send(game_cmd::NOTIFY_INFO_LIST));
    ASSERT_TRUE(b.expect(game_cmd::NOTIFY_INFO_LIST_RESP, unread));
    ASSERT_EQ(unread.list_size(), 1);
    EXPECT_EQ(unread.list(0).from_uid(), kA);
    base::Int32IDValue read;
    // The reader goes into id and the sender whose lines he has read into value. After that the
    // same list request must come back empty.
    read.set_id(kB);
    read.set_value(kA);
    EXPECT_EQ(ask(b, game_cmd::NOTIFY_INFO_READ, read, game_cmd::NOTIFY_INFO_READ_RESP), 0);
    ASSERT_TRUE(b.send(game_cmd::NOTIFY_INFO_LIST));
    ASSERT_TRUE(b.expect(game_cmd::NOTIFY_INFO_LIST_RESP, unread));
    EXPECT_EQ(unread.list_size(), 0);
}

TEST_F(SocialTest, HornNeedsItsVipAndACardAndReachesEveryone) {
    ProfileRecord r = server->profile(kA);
    // Entry 7 of the items counts the horn cards. The profile is changed as a copy and then
    // written back.
    r.items[7] = 1;
    server->setProfile(kA, r);
    // The order of the rows matters because they share one card. The VIP refusal leaves it in
    // place, the accepted horn spends it, and the third try has the rank but finds no card.
    const struct {
        int vip;
        int code;
    } cases[] = {{0, kHornNeedVip}, {1, 0}, {1, kHornNoCard}};
    for (const auto& k : cases) {
        server->setVip(kA, k.vip);
        sendChat(a, kChannelHorn, "大家好/3/");
        Frame f;
        // The sender reads one frame per try: a refusal with its code, or his own broadcast with
        // result 0.
        ASSERT_TRUE(a.expect(game_cmd::CHAT_RECEIVE_MSG, f));
        EXPECT_EQ(f.result, k.code) << k.vip;
        if (k.code != 0)
            continue;
        // Neither b nor c is a friend of a in this test, so the horn reaches players who have no
        // tie to the sender.
        for (TestClient* t : {&b, &c}) {
            logic_msg::ChatReceiveMsg m;
            ASSERT_TRUE(t->expect(game_cmd::CHAT_RECEIVE_MSG, m));
            EXPECT_EQ(m.channel(), kChannelHorn);
            EXPECT_EQ(m.msg(), "大家好/3/");
            EXPECT_EQ(m.from_name(), "甲");
        }
    }
    EXPECT_EQ(server->profile(kA).items[7], 0);
    base::Int32IDValue me;
    me.set_id(kC);
    me.set_value(kC);
    logic_msg::ChatReceiveMsgList kept;
    ASSERT_EQ(ask(c, game_cmd::GetMSG, me, game_cmd::GetMSG_RESP, kept), 0);
    // Of three tries one was accepted, and that single line is kept for a player who asks for it
    // later.
    ASSERT_EQ(kept.list_size(), 1);
    EXPECT_EQ(kept.list(0).from_id(), kA);
}

TEST_F(SocialTest, FollowingAFriendFindsHisTable) {
    base::Int32ID who;
    who.set_id(kB);
    EXPECT_NE(ask(a, game_cmd::FRIEND_GET_GAMEINFO, who, game_cmd::FRIEND_GET_GAMEINFO_RESP),
              0);  // no friend
    befriend(a, kA, b, kB);
    // Friendship now lets the question through, but b sits at no table yet, which has a code of
    // its own.
    EXPECT_EQ(ask(a, game_cmd::FRIEND_GET_GAMEINFO, who, game_cmd::FRIEND_GET_GAMEINFO_RESP),
              kFollowNotPlaying);
    logic_msg::EnterRoom e;
    e.set_room_id(1);
    // Zero in both friend fields is a plain entry that follows nobody.
    e.set_friend_room_id(0);
    e.set_friend_table_id(0);
    logic_msg::TableInfo info;
    ASSERT_EQ(ask(b, cmd::PLAYER_ENTER_ROOM, e, cmd::PLAYER_ENTER_ROOM_RESP, info), 0);
    base::Int32IDValue where;
    ASSERT_EQ(ask(a, game_cmd::FRIEND_GET_GAMEINFO, who, game_cmd::FRIEND_GET_GAMEINFO_RESP, where), 0);
    EXPECT_EQ(where.id(), 1);
    // The answer's id is the room and its value the table. Copied into the friend fields, they
    // bring a to b's table and not just to some table in room 1.
    e.set_friend_room_id(where.id());
    e.set_friend_table_id(where.value());
    logic_msg::TableInfo mine;
    ASSERT_EQ(ask(a, cmd::PLAYER_ENTER_ROOM, e, cmd::PLAYER_ENTER_ROOM_RESP, mine), 0);
    EXPECT_EQ(mine.table_id(), info.table_id());
    b.close();
    // The server notices the closed socket in its own time, so the answer may be a different one
    // for a while. The loop asks up to 200 times with 10 ms between tries, about two seconds, and
    // reports a failure if the offline code has not come by then.
    for (int i = 0; i < 200; ++i) {
        if (ask(a, game_cmd::FRIEND_GET_GAMEINFO, who, game_cmd::FRIEND_GET_GAMEINFO_RESP) == kFollowOffline)
            return;
        usleep(10000);
    }
    ADD_FAILURE() << "an offline friend is still followed";
}

// One hour is the default rent, which is why the password test advances the clock by 3600 seconds
// to reach the end.
logic_msg::PRoomCreateInfo room(int owner, const std::string& pwd, int32_t minCoin, int suo = 0,
                                int hours = 1) {
    logic_msg::PRoomCreateInfo r;
    r.set_aid(owner);
    r.set_pwd(pwd);
    r.set_ntime(hours);
    r.set_mincoin(minCoin);
    r.set_rname("房间");
    r.set_suo(suo);
    return r;
}

// A private room is found by its owner's account, so an entry request needs that account and the
// password and nothing else from the form.
logic_msg::PRoomCreateInfo entry(int owner, const std::string& pwd) {
    logic_msg::PRoomCreateInfo r;
    r.set_aid(owner);
    r.set_pwd(pwd);
    return r;
}

TEST_F(SocialTest, PrivateRoomsCheckThePasswordCoinsAndSeatsAtTheOwnersTable) {
    logic_msg::PRoomCreateInfolist made;
    ASSERT_EQ(ask(a, game_cmd::PRIVATE_CREATE_ROOM, room(kA, "秘密", 100000, 1),
                  game_cmd::PRIVATE_CREATE_ROOM_RESP, made),
              0);
    EXPECT_EQ(ask(a, game_cmd::PRIVATE_CREATE_ROOM, room(kA, "", 0), game_cmd::PRIVATE_CREATE_ROOM_RESP),
              kPrivateOnlyOne);
    // A minimum of 5 coins is refused as a bad form, while 0 and 100000 pass elsewhere in these
    // tests. No room is made, so b still owns none when he is looked up below.
    EXPECT_EQ(ask(b, game_cmd::PRIVATE_CREATE_ROOM, room(kB, "", 5), game_cmd::PRIVATE_CREATE_ROOM_RESP),
              kPrivateBadForm);
    ASSERT_EQ(made.list_size(), 1);
    // The list says a password is set; the password itself stays on the server.
    logic_msg::PRoomCreateInfolist listed;
    ASSERT_TRUE(c.send(game_cmd::PRIVATE_GET_ROOM));
    ASSERT_TRUE(c.expect(game_cmd::PRIVATE_GET_RESP, listed));
    ASSERT_EQ(listed.list_size(), 1);
    EXPECT_FALSE(listed.list(0).pwd().empty());
    EXPECT_EQ(listed.list(0).pwd().find("秘密"), std::string::npos);
    EXPECT_EQ(listed.list(0).suo(), 1);
    EXPECT_EQ(listed.list(0).banker_name(), "甲");

    // Seating needs the grant: a PLAYER_ENTER_ROOM of room 110 without it is refused.
    logic_msg::EnterRoom e;
    // For room 110 the friend table field carries the owner's account instead of a table number.
    // The same message is refused here and accepted later, once PRIVATE_ENTER_ROOM has given the
    // sender his grant.
    e.set_room_id(110);
    e.set_friend_room_id(110);
    e.set_friend_table_id(kA);
    EXPECT_NE(ask(b, cmd::PLAYER_ENTER_ROOM, e, cmd::PLAYER_ENTER_ROOM_RESP), 0);
    server->setMoney(kC, 1000);
    // Each row fails on one point. c knows the password but has 1000 of the 100000 coins; b has
    // exactly 100000. The last row also leaves b with the grant that seats him below.
    const struct {
        TestClient* who;
        const char* pwd;
        int code;
    } cases[] = {{&b, "错的", kPrivateWrongPassword},
                 {&b, "", kPrivateWrongPassword},
                 {&c, "秘密", kPrivateNoCoins},
                 {&b, "秘密", 0}};
    for (const auto& k : cases)
        EXPECT_EQ(
            ask(*k.who, game_cmd::PRIVATE_ENTER_ROOM, entry(kA, k.pwd), game_cmd::PRIVATE_ENTER_ROOM_RESP),
            k.code)
            << k.pwd;
    EXPECT_EQ(ask(b, game_cmd::PRIVATE_ENTER_ROOM, entry(kB, ""), game_cmd::PRIVATE_ENTER_ROOM_RESP),
              kPrivateNoRoom);

    logic_msg::TableInfo owner, guest;
    // The owner gets in with an empty password although his room has one.
    ASSERT_EQ(ask(a, game_cmd::PRIVATE_ENTER_ROOM, entry(kA, ""), game_cmd::PRIVATE_ENTER_ROOM_RESP), 0);
    ASSERT_EQ(ask(a, cmd::PLAYER_ENTER_ROOM, e, cmd::PLAYER_ENTER_ROOM_RESP, owner), 0);
    ASSERT_EQ(ask(b, cmd::PLAYER_ENTER_ROOM, e, cmd::PLAYER_ENTER_ROOM_RESP, guest), 0);
    EXPECT_EQ(guest.table_id(), owner.table_id());
    // Two seats: a third is refused even with the password and the coins.
    server->setMoney(kC, 200000);
    // c now has 200000 coins and sends the right password, so the taken seats are the one thing
    // left to refuse him.
    EXPECT_EQ(ask(c, game_cmd::PRIVATE_ENTER_ROOM, entry(kA, "秘密"), game_cmd::PRIVATE_ENTER_ROOM_RESP),
              kPrivateFull);

    // When the hours are up everyone seated hears of it and the room is gone.
    clock->advance(3600.0);
    for (TestClient* t : {&a, &b}) {
        Frame f;
        // The server must first notice the new time and then send, so this wait is given a longer
        // limit than the default.
        EXPECT_TRUE(t->expect(game_cmd::PRIVATE_END_NOTIFY, f, 5000));
    }
    ASSERT_TRUE(c.send(game_cmd::PRIVATE_GET_ROOM));
    ASSERT_TRUE(c.expect(game_cmd::PRIVATE_GET_RESP, listed));
    EXPECT_EQ(listed.list_size(), 0);
}

}  // namespace

TEST_F(SocialTest, AtAPrivateRoomOnlyTheOwnerKicks) {
    ASSERT_EQ(ask(a, game_cmd::PRIVATE_CREATE_ROOM, room(kA, "", 0), game_cmd::PRIVATE_CREATE_ROOM_RESP), 0);
    logic_msg::EnterRoom e;
    e.set_room_id(110);
    e.set_friend_room_id(110);
    // As in the password test, this is the owner's account and not a table number.
    e.set_friend_table_id(kA);
    logic_msg::TableInfo owner, guest;
    ASSERT_EQ(ask(a, game_cmd::PRIVATE_ENTER_ROOM, entry(kA, ""), game_cmd::PRIVATE_ENTER_ROOM_RESP), 0);
    ASSERT_EQ(ask(a, cmd::PLAYER_ENTER_ROOM, e, cmd::PLAYER_ENTER_ROOM_RESP, owner), 0);
    ASSERT_EQ(ask(b, game_cmd::PRIVATE_ENTER_ROOM, entry(kA, ""), game_cmd::PRIVATE_ENTER_ROOM_RESP), 0);
    ASSERT_EQ(ask(b, cmd::PLAYER_ENTER_ROOM, e, cmd::PLAYER_ENTER_ROOM_RESP, guest), 0);
    // The request names its target by account. The other fields are the same for every kick in
    // this test, so the different outcomes come from who sends it.
    auto kick = [](int target) {
        logic_msg::FriendKick k;
        k.set_room_id(110);
        k.set_table_id(1);
        k.set_myid(0);
        k.set_target_id(0);
        k.set_target_account_id(target);
        return k;
    };
    // The guest's request, whatever his screen shows, is refused and spends no card.
    EXPECT_EQ(ask(b, game_cmd::TABLE_KICK, kick(kA), game_cmd::TABLE_KICK_RESP), kResultNotOwner);
    // The expected number is the default a new profile starts with, read from the rules, so this
    // shows that the refused kick cost nothing.
    EXPECT_EQ(server->profile(kB).kickCards, ProfileRules{}.kickCards);
    EXPECT_EQ(ask(a, game_cmd::TABLE_KICK, kick(kB), game_cmd::TABLE_KICK_RESP), 0);
}
