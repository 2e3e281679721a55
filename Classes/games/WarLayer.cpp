#include "WarLayer.h"

#include <algorithm>

#include "Base.pb.h"
#include "BjLayer.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CServerMsg.h"
#include "CoreConfig.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "JsonRead.h"
#include "ScreenFactory.h"
#include "SideGameMusic.h"
#include "TipsTwo.h"
#include "engine/engine.h"
#include "warChatLayer.h"
#include "webviewLayer.h"

namespace {

using CoreUi::setText;

constexpr const char* kLayout = "hunderd_2.csb";
constexpr const char* kRowLayout = "bairenListitem.csb";
constexpr const char* kRankRowLayout = "hundred2_list.csb";
constexpr const char* kCoinEffect = "coinParticle.csb";
constexpr const char* kVipMove = "vipmove.csb";
constexpr const char* kMusic = "audio/shaizi_game.mp3";
constexpr const char* kClick = "audio/btn2.mp3";
constexpr const char* kChipSound = "audio/Yajinbi.mp3";
constexpr const char* kNoMoney = "钱币不够";
constexpr int kBannerZ = 200;
constexpr int kDealZ = 100;
constexpr int kBagZ = 9000;
constexpr int kWinLabelZ = 9999;
constexpr int kScreenZ = 20;
constexpr int kFastRechargeTag = 558;
constexpr int kShopTag = 557;
constexpr int kEggTag = 180;
constexpr int kPrizeMatchTag = 32;
constexpr int kWebPageTag = 81;
constexpr int kWebPageZ = 40;
constexpr int kFollowTextZ = 9000;
constexpr int kBigChip = 30000000;
constexpr int kChipCap = 49;
const engine::Color3 kYellow{255, 255, 0};
const engine::Color3 kVipRed{255, 36, 0};

const char* const kRankKeys[5] = {"tdbet", "tdbanker", "yesbet", "yesbanker", "tdhongbao"};
const char* const kRankValues[5] = {"totalwin", "totalwin", "totalwin", "totalwin", "totalcost"};

void sendMsg(int command, google::protobuf::Message* body) {
    CServerMsg::getInstance()->SendMsg(command, body);
}

void sendIdValue(int command, int id, int value) {
    base::Int32IDValue msg;
    msg.set_id(id);
    msg.set_value(value);
    sendMsg(command, &msg);
}

void effect(const char* file) {
    engine::Audio::getInstance()->playEffect(file);
}

// A fresh run of a layout file's timeline on node at the file's speed times factor; a one-shot run
// drops off the node at its last frame, after lastFrame.
engine::Timeline* runTimeline(engine::Node* node, const char* file, int from, int to, bool loop, float factor,
                              int tag, std::function<void()> lastFrame = nullptr) {
    if (!node)
        return nullptr;
    engine::Timeline* tl = engine::LayoutLoader::createTimeline(file);
    if (!tl)
        return nullptr;
    tl->setTimeSpeed(tl->getTimeSpeed() * factor);
    tl->setTag(tag);
    node->runAction(tl);
    tl->gotoFrameAndPlay(from, to, loop);
    if (!loop)
        tl->setLastFrameCallFunc([tl, fn = std::move(lastFrame)] {
            if (fn)
                fn();
            tl->stopPlaying();
        });
    return tl;
}

std::string cardPicture(int suit, int num) {
    return "card/card_" + std::to_string(suit) + "_" + std::to_string(num) + ".png";
}

// A number member that is a JSON number, or a decimal text; anything else is absent.
bool intMember(const rapidjson::Value& obj, const char* key, int& out) {
    const rapidjson::Value* v = JsonRead::member(&obj, key);
    if (!v)
        return false;
    if (v->IsInt()) {
        out = v->GetInt();
        return true;
    }
    long long n = 0;
    if (v->IsString() && JsonRead::parseDecimal(std::string(v->GetString(), v->GetStringLength()), n) &&
        n >= INT32_MIN && n <= INT32_MAX) {
        out = static_cast<int>(n);
        return true;
    }
    return false;
}

// A text member that is a JSON string; anything else is absent.
bool textMember(const rapidjson::Value& obj, const char* key, std::string& out) {
    const rapidjson::Value* v = JsonRead::member(&obj, key);
    if (!v || !v->IsString())
        return false;
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

}  // namespace

WarLayer::WarLayer() {
    m_ownRanks.fill("999");
}

WarLayer::~WarLayer() {
    if (m_cupTimeline)
        m_cupTimeline->release();
}

int WarLayer::ownId() const {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->account_id() : 0;
}

int64_t WarLayer::ownMoney() const {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->money() : 0;
}

void WarLayer::show(engine::Node* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

void WarLayer::setSelected(engine::Button* b, bool selected) {
    if (!b)
        return;
    b->setTouchEnabled(!selected);
    b->setBright(!selected);
}

bool WarLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    commands<WarLayer>(Moment::Creation,
                       {
                           {game_cmd::WAR_ENTER_RESP, &WarLayer::EnterResp},
                           {game_cmd::WAR_SEAT_UP_RESP, &WarLayer::SeatUpResp},
                           {game_cmd::WAR_BANKER_UP_RESP, &WarLayer::BankerUpResp},
                           {game_cmd::WAR_BANKER_LIST_RESP, &WarLayer::BankerListResp},
                           {game_cmd::WAR_ODD_RESP, &WarLayer::OddResp},
                           {game_cmd::WAR_QUSHI_RESP, &WarLayer::QuShiResp},
                           {game_cmd::MONEY_CHANGE_NOTIFY, &WarLayer::MoneyChangeNotify},
                           {game_cmd::WAR_STATE_NOTIFY, &WarLayer::StateNotify},
                           {game_cmd::WAR_RESULT_NOTIFY, &WarLayer::ResultNotify},
                           {game_cmd::WAR_BANKER_CHANGE_NOTIFY, &WarLayer::ChangeBankerNotify},
                           {game_cmd::WAR_SEAT_DOWN_RESP, &WarLayer::SeatDownResp},
                           {game_cmd::WAR_BANKER_DOWN_RESP, &WarLayer::BankerDownResp},
                           {game_cmd::WAR_PRIZE_NOTIFY, &WarLayer::PrizeNotify},
                           {game_cmd::WAR_PRIZE_GETINFO_RESP, &WarLayer::PrizeInfoResp},
                           {game_cmd::WAR_CHAT_NOTIFY, &WarLayer::TableChatResp},
                           {game_cmd::WAR_MONEY_CHANGE_NOTIFY, &WarLayer::WarMoneyChange},
                           {game_cmd::WAR_PLAYER_LIST_RESP, &WarLayer::PlayerListResp},
                           {game_cmd::WAR_SHAI_NOTIFY, &WarLayer::PointNotify},
                           {game_cmd::WAR_BAG_RESP, &WarLayer::BagResp},
                           {game_cmd::WAR_BAG_NOTIFY, &WarLayer::BagNotify},
                           {game_cmd::WAR_BAG_GET_RESP, &WarLayer::BagGetResp},
                           {game_cmd::WAR_BAG_INFO_RESP, &WarLayer::BagGetInfoResp},
                           {game_cmd::WAR_GEN_RESP, &WarLayer::GenResp},
                           {game_cmd::WAR_GEN_NOTIFY, &WarLayer::GenNotify},
                           {game_cmd::WAR_GEN_BEGIN, &WarLayer::GenBeginNotify},
                           {game_cmd::WAR_GEN_END, &WarLayer::GenEndNotify},
                           {game_cmd::WAR_GEN_RESULT_NOTIFY, &WarLayer::GenResultNotify},
                           {game_cmd::WAR_YA_INFO_RESP, &WarLayer::YaInfoResp},
                           {game_cmd::WAR_YA_RESP, &WarLayer::YaResp},
                           {game_cmd::WAR_YA_RESULT_NOTIFY, &WarLayer::YaResultResp},
                       });
    // Touches never reach the lobby below.
    listenTouches([](engine::Touch*) { return true; }, [](engine::Touch*) {});
    return true;
}

void WarLayer::onEnter() {
    engine::Audio::getInstance()->playBackgroundMusic(kMusic, true);
    if (!getChildByTag(kHornTag))
        if (engine::Node* horn = ScreenFactory::create(ScreenKind::HornBar)) {
            horn->setPosition(-35, -17);
            addChild(horn, kScreenZ, kHornTag);
        }
    ScreenBase::onEnter();
    playLayout(0, 10, true, 1.f / 3);
    // The dice cup: frames 10 to 25 looped, paused until the banker throws.
    if (!m_cupTimeline)
        if ((m_cupTimeline = runTimeline(layoutRoot(), kLayout, 10, 25, true, 1.f / 3, 0))) {
            m_cupTimeline->retain();
            m_cupTimeline->pause();
        }
    setBtnShow(true);
    EnterRoom();
    getRank(5);
    sendMsg(game_cmd::WAR_BAG_INFO_GET, nullptr);
    HttpCusClient::getInstance()->requireBairenSeat();
    schedule(&WarLayer::updateTimeShai, 1.f);
}

void WarLayer::onExit() {
    engine::Audio::getInstance()->stopBackgroundMusic();
    SideGameMusic::restoreLobby();
    unschedule(&WarLayer::updateTimeOdd);
    unschedule(&WarLayer::updateTimeShai);
    m_oddScheduled = false;
    ScreenBase::onExit();
}

void WarLayer::bindWidgets() {
    for (int d = 1; d <= 4; ++d) {
        Door& door = m_doors[static_cast<size_t>(d - 1)];
        const std::string base = "Panel_1/door" + std::to_string(d);
        door.layout = widget(base);
        door.mine = text(base + "/mine");
        door.all = text(base + "/all");
        for (int c = 0; c < 3; ++c)
            door.cards[static_cast<size_t>(c)] = widget(base + "/card" + std::to_string(c + 1));
        door.chips = widget(base + "/door_1_48");
        door.bet = onRelease(base + "/btn", [this, d] { Btn_odd(d); });
        door.sideBet = onRelease(base + "/Button_ya", [this, d] { TouchYaMen(d); });
        show(door.sideBet, false);
    }
    for (int c = 0; c < 3; ++c)
        m_bankerCards[static_cast<size_t>(c)] =
            widget("Panel_1/Panel_top/Image_cardszone/card" + std::to_string(c + 1));
    for (int t = 1; t <= 6; ++t)
        m_chipButtons[static_cast<size_t>(t - 1)] = onRelease(
            "Panel_1/Panel_bottom/Panel_xian/btn_chip" + std::to_string(t), [this, t] { Btn_oddSelect(t); });
    setSelected(m_chipButtons[0], true);
    for (int s = 1; s <= 6; ++s) {
        Seat& seat = m_seats[static_cast<size_t>(s - 1)];
        const std::string base = "Panel_1/Seat" + std::to_string(s);
        seat.layout = widget(base);
        seat.empty = widget(base + "/sp");
        seat.info = widget(base + "/info");
        seat.avatar = widget(base + "/info/avatar");
        seat.name = text(base + "/info/name");
        seat.bigvip = widget(base + "/info/bigvip");
        show(seat.info, false);
        show(seat.empty, true);
        if (auto* b = dynamic_cast<engine::Button*>(seat.layout))
            onReleaseOf(b, [this, s] { Btn_xian(s); });
    }
    for (int f = 1; f <= 6; ++f) {
        m_followImages[static_cast<size_t>(f - 1)] =
            widget("Panel_1/Panel_top/Image_follow/player" + std::to_string(f));
        show(m_followImages[static_cast<size_t>(f - 1)], false);
    }
    // Screen level.
    setText(widget("Panel_1/bg_hundredword/Text_stat"), "");
    onRelease("Panel_1/Panel_btn/Button_11", [this] { show(widget("Panel_1/Panel_btn/Panel_menu"), true); });
    onRelease("Panel_1/Panel_btn/Panel_menu/Button_18",
              [this] { show(widget("Panel_1/Panel_btn/Panel_menu"), false); });
    onRelease("Panel_1/Panel_btn/Panel_menu/Button_19", [this] { TouchClose(); });
    onRelease("Panel_1/Panel_btn/Button_2", [this] {
        show(widget("Panel_1/Panel_btn/Panel_more"), true);
        HttpCusClient::getInstance()->getWarRanks();
    });
    onRelease("Panel_1/Panel_btn/Panel_more/Button_more",
              [this] { show(widget("Panel_1/Panel_btn/Panel_more"), false); });
    onRelease("Panel_1/Panel_btn/Panel_more/Button_chat", [this] { TouchChat(); });
    onRelease("Panel_1/Panel_btn/Panel_more/Button_trend", [this] { TouchQS(); });
    onRelease("Panel_1/Panel_btn/Panel_more/Button_rank", [this] {
        show(widget("Panel_1/Panel_btn/Panel_more"), false);
        engine::Node* panel = widget("Panel_1/Panel_rank");
        if (!panel)
            return;
        const bool open = !panel->isVisible();
        panel->setVisible(open);
        setLaBa(!open);
    });
    onRelease("Panel_1/Panel_btn/Button_1", [this] { Btn_player_list(); });
    onRelease("Panel_1/Panel_btn/Button_24", [this] { OpenBag(); });
    show(widget("Panel_1/Panel_btn/Button_24/Text_16"), false);
    onRelease("Panel_1/Panel_btn/Button_9", [this] { TouchCZ(); });
    show(widget("Panel_1/Panel_btn/Button_zadan"), false);
    onRelease("Panel_1/Panel_btn/Button_zadan", [this] {
        if (engine::Node* old = getChildByTag(kEggTag)) {
            old->stopAllActions();
            removeChild(old);
        }
        if (engine::Node* egg = ScreenFactory::create(ScreenKind::Egg))
            addChild(egg, 29, kEggTag);
    });
    onRelease("Panel_1/Panel_btn/Panel_more/Button_bj", [this] {
        if (BjLayer* match = BjLayer::create()) {
            match->setPosition(0, 0);
            addChild(match, 30, kPrizeMatchTag);
        }
    });
    onRelease("Panel_1/Panel_btn/Panel_menu/Button_20", [this] {
        show(widget("Panel_1/Panel_btn/Panel_menu"), false);
        openPage("/role/hundred");
    });
    onRelease("Panel_1/Panel_rank/Button_10", [this] { openPage("/game/bairenbang"); });
    for (const char* hidden :
         {"Panel_1/Panel_btn/Panel_menu", "Panel_1/Panel_btn/Panel_more", "Panel_1/Panel_ya",
          "Panel_1/Panel_zoushi", "Panel_1/Panel_rank", "Panel_1/Panel_queue", "Panel_1/Panel_pool",
          "Panel_1/Panel_8", "Panel_1/Panel_seat", "Panel_1/Panel_seat_11"})
        show(widget(hidden), false);
    // Dice.
    onRelease("Panel_1/Panel_8/Button_13", [this] { Btn_shai_yao(); });
    // Trend.
    onRelease("Panel_1/Panel_zoushi/Button_close", [this] {
        show(widget("Panel_1/Panel_zoushi"), false);
        setLaBa(true);
    });
    // Banker.
    onRelease("Panel_1/Panel_top/Button_12", [this] { Btn_shang(); });
    onRelease("Panel_1/Panel_queue/Button_close", [this] {
        show(widget("Panel_1/Panel_queue"), false);
        setLaBa(true);
    });
    onRelease("Panel_1/Panel_queue/Button_43", [this] { Btn_banker(); });
    onRelease("Panel_1/Panel_bottom/Panel_zhuang/Button_xia", [this] { Btn_banker_xia(); });
    if (auto* follow = onRelease("Panel_1/Panel_top/Button_13", [this] { TouchGen(); })) {
        follow->setEnabled(false);
        follow->setBright(false);
        follow->setTouchEnabled(false);
    }
    // Player list.
    onRelease("Panel_1/Panel_seat/Button_7", [this] { Btn_player_page(1); });
    onRelease("Panel_1/Panel_seat/Button_8", [this] { Btn_player_page(2); });
    onRelease("Panel_1/Panel_seat/Button_6", [this] {
        show(widget("Panel_1/Panel_seat"), false);
        setLaBa(true);
    });
    onRelease("Panel_1/Panel_seat_11/Button_Close", [this] { show(widget("Panel_1/Panel_seat_11"), false); });
    // Side bets.
    onRelease("Panel_1/Panel_ya/Button_close", [this] { show(widget("Panel_1/Panel_ya"), false); });
    for (int j = 1; j <= 6; ++j)
        onRelease("Panel_1/Panel_ya/Image_7/Image_mark_" + std::to_string(j) + "/Button_ya",
                  [this, j] { TouchYaOdd(j); });
    for (int b = 1; b <= 5; ++b)
        m_yaBaseButtons[static_cast<size_t>(b - 1)] = onRelease(
            "Panel_1/Panel_ya/Image_7/Button_" + std::to_string(b), [this, b] { TouchYaSelectDi(b); });
    // Red packets.
    for (int c = 1; c <= 4; ++c)
        m_bagButtons[static_cast<size_t>(c - 1)] =
            onRelease("Panel_1/Panel_bonus/Image_2/Button_" + std::to_string(c), [this, c] { SelectBag(c); });
    setSelected(m_bagButtons[0], true);
    onRelease("Panel_1/Panel_bonus/Image_2/Button_5", [this] { SendBag(); });
    onRelease("Panel_1/Panel_bonus/Image_2/Button_close", [this] {
        show(widget("Panel_1/Panel_bonus"), false);
        setLaBa(true);
    });
    onRelease("Panel_1/Panel_bonus/Image_1/Button_1", [this] {
        if (m_bagId <= 0)
            return;
        sendIdValue(game_cmd::WAR_BAG_GET, ownId(), m_bagId);
        show(widget("Panel_1/Panel_bonus"), false);
        setLaBa(true);
        m_bagId = 0;
    });
    // Pool.
    setText(widget("Panel_1/bg_pool/Text_pool"), "");
    onRelease("Panel_1/bg_pool/Button_pool", [this] { TouchPool(); });
    onRelease("Panel_1/Panel_pool/Button_3", [this] {
        show(widget("Panel_1/Panel_pool"), false);
        setLaBa(true);
    });
    // Rankings.
    for (int t = 1; t <= 5; ++t) {
        onRelease("Panel_1/Panel_rank/Button_" + std::to_string(t), [this, t] { getRank(t); });
        show(widget("Panel_1/Panel_rank/Panel_" + std::to_string(t)), false);
    }
    onRelease("Panel_1/Panel_rank/Button_Close", [this] {
        show(widget("Panel_1/Panel_rank"), false);
        setLaBa(true);
    });
}

// ---- frame of the screen -----------------------------------------------------------------------

void WarLayer::EnterRoom() {
    sendIdValue(game_cmd::WAR_ENTER, ownId(), 0);
}

void WarLayer::openPage(const std::string& path) {
    // Only over the lobby (the running scene's child 1, its child 2).
    engine::Node* lobby = CoreUi::find<engine::Node>({TAG_ROOT_LAYER, TAG_LOBBY});
    if (!lobby)
        return;
    if (webviewLayer* page = webviewLayer::create()) {
        page->openUrl(CoreConfig::webHost() + path, 1);
        page->setPosition(0, 0);
        lobby->addChild(page, kWebPageZ, kWebPageTag);
    }
}

void WarLayer::setLaBa(bool shown) {
    show(getChildByTag(kHornTag), shown);
}

void WarLayer::TouchClose() {
    removeChildByTag(kLeaveBoxTag);
    show(widget("Panel_1/Panel_btn/Panel_menu"), false);
    TipsTwo* box = TipsTwo::create();
    if (!box)
        return;
    box->setTiptext(war_rules::leaveText(m_bankerId == ownId(), m_roundBets).c_str(), 0, 0);
    box->SetCallBack(this, &WarLayer::Exit_OK, &WarLayer::Exit_Cancel);
    addChild(box, 9999, kLeaveBoxTag);
}

void WarLayer::TouchCZ() {
    effect(kClick);
    removeChildByTag(kFastRechargeTag);
    if (engine::Node* fast = ScreenFactory::create(ScreenKind::FastRecharge))
        addChild(fast, 30, kFastRechargeTag);
}

void WarLayer::TouchShop() {
    removeChildByTag(kShopTag);
    if (engine::Node* shop = ScreenFactory::create(ScreenKind::Recharge)) {
        shop->setPosition(0, 0);
        addChild(shop, 30, kShopTag);
    }
}

void WarLayer::Exit_OK() {
    sendIdValue(game_cmd::WAR_ENTER, ownId(), 1);
    closeSelf();
}

void WarLayer::Exit_Cancel() {
    removeChildByTag(kLeaveBoxTag);
}

std::string WarLayer::phaseLabel() const {
    auto* t = text("Panel_1/bg_hundredword/Text_stat");
    return t ? t->getString() : std::string();
}

std::string WarLayer::ownCoinText() const {
    auto* t = text("Panel_1/Panel_bottom/Text_coin");
    return t ? t->getString() : std::string();
}

void WarLayer::EnterResp(const char* body, int length, int result, void*) {
    if (result == -10) {
        CoreUi::showTip("暂时不开放！", 0);
        runAction(engine::Sequence::create(engine::Delay::create(0.5f),
                                           engine::CallFunction::create([this] { closeSelf(); }), nullptr));
        return;
    }
    if (result != 0)
        return;
    InitMen();
    logic_msg::WarTableInfo info;
    if (!readBody(body, length, info))
        return;
    m_info = info;
    m_config = info.has_config() ? info.config() : db::DBWarConfig();
    m_bankerTurn = info.turn();
    setText(widget("Panel_1/Panel_top/Text_9"), std::to_string(m_bankerTurn));
    setText(widget("Panel_1/Panel_queue/Text_limit"), war_rules::whole(m_config.shang_coin()));
    setText(widget("Panel_1/Panel_queue/Text_limit0"), war_rules::whole(m_config.xia_coin()));
    updateInfo();
    updatePrizePool(info.prize());
}

void WarLayer::updateInfo() {
    m_phase = m_info.state();
    m_countdown = std::max(0, m_info.stime());
    drawBanker(m_info.banker());
    show(widget("Panel_1/Panel_top/bigvip"), m_info.banker().vip() >= 1);
    for (engine::Node* c : m_bankerCards) show(c, m_phase == 4);
    setText(widget("Panel_1/Panel_bottom/Text_name"), m_info.my().name());
    setText(widget("Panel_1/Panel_bottom/Text_coin"), war_rules::coarse(m_info.my().money()));
    // At most six seats, only those present.
    const int seats = std::min(6, m_info.list().list_size());
    for (int k = 0; k < seats; ++k) {
        const logic_msg::WarSeatInfo& s = m_info.list().list(k);
        if (s.account_id() < 1)
            emptySeat(k + 1);
        else
            drawSeat(k + 1, s);
    }
    const int doors = std::min(4, m_info.men_list().list_size());
    for (int k = 0; k < doors; ++k) {
        const Door& d = m_doors[static_cast<size_t>(k)];
        setText(d.all, war_rules::doorMoney(m_info.men_list().list(k).money()));
        setText(d.mine, war_rules::doorMoney(m_info.men_list().list(k).my_money()));
        for (engine::Node* c : d.cards) show(c, m_phase == 4);
    }
    if (!m_oddScheduled) {
        m_oddScheduled = true;
        schedule(&WarLayer::updateTimeOdd, 1.f);
    }
}

void WarLayer::vipDecorate(engine::Node* avatar, engine::Node* bigvip, engine::TextBase* name, int vip) {
    if (avatar)
        avatar->removeChildByTag(kVipMoveTag);
    if (vip < 1) {
        show(bigvip, false);
        return;
    }
    if (auto* s = dynamic_cast<engine::Sprite*>(bigvip))
        s->setTexture("bigvip/bigvip" + std::to_string(vip) + ".png");
    show(bigvip, true);
    if (name)
        name->setTextColor(vip == 20 ? kYellow : kVipRed);
    if (vip == 20 && avatar && !avatar->getChildByTag(kVipMoveTag)) {
        if (engine::Node* move = engine::LayoutLoader::createNode(kVipMove)) {
            const engine::Size& size = avatar->getContentSize();
            move->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            move->setPosition(size.width / 2, size.height / 2);
            move->setScale(size.width / 110.f);
            avatar->addChild(move, 11, kVipMoveTag);
            runTimeline(move, kVipMove, 0, 20, true, 1.f / 3, kVipMoveTag);
        }
    }
}

void WarLayer::drawBanker(const logic_msg::WarSeatInfo& banker) {
    m_bankerId = banker.account_id();
    auto* name = text("Panel_1/Panel_top/Text_6");
    setText(name, banker.name());
    setText(widget("Panel_1/Panel_top/Text_7"), war_rules::coarse(banker.money()));
    engine::Node* avatar = widget("Panel_1/Panel_top/Image_avatar");
    drawAvatar(avatar, m_bankerId);
    vipDecorate(avatar, widget("Panel_1/Panel_top/bigvip"), name, banker.vip());
}

void WarLayer::updateIcon(engine::Node* image, engine::Texture* texture) {
    if (!image || !texture)
        return;
    image->removeChildByTag(kAvatarTag);
    engine::Sprite* s = engine::Sprite::createWithTexture(texture);
    if (!s)
        return;
    const engine::Size& is = image->getContentSize();
    const engine::Size& ss = s->getContentSize();
    if (ss.width > 0 && ss.height > 0)
        s->setScale(std::min(is.width / ss.width, is.height / ss.height));
    s->setPosition(is.width / 2, is.height / 2);
    image->addChild(s, 10, kAvatarTag);
}

void WarLayer::drawAvatar(engine::Node* image, int accountId) {
    if (!image || accountId <= 0)
        return;
    if (engine::Texture* t = engine::TextureCache::getInstance()->getTextureForKey(std::to_string(accountId)))
        updateIcon(image, t);
    else
        HttpCusClient::getInstance()->imgOtherHttpRequest(accountId);
}

void WarLayer::updateTimeOdd(float) {
    m_countdown = std::max(0, m_countdown - 1);
    const std::string label = war_rules::phaseText(m_phase, m_countdown);
    if (m_phase == 4 && m_countdown == 19) {
        effect("audio/ding.mp3");
        engine::Audio::getInstance()->playBackgroundMusic(kMusic, true);
        if (engine::Node* panel = widget("Panel_1"))
            if (engine::Sprite* kai = engine::Sprite::create("shaibao/kai.png")) {
                kai->setPosition(960, 320);
                panel->addChild(kai, kBannerZ);
                kai->runAction(engine::Sequence::create(engine::MoveBy::create(2.f, engine::Vec2(-960, 0)),
                                                        engine::RemoveSelf::create(), nullptr));
            }
    }
    setText(widget("Panel_1/bg_hundredword/Text_stat"), label);
}

void WarLayer::updateTimeShai(float) {
    const std::string value = std::to_string(m_shake);
    m_shake = std::max(0, m_shake - 1);
    setText(widget("Panel_1/Panel_8/Button_13/Text_14"), value);
    setText(widget("Panel_1/Panel_8/Text_xian2"), value);
}

void WarLayer::StateNotify(const char* body, int length, int result, void*) {
    logic_msg::WarState st;
    if (result != 0 || !readBody(body, length, st))
        return;
    m_phase = st.state();
    m_countdown = std::max(0, st.ntime());
    m_bankerTurn = st.turn();
    m_dicePoint = st.point1();
    setText(widget("Panel_1/Panel_top/Text_9"), std::to_string(m_bankerTurn));
    const bool banker = m_bankerId == ownId();
    show(widget("Panel_1/Panel_bottom/Panel_zhuang"), banker);
    show(widget("Panel_1/Panel_bottom/Panel_xian"), !banker);
    if (banker)
        setSelected(widget<engine::Button>("Panel_1/Panel_bottom/Panel_zhuang/Button_xia"), m_bankerTurn < 4);
    switch (m_phase) {
        case 1:
            InitMen();
            HttpCusClient::getInstance()->requireBairenSeat();
            setText(widget("Panel_1/Text_24"), "0万");
            YaInitAfterEnd();
            YaInit(m_yaDoor, widget("Panel_1/Panel_ya") && widget("Panel_1/Panel_ya")->isVisible());
            break;
        case 2:
            ShaiZi();
            break;
        case 4:
            show(widget("Panel_1/Panel_8"), false);
            FaPai();
            setSideButtonsShown(true);
            break;
        default:
            break;
    }
}

void WarLayer::MoneyChangeNotify(const char*, int, int result, void*) {
    if (result != 0)
        return;
    setText(widget("Panel_1/Panel_bottom/Text_coin"), war_rules::coarse(ownMoney()));
    logic_msg::WarMoneyChange m;
    m.set_banker_id(m_isBanker ? m_bankerId : 0);
    m.set_seat_id(m_ownSeat);
    m.set_coin(ownMoney());
    m.set_aid(ownId());
    CClientFunctions::getInstance()->sendMsg(game_cmd::WAR_MONEY_CHANGE, &m);
}

// ---- bets, dice, deal and result ---------------------------------------------------------------

void WarLayer::Btn_oddSelect(int tag) {
    for (size_t i = 0; i < m_chipButtons.size(); ++i)
        setSelected(m_chipButtons[i], static_cast<int>(i + 1) == tag);
    m_chip = war_rules::chipValue(tag);
}

void WarLayer::Btn_odd(int door) {
    if (ownMoney() < m_chip) {
        CoreUi::showTip(kNoMoney, 0);
        return;
    }
    logic_msg::WarOdd odd;
    odd.set_men_id(door);
    odd.set_account_id(ownId());
    odd.set_money(m_chip);
    sendMsg(game_cmd::WAR_ODD, &odd);
}

void WarLayer::banner(int number) {
    engine::Node* panel = widget("Panel_1");
    engine::Sprite* s = engine::Sprite::create("bairen/error" + std::to_string(number) + ".png");
    if (!panel || !s)
        return;
    s->setPosition(480, 320);
    panel->addChild(s, kBannerZ);
    s->runAction(
        engine::Sequence::create(engine::Blink::create(2.f, 3), engine::RemoveSelf::create(), nullptr));
}

void WarLayer::OddResp(const char* body, int length, int result, void*) {
    if (result != 0) {
        banner(war_rules::betBanner(result));
        if (result == -32) {
            base::Int32IDValue need;
            if (readBody(body, length, need))
                CoreUi::showTip(
                    "金币不足，非VIP玩家需要" + std::to_string(need.id() / 10000) + "万金币才能下注！", 0);
        }
        return;
    }
    logic_msg::WarOddInfo info;
    if (readBody(body, length, info))
        updateMenMoney(info);
}

void WarLayer::updateMenMoney(const logic_msg::WarOddInfo& info) {
    const logic_msg::WarOdd& odd = info.odd();
    const int door = odd.men_id();
    if (door < 1 || door > 4)
        return;
    const Door& d = m_doors[static_cast<size_t>(door - 1)];
    const bool mine = odd.account_id() == ownId();
    action_coin_table(door, d.chips && d.chips->getChildrenCount() > static_cast<size_t>(kChipCap),
                      mine ? 1 : 0, odd.seat(), odd.money(), odd.account_id());
    m_roundBets = 0;
    const int doors = std::min(4, info.men_list().list_size());
    for (int k = 0; k < doors; ++k) {
        const logic_msg::WarMenInfo& m = info.men_list().list(k);
        const Door& each = m_doors[static_cast<size_t>(k)];
        m_roundBets += m.money();
        setText(each.all, war_rules::doorMoney(m.money()));
        show(each.all, true);
        if (mine) {
            setText(each.mine, war_rules::doorMoney(m.my_money()));
            show(each.mine, true);
        }
    }
    setText(widget("Panel_1/Text_24"), m_roundBets <= 10000 ? "0万" : war_rules::whole(m_roundBets));
}

engine::Vec2 WarLayer::toDoor(int door, const engine::Vec2& point, engine::Node* space) const {
    const Door& d = m_doors[static_cast<size_t>(door - 1)];
    if (!space || !d.layout)
        return engine::Vec2(0, 0);
    engine::Vec2 p = d.layout->convertToNodeSpace(space->convertToWorldSpace(point));
    p.x -= d.layout->getContentSize().width / 2;
    p.y -= d.layout->getContentSize().height / 2;
    return p;
}

engine::Vec2 WarLayer::bankerPoint(int door, int low, int high) const {
    engine::Node* money = widget("Panel_1/Panel_top/Text_7");
    engine::Node* top = widget("Panel_1/Panel_top");
    engine::Node* panel = widget("Panel_1");
    engine::Node* bottom = widget("Panel_1/Panel_bottom");
    const Door& d = m_doors[static_cast<size_t>(door - 1)];
    if (!money || !top || !panel || !bottom || !d.layout)
        return engine::Vec2(0, 0);
    engine::Vec2 p = money->getPosition();
    p.x += static_cast<float>(engine::randomInt(low, high));
    p.y += static_cast<float>(engine::randomInt(low, high));
    // Through the main panel, then read as a point of the player panel, as the chips have always gone.
    p = panel->convertToNodeSpace(top->convertToWorldSpace(p));
    p = d.layout->convertToNodeSpace(bottom->convertToWorldSpace(p));
    p.x -= d.layout->getContentSize().width / 2;
    p.y -= d.layout->getContentSize().height / 2;
    return p;
}

void WarLayer::action_coin_table(int door, bool removeOnArrival, int mine, int seat, int64_t coin,
                                 int accountId) {
    if (door < 1 || door > 4)
        return;
    const Door& d = m_doors[static_cast<size_t>(door - 1)];
    if (!d.chips)
        return;
    int rx = engine::randomInt(0, 79);
    int ry = engine::randomInt(0, 79);
    const bool big = coin == kBigChip;
    engine::Sprite* chip =
        engine::Sprite::create(big ? "hundred_2/chip_3000w.png" : "bairen/gold_indesk.png");
    if (!chip)
        return;
    if (big) {
        chip->setRotation(static_cast<float>(engine::randomInt(-15, 44)));
        ry += 10;
    }
    chip->setScale(0.75f);
    effect(kChipSound);
    // Both the coin icon and the chat button are read as points of the player panel.
    engine::Node* space = widget("Panel_1/Panel_bottom");
    engine::Node* from =
        widget(mine ? "Panel_1/Panel_bottom/gold_ingame_31" : "Panel_1/Panel_btn/Panel_more/Button_chat");
    engine::Vec2 point = from ? from->getPosition() : engine::Vec2(0, 0);
    const int own = ownId();
    if (seat >= 1 && seat <= 6) {
        const Seat& s = m_seats[static_cast<size_t>(seat - 1)];
        if (s.accountId > 0 && s.accountId != own && s.avatar) {
            space = s.avatar->getParent();
            point = s.avatar->getPosition();
        }
    }
    for (size_t k = 0; k < m_specialIds.size(); ++k) {
        // Nothing is shown at a special seat until its avatar is placed (id 0).
        if (m_specialIds[k] <= 0 || accountId != m_specialIds[k] || accountId == own)
            continue;
        if (engine::Node* head = widget(k == 0 ? "Panel_1/Seat11/Image_head" : "Panel_1/Seat12/Image_head")) {
            space = head->getParent();
            point = head->getPosition();
        }
        const int first = k == 0 ? 30 : 40;
        if (engine::Timeline* tl = runTimeline(layoutRoot(), kLayout, first, first + 10, false, 1.f / 3,
                                               k == 0 ? kSeat11Flash : kSeat12Flash))
            if (m_cupTimeline)
                tl->setTimeSpeed(m_cupTimeline->getTimeSpeed());
    }
    const engine::Vec2 start = toDoor(door, point, space);
    chip->setAnchorPoint(engine::Vec2(0, 0));
    chip->setPosition(start);
    d.chips->addChild(chip, big ? 110 : 102);
    d.chips->setLocalZOrder(101);
    const engine::Vec2 target =
        big ? engine::Vec2(-20, 0) : engine::Vec2(static_cast<float>(rx - 30), static_cast<float>(ry - 40));
    if (removeOnArrival)
        chip->runAction(engine::Sequence::create(engine::MoveTo::create(0.4f, target),
                                                 engine::RemoveSelf::create(), nullptr));
    else
        chip->runAction(engine::MoveTo::create(0.2f, target));
}

void WarLayer::action_coin_zhuang(int door) {
    if (door < 1 || door > 4)
        return;
    engine::Node* chips = m_doors[static_cast<size_t>(door - 1)].chips;
    if (!chips)
        return;
    const engine::Vec2 target = bankerPoint(door, -15, 14);
    int i = 0;
    for (engine::Node* c : chips->getChildren()) {
        ++i;
        const float wait =
            static_cast<float>(engine::randomInt(0, 4)) / 5 + 0.1f + static_cast<float>(i % 30) * 0.06f;
        const float move = static_cast<float>(engine::randomInt(0, 4)) / 5 + 0.5f;
        c->runAction(engine::Sequence::create(
            engine::Delay::create(wait), engine::CallFunction::create([] { effect(kChipSound); }),
            engine::EaseSineOut(engine::MoveTo::create(move, target)), engine::Delay::create(1.2f),
            engine::RemoveSelf::create(), nullptr));
    }
}

void WarLayer::action_zhuangTomen(int door) {
    if (door < 1 || door > 4)
        return;
    engine::Node* chips = m_doors[static_cast<size_t>(door - 1)].chips;
    if (!chips)
        return;
    const engine::Vec2 spawn = bankerPoint(door, 0, 9);
    const engine::Vec2 at = chips->getPosition();
    const engine::Size size = chips->getContentSize();
    const size_t n = chips->getChildrenCount();
    for (size_t i = 0; i < n; ++i) {
        engine::Sprite* c = engine::Sprite::create("bairen/gold_indesk.png");
        if (!c)
            continue;
        c->setVisible(false);
        c->setPosition(spawn);
        chips->addChild(c);
        const float tx = at.x + static_cast<float>(engine::randomInt(0, 89)) - size.width;
        const float ty = at.y + static_cast<float>(engine::randomInt(0, 89)) + 5 - size.height;
        const float wait =
            static_cast<float>(engine::randomInt(0, 4)) / 10 + 0.5f + static_cast<float>(i % 30) * 0.05f;
        c->runAction(engine::Sequence::create(
            engine::Delay::create(wait), engine::Show::create(),
            engine::CallFunction::create([] { effect(kChipSound); }),
            engine::EaseSineOut(engine::MoveTo::create(0.3f, engine::Vec2(tx, ty))), nullptr));
    }
}

void WarLayer::action_coin_win(int door, int ownWinPositive) {
    if (door < 1 || door > 4)
        return;
    const Door& d = m_doors[static_cast<size_t>(door - 1)];
    engine::Node* icon = widget("Panel_1/Panel_bottom/gold_ingame_31");
    engine::Node* bottom = widget("Panel_1/Panel_bottom");
    engine::Node* panel = widget("Panel_1");
    if (!d.chips || !d.layout || !icon || !bottom || !panel)
        return;
    action_zhuangTomen(door);
    // Each conversion takes the previous result as its input, as the coins have always flown.
    engine::Vec2 t = panel->convertToNodeSpace(bottom->convertToWorldSpace(icon->getPosition()));
    t = d.chips->convertToNodeSpace(d.layout->convertToNodeSpace(t));
    t.x -= d.chips->getContentSize().width / 2;
    t.y -= d.chips->getContentSize().height / 2;
    int i = 0;
    for (engine::Node* c : d.chips->getChildren()) {
        ++i;
        engine::Vec2 to = t;
        if (!(ownWinPositive > 0 && i <= 7)) {
            to.x = t.x - 20 + static_cast<float>(engine::randomInt(0, 4));
            to.y = t.y + static_cast<float>(engine::randomInt(0, 4));
        }
        const float wait =
            static_cast<float>(engine::randomInt(0, 4)) / 5 + 3.1f + static_cast<float>(i % 30) * 0.06f;
        c->runAction(engine::Sequence::create(
            engine::Delay::create(wait), engine::CallFunction::create([] { effect(kChipSound); }),
            engine::EaseSineOut(engine::MoveTo::create(0.8f, to)), engine::Delay::create(0.2f),
            engine::RemoveSelf::create(), nullptr));
    }
}

void WarLayer::InitMen() {
    for (const Door& d : m_doors) {
        setText(d.all, "没有下注");
        setText(d.mine, "没有下注");
        for (engine::Node* c : d.cards) {
            show(c, false);
            if (c)
                c->removeAllChildren();
        }
        if (d.chips)
            d.chips->removeAllChildren();
        if (d.layout)
            d.layout->removeChildByTag(kResultIconTag);
    }
    for (engine::Node* c : m_bankerCards) {
        show(c, false);
        if (c)
            c->removeAllChildren();
    }
    m_roundBets = 0;
    m_followers.fill(0);
    for (engine::Node* f : m_followImages) {
        show(f, false);
        if (f)
            f->removeAllChildren();
    }
}

void WarLayer::ShaiZi() {
    show(widget("Panel_1/Panel_8"), true);
    m_shake = 3;
    show(widget("Panel_1/Panel_8/dice_result"), false);
    show(widget("Panel_1/Panel_8/Sprite_3"), true);
    const bool banker = m_bankerId == ownId();
    show(widget("Panel_1/Panel_8/Button_13"), banker);
    show(widget("Panel_1/Panel_8/img_xian"), !banker);
    show(widget("Panel_1/Panel_8/Text_xian2"), !banker);
}

void WarLayer::Btn_shai_yao() {
    effect(kClick);
    show(widget("Panel_1/Panel_8/Button_13"), false);
    int point = engine::randomInt(0, INT32_MAX - 1) % 5;
    if (point == 0)
        point = 1;
    sendIdValue(game_cmd::WAR_SHAI, ownId(), point);
}

void WarLayer::PointNotify(const char* body, int length, int result, void*) {
    base::Int32IDValue v;
    if (result != 0 || !readBody(body, length, v))
        return;
    show(widget("Panel_1/Panel_8/Button_13"), false);
    show(widget("Panel_1/Panel_8/img_xian"), false);
    show(widget("Panel_1/Panel_8/Text_xian2"), false);
    m_dicePoint = v.value() >= 1 && v.value() <= 5 ? v.value() : 1;
    effect("audio/shaizi.mp3");
    if (m_cupTimeline) {
        if (!m_cupTimeline->getTarget() && layoutRoot())
            layoutRoot()->runAction(m_cupTimeline);
        m_cupTimeline->resume();
    }
    if (auto* dice = widget<engine::Sprite>("Panel_1/Panel_8/dice_result"))
        dice->setTexture("bairen/dice/dice_" + std::to_string(m_dicePoint) + ".png");
    if (engine::Node* cup = widget("Panel_1/Panel_8/Sprite_3")) {
        cup->stopAllActions();
        cup->runAction(engine::Sequence::create(engine::Delay::create(1.2f),
                                                engine::CallFunction::create([this] {
                                                    show(widget("Panel_1/Panel_8/Sprite_3"), false);
                                                    show(widget("Panel_1/Panel_8/dice_result"), true);
                                                    if (m_cupTimeline)
                                                        m_cupTimeline->pause();
                                                    // Only the dice phase waits for the deal: a
                                                    // phase that came meanwhile stays.
                                                    if (m_phase == 2)
                                                        m_phase = 22;
                                                }),
                                                nullptr));
    }
}

void WarLayer::FaPai() {
    engine::Node* panel = widget("Panel_1");
    if (!panel || !m_bankerCards[0] || !m_bankerCards[0]->getParent())
        return;
    const engine::Vec2 start = panel->convertToNodeSpace(
        m_bankerCards[0]->getParent()->convertToWorldSpace(m_bankerCards[0]->getPosition()));
    const std::vector<int> order = war_rules::dealOrder(m_dicePoint);
    for (int f = 0; f < 3; ++f)
        for (int e = 0; e < 5; ++e) {
            const int p = order[static_cast<size_t>(e)];
            engine::Sprite* back = engine::Sprite::create("card/card_n.png");
            if (!back)
                continue;
            back->setPosition(start);
            panel->addChild(back, kDealZ);
            const float delay = static_cast<float>(war_rules::dealDelay(f, e));
            if (p == 0) {
                engine::Node* card = m_bankerCards[static_cast<size_t>(f)];
                back->runAction(engine::Sequence::create(
                    engine::Delay::create(delay), engine::CallFunction::create([card] { show(card, true); }),
                    engine::RemoveSelf::create(), nullptr));
                continue;
            }
            engine::Node* card = m_doors[static_cast<size_t>(p - 1)].cards[static_cast<size_t>(f)];
            engine::Vec2 to = start;
            if (card && card->getParent())
                to = panel->convertToNodeSpace(card->getParent()->convertToWorldSpace(card->getPosition()));
            back->runAction(
                engine::Sequence::create(engine::Delay::create(delay), engine::MoveTo::create(0.25f, to),
                                         engine::CallFunction::create([card] { show(card, true); }),
                                         engine::RemoveSelf::create(), nullptr));
        }
}

void WarLayer::ResultNotify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    setSideButtonsShown(false);
    logic_msg::WarRusultInfo info;
    if (!readBody(body, length, info))
        return;
    updatePrizePool(info.prize());
    m_lastWin = info.my_coin();
    m_lastResult = info;
    ++m_results;
    // The banker's cards: only those present, at most three.
    const logic_msg::WarResultMen& banker = info.banker();
    const int bankerCards = std::min(3, banker.card_list().list_size());
    for (int i = 0; i < bankerCards; ++i) {
        engine::Node* image = m_bankerCards[static_cast<size_t>(i)];
        if (!image)
            continue;
        show(image, true);
        image->removeAllChildren();
        const logic_msg::CardInfo& c = banker.card_list().list(i);
        if (engine::Sprite* face = engine::Sprite::create(cardPicture(c.type(), c.num()))) {
            const engine::Size& is = image->getContentSize();
            const engine::Size& fs = face->getContentSize();
            if (fs.width > 0 && fs.height > 0)
                face->setScale(is.width / fs.width, is.height / fs.height);
            face->setPosition(is.width / 2, is.height / 2);
            image->addChild(face);
        }
    }
    if (m_bankerCards[2])
        if (engine::Sprite* badge = engine::Sprite::create(
                "bairen/br_" + std::to_string(war_rules::handBadge(banker.card_type())) + ".png")) {
            badge->setAnchorPoint(engine::Vec2(1, 0.5f));
            m_bankerCards[2]->addChild(badge, 2000, kBankerBadgeTag);
        }
    bool won[4] = {false, false, false, false};
    const int doors = std::min(4, info.men_list().list_size());
    for (int k = 0; k < doors; ++k) {
        const logic_msg::WarResultMen& men = info.men_list().list(k);
        const Door& d = m_doors[static_cast<size_t>(k)];
        won[k] = men.win() == 1;
        if (d.layout) {
            d.layout->removeChildByTag(kResultIconTag);
            if (engine::Sprite* icon = engine::Sprite::create(won[k] ? "bipai/jiesuan_iconwin.png"
                                                                     : "bipai/jiesuan_iconloose.png")) {
                icon->setPosition(d.layout->getContentSize().width / 2,
                                  d.layout->getContentSize().height / 2);
                icon->setVisible(false);
                d.layout->addChild(icon, kBannerZ, kResultIconTag);
                icon->runAction(engine::Sequence::create(engine::Delay::create(k + 0.3f),
                                                         engine::Show::create(), nullptr));
            }
        }
        const int cards = std::min(3, men.card_list().list_size());
        for (int i = 0; i < cards; ++i) {
            engine::Node* sprite = d.cards[static_cast<size_t>(i)];
            if (!sprite)
                continue;
            show(sprite, true);
            sprite->removeAllChildren();
            const logic_msg::CardInfo& c = men.card_list().list(i);
            engine::Sprite* face = engine::Sprite::create(cardPicture(c.type(), c.num()));
            if (!face)
                continue;
            face->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
            face->setVisible(false);
            sprite->addChild(face, kBannerZ, kCardFaceTag);
            face->runAction(engine::Sequence::create(engine::Delay::create(static_cast<float>(k)),
                                                     engine::Show::create(), nullptr));
        }
        if (engine::Node* third = d.cards[2])
            if (engine::Node* face = third->getChildByTag(kCardFaceTag))
                if (engine::Sprite* badge = engine::Sprite::create(
                        "bairen/br_" + std::to_string(war_rules::handBadge(men.card_type())) + ".png")) {
                    badge->setAnchorPoint(engine::Vec2(1, 0.5f));
                    badge->setPosition(third->getContentSize().width / 2, 0);
                    face->addChild(badge, 2000, kDoorBadgeTag);
                }
    }
    // Coin flights at the settlement's times.
    const war_rules::Payout times = war_rules::payoutTimes(won);
    const int ownWin = m_lastWin.zong() > 0 ? 1 : 0;
    for (int k = 0; k < doors; ++k) {
        const double at = won[k] ? times.won : times.lost[k];
        if (at < 0)
            continue;
        const int door = k + 1;
        const bool paid = won[k];
        runAction(engine::Sequence::create(engine::Delay::create(static_cast<float>(at)),
                                           engine::CallFunction::create([this, door, paid, ownWin] {
                                               if (paid)
                                                   action_coin_win(door, ownWin);
                                               else
                                                   action_coin_zhuang(door);
                                           }),
                                           nullptr));
    }
    if (m_lastWin.zong() > 0)
        if (engine::Label* label = engine::Label::createWithBMFont("fonts/winfont.fnt",
                                                                   "+" + std::to_string(m_lastWin.zong()))) {
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            label->setVisible(false);
            label->setPosition(480, 80);
            addChild(label, kWinLabelZ);
            label->runAction(engine::Sequence::create(
                engine::Delay::create(6.f), engine::Show::create(), engine::Delay::create(1.5f),
                engine::MoveTo::create(2.f, engine::Vec2(480, 300)), engine::RemoveSelf::create(), nullptr));
        }
}

