// The lobby screen: building, the player panel and its notices, the tag map and its openers, room
// entry from the controls, the back key.
#include <functional>

#include "BjLayer.h"
#include "DaLayer.h"
#include "DiceLayer.h"
#include "GameCmd.pb.h"
#include "KingLayer.h"
#include "LobbyFixture.h"
#include "MissionLayer.h"
#include "PrivateLayer.h"
#include "Tags.h"
#include "TipsTwo.h"
#include "TreeLayer.h"
#include "WarLayer.h"
#include "activityLayer.h"
#include "cardLayer.h"
#include "danLayer.h"
#include "friendLayer.h"
#include "gameLayer.h"
#include "mailLayer.h"
#include "playerInfoLayer.h"
#include "rankLayer.h"
#include "rechargeLayer.h"
#include "setLayer.h"
#include "vipLayer.h"
#include "xinLayer.h"

namespace lobbytest {
namespace {

// The order is part of the check, as the lobby's registered list is compared with this one element
// by element. The loops and the array that use it have 14 written out, so they must change
// together with it.
const int kLobbyCommands[] = {game_cmd::MONEY_CHANGE_NOTIFY,       game_cmd::POINT_CHANGE_NOTIFY,
                              game_cmd::CHAT_RECEIVE_MSG,          game_cmd::FRIEND_ADD_NOTICE,
                              game_cmd::INTERFACE_REWARD_GET_RESP, game_cmd::SSL_PRIZE_MONEY_NOTIFY,
                              game_cmd::PLAYER_INFO_CHANGE_NOTIFY, game_cmd::MONEY_BROKE_NOTICE,
                              game_cmd::MONEY_BROKE_GET_RESP,      game_cmd::ITEM_BACK_NOTIFY,
                              game_cmd::CHANGE_NAME_RESP,          game_cmd::ONLINE_REWARD_QUERY_RESP,
                              game_cmd::ONLINE_REWARD_GET_RESP,    game_cmd::SYSTEM_CMD_NOTIFY};

const char* const kPanel = "root/Panel_1/Panel_1";

// Counts direct children, not deeper ones. A lookup by tag returns a single node and could not
// show that a second copy was left behind.
size_t childrenWithTag(engine::Node* parent, int tag) {
    size_t n = 0;
    for (engine::Node* c : parent->getChildren()) n += c->getTag() == tag;
    return n;
}

class LobbyScreenTest : public LobbyTest {};

TEST_F(LobbyScreenTest, EnteringBuildsThePanelRegistersInOrderAndLeavingUnregisters) {
    // The counts are taken before the lobby opens, so handlers registered elsewhere do not disturb
    // the comparison.
    size_t before[14];
    for (int i = 0; i < 14; ++i) before[i] = EventManger::getInstance()->handlerCount(kLobbyCommands[i]);
    roomLayer* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);

    EXPECT_EQ(text(find(std::string(kPanel) + "/Text_1")), "测试玩家");
    EXPECT_EQ(text(find(std::string(kPanel) + "/Text_2")), "ID:4321");
    EXPECT_EQ(text(find(std::string(kPanel) + "/Text_3")), "150000");
    EXPECT_EQ(text(find(std::string(kPanel) + "/Text_4")), "77");
    EXPECT_FALSE(find(std::string(kPanel) + "/bigvip1_2")->isVisible());
    EXPECT_FALSE(lobby->mailBadge()->isVisible());
    EXPECT_FALSE(lobby->friendDot()->isVisible());
    EXPECT_FALSE(find("root/Panel_1/Button_24")->isVisible());
    EXPECT_FALSE(find(std::string(kPanel) + "/Panel_Menu/Button_27")->isVisible());

