/*
 * Runs the lobby screen: it binds the layout, draws the player's name, balances, VIP badge and
 * avatar, and turns server notices into redraws, tips and badges. init() sends two requests, loads
 * the layout and registers one handler per command; bindWidgets() fills the widget pointers;
 * onEnter() draws the player and requests mail and card data. Handlers look at the result code
 * before they parse a body. Child screens are kept under tags, which the relays use to pass
 * answers on and the back key uses to choose what to close. A widget the layout lacks stays null,
 * so pointers are tested before use.
 */
#include "roomLayer.h"

#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "DaLayer.h"
#include "DropCoin.h"
#include "GameCmd.pb.h"
#include "HelloWorld.h"
#include "HttpCusClient.h"
#include "LobbyRules.h"
#include "LogicMsg.pb.h"
#include "ProfilePage.h"
#include "Tags.h"
#include "TipsTwo.h"
#include "TreeLayer.h"
#include "WidgetKit.h"
#include "activityLayer.h"
#include "cardLayer.h"
#include "engine/engine.h"
#include "friendLayer.h"
#include "mailLayer.h"
#include "playAudio.h"
#include "playerInfoLayer.h"
#include "roomLayerParts.h"
#include "shopLayer.h"
#include "vipLayer.h"

namespace {
using roomparts::click;
using roomparts::ended;

const char* const kLayout = "room30.csb";
const char* const kLotterySound = "audio/ssl.mp3";
constexpr int kTipRelief = 5;  // confirming claims the relief
// Kind of tip passed to showTip() for a lottery win; the amount goes along as the third argument.
constexpr int kTipLotteryWin = 3;

// A touch phase handler of the lobby, as a row's listener.
std::function<void(engine::Ref*, roomLayer::TouchType)> member(roomLayer* self,
                                                               void (roomLayer::*fn)(engine::Ref*,
                                                                                     roomLayer::TouchType)) {
    // The listener holds a bare pointer to the lobby, so it may be given only to widgets that do
    // not outlive it.
    return [self, fn](engine::Ref* sender, roomLayer::TouchType type) { (self->*fn)(sender, type); };
}
}  // namespace

// Returns null when either the allocation or init() fails. The result is autoreleased, so the
// caller has to add it to a parent or retain it to keep it.
roomLayer* roomLayer::create() {
    auto* lobby = new (std::nothrow) roomLayer();
    if (lobby && lobby->init()) {
        lobby->autorelease();
        return lobby;
    }
    // Reached with a null pointer or with a lobby whose init() failed; delete accepts both.
    delete lobby;
    return nullptr;
}

roomLayer::roomLayer() = default;
roomLayer::~roomLayer() = default;

const char* roomLayer::getTypeName() const {
    return "roomLayer";
}

bool roomLayer::init() {
    if (!ScreenBase::init())
        return false;
    CClientFunctions::getInstance()->sendMsg(game_cmd::NOTIFY_INFO_LIST, nullptr, true);
    CClientFunctions::getInstance()->sendMsg(game_cmd::CAR_INFO_GET, nullptr, true);
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    useLayout(kLayout);
    // Ties each server command to its handler. A handler has the form (body, length, result,
    // context), and a new notice needs a row here to reach the lobby. DayResp and ChangeNameResp
    // are defined with the dialogs they serve.
    commands<roomLayer>(Moment::Entering,
                        {
                            {game_cmd::MONEY_CHANGE_NOTIFY, &roomLayer::MoneyChangeNotify},
                            {game_cmd::POINT_CHANGE_NOTIFY, &roomLayer::PointNotify},
                            {game_cmd::CHAT_RECEIVE_MSG, &roomLayer::ChatMsgNotify},
                            {game_cmd::FRIEND_ADD_NOTICE, &roomLayer::AddFriendNotice},
                            {game_cmd::INTERFACE_REWARD_GET_RESP, &roomLayer::DayResp},
                            {game_cmd::SSL_PRIZE_MONEY_NOTIFY, &roomLayer::SSLMoneyNotify},
                            {game_cmd::PLAYER_INFO_CHANGE_NOTIFY, &roomLayer::PlayerInfoChangeNotify},
                            {game_cmd::MONEY_BROKE_NOTICE, &roomLayer::BrokeNotice},
                            {game_cmd::MONEY_BROKE_GET_RESP, &roomLayer::BrokeGetResp},
                            {game_cmd::ITEM_BACK_NOTIFY, &roomLayer::BackAddNotice},
                            {game_cmd::CHANGE_NAME_RESP, &roomLayer::ChangeNameResp},
                            {game_cmd::ONLINE_REWARD_QUERY_RESP, &roomLayer::OnlineStateNotice},
                            {game_cmd::ONLINE_REWARD_GET_RESP, &roomLayer::OnlineGetResp},
                            {game_cmd::SYSTEM_CMD_NOTIFY, &roomLayer::MsgNotify},
                        });
    // The back key, backspace and return; enter belongs to the horn bar.
    listenKeys([this](engine::KeyCode code) {
        if (isBackKey(code))
            onBackKey();
    });
    return true;
}

