#include "roomLayer.h"

#include <cstdio>

#include "Base.pb.h"
#include "BjLayer.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreLayout.h"
#include "CoreUi.h"
#include "DaLayer.h"
#include "DiceLayer.h"
#include "DropCoin.h"
#include "GameCmd.pb.h"
#include "HelloWorld.h"
#include "HorseLayer.h"
#include "HttpCusClient.h"
#include "LobbyRules.h"
#include "LogicMsg.pb.h"
#include "MissionLayer.h"
#include "PrivateLayer.h"
#include "RewardRules.h"
#include "ScreenFactory.h"
#include "Tags.h"
#include "TigerLayer.h"
#include "TipsTwo.h"
#include "TreeLayer.h"
#include "VersionTool.h"
#include "WarLayer.h"
#include "activityLayer.h"
#include "cardLayer.h"
#include "danLayer.h"
#include "engine/engine.h"
#include "friendLayer.h"
#include "mailLayer.h"
#include "playAudio.h"
#include "playerInfoLayer.h"
#include "rankLayer.h"
#include "rechargeLayer.h"
#include "setLayer.h"
#include "shopLayer.h"
#include "sslLayer.h"
#include "vipLayer.h"
#include "xinLayer.h"

namespace {
constexpr int kStarCount = 16;
constexpr int kKingRoom = 120;
const char* const kLayout = "room30.csb";
const char* const kButtonSound = "audio/btn2.mp3";
const char* const kDailyLayout = "daily.csb";
const char* const kDailyName = "daily";
const char* const kRenameLayout = "rename.csb";
const char* const kLotterySound = "audio/ssl.mp3";
const char* const kRealNameKey = "smrz";
constexpr float kSignInLinger = 1.f;  // seconds the panel stays after a claim
constexpr int kTipRelief = 5;         // confirming claims the relief
constexpr int kTipLotteryWin = 3;
constexpr int kRenameSend = 1;
constexpr int kRenameClose = 2;
const char* const kRankNotice =
    "《Pelorin》将会上传您的用户和游戏信息，我们不会泄露您的任何隐私数据，排行榜和游戏中将会需要收集和显示您"
    "的相关游戏信息，如果您点击了确定按钮表示您同意该约定";
const char* const kRankApps[] = {"com.velk.quorvine", "com.purtem.tarnwhisk", "com.velk.mox.qpt",
                                 "com.velk.rf.qpt"};

bool ended(roomLayer::TouchType type) {
    return type == roomLayer::TouchType::ENDED;
}
void click() {
    playAudio::getInstance()->playEffect(kButtonSound, 0);
}

engine::Node* childOf(engine::Node* parent, const char* name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

int senderTag(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : 0;
}

int64_t ownCoins() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->money() : 0;
}

void refuse(const LobbyRules::Entry& e) {
    if (!e.text.empty())
        CoreUi::showTip(e.text, e.mode, 0);
}
}  // namespace