    auto* horn = lobby->getChildByTagAs<DaLayer>(TAG_HORN_BAR);
    ASSERT_NE(horn, nullptr);
    EXPECT_EQ(horn->getPosition(), engine::Vec2(-40, 0));
    EXPECT_EQ(horn->getLocalZOrder(), 20);
    auto* notices = lobby->getChildByTagAs<activityLayer>(TAG_ACTIVITIES);
    ASSERT_NE(notices, nullptr);
    EXPECT_EQ(notices->getName(), "activityLayer");

    // Comparing whole vectors checks the order of registration and would also catch a missing or
    // repeated command.
    EXPECT_EQ(lobby->registeredCommands(),
              std::vector<int>(std::begin(kLobbyCommands), std::end(kLobbyCommands)));
    // The lobby's horn bar also listens to chat lines.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(EventManger::getInstance()->handlerCount(kLobbyCommands[i]),
                  before[i] + 1 + (kLobbyCommands[i] == game_cmd::CHAT_RECEIVE_MSG))
            << kLobbyCommands[i];
    // The shared frame lists are loaded for the tables and games.
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("online/bxlight1_1.png"),
              nullptr);

    // The extra reference keeps the lobby alive after it leaves the scene, so its list of commands
    // can still be read.
    lobby->retain();
    lobby->removeFromParent();
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(EventManger::getInstance()->handlerCount(kLobbyCommands[i]), before[i])
            << kLobbyCommands[i];
    EXPECT_TRUE(lobby->registeredCommands().empty());
    lobby->release();
}

TEST_F(LobbyScreenTest, NoticesRedrawThePanelAndOnlyTheInfoNoticeTheAvatar) {
    roomLayer* lobby = openLobby();
    engine::Node* avatar = lobby->avatarNode();
    ASSERT_NE(avatar, nullptr);
    // The sprite's address is kept to tell a redraw from no redraw: the same address later means
    // the avatar was left alone.
    engine::Node* shown = avatar->getChildByTag(roomLayer::kAvatarSpriteTag);
    ASSERT_NE(shown, nullptr);

    base::Int32ValueChange money;
    // The amount does not fit in 32 bits, so a panel that narrowed it on the way would show a
    // different number.
    money.set_current(987654321012LL);
    money.set_changed(1);
    feed(game_cmd::MONEY_CHANGE_NOTIFY, &money);
    EXPECT_EQ(text(find(std::string(kPanel) + "/Text_3")), "987654321012");
    EXPECT_EQ(avatar->getChildByTag(roomLayer::kAvatarSpriteTag), shown);

    // Starting from a copy of the current player leaves the other fields as they were, so just the
    // name and the power change.
    base::PlayerInfo info = *player();
    info.set_name("新名字");
    info.set_power(7);
    feed(game_cmd::PLAYER_INFO_CHANGE_NOTIFY, &info);
    EXPECT_EQ(text(find(std::string(kPanel) + "/Text_1")), "新名字");
    auto* name = dynamic_cast<engine::TextBase*>(find(std::string(kPanel) + "/Text_1"));
    // The name's colour depends on the power: 7 gives this red, while 20 gives yellow in the
    // avatar test.
    EXPECT_EQ(name->getTextColor(), engine::Color3(255, 36, 0));
    EXPECT_EQ(dynamic_cast<engine::Widget*>(find(std::string(kPanel) + "/bigvip1_2"))->getPictureName(),
              "bigvip/bigvip7.png");
    EXPECT_NE(avatar->getChildByTag(roomLayer::kAvatarSpriteTag), shown);
    // A failed result changes nothing.
    money.set_current(5);
    // The amount of 5 arrives with result -1, so the panel must keep the earlier figure.
    feed(game_cmd::MONEY_CHANGE_NOTIFY, &money, -1);
    EXPECT_EQ(text(find(std::string(kPanel) + "/Text_3")), "987654321012");
}