// Collects the widget pointers, then sets the star and online animations going. The player panel,
// the openers and the real-name form have their own binders, called from here.
void roomLayer::bindWidgets() {
    m_root = layoutRoot();
    widgets({fill("Panel_1", m_outer), fill("Panel_1/Panel_1", m_playerPanel),
             fill("Panel_1/StarNode{1-16}", m_stars), fill("Panel_1/online", m_online),
             fill("Panel_1/online_3", m_onlineLater), fill("Panel_1/onlineNode", m_onlineNode)});
    if (m_root) {
        for (engine::Node* star : m_stars) {
            if (!star)
                continue;
            // One random number sets the size, speed and length of a star's animation, so the
            // stars do not twinkle in step. With r = 0 the scale is 1.0, with r = 9 it is 1.3.
            const int r = engine::randomInt(0, 9);
            star->setScale(float(r + 30) / 30.f);
            // The star's own timeline is looked up as the action that carries the same tag as the
            // node. A star without one keeps its new size and simply stands still.
            if (auto* own = dynamic_cast<engine::Timeline*>(star->getActionByTag(star->getTag()))) {
                // The factor is applied to the present speed, so a second pass over the same
                // timeline would slow it again. For r = 0 it is 0.125 * 10 / 20 = 0.0625, for r =
                // 9 about 0.119.
                own->setTimeSpeed(own->getTimeSpeed() * 0.125f * float(r + 10) / 20.f);
                // The loop ends at frame r + 25, so stars with different r also repeat after
                // different numbers of frames.
                own->gotoFrameAndPlay(0, r + 25, true);
            }
        }
        playLayout(0, 40, true, 1.f / 5);
    }

    // The horn bar is opened as a child of the lobby and moved 40 units to the left.
    if (DaLayer* horn = openChild<DaLayer>(TAG_HORN_BAR, Z_HORN_BAR))
        horn->setPosition(-40, 0);

    bindPlayerPanel();
    bindOpeners();
    bindRealNameForm();
    if (m_onlineNode) {
        if (auto* own =
                dynamic_cast<engine::Timeline*>(m_onlineNode->getActionByTag(m_onlineNode->getTag()))) {
            // Slows the timeline to a fifth of its present speed before looping frames 0 to 10. As
            // with the stars, repeating this would slow it further.
            own->setTimeSpeed(own->getTimeSpeed() / 5);
            own->gotoFrameAndPlay(0, 10, true);
        }
    }
}