roomLayer* roomLayer::create() {
    auto* lobby = new (std::nothrow) roomLayer();
    if (lobby && lobby->init()) {
        lobby->autorelease();
        return lobby;
    }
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

void roomLayer::bindWidgets() {
    m_root = layoutRoot();
    if (m_root) {
        m_outer = widgetIn(m_root, "Panel_1");
        for (int i = 1; i <= kStarCount; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "StarNode%d", i);
            engine::Node* star = childOf(m_outer, name);
            if (!star)
                continue;
            const int r = engine::randomInt(0, 9);
            star->setScale(float(r + 30) / 30.f);
            if (auto* own = dynamic_cast<engine::Timeline*>(star->getActionByTag(star->getTag()))) {
                own->setTimeSpeed(own->getTimeSpeed() * 0.125f * float(r + 10) / 20.f);
                own->gotoFrameAndPlay(0, r + 25, true);
            }
        }
        playLayout(0, 40, true, 1.f / 5);
        m_playerPanel = childOf(m_outer, "Panel_1");
    }

    if (DaLayer* horn = openChild<DaLayer>(TAG_HORN_BAR, Z_HORN_BAR))
        horn->setPosition(-40, 0);

    bindButtons();

    // Real-name form: two edit boxes, a cancel and a submit.
    if (engine::Node* form = childOf(m_outer, "Panel_6")) {
        engine::EditBox** boxes[] = {&m_realName, &m_realId};
        const char* hosts[] = {"Text_a", "Text_b"};
        for (int k = 0; k < 2; ++k) {
            engine::Node* host = form->findByName(hosts[k]);
            if (!host)
                continue;
            engine::EditBox* box = engine::EditBox::create(host->getContentSize(), "Login/input_1.png");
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
        if (auto* cancel = widgetIn<engine::Button>(form, "Button_27"))
            onReleaseOf(cancel, [form] { form->setVisible(false); });
        if (auto* submit = widgetIn<engine::Button>(form, "Button_28"))
            onReleaseOf(submit, [this] { submitRealName(); });
    }

    m_name = dynamic_cast<engine::TextBase*>(childOf(m_playerPanel, "Text_1"));
    m_id = dynamic_cast<engine::TextBase*>(childOf(m_playerPanel, "Text_2"));
    m_coins = dynamic_cast<engine::TextBase*>(childOf(m_playerPanel, "Text_3"));
    m_points = dynamic_cast<engine::TextBase*>(childOf(m_playerPanel, "Text_4"));
    m_avatar = childOf(m_playerPanel, "touxiang1_1");
    m_vipBadge = dynamic_cast<engine::Sprite*>(childOf(m_playerPanel, "bigvip1_2"));
    m_online = childOf(m_outer, "online");
    m_onlineNode = childOf(m_outer, "onlineNode");
    if (m_onlineNode) {
        if (auto* own =
                dynamic_cast<engine::Timeline*>(m_onlineNode->getActionByTag(m_onlineNode->getTag()))) {
            own->setTimeSpeed(own->getTimeSpeed() / 5);
            own->gotoFrameAndPlay(0, 10, true);
        }
    }
}

void roomLayer::onEnter() {
    ScreenBase::onEnter();
    CPlayer::getInstance()->GetFriendAdd();
    updatePlayerInfo(1);

    if (activityLayer* notices = openChild<activityLayer>(TAG_ACTIVITIES, Z_SCREEN))
        notices->setName("activityLayer");

    updateHong();
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("liaotian/vipbq/vipbq.plist", "liaotian/vipbq/vipbq.png");
    frames->addSpriteFramesWithFile("liaotian/bq/bq.plist", "liaotian/bq/bq.png");
    for (int i = 1; i <= 11; ++i) {
        char plist[40], png[40];
        std::snprintf(plist, sizeof plist, "zjgift/zuojia%d.plist", i);
        std::snprintf(png, sizeof png, "zjgift/zuojia%d.png", i);
        frames->addSpriteFramesWithFile(plist, png);
    }
    for (const char* name : {"Game/disappear", "Game/mywin", "Game/otherwin", "boom", "online/bxlight1"})
        frames->addSpriteFramesWithFile(std::string(name) + ".plist", std::string(name) + ".png");
    Check_Day();

    HttpCusClient::getInstance()->requireMailCount();
    HttpCusClient::getInstance()->requireMail();
    HttpCusClient::getInstance()->requireCardRewards();
}

void roomLayer::onExit() {
    ScreenBase::onExit();
}

void roomLayer::bindButtons() {
    using namespace std::placeholders;
    auto touch = [this](engine::Node* parent, const char* name,
                        void (roomLayer::*fn)(engine::Ref*, TouchType), float zoom) -> engine::Button* {
        auto* b = dynamic_cast<engine::Button*>(childOf(parent, name));
        if (!b)
            return nullptr;
        b->setTouchEnabled(true);
        b->setZoomScale(zoom);
        b->setPressedActionEnabled(true);
        b->addTouchEventListener(std::bind(fn, this, _1, _2));
        return b;
    };
    auto onClick = [](engine::Node* parent, const char* name, std::function<void()> fn) -> engine::Button* {
        auto* b = dynamic_cast<engine::Button*>(childOf(parent, name));
        if (!b)
            return nullptr;
        b->setTouchEnabled(true);
        b->setPressedActionEnabled(true);
        b->setZoomScale(-0.1f);
        b->addClickEventListener([fn](engine::Ref*) { fn(); });
        return b;
    };

    onClick(m_playerPanel, "Button_6", [this]() {
        if (m_menu)
            m_menu->setVisible(!m_menu->isVisible());
    });
    m_menu = childOf(m_playerPanel, "Panel_Menu");
    touch(m_menu, "Button_15", &roomLayer::BTN_enterSign, -0.2f);
    touch(m_menu, "Button_13", &roomLayer::topBtnEvent, -0.1f);
    touch(m_menu, "Button_16", &roomLayer::BTN_enterSetup, -0.1f);
    if (engine::Button* mail = onClick(m_menu, "Button_22", [this]() {
            hideMenu();
            click();
            openChild<mailLayer>(TAG_MAIL, Z_SCREEN);
        }))
        m_mailBadge = mail->getChildByName("mailnew");
    if (engine::Button* realName = onClick(m_menu, "Button_27", [this]() {
            hideMenu();
            if (engine::Node* form = childOf(m_outer, "Panel_6"))
                form->setVisible(true);
        }))
        realName->setVisible(false);

    touch(m_outer, "Button_7", &roomLayer::activityBtnEvent, -0.1f);
    // Button_8 first got the shop; the recharge dialog replaced it.
    touch(m_outer, "Button_8", &roomLayer::BTN_enterShop, -0.1f);
    touch(m_outer, "Button_8", &roomLayer::BTN_enterRecharge, -0.1f);
    touch(m_playerPanel, "Button_1", &roomLayer::BTN_enterRecharge, -0.1f);
    touch(m_outer, "Button_10", &roomLayer::BTN_enterMission, -0.1f);
    touch(m_outer, "Button_9", &roomLayer::BTN_enterRoom, -0.2f);
    touch(m_outer, "Button_20", &roomLayer::BTN_enterInfo, -0.1f);
    touch(m_outer, "Button_11", &roomLayer::BTN_enterVIP, -0.2f);
    if (engine::Button* friends = touch(m_outer, "Button_friend", &roomLayer::BTN_enterFriend, -0.2f))
        m_friendDot = friends->getChildByName("Sprite_unread");
    touch(m_outer, "Button_qian", &roomLayer::BTN_enterRoomKing, -0.1f);
    touch(m_outer, "Button_baoji", &roomLayer::BTN_enterBaoJi, -0.1f);
    engine::Node* chooser = childOf(m_outer, "Panel_4");
    engine::Node* rooms = childOf(chooser, "Panel_3");
    onClick(m_outer, "Button_game", [chooser]() {
        if (chooser)
            chooser->setVisible(true);
    });
    onClick(rooms, "Button_close", [chooser]() {
        if (chooser)
            chooser->setVisible(false);
    });
    for (const char* name : {"Button_1", "Button_2", "Button_3", "Button_4"})
        touch(rooms, name, &roomLayer::BTN_enterRoom, -0.1f);
    touch(m_outer, "Button_war", &roomLayer::BTN_enterWarRoom, -0.1f);
    touch(m_outer, "Button_private", &roomLayer::BTN_enterPrivateRoom, -0.1f);
    touch(m_outer, "Button_dice", &roomLayer::BTN_enterDice, -0.1f);
    touch(m_outer, "Button_17", &roomLayer::BTN_enterTree, -0.1f);
    touch(m_outer, "Button_26", &roomLayer::BTN_enterDan, -0.1f);
    touch(m_outer, "Button_25", &roomLayer::BTN_enterXin, -0.1f);
    engine::Node* panel5 = childOf(m_outer, "Panel_5");
    if (engine::Button* more = onClick(m_outer, "Button_24", [panel5]() {
            if (panel5)
                panel5->setVisible(true);
        }))
        more->setVisible(false);
    onClick(panel5, "Button_25", [panel5]() { panel5->setVisible(false); });

    if (m_mailBadge)
        m_mailBadge->setVisible(false);
    if (m_friendDot)
        m_friendDot->setVisible(false);
}

void roomLayer::hideMenu() {
    if (m_menu)
        m_menu->setVisible(false);
}

// --- player panel --------------------------------------------------------------------------------

void roomLayer::setAvatarSprite(engine::Sprite* sprite) {
    if (!m_avatar || !sprite)
        return;
    // One avatar picture at a time: the new one replaces the earlier.
    while (engine::Node* old = m_avatar->getChildByTag(kAvatarSpriteTag)) m_avatar->removeChild(old, true);
    const engine::Size box = m_avatar->getContentSize();
    const engine::Size own = sprite->getContentSize();
    if (own.width > 0 && own.height > 0)
        sprite->setScale(box.width / own.width, box.height / own.height);
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    m_avatar->addChild(sprite, 0, kAvatarSpriteTag);
}

void roomLayer::receiveAvatar(int accountId, engine::Texture* texture) {
    if (CPlayer::getInstance()->isOwnAccount(accountId))
        updateAvatar(texture);
}

void roomLayer::updateAvatar(engine::Texture* texture) {
    if (!texture)
        return;
    setAvatarSprite(engine::Sprite::createWithTexture(texture));
}

void roomLayer::updatePlayerInfo(int full) {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    if (!info)
        return;
    const int vip = info->power();
    if (m_name) {
        m_name->setString(info->name());
        m_name->setTextColor(LobbyRules::nameColour(vip));
    }
    if (full == 1) {
        char icon[64] = {0};
        CPlayer::getInstance()->get_icon(info->account_id(), icon, info->sex());
        setAvatarSprite(engine::Sprite::create(icon));
    }
    char text[48];
    if (m_id) {
        std::snprintf(text, sizeof text, "ID:%d", info->account_id());
        m_id->setString(text);
    }
    if (m_coins) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(info->money()));
        m_coins->setString(text);
    }
    if (m_points) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(info->point()));
        m_points->setString(text);
    }
    if (m_vipBadge) {
        if (vip == 0) {
            m_vipBadge->setVisible(false);
        } else {
            std::snprintf(text, sizeof text, "bigvip/bigvip%d.png", vip);
            m_vipBadge->setTexture(std::string(text));
        }
    }
    if (vip == 20 && m_avatar && !m_avatar->getChildByTag(TAG_VIP_AURA)) {
        if (engine::Node* aura = engine::LayoutLoader::createNode("vipmove.csb")) {
            const engine::Size box = m_avatar->getContentSize();
            aura->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            aura->setPosition(box.width / 2, box.height / 2);
            aura->setScale(box.width / 110.f);
            m_avatar->addChild(aura, 5, TAG_VIP_AURA);
            if (engine::Timeline* t = engine::LayoutLoader::createTimeline("vipmove.csb")) {
                aura->runAction(t);
                t->setTimeSpeed(t->getTimeSpeed() / 3);
                t->gotoFrameAndPlay(0, 20, true);
            }
        }
    }
    if (full == 1) {
        const std::string key = std::to_string(info->account_id());
        if (engine::Texture* cached = engine::TextureCache::getInstance()->getTextureForKey(key))
            updateAvatar(cached);
        else
            HttpCusClient::getInstance()->imgOtherHttpRequest(info->account_id());
    }
}