TEST_F(LobbyScreenTest, AvatarRedrawsReplaceTheEarlierPictureAndTheAuraComesOnce) {
    // The power is set before the lobby opens, so the first drawing of the panel already uses it.
    player()->set_power(20);
    roomLayer* lobby = openLobby();
    engine::Node* avatar = lobby->avatarNode();
    engine::Texture* picture = engine::TextureCache::getInstance()->addImage("touxiang1.png");
    ASSERT_NE(picture, nullptr);
    // Each round redraws the avatar by both routes, the panel update and a delivered picture. If
    // either route failed to remove the earlier sprite, or added the aura again, the child counts
    // below would grow.
    for (int i = 0; i < 3; ++i) {
        lobby->updatePlayerInfo(1);
        lobby->updateAvatar(picture);
    }
    EXPECT_EQ(childrenWithTag(avatar, roomLayer::kAvatarSpriteTag), 1u);
    EXPECT_EQ(childrenWithTag(avatar, TAG_VIP_AURA), 1u);
    EXPECT_EQ(avatar->getChildrenCount(), 2u);
    engine::Node* sprite = avatar->getChildByTag(roomLayer::kAvatarSpriteTag);
    // The sprite is scaled to the avatar's width whatever the size of the picture: the scale times
    // the picture's own width must equal the node's width. The anchor at (0, 0) lines up their
    // lower left corners.
    EXPECT_FLOAT_EQ(sprite->getScaleX() * sprite->getContentSize().width, avatar->getContentSize().width);
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0, 0));
    auto* name = dynamic_cast<engine::TextBase*>(find(std::string(kPanel) + "/Text_1"));
    EXPECT_EQ(name->getTextColor(), engine::Color3(255, 255, 0));
}

TEST_F(LobbyScreenTest, PrivateMessagesLightTheFriendDotOnlyForUsFromOthers) {
    roomLayer* lobby = openLobby();
    blackList(666);
    // The last case meets every condition: channel 4, a sender who is not black-listed, and our
    // own id 4321 as the receiver. Each of the others breaks exactly one of them.
    const struct {
        int channel;
        int from;
        int to;
        bool dot;
    } cases[] = {{4, 666, 4321, false}, {4, 55, 999, false}, {2, 55, 4321, false}, {4, 55, 4321, true}};
    for (const auto& c : cases) {
        // The dot is put out before each case, so a lit dot must come from this message.
        lobby->SetHong(false);
        logic_msg::ChatReceiveMsg msg;
        msg.set_channel(c.channel);
        msg.set_from_id(c.from);
        msg.set_aid_to(c.to);
        msg.set_msg("hi");
        std::string bytes(msg.ByteSizeLong(), '\0');
        msg.SerializePartialToArray(bytes.data(), int(bytes.size()));
        // The handler is called directly with the serialized bytes, so the horn bar and other
        // listeners take no part in the result.
        lobby->ChatMsgNotify(bytes.data(), int(bytes.size()), 0, nullptr);
        EXPECT_EQ(lobby->friendDot()->isVisible(), c.dot) << c.channel << " " << c.from << " " << c.to;
    }
    logic_msg::ChatReceiveMsg system;
    system.set_channel(5);
    system.set_msg("系统维护");
    std::string bytes(system.ByteSizeLong(), '\0');
    system.SerializePartialToArray(bytes.data(), int(bytes.size()));
    // A channel 5 line opens a box with its text, though it names neither a sender nor a receiver.
    lobby->ChatMsgNotify(bytes.data(), int(bytes.size()), 0, nullptr);
    EXPECT_TRUE(boxShowing());
    EXPECT_EQ(boxText(), "系统维护");
    EXPECT_EQ(box()->getMode(), 0);
}

TEST_F(LobbyScreenTest, MailBadgeFollowsTheCount) {
    roomLayer* lobby = openLobby();
    // The count comes as text. "7" is shown as it is, "100" becomes "99+", and "0" hides the
    // badge.
    lobby->updateNewMail("7");
    EXPECT_TRUE(lobby->mailBadge()->isVisible());
    EXPECT_EQ(text(lobby->mailBadge()->getChildByName("ct")), "7");
    lobby->updateNewMail("100");
    EXPECT_EQ(text(lobby->mailBadge()->getChildByName("ct")), "99+");
    lobby->updateNewMail("0");
    EXPECT_FALSE(lobby->mailBadge()->isVisible());
}