void WarLayer::TouchQS() {
    show(widget("Panel_1/Panel_btn/Panel_more"), false);
    sendIdValue(game_cmd::WAR_QUSHI, ownId(), 0);
}

void WarLayer::QuShiResp(const char* body, int length, int result, void*) {
    logic_msg::WarWinOrLoselist list;
    if (result != 0 || !readBody(body, length, list))
        return;
    setLaBa(false);
    show(widget("Panel_1/Panel_zoushi"), true);
    updateQuShi(list);
}

void WarLayer::updateQuShi(const logic_msg::WarWinOrLoselist& list) {
    engine::Node* chart = widget("Panel_1/Panel_zoushi/Sprite_st");
    if (!chart)
        return;
    chart->removeAllChildren();
    int c = 0;
    for (int i = list.list_size() - 1; i >= 0; --i, ++c) {
        const logic_msg::WarWinOrLose& w = list.list(i);
        const int values[4] = {w.men_4(), w.men_3(), w.men_2(), w.men_1()};
        for (int row = 0; row < 4; ++row)
            if (engine::Sprite* s = engine::Sprite::create(
                    values[row] == 2 ? "bipai/jiesuan_iconwin.png" : "bipai/jiesuan_iconloose.png")) {
                s->setPosition(static_cast<float>(60 * c), static_cast<float>(70 * row));
                chart->addChild(s);
            }
    }
}