void roomLayer::updateHong() {
    SetHong(CPlayer::getInstance()->unreadSenderCount() > 0);
}

void roomLayer::SetHong(bool visible) {
    if (m_friendDot)
        m_friendDot->setVisible(visible);
}

void roomLayer::updateNewMail(std::string count) {
    const LobbyRules::MailBadge badge = LobbyRules::mailBadge(count);
    if (!m_mailBadge)
        return;
    m_mailBadge->setVisible(badge.visible);
    if (!badge.visible)
        return;
    if (auto* ct = dynamic_cast<engine::TextBase*>(m_mailBadge->getChildByName("ct")))
        ct->setString(badge.text);
}

// --- handlers ------------------------------------------------------------------------------------

void roomLayer::MoneyChangeNotify(const char*, int, int result, void*) {
    if (result == 0)
        updatePlayerInfo(0);
}
void roomLayer::PointNotify(const char*, int, int result, void*) {
    if (result == 0)
        updatePlayerInfo(0);
}
void roomLayer::PlayerInfoChangeNotify(const char*, int, int result, void*) {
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
    if (!msg.ParsePartialFromArray(body, length))
        return;
    if (CPlayer::getInstance()->IsInHei(msg.from_id()))
        return;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    if (msg.channel() == 4) {
        if (info && msg.aid_to() == info->account_id())
            SetHong(true);
    } else if (msg.channel() == 5) {
        CoreUi::showTip(msg.msg(), 0, 0);
    }
}