// Each opener puts its screen at its tag, replacing an earlier one.
TEST_F(LobbyScreenTest, OpenersPlaceTheirScreensAtTheirTags) {
    roomLayer* lobby = openLobby();
    // Each row gives the control to tap, then the tag, the z order and the class expected. Two
    // controls lead to the store, and the last two rows use one tag for different classes, so the
    // tag alone does not identify the screen.
    const struct {
        const char* path;
        int tag;
        int z;
        std::function<bool(engine::Node*)> is;
    } cases[] = {
        {"root/Panel_1/Button_7", TAG_ACTIVITIES, 30, engine::Node::isA<activityLayer>},
        {"root/Panel_1/Button_8", TAG_STORE, 30, engine::Node::isA<rechargeLayer>},
        {"root/Panel_1/Panel_1/Button_1", TAG_STORE, 30, engine::Node::isA<rechargeLayer>},
        {"root/Panel_1/Button_10", TAG_MISSIONS, 29, engine::Node::isA<MissionLayer>},
        {"root/Panel_1/Button_20", TAG_OWN_PROFILE, 30, engine::Node::isA<playerInfoLayer>},
        {"root/Panel_1/Button_11", TAG_VIP, 30, engine::Node::isA<vipLayer>},
        {"root/Panel_1/Button_friend", TAG_FRIENDS, 30, engine::Node::isA<friendLayer>},
        {"root/Panel_1/Button_war", TAG_HUNDRED_TABLE, 30, engine::Node::isA<WarLayer>},
        {"root/Panel_1/Button_private", TAG_PRIVATE_ROOMS, 30, engine::Node::isA<PrivateLayer>},
        {"root/Panel_1/Button_dice", TAG_DICE, 29, engine::Node::isA<DiceLayer>},
        {"root/Panel_1/Button_17", TAG_MONEY_TREE, 29, engine::Node::isA<TreeLayer>},
        {"root/Panel_1/Button_26", TAG_OFFER_SCREEN, 29, engine::Node::isA<danLayer>},
        {"root/Panel_1/Button_25", TAG_OFFER_SCREEN, 29, engine::Node::isA<xinLayer>},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(tap(c.path)) << c.path;
        engine::Node* first = lobby->getChildByTag(c.tag);
        ASSERT_NE(first, nullptr) << c.path;
        EXPECT_TRUE(c.is(first)) << c.path;
        EXPECT_EQ(first->getLocalZOrder(), c.z) << c.path;
        // Holding the first screen keeps its address from being reused, so the second one can be
        // told apart by its pointer. It also lets the parent be read after the replacement.
        first->retain();
        lobby->removeChildByTag(TAG_ACTIVITIES);  // the notices popup covers the lobby
        first->setVisible(false);                 // so does a screen that swallows the touches below it
        ASSERT_TRUE(tap(c.path)) << c.path;
        EXPECT_EQ(childrenWithTag(lobby, c.tag), 1u) << c.path;
        EXPECT_NE(lobby->getChildByTag(c.tag), first) << c.path;
        EXPECT_EQ(first->getParent(), nullptr) << c.path;
        first->release();
        // The opened screen and the notices are removed so that the next control is not covered.
        lobby->removeChildByTag(c.tag);
        lobby->removeChildByTag(TAG_ACTIVITIES);
    }
    // The prize-match sign-up keeps an earlier copy; the settings dialog has no tag.
    lobby->removeChildByTag(TAG_ACTIVITIES);
    tap("root/Panel_1/Button_baoji");
    lobby->getChildByTag(TAG_MATCH_SIGNUP)->setVisible(false);  // the sign-up screen covers the lobby
    tap("root/Panel_1/Button_baoji");
    // Two taps leave two copies under one tag, which is why the removal below is done twice.
    EXPECT_EQ(childrenWithTag(lobby, TAG_MATCH_SIGNUP), 2u);
    lobby->removeChildByTag(TAG_MATCH_SIGNUP);
    lobby->removeChildByTag(TAG_MATCH_SIGNUP);
    // Choosing an entry closes the menu, so this button has to be tapped again before each of the
    // entries that follow.
    tap(std::string(kPanel) + "/Button_6");
    EXPECT_TRUE(lobby->menuPanel()->isVisible());
    tap(std::string(kPanel) + "/Panel_Menu/Button_16");
    EXPECT_FALSE(lobby->menuPanel()->isVisible());
    bool settings = false;
    // With no tag to look up, the dialog is found by its class among the lobby's children.
    for (engine::Node* c : lobby->getChildren())
        settings = settings || (c->is<setLayer>() && c->getTag() == engine::kNoTag);
    EXPECT_TRUE(settings);
    tap(std::string(kPanel) + "/Button_6");
    tap(std::string(kPanel) + "/Panel_Menu/Button_22");
    EXPECT_NE(lobby->getChildByTagAs<mailLayer>(TAG_MAIL), nullptr);
    EXPECT_FALSE(lobby->menuPanel()->isVisible());
    // The ranking opens on the root layer.
    lobby->removeChildByTag(TAG_MAIL);
    tap(std::string(kPanel) + "/Button_6");
    tap(std::string(kPanel) + "/Panel_Menu/Button_13");
    // The lookup starts at the root because the lobby does not hold this screen.
    EXPECT_NE(root->getChildByTagAs<rankLayer>(TAG_RANKING), nullptr);
}