// ---- banker ------------------------------------------------------------------------------------

void WarLayer::ChangeBankerNotify(const char* body, int length, int result, void*) {
    logic_msg::WarBankerInfo info;
    if (result != 0 || !readBody(body, length, info))
        return;
    drawBanker(info.banker());
    m_isBanker = m_bankerId == ownId();
}

void WarLayer::WarMoneyChange(const char* body, int length, int result, void*) {
    logic_msg::WarMoneyChange m;
    if (result != 0 || !readBody(body, length, m))
        return;
    if (m.banker_id() > 0 && m.banker_id() == m_bankerId)
        setText(widget("Panel_1/Panel_top/Text_7"), war_rules::coarse(m.coin()));
}

void WarLayer::Btn_shang() {
    sendIdValue(game_cmd::WAR_BANKER_LIST, ownId(), ownId());
}

void WarLayer::BankerListResp(const char* body, int length, int result, void*) {
    logic_msg::WarSeatInfolist list;
    if (result != 0 || !readBody(body, length, list))
        return;
    updateZhuangList(list);
}

void WarLayer::updateZhuangList(const logic_msg::WarSeatInfolist& list) {
    show(widget("Panel_1/Panel_queue"), true);
    setLaBa(false);
    auto* view = widget<engine::ListView>("Panel_1/Panel_queue/ListView_1");
    if (!view)
        return;
    view->removeAllItems();
    for (int k = 0; k < list.list_size(); ++k) {
        const logic_msg::WarSeatInfo& e = list.list(k);
        auto* row = dynamic_cast<engine::Widget*>(engine::LayoutLoader::createNode(kRowLayout));
        if (!row)
            continue;
        drawListRow(widgetIn(row, "Panel_1"), k + 1, e, war_rules::queueMoney(e.money()));
        view->pushBackCustomItem(row);
    }
}