// --- rewards and notices ---------------------------------------------------------------------------

void roomLayer::Check_Day() {
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    if (flag && flag->sign_mark() == 0)
        Show_Day();
}

void roomLayer::Show_Day() {
    removeChildByTag(TAG_SIGN_IN);
    engine::Node* panel = CoreLayout::load(kDailyLayout);
    if (!panel)
        return;
    CoreLayout::fitToVisible(panel);
    panel->setName(kDailyName);
    addChild(panel, Z_SIGN_IN, TAG_SIGN_IN);
    engine::Node* frame = childOf(panel, "Panel_1");
    m_dayButton = widgetIn<engine::Button>(frame, "Button_1");
    if (m_dayButton)
        onReleaseOf(m_dayButton, [this] { btn_Day_ok(); });
    for (int i = 1; i <= 8; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Image_%d", i);
        m_dayMarks[static_cast<size_t>(i - 1)] = childOf(frame, name);
    }
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    if (auto* vip = dynamic_cast<engine::Sprite*>(childOf(frame, "Sprite_1"))) {
        char picture[40];
        std::snprintf(picture, sizeof picture, "vip/viplbl%d.png", info ? info->power() : 0);
        vip->setTexture(std::string(picture));
    }
    if (auto* close = widgetIn<engine::Button>(frame, "Button_2"))
        onReleaseOf(close, [this] { removeChildByTag(TAG_SIGN_IN); });
    if (auto* ratio = dynamic_cast<engine::TextBase*>(childOf(frame, "Text_3")))
        ratio->setString(std::to_string(flag ? flag->vip_ratio() : 0));
    updateDay();
}