TEST_F(LobbyScreenTest, RelaysReachOnlyTheScreenOfTheirClass) {
    roomLayer* lobby = openLobby();
    // With no screen open, the first two relays have nothing to deliver to, and the test passes
    // this point if they return without harm.
    lobby->CardGetBack(5, 6);  // nothing at 180
    lobby->TreeGetBack(1, 2, 3, 4);
    lobby->BTN_enterDan(nullptr, roomLayer::TouchType::ENDED);
    lobby->CardGetBack(5, 6);  // egg smashing at 180: dropped
    // The card screen takes over the tag from the egg screen, so the same relay that was dropped a
    // moment ago now reaches its class.
    lobby->BTN_enterCard(nullptr, roomLayer::TouchType::ENDED);
    lobby->CardGetBack(50, 60);
    auto* cards = lobby->getChildByTagAs<cardLayer>(TAG_OFFER_SCREEN);
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->weekLeft(), 50);
    EXPECT_EQ(cards->monthLeft(), 60);
}

TEST_F(LobbyScreenTest, PushedListsAndPicturesLandWhereTheyBelong) {
    roomLayer* lobby = openLobby();
    lobby->BTN_enterTree(nullptr, roomLayer::TouchType::ENDED);
    auto* tree = lobby->getChildByTagAs<TreeLayer>(TAG_MONEY_TREE);
    ASSERT_NE(tree, nullptr);
    lobby->TreeGetBack(1, 2, 3, 4);
    lobby->TreeDoBack(5, 6, 7, 8, 9);
    EXPECT_EQ(tree->stateAnswers(), 1);
    EXPECT_EQ(tree->harvestAnswers(), 1);
    // The expected values trace the arguments: the harvest answer's fifth, 9, ends up in getcoin
    // and its fourth, 8, in maxcoin. Each counter stands at 1, so neither answer was taken for the
    // other.
    EXPECT_EQ(tree->state().getcoin, 9);
    EXPECT_EQ(tree->state().maxcoin, 8);

    engine::Image image;
    ASSERT_TRUE(image.initBlank(2, 2));
    // The blank texture serves as an identity to compare by pointer; its content plays no part.
    engine::Texture* t = engine::TextureCache::getInstance()->addImage(&image, "push-test");
    rapidjson::Document rows, object;
    // The third row has no gid. The ranking keeps it as id 0 instead of skipping it, so positions
    // still match the pushed list.
    rows.Parse(R"([{"gid":11},{"gid":12},{"nick":"x"}])");
    object.Parse(R"({"gid":13})");
    rankLayer* rank = rankLayer::create();
    ASSERT_NE(rank, nullptr);
    rank->setRankRich(rows);
    rank->setRankCharm(object);  // not an array: ignored
    EXPECT_EQ(rank->richRows(), (std::vector<int>{11, 12, 0}));
    EXPECT_TRUE(rank->charmRows().empty());
    // Id 12 is in the rich list and gets the picture. Id 13 appears just in the ignored object, so
    // its picture is not kept.
    rank->updateAvatars(12, t);
    rank->updateAvatars(13, t);  // in no list
    EXPECT_EQ(rank->avatarOf(12), t);
    EXPECT_EQ(rank->avatarOf(13), nullptr);

    friendLayer* friends = friendLayer::create();
    ASSERT_NE(friends, nullptr);
    // Unlike the ranking, the friends screen keeps a picture for an id although no list was given
    // to it here.
    friends->updateIcon(11, t);
    EXPECT_EQ(friends->iconOf(11), t);
    EXPECT_EQ(friends->iconOf(12), nullptr);

    danLayer* eggs = danLayer::create();
    ASSERT_NE(eggs, nullptr);
    eggs->setRank(rows);
    eggs->setMsglist(object);
    EXPECT_EQ(eggs->rankRows(), 3u);
    // An object where a list is expected counts as no messages, while the egg screen's ranking
    // counts all three rows.
    EXPECT_EQ(eggs->messageRows(), 0u);
}