void WarLayer::drawListRow(engine::Node* item, int place, const logic_msg::WarSeatInfo& e,
                           const std::string& money) {
    if (!item)
        return;
    if (auto* vip = widgetIn<engine::ImageView>(item, "Image_3")) {
        vip->setVisible(e.vip() >= 1);
        if (e.vip() >= 1)
            vip->loadTexture("vip/viplbl" + std::to_string(e.vip()) + ".png");
    }
    const std::vector<std::string> badge = war_rules::placeBadge(place);
    if (auto* image = widgetIn<engine::ImageView>(item, "Image_1")) {
        image->loadTexture(badge[0]);
        if (badge.size() > 1)
            if (engine::ImageView* units = engine::ImageView::create(badge[1])) {
                units->setPosition(image->getPositionX() + 14, image->getPositionY());
                item->addChild(units);
            }
    }
    if (auto* text = widgetIn<engine::TextBase>(item, "Text_2")) {
        text->setString(money);
        text->setTextColor(kYellow);
    }
    setText(widgetIn(item, "Text_1"), e.name());
    drawAvatar(widgetIn(item, "Image_2"), e.account_id());
}

void WarLayer::Btn_banker() {
    if (ownMoney() < m_config.shang_coin()) {
        CoreUi::showTip(kNoMoney, 0);
        return;
    }
    sendIdValue(game_cmd::WAR_BANKER_UP, ownId(), 0);
}