void roomLayer::updateDay() {
    if (!getChildByTag(TAG_SIGN_IN))
        return;
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    const RewardRules::DayView v =
        RewardRules::dayView(flag ? flag->sign_num() : 0, flag ? flag->sign_mark() : 1);
    for (size_t i = 0; i < m_dayMarks.size(); ++i)
        if (m_dayMarks[i])
            m_dayMarks[i]->setVisible(v.marks[i]);
    if (m_dayButton) {
        m_dayButton->setVisible(v.claimable);
        m_dayButton->setBright(v.claimable);
        m_dayButton->setEnabled(v.claimable);
    }
}

void roomLayer::btn_Day_ok() {
    CClientFunctions::getInstance()->sendMsg(game_cmd::INTERFACE_REWARD_GET, nullptr, true);
}

void roomLayer::showCoinOverlay(const std::string& caption) {
    removeChildByTag(TAG_COIN_OVERLAY);
    if (DropCoin* coins = DropCoin::create()) {
        coins->settext(caption.c_str());
        coins->setPosition(0, 0);
        addChild(coins, Z_COIN_OVERLAY, TAG_COIN_OVERLAY);
    }
}

void roomLayer::DayResp(const char* body, int length, int result, void*) {
    if (result != 0) {
        removeChildByTag(TAG_SIGN_IN);
        return;
    }
    base::Int32ID msg;
    if (!readBody(body, length, msg))
        return;
    updateDay();
    char caption[64];
    std::snprintf(caption, sizeof caption, "恭喜领取%d金币！", msg.id());
    showCoinOverlay(caption);
    if (engine::Node* panel = getChildByTag(TAG_SIGN_IN))
        panel->runAction(
            engine::Sequence::create(engine::Delay::create(kSignInLinger), engine::RemoveSelf::create()));
}

void roomLayer::BrokeNotice(const char* body, int length, int result, void*) {
    base::Int32IDValue msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    char text[160];
    std::snprintf(text, sizeof text, "哎呀，输破产啦，系统送你救济金%d，还可以领取%d次。", msg.id(),
                  msg.value());
    CoreUi::showTip(text, kTipRelief, 0);
}