TEST_F(LobbyScreenTest, RoomControlsOpenTheTableOrExplainTheRefusal) {
    roomLayer* lobby = openLobby();
    lobby->removeChildByTag(TAG_ACTIVITIES);
    // A room of 0 marks a refusal. Button_1 is tried on both sides of its limit: 100000 coins
    // still enter and 100001 are turned away. The refusals for too few coins expect mode 1, the
    // one for too many expects mode 0.
    const struct {
        const char* path;
        int64_t coins;
        int room;
        const char* refusal;
        int mode;
    } cases[] = {
        {"root/Panel_1/Panel_4/Panel_3/Button_2", 99999, 0, "您的金币不够哦，赚点银子再来吧", 1},
        {"root/Panel_1/Panel_4/Panel_3/Button_1", 100001, 0, "您的金币大于10万,去高级场玩玩吧", 0},
        {"root/Panel_1/Panel_4/Panel_3/Button_1", 100000, 1, "", 0},
        {"root/Panel_1/Panel_4/Panel_3/Button_4", 3000000, 4, "", 0},
        {"root/Panel_1/Button_9", 100, 0, "钱币不够", 1},
        {"root/Panel_1/Button_9", 500000, 3, "", 0},
    };
    for (const auto& c : cases) {
        player()->set_money(c.coins);
        hideBox();
        tap("root/Panel_1/Button_game");
        ASSERT_TRUE(find("root/Panel_1/Panel_4")->isVisible());
        // Button_9 lies outside the room panel, so the panel is closed before it is tapped.
        if (std::string(c.path).find("Panel_4") == std::string::npos)
            tap("root/Panel_1/Panel_4/Panel_3/Button_close");
        ASSERT_TRUE(tap(c.path)) << c.path;
        auto* table = lobby->getChildByTagAs<gameLayer>(TAG_TABLE);
        if (c.room == 0) {
            EXPECT_EQ(table, nullptr) << c.path << " " << c.coins;
            EXPECT_TRUE(boxShowing());
            EXPECT_EQ(boxText(), c.refusal);
            EXPECT_EQ(box()->getMode(), c.mode);
        } else {
            ASSERT_NE(table, nullptr) << c.path << " " << c.coins;
            // The stand-in table asks for its seat while no server is connected.
            EXPECT_EQ(boxText(), CServerMsg::kDisconnectText);
            EXPECT_EQ(table->state().roomId, c.room);
            // Both friend ids stay 0 for an ordinary entry; a friend's room sets them.
            EXPECT_EQ(table->state().friendRoomId, 0);
            EXPECT_EQ(table->state().friendTableId, 0);
            EXPECT_EQ(table->state().onlineRewardSeconds, 0);
            EXPECT_EQ(table->getLocalZOrder(), 30);
            // The table is taken away so that a refusal in the next case cannot find one left
            // over.
            table->removeFromParent();
        }
        // Hiding the panel makes the visibility check at the top of the loop prove that this
        // round's tap opened it.
        find("root/Panel_1/Panel_4")->setVisible(false);
    }
    EXPECT_EQ(audioCalls().empty(), false);

    player()->set_money(1000000);
    // A friend's room is entered by room and table number, and both must reach the table. One
    // million coins are enough for room 4, and one coin less is refused below.
    lobby->EnterFriendRoom(4, 777);
    auto* table = lobby->getChildByTagAs<gameLayer>(TAG_TABLE);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->state().roomId, 4);
    EXPECT_EQ(table->state().friendRoomId, 4);
    EXPECT_EQ(table->state().friendTableId, 777);
    table->removeFromParent();
    player()->set_money(999999);
    lobby->EnterFriendRoom(4, 777);
    EXPECT_EQ(lobby->getChildByTag(TAG_TABLE), nullptr);
    EXPECT_EQ(boxText(), "好友目前在高级房间，您还无法进入，赶紧充值吧！");

    player()->set_money(10000000);
    // Quick start chooses room 3 for ten million coins, just as Button_9 did for 500000, though
    // this balance is well above the 3000000 that entered room 4.
    lobby->QuickGame();
    ASSERT_NE(lobby->getChildByTagAs<gameLayer>(TAG_TABLE), nullptr);
    EXPECT_EQ(lobby->getChildByTagAs<gameLayer>(TAG_TABLE)->state().roomId, 3);
    lobby->removeChildByTag(TAG_TABLE);

    // The swap table opens even with a negative balance, so this control makes no check of the
    // coins.
    player()->set_money(-5);
    ASSERT_TRUE(tap("root/Panel_1/Button_qian"));
    auto* king = lobby->getChildByTagAs<KingLayer>(TAG_SWAP_TABLE);
    ASSERT_NE(king, nullptr);
    EXPECT_EQ(king->state().roomId, 120);
    EXPECT_EQ(king->state().onlineRewardSeconds, 0);
}

