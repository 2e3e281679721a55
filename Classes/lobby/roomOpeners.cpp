// The lobby's openers: the room entries and the buttons that open the other screens.
#include "BjLayer.h"
#include "CClientFunctions.h"
#include "CoreUi.h"
#include "DiceLayer.h"
#include "GameCmd.pb.h"
#include "HorseLayer.h"
#include "LobbyRules.h"
#include "MissionLayer.h"
#include "PrivateLayer.h"
#include "ScreenFactory.h"
#include "Tags.h"
#include "TigerLayer.h"
#include "TreeLayer.h"
#include "VersionTool.h"
#include "WarLayer.h"
#include "WidgetKit.h"
#include "activityLayer.h"
#include "cardLayer.h"
#include "danLayer.h"
#include "engine/engine.h"
#include "rechargeLayer.h"
#include "roomLayer.h"
#include "roomLayerParts.h"
#include "setLayer.h"
#include "sslLayer.h"
#include "xinLayer.h"

namespace {
using roomparts::click;
using roomparts::ended;

constexpr int kKingRoom = 120;
// Consent text for the ranking. topBtnEvent shows it instead of the board while the stored
// agreement is false, and only when the app's identifier is in the list below.
const char* const kRankNotice =
    "《Pelorin》将会上传您的用户和游戏信息，我们不会泄露您的任何隐私数据，排行榜和游戏中将会需要收集和显示您"
    "的相关游戏信息，如果您点击了确定按钮表示您同意该约定";
const char* const kRankApps[] = {"com.velk.quorvine", "com.purtem.tarnwhisk", "com.velk.mox.qpt",
                                 "com.velk.rf.qpt"};

// A null sender and a sender that is no Node both come out of dynamic_cast as null, so both give
// tag 0. Rules that take the tag therefore have to cope with 0.
int senderTag(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : 0;
}

// Called for an entry whose room is 0. An empty text makes the refusal silent; otherwise the entry
// also says in which mode the tip is shown.
void refuse(const LobbyRules::Entry& e) {
    if (!e.text.empty())
        CoreUi::showTip(e.text, e.mode, 0);
}
}  // namespace

// --- room entry ----------------------------------------------------------------------------------

void roomLayer::openTable(int roomId, int friendRoomId, int friendTableId) {
    // The ids have to be in args before the factory call, because the table receives them only
    // there. When the factory returns null the lobby stays as it was.
    ScreenArgs args;
    args.roomId = roomId;
    args.friendRoomId = friendRoomId;
    args.friendTableId = friendTableId;
    engine::Node* table = ScreenFactory::create(ScreenKind::Table, args);
    if (!table)
        return;
    table->setPosition(0, 0);
    addChild(table, Z_TABLE, TAG_TABLE);
}

// One handler can serve several room buttons, since the button's tag tells LobbyRules which one
// was tapped. A touch reports several phases, and acting on ENDED alone gives one entry per tap;
// the other handlers here test it for the same reason.
void roomLayer::BTN_enterRoom(engine::Ref* sender, TouchType type) {
    if (!ended(type))
        return;
    click();
    const LobbyRules::Entry e = LobbyRules::roomButton(senderTag(sender), WidgetKit::ownMoney());
    if (e.room)
        openTable(e.room, 0, 0);
    else
        refuse(e);
}

// Same path as a room button, but the rule picks the room from the player's money alone, so no
// sender or touch is needed.
void roomLayer::QuickGame() {
    const LobbyRules::Entry e = LobbyRules::quickGame(WidgetKit::ownMoney());
    if (e.room)
        openTable(e.room, 0, 0);
    else
        refuse(e);
}

// The room in the rule's answer serves only as yes or no here; the table opens with the caller's
// own ids. Room 5 with table 12 becomes openTable(5, 5, 12), where a plain entry to room 5 is
// openTable(5, 0, 0).
void roomLayer::EnterFriendRoom(int roomId, int tableId) {
    const LobbyRules::Entry e = LobbyRules::friendFollow(roomId, WidgetKit::ownMoney());
    if (e.room)
        openTable(roomId, roomId, tableId);
    else
        refuse(e);
}

// Opens one fixed room on the SwapTable screen and does not ask LobbyRules first. It has a tag of
// its own, so a lookup by TAG_TABLE does not find it.
void roomLayer::BTN_enterRoomKing(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    ScreenArgs args;
    args.roomId = kKingRoom;
    engine::Node* table = ScreenFactory::create(ScreenKind::SwapTable, args);
    if (!table)
        return;
    table->setPosition(0, 0);
    addChild(table, Z_TABLE, TAG_SWAP_TABLE);
}

// --- openers -------------------------------------------------------------------------------------

void roomLayer::BTN_enterSign(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    hideMenu();
    // Has to come before Show_Day, or it could take away a panel that Show_Day has just added
    // under this tag.
    removeChildByTag(TAG_SIGN_IN_EXTRA);
    Show_Day();
}