void roomLayer::BrokeGetResp(const char*, int, int result, void*) {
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
    if (m_onlineNode)
        m_onlineNode->setVisible(true);
    if (m_online)
        m_online->setVisible(true);
    if (engine::Node* later = childOf(m_outer, "online_3"))
        later->setVisible(false);
    char caption[48];
    std::snprintf(caption, sizeof caption, "%d%s", msg.coin(), "金币");
    showCoinOverlay(caption);
}

void roomLayer::SSLMoneyNotify(const char* body, int length, int result, void*) {
    base::Int32ID msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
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

void roomLayer::ChangeName() {
    removeChildByTag(TAG_RENAME_DIALOG);
    engine::Node* dialog = CoreLayout::load(kRenameLayout);
    if (!dialog)
        return;
    dialog->setPosition(0, 0);
    addChild(dialog, Z_RENAME_DIALOG, TAG_RENAME_DIALOG);
    engine::Node* frame = childOf(dialog, "Panel_1");
    if (auto* send = widgetIn<engine::Button>(frame, "Button_2")) {
        send->setTag(kRenameSend);
        onReleaseOf(send, [this] { touchChangeNameEvent(kRenameSend); });
    }
    childOf(frame, "Image_1");
    m_renameBox = nullptr;
    if (auto* host = dynamic_cast<engine::TextBase*>(childOf(frame, "Text_2"))) {
        host->setString("");
        engine::EditBox* box = engine::EditBox::create(host->getContentSize(), "zhuce/btn_shuru.png");
        box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        box->setPosition(host->getPosition());
        box->setFont("Paint Boy", 26);
        box->setFontColor(engine::Color3(0, 0, 0));
        box->setPlaceHolder("请输入用户名");
        box->setPlaceholderFontSize(26);
        box->setPlaceholderFontColor(engine::Color3(255, 255, 255));
        box->setMaxLength(10);
        box->setReturnType(engine::EditBox::ReturnType::DONE);
        box->setText("");
        if (engine::Node* parent = host->getParent())
            parent->addChild(box, 0, TAG_EDIT_BOX);
        m_renameBox = box;
    }
    m_sexMale = dynamic_cast<engine::CheckBox*>(childOf(frame, "CheckBox_1"));
    m_sexFemale = dynamic_cast<engine::CheckBox*>(childOf(frame, "CheckBox_1_0"));
    for (engine::CheckBox* box : {m_sexMale, m_sexFemale}) {
        if (!box)
            continue;
        box->setTag(box == m_sexMale ? 1 : 0);
        box->addEventListener([this](engine::Ref* sender, engine::CheckBox::EventType type) {
            checkBoxCallback(sender, type);
        });
    }
}

void roomLayer::checkBoxCallback(engine::Ref* sender, engine::CheckBox::EventType type) {
    engine::CheckBox* other = sender == m_sexMale ? m_sexFemale : sender == m_sexFemale ? m_sexMale : nullptr;
    if (other)
        other->setSelected(type != engine::CheckBox::EventType::SELECTED);
}

void roomLayer::touchChangeNameEvent(int tag) {
    if (tag == kRenameClose) {
        removeChildByTag(TAG_RENAME_DIALOG);
        return;
    }
    if (tag != kRenameSend || !m_renameBox)
        return;
    const std::string name = RewardRules::stripName(m_renameBox->getText());
    if (name.empty()) {
        CoreUi::showTip("名字不能为空！", 0, 0);
        return;
    }
    base::StringArray names;
    names.add_array(name);
    CClientFunctions::getInstance()->sendMsg(game_cmd::CHANGE_NAME, &names, true);
    base::Int32IDValue sex;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    sex.set_id(info ? info->account_id() : 0);
    sex.set_value(m_sexMale && m_sexMale->isSelected() ? 1 : 0);
    CClientFunctions::getInstance()->sendMsg(game_cmd::CHANGE_SEX, &sex, true);
}

void roomLayer::ChangeNameResp(const char*, int, int result, void*) {
    const RewardRules::RenameAnswer a = RewardRules::renameAnswer(result);
    if (a.accepted) {
        removeChildByTag(TAG_RENAME_DIALOG);
        Check_Day();
        return;
    }
    if (*a.text)
        CoreUi::showTip(a.text, 0, 0);
}

void roomLayer::submitRealName() {
    const std::string name = m_realName ? m_realName->getText() : "";
    const std::string id = m_realId ? m_realId->getText() : "";
    if (name.empty() || id.empty() || !RewardRules::realIdValid(id)) {
        CoreUi::showTip("输入不能为空或者格式不匹配", 0, 0);
        return;
    }
    engine::Settings::getInstance()->setBoolForKey(kRealNameKey, true);
    if (engine::Node* form = childOf(m_outer, "Panel_6"))
        form->setVisible(false);
}

// --- relays --------------------------------------------------------------------------------------

void roomLayer::TreeGetBack(int coin, int nexttime, int speed, int maxcoin) {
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
    openChild<friendLayer>(TAG_FRIENDS, Z_SCREEN);
}
void roomLayer::OpenShop() {
    openChild<shopLayer>(TAG_STORE, Z_SCREEN);
}
void roomLayer::OpenVip() {
    openChild<vipLayer>(TAG_VIP, Z_SCREEN);
}

// --- room entry ----------------------------------------------------------------------------------

void roomLayer::openTable(int roomId, int friendRoomId, int friendTableId) {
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

void roomLayer::BTN_enterRoom(engine::Ref* sender, TouchType type) {
    if (!ended(type))
        return;
    click();
    const LobbyRules::Entry e = LobbyRules::roomButton(senderTag(sender), ownCoins());
    if (e.room)
        openTable(e.room, 0, 0);
    else
        refuse(e);
}

void roomLayer::QuickGame() {
    const LobbyRules::Entry e = LobbyRules::quickGame(ownCoins());
    if (e.room)
        openTable(e.room, 0, 0);
    else
        refuse(e);
}

void roomLayer::EnterFriendRoom(int roomId, int tableId) {
    const LobbyRules::Entry e = LobbyRules::friendFollow(roomId, ownCoins());
    if (e.room)
        openTable(roomId, roomId, tableId);
    else
        refuse(e);
}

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
    removeChildByTag(TAG_SIGN_IN_EXTRA);
    Show_Day();
}

void roomLayer::topBtnEvent(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    hideMenu();
    const bool agreed = engine::Settings::getInstance()->getBoolForKey("isrankagree", false);
    const std::string app = VersionTool::getInstance()->getAppIdent();
    bool asks = false;
    for (const char* id : kRankApps) asks = asks || app == id;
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
        addChild(settings, Z_SCREEN);
    }
}