void roomLayer::onEnter() {
    ScreenBase::onEnter();
    CPlayer::getInstance()->GetFriendAdd();
    // The value 1 asks for a full redraw with the avatar; the money notices pass 0 and leave the
    // picture alone.
    updatePlayerInfo(1);

    if (activityLayer* notices = openChild<activityLayer>(TAG_ACTIVITIES, Z_SCREEN))
        notices->setName("activityLayer");

    updateHong();
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("liaotian/vipbq/vipbq.plist", "liaotian/vipbq/vipbq.png");
    frames->addSpriteFramesWithFile("liaotian/bq/bq.plist", "liaotian/bq/bq.png");
    // Loads the numbered sheets zuojia1 to zuojia11. A further sheet needs a higher limit here,
    // and its plist and png must share the number.
    for (int i = 1; i <= 11; ++i) {
        char plist[40], png[40];
        std::snprintf(plist, sizeof plist, "zjgift/zuojia%d.plist", i);
        std::snprintf(png, sizeof png, "zjgift/zuojia%d.png", i);
        frames->addSpriteFramesWithFile(plist, png);
    }
    // Each entry is a path without extension, and both the plist and the png are derived from it:
    // "boom" loads boom.plist and boom.png.
    for (const char* name : {"Game/disappear", "Game/mywin", "Game/otherwin", "boom", "online/bxlight1"})
        frames->addSpriteFramesWithFile(std::string(name) + ".plist", std::string(name) + ".png");
    Check_Day();

    // These requests are only started here. Fresh mail also triggers the first two again, from
    // BackAddNotice().
    HttpCusClient::getInstance()->requireMailCount();
    HttpCusClient::getInstance()->requireMail();
    HttpCusClient::getInstance()->requireCardRewards();
}

void roomLayer::onExit() {
    ScreenBase::onExit();
}

// Binds the player's texts, avatar and VIP badge, and the drop-down menu with its buttons. Rows
// below the menu share one path prefix, so moving the menu in the layout means changing it there
// and in the row that fills m_menu.
void roomLayer::bindPlayerPanel() {
    const std::string menu = "Panel_1/Panel_1/Panel_Menu/";
    widgets({
        fill("Panel_1/Panel_1/Text_1", m_name),
        fill("Panel_1/Panel_1/Text_2", m_id),
        fill("Panel_1/Panel_1/Text_3", m_coins),
        fill("Panel_1/Panel_1/Text_4", m_points),
        fill("Panel_1/Panel_1/touxiang1_1", m_avatar),
        fill("Panel_1/Panel_1/bigvip1_2", m_vipBadge),
        tap("Panel_1/Panel_1/Button_6", [this] { WidgetKit::show(m_menu, !WidgetKit::visible(m_menu)); }),
        fill("Panel_1/Panel_1/Panel_Menu", m_menu),
        at(menu + "Button_15").touchable().pressed(-0.2f).onTouch(member(this, &roomLayer::BTN_enterSign)),
        at(menu + "Button_13").touchable().pressed().onTouch(member(this, &roomLayer::topBtnEvent)),
        at(menu + "Button_16").touchable().pressed().onTouch(member(this, &roomLayer::BTN_enterSetup)),
        tap(menu + "Button_22",
            [this] {
                // The menu is put away before the screen opens, so it is not still unfolded when
                // the player comes back.
                hideMenu();
                click();
                openChild<mailLayer>(TAG_MAIL, Z_SCREEN);
            }),
        fill(menu + "Button_22/mailnew", m_mailBadge).shown(false),
        fill(menu + "Button_22/mailnew/ct", m_mailCount),
        tap(menu + "Button_27",
            [this] {
                hideMenu();
                WidgetKit::show(m_realForm, true);
            })
            .shown(false),
        at("Panel_1/Panel_1/Button_1")
            .touchable()
            .pressed()
            .onTouch(member(this, &roomLayer::BTN_enterRecharge)),
    });
}