TEST_F(LobbyScreenTest, BackKeyChecksInOrder) {
    roomLayer* lobby = openLobby();
    lobby->removeChildByTag(TAG_ACTIVITIES);
    // Counts afresh on every call, as confirmation boxes can pile up under one tag.
    auto confirms = [&]() { return childrenWithTag(lobby, TAG_EXIT_CONFIRM); };

    lobby->QuickGame();
    ASSERT_NE(lobby->getChildByTag(TAG_TABLE), nullptr);
    // While a table is open the lobby must not put up its own quit question.
    releaseKey(engine::KeyCode::Back);
    EXPECT_EQ(confirms(), 0u);
    lobby->removeChildByTag(TAG_TABLE);

    lobby->OpenFriend();
    auto* friends = lobby->getChildByTagAs<friendLayer>(TAG_FRIENDS);
    friends->SetChatLayer(true);
    // The chat inside the friends screen closes first and the screen itself stays. The second
    // press, this time Backspace, then closes the screen, and neither press reaches the quit
    // question.
    releaseKey(engine::KeyCode::Back);
    EXPECT_EQ(lobby->getChildByTag(TAG_FRIENDS), friends);
    EXPECT_FALSE(friends->isChatLayerVisible());
    releaseKey(engine::KeyCode::Backspace);
    EXPECT_EQ(lobby->getChildByTag(TAG_FRIENDS), nullptr);
    EXPECT_EQ(confirms(), 0u);

    lobby->BTN_enterDice(nullptr, roomLayer::TouchType::ENDED);
    releaseKey(engine::KeyCode::Back);
    EXPECT_EQ(confirms(), 0u);
    // The dice screen is removed by hand so that nothing is open when the quit question is tried.
    lobby->removeChildByTag(TAG_DICE);

    releaseKey(engine::KeyCode::Return);
    releaseKey(engine::KeyCode::Back);
    // Return and Back each add a box, and an open one does not stop the next. Cancelling takes
    // away one of the two, which leaves one for the confirmation to remove.
    EXPECT_EQ(confirms(), 2u);
    auto* box = lobby->getChildByTagAs<TipsTwo>(TAG_EXIT_CONFIRM);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getRichText()->getDumpText(), "退出游戏?");
    EXPECT_EQ(box->getLocalZOrder(), 9999);
    lobby->Exit_Cancel();
    EXPECT_EQ(confirms(), 1u);
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
    lobby->Exit_OK();
    EXPECT_EQ(confirms(), 0u);
    // Confirming ends the director, so this check comes last.
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
}

