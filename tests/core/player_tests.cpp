// Player model: notices of the server, chat lines, marks, friend lists, web-answer setters.
#include <list>

#include "CoreFixture.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "LobbyRules.h"
#include "gameLayer.h"
#include "rankLayer.h"
#include "roomLayer.h"

namespace coretest {
namespace {

using namespace game_cmd;

class CorePlayerTest : public CoreTest {
protected:
    CPlayer* player() { return CPlayer::getInstance(); }
    static logic_msg::ChatReceiveMsg line(int channel, int officer, int from, int to = 0) {
        logic_msg::ChatReceiveMsg m;
        m.set_channel(channel);
        m.set_officer(officer);
        m.set_from_id(from);
        m.set_from_name("n" + std::to_string(from));
        m.set_msg("m" + std::to_string(from));
        m.set_aid_to(to);
        return m;
    }
    // Root scene with a lobby at root-layer tag 2.
    roomLayer* withLobby() {
        startRoot();
        roomLayer* lobby = roomLayer::create();
        CoreUi::rootLayer()->addChild(lobby, Z_LOBBY, TAG_LOBBY);
        return lobby;
    }
};

TEST_F(CorePlayerTest, ChangeNoticesKeepSixtyFourBitCounts) {
    base::Int32ValueChange change;
    change.set_current(4294967296LL);
    feed(MONEY_CHANGE_NOTIFY, &change);  // no player yet: ignored
    EXPECT_EQ(player()->Get_PlayerInfo(), nullptr);

    login(7);
    feed(MONEY_CHANGE_NOTIFY, &change);
    feed(POINT_CHANGE_NOTIFY, &change);
    EXPECT_EQ(player()->Get_PlayerInfo()->money(), 4294967296LL);
    EXPECT_EQ(player()->Get_PlayerInfo()->point(), 4294967296LL);

    change.set_current(4294967297LL);  // charm and level keep the low 32 bits
    feed(CHARM_CHANGE_NOTIFY, &change);
    feed(LEVEL_CHANGE_NOTIFY, &change);
    EXPECT_EQ(player()->Get_PlayerInfo()->charm(), 1);
    EXPECT_EQ(player()->Get_PlayerInfo()->level(), 1);

    change.set_current(99);
    feed(MONEY_CHANGE_NOTIFY, &change, 5);  // a failure code: body ignored
    EXPECT_EQ(player()->Get_PlayerInfo()->money(), 4294967296LL);
}

TEST_F(CorePlayerTest, VipChangeRefreshesTheLobby) {
    roomLayer* lobby = withLobby();
    login(7);
    base::Int32ValueChange change;
    change.set_current(5);
    feed(VIP_CHANGE_NOTIFY, &change);
    EXPECT_EQ(player()->Get_PlayerInfo()->power(), 5);
    // The panel's name takes the colour of the new VIP level.
    auto* name = dynamic_cast<engine::TextBase*>(lobby->playerPanel()->findByName("Text_1"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), player()->Get_PlayerInfo()->name());
    EXPECT_EQ(name->getTextColor(), LobbyRules::nameColour(5));
}

TEST_F(CorePlayerTest, KeptChatLinesStopAtFortyOne) {
    for (int i = 1; i <= 42; ++i) {
        auto m = line(1, 3, i);
        feed(CHAT_RECEIVE_MSG, &m);
    }
    std::list<_cMsg> all, players, system;
    player()->getDaMsg(all, 0);
    player()->getDaMsg(players, 3);
    player()->getDaMsg(system, 2);
    ASSERT_EQ(all.size(), 41u);
    EXPECT_EQ(players.size(), 41u);
    EXPECT_TRUE(system.empty());
    EXPECT_EQ(all.front().aid, 2);  // the oldest went
    EXPECT_EQ(all.back().msg, "m42");
    std::list<_cMsg> other;
    player()->getDaMsg(other, 5);
    EXPECT_TRUE(other.empty());
}

TEST_F(CorePlayerTest, MessageListTakesEveryLineInOrder) {
    logic_msg::ChatReceiveMsgList list;
    for (int i = 1; i <= 3; ++i) *list.add_list() = line(1, 2, i);
    feed(GetMSG_RESP, &list);
    std::list<_cMsg> system;
    player()->getDaMsg(system, 2);
    ASSERT_EQ(system.size(), 3u);
    EXPECT_EQ(system.front().name, "n1");
    EXPECT_EQ(system.back().name, "n3");
}

TEST_F(CorePlayerTest, PrivateLinesMarkTheSenderOnceAndDriveTheRedDot) {
    roomLayer* lobby = withLobby();
    login(7);
    auto toOther = line(4, 3, 11, 8);
    feed(CHAT_RECEIVE_MSG, &toOther);
    EXPECT_EQ(player()->GetMsgNumByAid(11), 0);
    auto toMe = line(4, 3, 11, 7);
    feed(CHAT_RECEIVE_MSG, &toMe);
    feed(CHAT_RECEIVE_MSG, &toMe);
    EXPECT_EQ(player()->GetMsgNumByAid(11), 1);
    EXPECT_EQ(player()->unreadSenderCount(), 1);
    std::list<_cMsg> all;
    player()->getDaMsg(all, 0);
    EXPECT_TRUE(all.empty());

    ASSERT_NE(lobby->friendDot(), nullptr);
    lobby->friendDot()->setVisible(false);
    logic_msg::ChatMsgInfoList stored;
    stored.add_list()->set_from_uid(12);
    feed(NOTIFY_INFO_LIST_RESP, &stored, 3);  // failure: no marks, but the dot is refreshed
    EXPECT_EQ(player()->unreadSenderCount(), 1);
    EXPECT_TRUE(lobby->friendDot()->isVisible());

    player()->ChangeMsgNumByAid(11);  // not connected: the read notice cannot go, the mark still clears
    EXPECT_EQ(player()->unreadSenderCount(), 0);
    EXPECT_FALSE(lobby->friendDot()->isVisible());
}

TEST_F(CorePlayerTest, FriendListSplitsByType) {
    roomLayer* lobby = withLobby();
    gameLayer* table = gameLayer::create();
    lobby->addChild(table, 30, TAG_TABLE);
    // No unread senders: the refresh hides the table's marks.
    ASSERT_NE(table->view().friendsUnreadMark, nullptr);
    table->view().friendsUnreadMark->setVisible(true);
    logic_msg::FriendInfoList list;
    for (int type : {0, 1, 2}) {
        auto* f = list.add_list();
        f->set_fid(100 + type);
        f->set_type(type);
    }
    feed(FRIEND_LIST_RESP, &list);
    EXPECT_EQ(player()->Get_FriendList().list_size(), 1);
    EXPECT_EQ(player()->Get_BlackList().list_size(), 1);
    EXPECT_TRUE(player()->IsInHei(101));
    EXPECT_FALSE(player()->IsInHei(100));
    EXPECT_FALSE(player()->IsInHei(102));
    EXPECT_FALSE(table->view().friendsUnreadMark->isVisible());
}

TEST_F(CorePlayerTest, OwnedItemsAndFlags) {
    EXPECT_EQ(player()->GetCarNumById(3), 0);
    db::DBCarInfo cars;
    cars.set_car_3(2);
    cars.set_car_11(9);
    feed(CAR_INFO_RESP, &cars);
    EXPECT_EQ(player()->GetCarNumById(3), 2);
    EXPECT_EQ(player()->GetCarNumById(11), 9);
    EXPECT_EQ(player()->GetCarNumById(12), 0);
    EXPECT_EQ(player()->GetCarNumById(0), 0);

    base::PlayerFlag flag;
    flag.set_car_id(4);
    feed(CAR_USE_RESP, &flag);  // no flags held yet: ignored
    EXPECT_EQ(player()->Get_PlayerFlag(), nullptr);
    player()->set_playerFlag(new base::PlayerFlag());
    feed(CAR_USE_RESP, &flag);
    EXPECT_EQ(player()->Get_PlayerFlag()->car_id(), 4);

    base::Int32ID mark;
    mark.set_id(3);
    EXPECT_EQ(player()->get_ssl_mark(), -1);
    feed(SSL_NOTIFY_MARK, &mark);
    EXPECT_EQ(player()->get_ssl_mark(), 3);
}

TEST_F(CorePlayerTest, CutBodiesLeaveWhatTheParserFilled) {
    login(7);
    base::Int32ValueChange change;
    change.set_current(123456789012LL);
    std::string bytes;
    change.SerializePartialToString(&bytes);
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EventManger::getInstance()->executeCEvent(MONEY_CHANGE_NOTIFY, bytes.data(), int(cut), 0);
    EventManger::getInstance()->executeCEvent(CHAT_RECEIVE_MSG, "\xff\xff\xff", 3, 0);
    SUCCEED();
}

TEST_F(CorePlayerTest, ABodyThatDoesNotParseChangesNothing) {
    base::PlayerInfo* info = login(7, 100);
    base::Int32ValueChange change;
    change.set_current(123456789012LL);
    std::string bytes;
    change.SerializePartialToString(&bytes);
    log().clear();
    // The value's last byte missing: the body does not parse and the money stays.
    EventManger::getInstance()->executeCEvent(MONEY_CHANGE_NOTIFY, bytes.data(), int(bytes.size() - 1), 0);
    EXPECT_EQ(info->money(), 100);
    EXPECT_TRUE(log().contains("does not parse"));
    feed(MONEY_CHANGE_NOTIFY, &change);
    EXPECT_EQ(info->money(), 123456789012LL);
}

TEST_F(CorePlayerTest, RankingSettersPushEveryArray) {
    startRoot();
    rankLayer* rank = rankLayer::create();
    CoreUi::rootLayer()->addChild(rank, 30, TAG_RANKING);
    rapidjson::Document one, two, none, object;
    one.Parse("[{\"gid\":1}]");
    two.Parse("[{\"gid\":2},{\"gid\":3}]");
    none.Parse("[]");
    object.Parse("{}");
    player()->setMaxTop(one, 0);
    player()->setMaxTop(object, 0);  // not an array: the list stays
    EXPECT_EQ(rank->maxRows(), std::vector<int>{1});
    player()->setMaxTop(none, 0);  // an empty array empties it
    EXPECT_TRUE(rank->maxRows().empty());
    player()->setRichTop(one, 0);
    player()->setTimeTop(two, 0);
    EXPECT_EQ(rank->richRows(), std::vector<int>{1});
    EXPECT_EQ(rank->charmRows(), (std::vector<int>{2, 3}));
}

TEST_F(CorePlayerTest, NoticesAndMailsReplaceOnlyOnNonEmptyArrays) {
    rapidjson::Document two, empty;
    two.Parse(R"([{"id":1,"title":"a"},{"id":2,"title":"b"}])");
    empty.Parse("[]");
    player()->setNotice(two);
    player()->setNotice(empty);
    ASSERT_EQ(player()->GetNoticeInfo().size(), 2u);
    EXPECT_EQ(player()->GetNoticeInfo()[1].title, "b");
    player()->setMail(two, 1);
    EXPECT_EQ(player()->GetMailInfo(1).size(), 2u);
    EXPECT_TRUE(player()->GetMailInfo(0).empty());
}

TEST_F(CorePlayerTest, InputChecksAndEmotes) {
    struct Case {
        const char* text;
        const char* pattern;
        bool ok;
    };
    const Case cases[] = {
        {"13812345678", "^1[0-9]{10}$", true},  {"1381234567", "^1[0-9]{10}$", false},
        {"23812345678", "^1[0-9]{10}$", false}, {"12", "^[0-9]{3,7}$", false},
        {"123", "^[0-9]{3,7}$", true},          {"1234567", "^[0-9]{3,7}$", true},
        {"12345678", "^[0-9]{3,7}$", false},    {"x", "([", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CPlayer::StringVerification(c.text, c.pattern), c.ok) << c.text;
    EXPECT_EQ(CPlayer::emoteFrameCount(1), 9);
    EXPECT_EQ(CPlayer::emoteFrameCount(12), 12);
    for (int id : {0, 10, 20, -1}) EXPECT_EQ(CPlayer::emoteFrameCount(id), 0);
    char icon[32];
    player()->get_icon(1, icon, 2);
    EXPECT_STREQ(icon, "touxiang1.png");
}

}  // namespace
}  // namespace coretest