void WarLayer::BankerUpResp(const char* body, int length, int result, void*) {
    switch (result) {
        case 0: {
            m_queued = true;
            logic_msg::WarSeatInfolist list;
            if (readBody(body, length, list))
                updateZhuangList(list);
            return;
        }
        case -1:
            CoreUi::showTip(kNoMoney, 0);
            return;
        case -2:
            CoreUi::showTip("已经在队列中！", 0);
            return;
        case -3:
            CoreUi::showTip("上庄玩家太多，请稍后再试！", 0);
            return;
        default:
            CoreUi::showTip("上庄失败！", 0);
            return;
    }
}

void WarLayer::Btn_banker_xia() {
    effect(kClick);
    sendIdValue(game_cmd::WAR_BANKER_DOWN, ownId(), ownId());
    setSelected(widget<engine::Button>("Panel_1/Panel_bottom/Panel_zhuang/Button_xia"), true);
}

void WarLayer::BankerDownResp(const char* body, int length, int result, void*) {
    base::Int32IDValue v;
    if (result != 0 || !readBody(body, length, v))
        return;
    if (v.value() == 1)
        CoreUi::showTip("您已下庄!", 0);
    else if (v.value() == 2)
        CoreUi::showTip("下庄成功，请等待本轮结束再离开!", 0);
}