void roomLayer::topBtnEvent(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    hideMenu();
    // A missing key reads as false, so a player who was never asked counts as not agreed. Nothing
    // here writes the key.
    const bool agreed = engine::Settings::getInstance()->getBoolForKey("isrankagree", false);
    const std::string app = VersionTool::getInstance()->getAppIdent();
    bool asks = false;
    for (const char* id : kRankApps) asks = asks || app == id;
    // Both conditions are needed for the notice: a listed app with agreement goes straight to the
    // ranking, and so does an unlisted app whatever the setting says.
    if (asks && !agreed)
        CoreUi::showTip(kRankNotice, 9, 0);
    else
        StartRk();
}

void roomLayer::BTN_enterSetup(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    hideMenu();
    if (setLayer* settings = setLayer::create()) {
        settings->setPosition(0, 0);
        // Added without a tag, so it can't be found by one; setLayer::onEnter looks for an older
        // dialog by type instead.
        addChild(settings, Z_SCREEN);
    }
}

void roomLayer::activityBtnEvent(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    // The name is set only when a screen came back. It gives a second way to find this child
    // besides its tag.
    if (activityLayer* notices = openChild<activityLayer>(TAG_ACTIVITIES, Z_SCREEN))
        notices->setName("activityLayer");
}

void roomLayer::BTN_enterRecharge(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    openChild<rechargeLayer>(TAG_STORE, Z_SCREEN);
}

// The handler adds only the touch test and the click to OpenShop, so code without a touch event
// can open the same screen directly. The info, VIP and friend handlers are split the same way.
void roomLayer::BTN_enterShop(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    OpenShop();
}

void roomLayer::BTN_enterMission(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    openChild<MissionLayer>(TAG_MISSIONS, Z_SIDE_SCREEN);
}

void roomLayer::BTN_enterInfo(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    OpenIcon();
}

void roomLayer::BTN_enterVIP(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    OpenVip();
}

void roomLayer::BTN_enterFriend(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    OpenFriend();
}

void roomLayer::BTN_enterBaoJi(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    // The sign-up screen is the one opener that keeps an earlier copy.
    if (BjLayer* signup = BjLayer::create()) {
        signup->setPosition(0, 0);
        addChild(signup, Z_SCREEN, TAG_MATCH_SIGNUP);
    }
}

void roomLayer::BTN_enterWarRoom(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    openChild<WarLayer>(TAG_HUNDRED_TABLE, Z_SCREEN);
}

void roomLayer::BTN_enterPrivateRoom(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    openChild<PrivateLayer>(TAG_PRIVATE_ROOMS, Z_SCREEN);
}

void roomLayer::BTN_enterDice(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    openChild<DiceLayer>(TAG_DICE, Z_SIDE_SCREEN);
}

void roomLayer::BTN_enterTree(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    openChild<TreeLayer>(TAG_MONEY_TREE, Z_SIDE_SCREEN);
}

// danLayer, xinLayer and cardLayer share TAG_OFFER_SCREEN, so a lookup by that tag finds whichever
// of the three is open. Code that needs a certain one has to check its type.
void roomLayer::BTN_enterDan(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    openChild<danLayer>(TAG_OFFER_SCREEN, Z_SIDE_SCREEN);
}

void roomLayer::BTN_enterXin(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    openChild<xinLayer>(TAG_OFFER_SCREEN, Z_SIDE_SCREEN);
}

void roomLayer::BTN_enterHorse(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    openChild<HorseLayer>(TAG_HORSE_RACE, Z_SIDE_SCREEN);
}

void roomLayer::BTN_enterTeger(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    openChild<TigerLayer>(TAG_TIGER, Z_SIDE_SCREEN);
}

void roomLayer::BTN_enterCard(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    openChild<cardLayer>(TAG_OFFER_SCREEN, Z_SIDE_SCREEN);
}

void roomLayer::BTN_GetOnline(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    // The command alone is the request, hence the null body. Nothing on the screen changes at this
    // point.
    CClientFunctions::getInstance()->sendMsg(game_cmd::ONLINE_REWARD_GET, nullptr, true);
}

void roomLayer::menuEnterRoom(engine::Ref*) {
    // This screen hangs on the root layer and not on the lobby, so it must be looked up there by
    // its root tag. The root is tested first, so no screen is created that would have no parent.
    engine::Node* root = CoreUi::rootLayer();
    if (!root)
        return;
    if (sslLayer* lottery = sslLayer::create()) {
        lottery->setPosition(0, 0);
        root->addChild(lottery, Z_SCREEN, TAG_ROOT_LOTTERY);
    }
}

void roomLayer::topCloseBtnEvent(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    // Written on every finished tap, whether or not a board was there to remove.
    engine::log("removed top board");
    removeChildByTag(TAG_TOP_BOARD);
}