// Binds the lobby buttons that lead to other screens and the two panels that open in place,
// m_chooser and m_morePanel.
void roomLayer::bindOpeners() {
    auto opener = [this](const std::string& name, void (roomLayer::*fn)(engine::Ref*, TouchType),
                         float zoom = -0.1f) {
        // Names are given relative to Panel_1, which is added here. The zoom is the press effect:
        // -0.1 unless a row asks for another value, as the ones with -0.2 do.
        return at("Panel_1/" + name).touchable().pressed(zoom).onTouch(member(this, fn));
    };
    widgets({
        opener("Button_7", &roomLayer::activityBtnEvent),
        // Button_8 first got the shop; the recharge dialog replaced it.
        opener("Button_8", &roomLayer::BTN_enterRecharge),
        opener("Button_10", &roomLayer::BTN_enterMission),
        opener("Button_9", &roomLayer::BTN_enterRoom, -0.2f),
        opener("Button_20", &roomLayer::BTN_enterInfo),
        opener("Button_11", &roomLayer::BTN_enterVIP, -0.2f),
        opener("Button_friend", &roomLayer::BTN_enterFriend, -0.2f),
        fill("Panel_1/Button_friend/Sprite_unread", m_friendDot).shown(false),
        opener("Button_qian", &roomLayer::BTN_enterRoomKing),
        opener("Button_baoji", &roomLayer::BTN_enterBaoJi),
        fill("Panel_1/Panel_4", m_chooser),
        tap("Panel_1/Button_game", [this] { WidgetKit::show(m_chooser, true); }),
        tap("Panel_1/Panel_4/Panel_3/Button_close", [this] { WidgetKit::show(m_chooser, false); }),
        opener("Panel_4/Panel_3/Button_{1-4}", &roomLayer::BTN_enterRoom),
        opener("Button_war", &roomLayer::BTN_enterWarRoom),
        opener("Button_private", &roomLayer::BTN_enterPrivateRoom),
        opener("Button_dice", &roomLayer::BTN_enterDice),
        opener("Button_17", &roomLayer::BTN_enterTree),
        opener("Button_26", &roomLayer::BTN_enterDan),
        opener("Button_25", &roomLayer::BTN_enterXin),
        fill("Panel_1/Panel_5", m_morePanel),
        tap("Panel_1/Button_24", [this] { WidgetKit::show(m_morePanel, true); }).shown(false),
        tap("Panel_1/Panel_5/Button_25", [this] { WidgetKit::show(m_morePanel, false); }),
    });
}

// Real-name form: two edit boxes, a cancel and a submit.
void roomLayer::bindRealNameForm() {
    widgets({fill("Panel_1/Panel_6", m_realForm), fill("Panel_1/Panel_6/Text_a", m_realHosts[0]),
             fill("Panel_1/Panel_6/Text_b", m_realHosts[1]),
             tap("Panel_1/Panel_6/Button_27", [this] { WidgetKit::show(m_realForm, false); }),
             tap("Panel_1/Panel_6/Button_28", [this] { submitRealName(); })});
    // Runs parallel to m_realHosts: index 0 is the name with Text_a, index 1 the id with Text_b.
    // The two orders must stay the same, or submitRealName() would check the name as an id.
    engine::EditBox** boxes[] = {&m_realName, &m_realId};
    for (int k = 0; k < 2; ++k) {
        engine::Node* host = m_realHosts[k];
        // Without a host the box pointer is not set here, and submitRealName() treats a null box
        // as empty input.
        if (!host)
            continue;
        engine::EditBox* box = engine::EditBox::create(host->getContentSize(), "Login/input_1.png");
        // The box is a child of the host and has its size, so with the anchor in the lower left
        // corner and the default position it covers the host exactly. The rename dialog differs:
        // there the box is a sibling and is centred.
        box->setAnchorPoint(engine::Vec2(0, 0));
        box->setFont("Paint Boy", 20);
        box->setFontColor(engine::Color3(186, 152, 112));
        box->setPlaceHolder("请输入用户名");
        box->setPlaceholderFontSize(20);
        box->setPlaceholderFontColor(engine::Color3(66, 66, 66));
        box->setMaxLength(20);
        box->setReturnType(engine::EditBox::ReturnType::DONE);
        host->addChild(box);
        *boxes[k] = box;
    }
}

void roomLayer::hideMenu() {
    if (m_menu)
        m_menu->setVisible(false);
}

// --- player panel --------------------------------------------------------------------------------

void roomLayer::setAvatarSprite(engine::Sprite* sprite) {
    // The test comes before the old picture is removed, so a picture that could not be created
    // leaves the earlier one in place.
    if (!m_avatar || !sprite)
        return;
    // One avatar picture at a time: the new one replaces the earlier.
    while (engine::Node* old = m_avatar->getChildByTag(kAvatarSpriteTag)) m_avatar->removeChild(old, true);
    const engine::Size box = m_avatar->getContentSize();
    const engine::Size own = sprite->getContentSize();
    // Guards the division against an empty picture. Width and height are scaled separately, so the
    // picture fills the frame without keeping its proportions: 200 x 50 in a 100 x 100 frame gets
    // the scales 0.5 and 2.
    if (own.width > 0 && own.height > 0)
        sprite->setScale(box.width / own.width, box.height / own.height);
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    m_avatar->addChild(sprite, 0, kAvatarSpriteTag);
}