void WarLayer::GenBeginNotify(const char*, int, int result, void*) {
    if (result != 0)
        return;
    if (auto* b = widget<engine::Button>("Panel_1/Panel_top/Button_13")) {
        b->setVisible(true);
        b->setEnabled(true);
        b->setBright(true);
        b->setTouchEnabled(true);
    }
    banner(7);
}

void WarLayer::TouchGen() {
    effect(kClick);
    const int own = ownId();
    if (std::all_of(m_followers.begin(), m_followers.end(), [own](int id) { return id == own; }))
        return;
    sendIdValue(game_cmd::WAR_GEN, own, own);
    if (auto* b = widget<engine::Button>("Panel_1/Panel_top/Button_13")) {
        b->setEnabled(false);
        b->setBright(false);
        b->setTouchEnabled(false);
    }
}

void WarLayer::GenResp(const char*, int, int result, void*) {
    static const char* const kTexts[] = {"庄家不能跟庄!", "只能跟庄一次!",     "已经下注玩家不能跟庄!",
                                         "跟庄金币不足!", "跟庄金额已经满额!", "跟庄失败!"};
    if (result <= -2 && result >= -7)
        CoreUi::showTip(kTexts[-result - 2], 0);
}

void WarLayer::GenNotify(const char* body, int length, int result, void*) {
    logic_msg::WarGenInfo info;
    if (result != 0 || !readBody(body, length, info))
        return;
    const int n = std::min(6, info.aidlist().array_size());
    for (int i = 0; i < n; ++i) {
        const int id = info.aidlist().array(i);
        m_followers[static_cast<size_t>(i)] = id;
        if (id <= 0)
            continue;
        engine::Node* image = m_followImages[static_cast<size_t>(i)];
        if (engine::Texture* t = engine::TextureCache::getInstance()->getTextureForKey(std::to_string(id))) {
            show(image, true);
            updateIcon(image, t);
        } else {
            HttpCusClient::getInstance()->imgOtherHttpRequest(id);
        }
    }
    removeChildByTag(kFollowTextTag);
    if (engine::Label* label = engine::Label::createWithSystemFont(info.msg(), "", 28)) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(480, 180);
        label->setTextColor(kYellow);
        label->enableShadow(engine::Color3(255, 0, 0), engine::Vec2(2, -2));
        addChild(label, kFollowTextZ, kFollowTextTag);
        label->runAction(engine::Sequence::create(engine::Delay::create(0.2f), engine::Blink::create(0.5f, 2),
                                                  engine::Delay::create(2.5f), engine::RemoveSelf::create(),
                                                  nullptr));
    }
}

void WarLayer::GenEndNotify(const char*, int, int result, void*) {
    if (result != 0)
        return;
    setSelected(widget<engine::Button>("Panel_1/Panel_top/Button_13"), true);
    if (auto* b = widget<engine::Button>("Panel_1/Panel_top/Button_13"))
        b->setEnabled(false);
    banner(8);
}

void WarLayer::GenResultNotify(const char* body, int length, int result, void*) {
    logic_msg::WarGenResult r;
    if (result != 0 || !readBody(body, length, r))
        return;
    if (r.coin() != 0)
        CoreUi::showTip(r.msg(), 0);
}

// ---- seats and player list ---------------------------------------------------------------------

void WarLayer::drawSeat(int n, const logic_msg::WarSeatInfo& info) {
    Seat& s = m_seats[static_cast<size_t>(n - 1)];
    show(s.empty, false);
    show(s.info, true);
    s.accountId = info.account_id();
    setText(s.name, info.name());
    drawAvatar(s.avatar, s.accountId);
    vipDecorate(s.avatar, s.bigvip, s.name, info.vip());
}

void WarLayer::emptySeat(int n) {
    Seat& s = m_seats[static_cast<size_t>(n - 1)];
    show(s.info, false);
    show(s.empty, true);
    s.accountId = 0;
}

void WarLayer::Btn_xian(int seat) {
    const Seat& s = m_seats[static_cast<size_t>(seat - 1)];
    if (s.accountId < 1)
        sendIdValue(game_cmd::WAR_SEAT_UP, ownId(), seat);
    else
        AddIconInfo(s.accountId);
}

void WarLayer::AddIconInfo(int accountId) {
    if (accountId == 0)
        return;
    removeChildByTag(kProfileTag);
    ScreenArgs a;
    a.viewerAccountId = ownId();
    a.accountId = accountId;
    a.openerTag = TAG_HUNDRED_TABLE;
    if (engine::Node* popup = ScreenFactory::create(ScreenKind::FullInfo, a))
        addChild(popup, kScreenZ, kProfileTag);
}

void WarLayer::SeatUpResp(const char* body, int length, int result, void*) {
    if (result != 0) {
        CoreUi::showTip(result == -2 ? kNoMoney : "入座失败!", 0);
        return;
    }
    logic_msg::WarSeatInfo info;
    if (!readBody(body, length, info))
        return;
    if (info.account_id() == ownId())
        m_ownSeat = info.seat_id();
    if (info.seat_id() >= 1 && info.seat_id() <= 6)
        drawSeat(info.seat_id(), info);
}

void WarLayer::SeatDownResp(const char* body, int length, int result, void*) {
    base::Int32IDValue v;
    if (result != 0 || !readBody(body, length, v))
        return;
    if (v.id() < 1 || v.id() > 6)
        return;
    if (v.value() == ownId())
        m_ownSeat = 0;
    emptySeat(v.id());
}

void WarLayer::updateOtherIcon(int accountId, engine::Texture* texture) {
    if (!texture)
        return;
    m_seatPictures[accountId].reset(texture);
    if (accountId == m_bankerId) {
        updateIcon(widget("Panel_1/Panel_top/Image_avatar"), texture);
        return;
    }
    if (accountId <= 0)
        return;
    for (const Seat& s : m_seats)
        if (s.accountId == accountId) {
            updateIcon(s.avatar, texture);
            break;
        }
    for (size_t i = 0; i < m_followers.size(); ++i)
        if (m_followers[i] == accountId) {
            show(m_followImages[i], true);
            updateIcon(m_followImages[i], texture);
        }
}

void WarLayer::updateSeatInfoTp(const rapidjson::Value& value) {
    if (!value.IsObject())
        return;
    auto fill = [](const rapidjson::Value& obj, LuckySeatInfo& seat) {
        // A member of the wrong type is missing: the record keeps what it had.
        intMember(obj, "gid", seat.gid);
        intMember(obj, "vip", seat.vip);
        textMember(obj, "nick", seat.nick);
        textMember(obj, "money", seat.money);
        textMember(obj, "last20Bet", seat.last20Bet);
        textMember(obj, "last20Win", seat.last20Win);
        textMember(obj, "todayWin", seat.todayWin);
        textMember(obj, "todayWinno", seat.todayWinno);
    };
    if (const rapidjson::Value* hao = JsonRead::object(&value, "hao"))
        fill(*hao, m_hao);
    if (const rapidjson::Value* lucky = JsonRead::object(&value, "lucky"))
        fill(*lucky, m_lucky);
    const LuckySeatInfo* records[2] = {&m_hao, &m_lucky};
    for (int i = 0; i < 2; ++i) {
        const LuckySeatInfo& r = *records[i];
        const std::string base = i == 0 ? "Panel_1/Seat11" : "Panel_1/Seat12";
        setText(widget(base + "/Text_name"), r.nick);
        if (auto* vip = widget<engine::ImageView>(base + "/imgvip")) {
            vip->setVisible(r.vip >= 1);
            if (r.vip >= 1)
                vip->loadTexture("vip/viplbl" + std::to_string(r.vip) + ".png");
        }
        if (engine::Texture* t =
                engine::TextureCache::getInstance()->getTextureForKey(std::to_string(r.gid))) {
            if (i == 0)
                setHaoimg(r.gid, t);
            else
                setLuckyimg(r.gid, t);
        } else if (r.gid > 0) {
            HttpCusClient::getInstance()->imgOtherHttpRequest(r.gid);
        }
        onRelease(base + "/Button1", [this, i] {
            const LuckySeatInfo& rec = i == 0 ? m_hao : m_lucky;
            const std::string popup = "Panel_1/Panel_seat_11";
            if (auto* big = widget<engine::Sprite>(popup + "/bigvip")) {
                big->setTexture("bigvip/bigvip" + std::to_string(rec.vip) + ".png");
                big->setVisible(rec.vip >= 1);
            }
            setText(widget(popup + "/Text_nick"), rec.nick);
            if (engine::Texture* t =
                    engine::TextureCache::getInstance()->getTextureForKey(std::to_string(rec.gid)))
                addHead(widget(popup + "/Image_head"), t);
            show(widget(popup + "/Image_icon1"), i == 0);
            show(widget(popup + "/Image_icon2"), i == 1);
            const std::string* scores[4] = {&rec.last20Bet, &rec.last20Win, &rec.todayWin, &rec.todayWinno};
            for (int k = 0; k < 4; ++k)
                setText(widget(popup + "/Image_score" + std::to_string(k + 1) + "/Text_1"), *scores[k]);
            show(widget(popup), true);
        });
    }
    show(widget("Panel_1/Panel_seat_11"), false);
}