TEST_F(LobbyScreenTest, ReturnGoesToTheBackHandlerAndEnterToTheHornBar) {
    roomLayer* lobby = openLobby();
    lobby->removeChildByTag(TAG_ACTIVITIES);
    auto* horn = lobby->getChildByTagAs<DaLayer>(TAG_HORN_BAR);
    ASSERT_NE(horn, nullptr);
    // With text in the edit box an attempted send gets past the empty-text check and reaches the
    // disconnect notice, which shows whether the bar reacted to a key.
    typeInto(horn->editBox(), "hello");
    hideBox();
    // Return: the quit box, and the horn bar sends nothing (no disconnect notice).
    releaseKey(engine::KeyCode::Return);
    EXPECT_EQ(childrenWithTag(lobby, TAG_EXIT_CONFIRM), 1u);
    EXPECT_FALSE(boxShowing());
    // The quit box is removed here so that the zero counts in the loop are about the keys pressed
    // there.
    lobby->Exit_Cancel();
    // Enter, keypad enter and d-pad down: the horn bar sends (refused here: no server), no quit box.
    for (engine::KeyCode key :
         {engine::KeyCode::Enter, engine::KeyCode::KeypadEnter, engine::KeyCode::DpadDown}) {
        // The box is hidden for each key, so the notice must be raised again by that key.
        hideBox();
        releaseKey(key);
        EXPECT_EQ(boxText(), CServerMsg::kDisconnectText) << int(key);
        EXPECT_TRUE(boxShowing());
        EXPECT_EQ(childrenWithTag(lobby, TAG_EXIT_CONFIRM), 0u) << int(key);
    }
}

TEST_F(LobbyScreenTest, ChangeBGMRestartsTheLobbyMusicOnlyWhenSilent) {
    auto* audio = engine::Audio::getInstance();
    // The call is static and needs no open lobby.
    roomLayer::ChangeBGM();
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    const size_t calls = audioCalls().size();
    EXPECT_EQ(audioCalls().back().file, "audio/bgroom.mp3");
    EXPECT_TRUE(audioCalls().back().loop);
    roomLayer::ChangeBGM();
    // An unchanged number of recorded calls shows that the second request did not even restart the
    // music, since a restart would add a call.
    EXPECT_EQ(audioCalls().size(), calls);
}

}  // namespace
}  // namespace lobbytest