// Takes a picture together with the account it belongs to and drops it unless that is the player's
// own account, so another player's picture cannot land in this panel.
void roomLayer::receiveAvatar(int accountId, engine::Texture* texture) {
    if (CPlayer::getInstance()->isOwnAccount(accountId))
        updateAvatar(texture);
}

void roomLayer::updateAvatar(engine::Texture* texture) {
    if (!texture)
        return;
    setAvatarSprite(engine::Sprite::createWithTexture(texture));
}

// Redraws the panel from the stored player info and does nothing while there is none. With full ==
// 1 it also rebuilds the avatar; with any other value it updates only the texts, the VIP badge and
// the aura, which spares the picture on each change of balance.
void roomLayer::updatePlayerInfo(int full) {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    if (!info)
        return;
    const int vip = info->power();
    // Every money and VIP notice redraws the panel: texts that already read so are not laid out again.
    if (m_name) {
        ProfilePage::setText(m_name, info->name());
        m_name->setTextColor(LobbyRules::nameColour(vip));
    }
    if (full == 1) {
        char icon[64] = {0};
        CPlayer::getInstance()->get_icon(info->account_id(), icon, info->sex());
        setAvatarSprite(engine::Sprite::create(icon));
    }
    // One buffer serves all the texts below, so each must be handed over before the next is
    // formatted.
    char text[48];
    if (m_id) {
        std::snprintf(text, sizeof text, "ID:%d", info->account_id());
        ProfilePage::setText(m_id, text);
    }
    if (m_coins) {
        // The cast gives the balance the exact type that %lld expects, whatever integer type the
        // message uses.
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(info->money()));
        ProfilePage::setText(m_coins, text);
    }
    if (m_points) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(info->point()));
        ProfilePage::setText(m_points, text);
    }
    if (m_vipBadge) {
        if (vip == 0) {
            m_vipBadge->setVisible(false);
        } else {
            std::snprintf(text, sizeof text, "bigvip/bigvip%d.png", vip);
            m_vipBadge->setTexture(std::string(text));
        }
    }
    if (vip == 20)
        ProfilePage::drawAura(m_avatar);
    if (full == 1) {
        // The texture cache is searched by the account number written as text, such as "1024" for
        // account 1024. Whoever stores a downloaded avatar must use the same key, or this lookup
        // misses and the picture is requested again on each full redraw.
        const std::string key = std::to_string(info->account_id());
        // A hit replaces the icon drawn above at once. A miss leaves the icon in place and starts
        // the request.
        if (engine::Texture* cached = engine::TextureCache::getInstance()->getTextureForKey(key))
            updateAvatar(cached);
        else
            HttpCusClient::getInstance()->imgOtherHttpRequest(info->account_id());
    }
}

// Recomputes the dot from the number of unread senders alone, so with none unread it also puts out
// a dot lit by a friend request.
void roomLayer::updateHong() {
    SetHong(CPlayer::getInstance()->unreadSenderCount() > 0);
}

void roomLayer::SetHong(bool visible) {
    if (m_friendDot)
        m_friendDot->setVisible(visible);
}

// Takes the count as text and leaves it to mailBadge() to decide whether a badge is shown and what
// it says.
void roomLayer::updateNewMail(std::string count) {
    const LobbyRules::MailBadge badge = LobbyRules::mailBadge(count);
    if (!m_mailBadge)
        return;
    m_mailBadge->setVisible(badge.visible);
    // A hidden badge keeps its old text, which is not seen and is rewritten the next time the
    // badge is shown.
    if (!badge.visible)
        return;
    if (m_mailCount)
        m_mailCount->setString(badge.text);
}

// --- handlers ------------------------------------------------------------------------------------