void WarLayer::addHead(engine::Node* head, engine::Texture* texture) {
    engine::Sprite* s = head && texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!s)
        return;
    const engine::Size& hs = head->getContentSize();
    if (s->getContentSize().width > 0)
        s->setScale(hs.width / s->getContentSize().width);
    s->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    s->setPosition(hs.width / 2, hs.height / 2);
    head->addChild(s);
}

void WarLayer::setHaoimg(int accountId, engine::Texture* texture) {
    m_specialIds[0] = accountId;
    if (engine::Node* head = widget("Panel_1/Seat11/Image_head")) {
        head->removeAllChildren();
        addHead(head, texture);
    }
}

void WarLayer::setLuckyimg(int accountId, engine::Texture* texture) {
    m_specialIds[1] = accountId;
    if (engine::Node* head = widget("Panel_1/Seat12/Image_head")) {
        head->removeAllChildren();
        addHead(head, texture);
    }
}

void WarLayer::Btn_player_list() {
    sendMsg(game_cmd::WAR_PLAYER_LIST, nullptr);
}

void WarLayer::PlayerListResp(const char* body, int length, int result, void*) {
    logic_msg::WarPlayerlist list;
    if (result != 0 || !readBody(body, length, list))
        return;
    show(widget("Panel_1/Panel_seat"), true);
    setLaBa(false);
    m_players = list;
    m_page = 1;
    updatePlayerList();
}

void WarLayer::Btn_player_page(int tag) {
    m_page = tag == 1 ? std::max(1, m_page - 1) : m_page + 1;
    updatePlayerList();
}

void WarLayer::updatePlayerList() {
    const int n = m_players.list_size();
    m_page = war_rules::clampPage(m_page, n);
    setText(widget("Panel_1/Panel_seat/Text_no"), std::to_string(m_players.num()));
    setText(widget("Panel_1/Panel_seat/Text_10"), "第" + std::to_string(m_page) + "页");
    auto* view = widget<engine::ListView>("Panel_1/Panel_seat/ListView_2");
    if (!view)
        return;
    view->removeAllItems();
    int first = 0, end = 0;
    war_rules::pageRange(m_page, n, first, end);
    for (int i = first; i < end; ++i) {
        const logic_msg::WarSeatInfo& e = m_players.list(i);
        auto* row = dynamic_cast<engine::Widget*>(engine::LayoutLoader::createNode(kRowLayout));
        if (!row)
            continue;
        drawListRow(widgetIn(row, "Panel_1"), i + 1, e, war_rules::listMoney(e.money()));
        view->pushBackCustomItem(row);
    }
}

// ---- side bets ---------------------------------------------------------------------------------

void WarLayer::setBtnShow(bool on) {
    for (const Door& d : m_doors)
        if (d.sideBet) {
            d.sideBet->setBright(on);
            d.sideBet->setEnabled(on);
        }
}

void WarLayer::setSideButtonsShown(bool shown) {
    for (const Door& d : m_doors) show(d.sideBet, shown);
}

void WarLayer::YaInfoResp(const char* body, int length, int result, void*) {
    logic_msg::YaTableInfo t;
    if (result != 0 || !readBody(body, length, t))
        return;
    m_yaTable = t;
    m_yaMax = t.ya_max();
}

void WarLayer::TouchYaMen(int door) {
    YaInit(door, true);
}

void WarLayer::YaInit(int door, bool shown) {
    m_yaDoor = door;
    const std::string base = "Panel_1/Panel_ya/Image_7/";
    setText(widget(base + "Text_max"), war_rules::whole(m_yaMax));
    if (auto* img = widget<engine::ImageView>(base + "Image_result"))
        img->loadTexture(war_rules::sideDoorPicture(door));
    for (size_t i = 0; i < m_yaBaseButtons.size(); ++i) {
        engine::Button* b = m_yaBaseButtons[i];
        if (!b)
            continue;
        const bool chosen = static_cast<int>(i + 1) == m_yaBase;
        b->setBright(!chosen);
        b->setEnabled(!chosen);
    }
    // Only doors 1..4 and hand types 1..6 have an entry.
    if (door >= 1 && door <= 4 && door - 1 < m_yaTable.list().rows_size()) {
        const logic_msg::YaMen& men = m_yaTable.list().rows(door - 1);
        const int types = std::min(6, men.list().rows_size());
        for (int j = 0; j < types; ++j) {
            const logic_msg::YaInfo& row = men.list().rows(j);
            setText(widget(base + "tx_num_" + std::to_string(j + 1)), std::to_string(row.mycoin() / 10000));
            setText(widget(base + "Image_mark_" + std::to_string(j + 1) + "/tx"), "x" + row.ret());
        }
    }
    show(widget("Panel_1/Panel_ya"), shown);
}

void WarLayer::YaInitAfterEnd() {
    for (int d = 0; d < m_yaTable.list().rows_size(); ++d) {
        logic_msg::YaMen* men = m_yaTable.mutable_list()->mutable_rows(d);
        for (int j = 0; j < men->list().rows_size(); ++j) men->mutable_list()->mutable_rows(j)->set_mycoin(0);
    }
}

void WarLayer::TouchYaSelectDi(int tag) {
    m_yaBase = tag;
    for (size_t i = 0; i < m_yaBaseButtons.size(); ++i) {
        engine::Button* b = m_yaBaseButtons[i];
        if (!b)
            continue;
        const bool chosen = static_cast<int>(i + 1) == tag;
        b->setBright(!chosen);
        b->setEnabled(!chosen);
    }
}

void WarLayer::TouchYaOdd(int type) {
    logic_msg::YaOdd odd;
    odd.set_aid(ownId());
    odd.set_coin(static_cast<int32_t>(war_rules::sideStake(m_yaBase)));
    odd.set_men_id(m_yaDoor);
    odd.set_id(type);
    sendMsg(game_cmd::WAR_YA, &odd);
}

void WarLayer::YaResp(const char* body, int length, int result, void*) {
    if (result == 0) {
        logic_msg::YaOdd odd;
        if (readBody(body, length, odd))
            YaInit(odd.men_id(), true);
        return;
    }
    CoreUi::showTip(result == -10 ? "压注超过上限！" : "压注失败！", 0);
}

void WarLayer::YaResultResp(const char* body, int length, int result, void*) {
    logic_msg::YaMenList list;
    if (result == 0 && readBody(body, length, list)) {
        m_sideResult = list;
        ++m_sideResults;
        const int doors = std::min(4, list.rows_size());
        for (int k = 0; k < doors; ++k) {
            const logic_msg::YaMen& men = list.rows(k);
            const Door& d = m_doors[static_cast<size_t>(k)];
            if (men.win() <= 0 || !d.layout)
                continue;
            engine::Node* fx = engine::LayoutLoader::createNode(kCoinEffect);
            engine::Node* panel = widget("Panel_1");
            if (!fx || !panel)
                continue;
            fx->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            setText(widgetIn(fx, "Panel_1/wincoin"), "+" + std::to_string(men.win()));
            fx->setPosition(d.layout->getPositionX(), d.layout->getPositionY() - 80);
            panel->addChild(fx);
            runTimeline(fx, kCoinEffect, 0, 60, false, 1.f / 2.5f, 0,
                        [fx] { fx->runAction(engine::RemoveSelf::create()); });
        }
    }
    YaInitAfterEnd();
    YaInit(m_yaDoor, false);
}

// ---- red packets, pool, rankings, chat ----------------------------------------------------------

void WarLayer::OpenBag() {
    show(widget("Panel_1/Panel_bonus"), true);
    const int64_t money = ownMoney();
    if (!war_rules::bagSendable(money)) {
        // Never made touchable again while the screen is open.
        m_bagLocked = true;
        if (auto* send = widget<engine::Button>("Panel_1/Panel_bonus/Image_2/Button_5"))
            send->setTouchEnabled(false);
    }
    setText(widget("Panel_1/Panel_bonus/Image_2/Text_2"), war_rules::bagMoney(money));
    show(widget("Panel_1/Panel_bonus/Image_1"), false);
    show(widget("Panel_1/Panel_bonus/Image_2"), true);
    setLaBa(false);
}

void WarLayer::SelectBag(int choice) {
    m_bagChoice = choice;
    for (size_t i = 0; i < m_bagButtons.size(); ++i)
        setSelected(m_bagButtons[i], static_cast<int>(i + 1) == choice);
}

void WarLayer::SendBag() {
    if (m_bagLocked)
        return;
    base::Int64IDValue v;
    v.set_id(war_rules::bagAmount(m_bagChoice));
    v.set_value(ownId());
    sendMsg(game_cmd::WAR_BAG, &v);
    show(widget("Panel_1/Panel_bonus"), false);
    setLaBa(true);
}

void WarLayer::BagResp(const char*, int, int result, void*) {
    if (result != 0)
        CoreUi::showTip("红包发放失败，请检查金币是否足够！", 0);
}

engine::Node* WarLayer::bagLayer() {
    engine::Node* layer = getChildByTag(kBagsTag);
    if (!layer)
        if ((layer = engine::Node::create()))
            addChild(layer, kBagZ, kBagsTag);
    return layer;
}

engine::Node* WarLayer::flyingBag(int id) const {
    engine::Node* layer = getChildByTag(kBagsTag);
    return layer ? layer->getChildByTag(id) : nullptr;
}

std::vector<int> WarLayer::flyingBags() const {
    std::vector<int> ids;
    if (engine::Node* layer = getChildByTag(kBagsTag))
        for (engine::Node* bag : layer->getChildren()) ids.push_back(bag->getTag());
    return ids;
}

void WarLayer::flyBag(int id, float seconds) {
    engine::Node* layer = bagLayer();
    engine::Button* bag = layer ? engine::Button::create("hundred_2/btn_bonus.png") : nullptr;
    if (!bag)
        return;
    // A packet announced twice flies once.
    if (engine::Node* old = layer->getChildByTag(id)) {
        old->stopAllActions();
        layer->removeChild(old);
    }
    bag->setPressedActionEnabled(true);
    bag->setPosition(0, 550);
    layer->addChild(bag, 0, id);
    onReleaseOf(
        bag, [this, id] { GrabBag(id); }, 0.f);
    bag->runAction(engine::Sequence::create(engine::Delay::create(0.2f),
                                            engine::MoveTo::create(seconds, engine::Vec2(960, 550)),
                                            engine::RemoveSelf::create(), nullptr));
}

void WarLayer::GrabBag(int bagId) {
    sendIdValue(game_cmd::WAR_BAG_GET, ownId(), bagId);
    if (engine::Node* bag = flyingBag(bagId)) {
        bag->stopAllActions();
        bag->runAction(engine::RemoveSelf::create());
    }
}