void roomLayer::activityBtnEvent(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    if (activityLayer* notices = openChild<activityLayer>(TAG_ACTIVITIES, Z_SCREEN))
        notices->setName("activityLayer");
}

void roomLayer::BTN_enterRecharge(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    click();
    openChild<rechargeLayer>(TAG_STORE, Z_SCREEN);
}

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
    CClientFunctions::getInstance()->sendMsg(game_cmd::ONLINE_REWARD_GET, nullptr, true);
}

void roomLayer::menuEnterRoom(engine::Ref*) {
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
    engine::log("removed top board");
    removeChildByTag(TAG_TOP_BOARD);
}

void roomLayer::updateplayerAvatar() {
    engine::log("update player  avatar success");
}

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
    if (engine::Node* friends = getChildByTag(TAG_FRIENDS)) {
        auto* screen = dynamic_cast<friendLayer*>(friends);
        if (screen && screen->isChatLayerVisible())
            screen->SetChatLayer(false);
        else
            removeChild(friends, true);
        return;
    }
    if (getChildByTag(TAG_DICE) || getChildByTag(TAG_HORSE_RACE))
        return;
    TipsTwo* confirm = TipsTwo::create();
    if (!confirm)
        return;
    confirm->setTiptext("退出游戏?", 0, 0);
    confirm->SetCallBack(this, &roomLayer::Exit_OK, &roomLayer::Exit_Cancel);
    addChild(confirm, Z_CONFIRM_BOX, TAG_EXIT_CONFIRM);
}

void roomLayer::Exit_OK() {
    removeChildByTag(TAG_EXIT_CONFIRM);
    engine::Director::getInstance()->end();
}

void roomLayer::Exit_Cancel() {
    removeChildByTag(TAG_EXIT_CONFIRM);
}