void roomLayer::MoneyChangeNotify(const char*, int, int result, void*) {
    // The body is not read: the notice only signals a change, and the amounts come from the stored
    // player info.
    if (result == 0)
        updatePlayerInfo(0);
}
void roomLayer::PointNotify(const char*, int, int result, void*) {
    if (result == 0)
        updatePlayerInfo(0);
}
void roomLayer::PlayerInfoChangeNotify(const char*, int, int result, void*) {
    // Name, sex or picture may have changed, so this notice asks for the full redraw, unlike the
    // two balance notices.
    if (result == 0)
        updatePlayerInfo(1);
}
void roomLayer::AddFriendNotice(const char*, int, int result, void*) {
    if (result == 0)
        SetHong(true);
}

void roomLayer::ChatMsgNotify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::ChatReceiveMsg msg;
    if (!DaLayer::readChat(body, length, msg))
        return;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    // A message on channel 4 lights the friend dot only when it is addressed to this player. One
    // on channel 5 is shown to everybody as a tip, and other channels are ignored here.
    if (msg.channel() == 4) {
        if (info && msg.aid_to() == info->account_id())
            SetHong(true);
    } else if (msg.channel() == 5) {
        CoreUi::showTip(msg.msg(), 0, 0);
    }
}

// --- rewards and notices ---------------------------------------------------------------------------

void roomLayer::showCoinOverlay(const std::string& caption) {
    DropCoin::showKept(this, m_coinOverlay, caption);
}

void roomLayer::BrokeNotice(const char* body, int length, int result, void*) {
    base::Int32IDValue msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    char text[160];
    // The id field carries the amount granted and the value field the number of times it can still
    // be claimed. With 2000 and 2 the tip reads 救济金2000 and 领取2次.
    std::snprintf(text, sizeof text, "哎呀，输破产啦，系统送你救济金%d，还可以领取%d次。", msg.id(),
                  msg.value());
    CoreUi::showTip(text, kTipRelief, 0);
}

void roomLayer::BrokeGetResp(const char*, int, int result, void*) {
    // Only a failure is reported; a successful claim passes here without a message.
    if (result != 0)
        CoreUi::showTip("哎呀，救济金领取失败！", 0, 0);
}

void roomLayer::OnlineStateNotice(const char* body, int length, int result, void*) {
    base::PlayerFlag msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
}

void roomLayer::OnlineGetResp(const char* body, int length, int result, void*) {
    logic_msg::OnLineGetInfo msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    // A granted reward puts the online button and its animation back and hides the picture shown
    // in their place. The overlay then names the coins, for example "500金币".
    if (m_onlineNode)
        m_onlineNode->setVisible(true);
    if (m_online)
        m_online->setVisible(true);
    WidgetKit::show(m_onlineLater, false);
    char caption[48];
    std::snprintf(caption, sizeof caption, "%d%s", msg.coin(), "金币");
    showCoinOverlay(caption);
}

void roomLayer::SSLMoneyNotify(const char* body, int length, int result, void*) {
    base::Int32ID msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    // The tip counts in units of 万 (10,000), and integer division drops the rest: 250000 gives 25,
    // 259999 also gives 25, and anything below 10000 gives 0.
    const int n = msg.id() / 10000;
    playAudio::getInstance()->playEffect(kLotterySound, 0);
    char text[96];
    std::snprintf(text, sizeof text, "恭喜您时时乐中奖啦，获得%d万金币！", n);
    CoreUi::showTip(text, kTipLotteryWin, n);
}

void roomLayer::BackAddNotice(const char* body, int length, int result, void*) {
    base::StringKey msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    // A returned item makes the stored mail data out of date, so both the count and the list are
    // requested again before the tip is shown.
    HttpCusClient::getInstance()->requireMailCount();
    HttpCusClient::getInstance()->requireMail();
    CoreUi::showTip(msg.key(), 0, 0);
}

void roomLayer::MsgNotify(const char* body, int length, int result, void*) {
    base::StringMsg msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    CoreUi::showTip(msg.msg(), 0, 0);
}

// --- relays --------------------------------------------------------------------------------------

void roomLayer::TreeGetBack(int coin, int nexttime, int speed, int maxcoin) {
    // The answer can arrive after the player has closed the tree. Then no such child is found and
    // the answer is dropped; the same holds for TreeDoBack().
    if (auto* tree = getChildByTagAs<TreeLayer>(TAG_MONEY_TREE))
        tree->TreeGetBack(coin, nexttime, speed, maxcoin);
}