void WarLayer::BagNotify(const char* body, int length, int result, void*) {
    logic_msg::WarBag bag;
    if (result != 0 || !readBody(body, length, bag))
        return;
    m_bagId = bag.id();
    flyBag(bag.id(), static_cast<float>(std::max(0, bag.ntime())));
}

void WarLayer::BagGetInfoResp(const char* body, int length, int result, void*) {
    base::Int32IDValueArray list;
    if (result != 0 || !readBody(body, length, list))
        return;
    for (const base::Int32IDValue& v : list.array())
        flyBag(v.id(), static_cast<float>(std::max(0, v.value())));
}

void WarLayer::BagGetResp(const char* body, int length, int result, void*) {
    ++m_grabAnswers;
    m_lastGrabResult = result;
    m_lastGrabCoins = 0;
    if (result != 0) {
        CoreUi::showTip("真遗憾，红包抢完了！", 0);
        return;
    }
    base::Int64IDValue v;
    if (!readBody(body, length, v))
        return;
    m_lastGrabCoins = v.id();
    removeChildByTag(kCoinRewardTag);
    ScreenArgs a;
    a.caption = std::to_string(v.id()) + "金币";
    if (engine::Node* coins = ScreenFactory::create(ScreenKind::CoinOverlay, a)) {
        coins->setPosition(0, 0);
        addChild(coins, 101, kCoinRewardTag);
    }
}

void WarLayer::updatePrizePool(int64_t prize) {
    setText(widget("Panel_1/bg_pool/Text_pool"), std::to_string(prize));
}

void WarLayer::TouchPool() {
    sendMsg(game_cmd::WAR_PRIZE_GETINFO, nullptr);
}

void WarLayer::PrizeInfoResp(const char* body, int length, int result, void*) {
    logic_msg::WarPrizeInfo info;
    if (result != 0 || !readBody(body, length, info))
        return;
    show(widget("Panel_1/Panel_pool"), true);
    setLaBa(false);
    setText(widget("Panel_1/Panel_pool/Text_1"), std::to_string(info.prize_pool()));
    show(widget("Panel_1/Panel_pool/Text_2"), info.money() != 0);
    if (info.money() != 0)
        setText(widget("Panel_1/Panel_pool/Text_2"), std::to_string(info.money()));
    setText(widget("Panel_1/Panel_pool/Text_3"), info.name());
    const int suits[3] = {info.card1(), info.card2(), info.card3()};
    const int nums[3] = {info.card_num_1(), info.card_num_2(), info.card_num_3()};
    for (int i = 0; i < 3; ++i) {
        auto* img = widget<engine::ImageView>("Panel_1/Panel_pool/Image_" + std::to_string(i + 1));
        if (!img)
            continue;
        if (suits[i] >= 1 && suits[i] <= 4 && nums[i] >= 2 && nums[i] <= 14)
            img->loadTexture(cardPicture(suits[i], nums[i]));
        else
            img->setVisible(false);
    }
}

void WarLayer::PrizeNotify(const char* body, int length, int result, void*) {
    base::Int64IDValue v;
    if (result != 0 || !readBody(body, length, v))
        return;
    // The box outlives the table: its own delayed show.
    CoreUi::showTip(war_rules::prizeText(v.id(), v.value()), 0);
    if (engine::Node* box = CoreUi::find<engine::Node>({TAG_MESSAGE_BOX})) {
        box->setVisible(false);
        box->runAction(engine::Sequence::create(engine::Delay::create(8.f), engine::Show::create(), nullptr));
    }
}

void WarLayer::setRank1(const rapidjson::Value& value) {
    if (!value.IsObject())
        return;
    ++m_ranksSeen;
    for (auto& list : m_ranks) list.clear();
    for (int t = 1; t <= 5; ++t) {
        const rapidjson::Value* tab = JsonRead::object(&value, kRankKeys[t - 1]);
        if (!tab)
            continue;
        textMember(*tab, "my", m_ownRanks[static_cast<size_t>(t - 1)]);
        const rapidjson::Value* ranks = JsonRead::member(tab, "ranks");
        if (ranks && ranks->IsArray())
            for (const rapidjson::Value& item : ranks->GetArray()) {
                if (!item.IsObject())
                    continue;
                RankInfo r;
                intMember(item, "gid", r.gid);
                intMember(item, "rank", r.rank);
                intMember(item, "viplevel", r.viplevel);
                textMember(item, "nick", r.nick);
                textMember(item, "avatar", r.avatar);
                textMember(item, kRankValues[t - 1], r.total);
                m_ranks[static_cast<size_t>(t - 1)].push_back(r);
            }
        updateRank(t);
    }
}

void WarLayer::updateRank(int tab) {
    const std::string panel = "Panel_1/Panel_rank/Panel_" + std::to_string(tab);
    setText(widget(panel + "/Image_2/Text_2"), m_ownRanks[static_cast<size_t>(tab - 1)]);
    for (int t = 1; t <= 4; ++t) show(widget("Panel_1/Panel_rank/Panel_" + std::to_string(t)), false);
    show(widget("Panel_1/Panel_rank/Panel_5"), true);
    auto* view = widget<engine::ListView>(panel + "/ListView_1");
    if (!view)
        return;
    view->removeAllItems();
    const std::vector<RankInfo>& list = m_ranks[static_cast<size_t>(tab - 1)];
    for (size_t i = 0; i < list.size(); ++i) {
        const RankInfo& r = list[i];
        auto* row = dynamic_cast<engine::Widget*>(engine::LayoutLoader::createNode(kRankRowLayout));
        if (!row)
            continue;
        engine::Node* item = widgetIn(row, "Panel_1");
        if (auto* avatar = widgetIn<engine::Sprite>(item, "Sprite_avatar")) {
            avatar->setTexture("touxiang1.png");
            avatar->setTag(r.gid);
            avatar->setTouchEnabled(true);
        }
        auto* nick = widgetIn<engine::TextBase>(item, "Text_nick");
        setText(nick, r.nick);
        setText(widgetIn(item, "Text_value"), r.total);
        auto* vip = widgetIn<engine::Sprite>(item, "Sprite_viplevel");
        if (r.viplevel == 0) {
            show(vip, false);
        } else {
            if (vip)
                vip->setTexture("vip/viplbl" + std::to_string(r.viplevel) + ".png");
            if (nick)
                nick->setTextColor(r.viplevel == 20 ? kYellow : kVipRed);
        }
        setText(widgetIn(item, "Text_rank"), std::to_string(r.rank));
        show(widgetIn(item, "Text_rank"), false);
        const std::vector<std::string> badge = war_rules::rankBadge(r.rank);
        if (auto* s = widgetIn<engine::Sprite>(item, "Sprite_rank")) {
            s->setTexture(badge[0]);
            if (badge.size() > 1 && item)
                if (engine::Sprite* units = engine::Sprite::create(badge[1])) {
                    units->setPosition(s->getPositionX() + 14, s->getPositionY());
                    item->addChild(units);
                }
            if (r.rank >= 4) {
                s->setContentSize(engine::Size(24, 32));
                s->setVisible(true);
            }
        }
        row->setTag(r.gid);
        if (i == 0) {
            setText(widget(panel + "/Text_id"), r.nick);
            setText(widget(panel + "/Text_Gold"), r.total);
            engine::Node* head = widget(panel + "/Image_head");
            if (engine::Texture* t =
                    engine::TextureCache::getInstance()->getTextureForKey(std::to_string(r.gid));
                t && head) {
                head->removeAllChildren();
                updateIcon(head, t);
            }
        }
        view->pushBackCustomItem(row);
        HttpCusClient::getInstance()->imgWARHttpRequest(r.gid);
    }
}

void WarLayer::updateAvatars(int accountId, engine::Texture* texture) {
    if (!texture)
        return;
    m_rankPictures[accountId].reset(texture);
    for (int t = 1; t <= 5; ++t) {
        auto* view =
            widget<engine::ListView>("Panel_1/Panel_rank/Panel_" + std::to_string(t) + "/ListView_1");
        if (!view)
            continue;
        const auto& items = view->getChildren();
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]->getTag() != accountId)
                continue;
            updateIcon(widgetIn(items[i], "Panel_1/Sprite_avatar"), texture);
            if (i == 0)
                if (engine::Node* head =
                        widget("Panel_1/Panel_rank/Panel_" + std::to_string(t) + "/Image_head")) {
                    head->removeAllChildren();
                    updateIcon(head, texture);
                }
        }
    }
}

void WarLayer::getRank(int tab) {
    for (int t = 1; t <= 5; ++t) {
        setSelected(widget<engine::Button>("Panel_1/Panel_rank/Button_" + std::to_string(t)), t == tab);
        show(widget("Panel_1/Panel_rank/Panel_" + std::to_string(t)), t == tab);
    }
}

void WarLayer::TouchChat() {
    show(widget("Panel_1/Panel_btn/Panel_more"), false);
    effect(kClick);
    if (warChatLayer* chat = openChild<warChatLayer>(kChatTag, kScreenZ))
        chat->setChatLog(&m_chatLog);
}

void WarLayer::TableChatResp(const char* body, int length, int result, void*) {
    logic_msg::TableChatMsgIn in;
    if (result != 0 || !readBody(body, length, in))
        return;
    if (CPlayer::getInstance()->IsInHei(in.aid_from()))
        return;
    while (m_chatLog.size() >= kChatLines) m_chatLog.pop_front();
    updateChat(in.msg(), in.seat_id());
    m_chatLog.push_back(in.msg());
}

void WarLayer::updateChat(const std::string& msg, int seat) {
    const std::string said = war_rules::bubbleText(msg);
    engine::Node* parent = seat >= 1 && seat <= 6 ? m_seats[static_cast<size_t>(seat - 1)].avatar
                                                  : widget("Panel_1/Panel_bottom");
    if (!parent)
        return;
    if (engine::Node* old = parent->getChildByTag(kBubbleTag)) {
        old->stopAllActions();
        parent->removeChild(old);
    }
    const bool right = seat > 3;
    engine::NineSliceSprite* bubble =
        engine::NineSliceSprite::create(right ? "bubble_right.png" : "bubble_left.png");
    if (!bubble)
        return;
    bubble->setAnchorPoint(right ? engine::Vec2(1, 0) : engine::Vec2(0, 0));
    bubble->setPosition(right ? engine::Vec2(-10, 50) : engine::Vec2(160, 80));
    parent->addChild(bubble, 1001, kBubbleTag);
    if (engine::Label* label = engine::Label::createWithSystemFont(said, "", 26)) {
        const engine::Size ts = label->getContentSize();
        bubble->setContentSize(engine::Size(std::max(44.f, ts.width + 20), std::max(48.f, ts.height + 10)));
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(bubble->getContentSize().width / 2, bubble->getContentSize().height / 2);
        bubble->addChild(label, 1001);
    }
    bubble->runAction(
        engine::Sequence::create(engine::Delay::create(2.f), engine::RemoveSelf::create(), nullptr));
}