void roomLayer::TreeDoBack(int coin, int nexttime, int speed, int maxcoin, int getcoin) {
    if (auto* tree = getChildByTagAs<TreeLayer>(TAG_MONEY_TREE))
        tree->TreeDoBack(coin, nexttime, speed, maxcoin, getcoin);
}

void roomLayer::CardGetBack(int week, int month) {
    // Tag 180 may hold the egg-smashing or first-purchase screen instead.
    if (auto* cards = getChildByTagAs<cardLayer>(TAG_OFFER_SCREEN))
        cards->upDateTimeLast(week, month);
}

void roomLayer::reAddBaiRen() {}

void roomLayer::ChangeBGM() {
    auto* audio = engine::Audio::getInstance();
    // Starts the lobby music only when nothing is playing. A running track is neither restarted
    // nor replaced, so another track has to be stopped before this call has an effect.
    if (!audio->isBackgroundMusicPlaying())
        audio->playBackgroundMusic("audio/bgroom.mp3", true);
}

void roomLayer::StartRk() {
    CoreUi::openRanking();
}

void roomLayer::OpenIcon() {
    openChild<playerInfoLayer>(TAG_OWN_PROFILE, Z_SCREEN);
}
void roomLayer::OpenFriend() {
    // onBackKey() looks for this screen under the same tag, so a change of tag must be made in
    // both places.
    openChild<friendLayer>(TAG_FRIENDS, Z_SCREEN);
}
void roomLayer::OpenShop() {
    openChild<shopLayer>(TAG_STORE, Z_SCREEN);
}
void roomLayer::OpenVip() {
    openChild<vipLayer>(TAG_VIP, Z_SCREEN);
}

void roomLayer::updateplayerAvatar() {
    engine::log("update player  avatar success");
}

// Leaves the current account: it tells the server, marks the player as logged out and goes back to
// the login scene. Without player info the message carries the id 0.
void roomLayer::SwitchAcc() {
    base::Int32ID msg;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    msg.set_id(info ? info->account_id() : 0);
    CClientFunctions::getInstance()->sendMsg(game_cmd::LOGIN_RE, &msg, true);
    CPlayer::getInstance()->setLoginStat(false);
    engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
}

// --- back key ------------------------------------------------------------------------------------

void roomLayer::onBackKey() {
    // A table handles its own back key (its leave box); the lobby's exit box must not rise over it.
    for (int table : {TAG_TABLE, TAG_SWAP_TABLE, TAG_HUNDRED_TABLE, TAG_MATCH_TABLE})
        if (getChildByTag(table))
            return;
    // The friends screen closes in two steps: the first press hides an open chat, the next one
    // removes the screen itself.
    if (engine::Node* friends = getChildByTag(TAG_FRIENDS)) {
        auto* screen = dynamic_cast<friendLayer*>(friends);
        if (screen && screen->isChatLayerVisible())
            screen->SetChatLayer(false);
        else
            removeChild(friends, true);
        // Either way the key press is used up, so the exit box does not appear on top of what was
        // just closed.
        return;
    }
    // While the dice or horse race screen is open the key does nothing here, just as with the
    // tables above.
    if (getChildByTag(TAG_DICE) || getChildByTag(TAG_HORSE_RACE))
        return;
    TipsTwo* confirm = TipsTwo::create();
    if (!confirm)
        return;
    confirm->setTiptext("退出游戏?", 0, 0);
    // The box reports back through these two methods, and both find it by the tag given in the
    // next line. That tag must therefore stay the one they remove.
    confirm->SetCallBack(this, &roomLayer::Exit_OK, &roomLayer::Exit_Cancel);
    addChild(confirm, Z_CONFIRM_BOX, TAG_EXIT_CONFIRM);
}

// The confirm box is taken down before the director is told to end the game.
void roomLayer::Exit_OK() {
    removeChildByTag(TAG_EXIT_CONFIRM);
    engine::Director::getInstance()->end();
}

void roomLayer::Exit_Cancel() {
    removeChildByTag(TAG_EXIT_CONFIRM);
}
