#include "BjGameLayer.h"

#include <algorithm>
#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "LotteryRules.h"
#include "TipsTwo.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "sslLayer.h"

namespace {

using namespace WidgetKit;

constexpr float kRollSeconds = 3.5f;
constexpr float kRatioDelay = 1.8f;
constexpr float kBadgeBlink = 1.f;
constexpr int kBadgeBlinks = 3;
constexpr float kBadgeStay = 2.8f;
constexpr float kResultDelay = 3.5f;
constexpr int kSpinFrames = 40;
constexpr float kSpinSpeed = 1.f / 3.f;
constexpr const char* kSlotPicture = "Game/4x4.png";
constexpr const char* kSpinLayout = "br_ya_run.csb";
constexpr const char* kSeatNames[] = {"Image_seat_0", "Image_seat_1", "Image_seat_3", "Image_seat_4",
                                      "Image_seat_5"};

}  // namespace

const std::vector<std::string>& BjGameLayer::layoutNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"Button_ssl",
                                      "Panel_3/btn_close",
                                      "Panel_3/Text_1",
                                      "Panel_3/Panel_bj",
                                      "Panel_3/Panel_bj/Image_2/tx_ret",
                                      "Panel_3/Panel_result",
                                      "Panel_3/Panel_result/Button_quit",
                                      "Panel_3/Panel_result/Button_game",
                                      "Panel_3/Panel_result/Image_2/Image_lv",
                                      "Panel_3/Panel_apply",
                                      "Panel_3/Panel_apply/Button_close",
                                      "Panel_3/Panel_apply/Text_coin",
                                      "Panel_3/Panel_apply/Text_coin_bj",
                                      "Panel_3/Panel_apply/Button_1",
                                      "Panel_3/Panel_seat"};
        for (int i = 1; i <= 5; ++i) n.push_back("ssltime/txt" + std::to_string(i));
        for (int i = 1; i <= 6; ++i) n.push_back("Panel_3/Panel_bj/Image_2/Image_" + std::to_string(i));
        for (int r = 1; r <= 5; ++r) {
            const std::string row =
                "Panel_3/Panel_result/Image_2/Panel_rank/Image_" + std::to_string(r) + "/";
            for (const char* c : {"Image_icon", "Text_name", "Text_coin", "Image_type", "Image_card1",
                                  "Image_card2", "Image_card3"})
                n.push_back(row + c);
        }
        for (const char* s : kSeatNames)
            for (const char* c :
                 {"bigvip", "zhuang", "Label_name", "Label_money", "Image_icon", "Image_card"})
                n.push_back(std::string("Panel_3/Panel_seat/") + s + "/" + c);
        return n;
    }();
    return names;
}

BjGameLayer::BjGameLayer() = default;

bool BjGameLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    commands<BjGameLayer>(Moment::Creation,
                          {{game_cmd::BAOJI_START_NOTIFY, &BjGameLayer::StartNotify},
                           {game_cmd::BAOJI_END_NOTIFY, &BjGameLayer::EndNotify},
                           {game_cmd::TABLE_MONEY_CHANGE_NOTIFY, &BjGameLayer::TableMoneyChangeNotify},
                           {game_cmd::SSL_GET_RESP, &BjGameLayer::SSLGetResp},
                           {game_cmd::SSL_NOTICE, &BjGameLayer::SSLnotice}});
    return true;
}

void BjGameLayer::bindWidgets() {
    onRelease("Button_ssl", [this] { touchSSL(); });
    onRelease("Panel_3/btn_close", [this] { TouchClose2(); });
    if (engine::Button* b = onRelease("Panel_3/Panel_result/Button_quit", [this] { TouchClose(1); }))
        b->setTag(1);
    if (engine::Button* b = onRelease("Panel_3/Panel_result/Button_game", [this] { TouchClose(2); }))
        b->setTag(2);
    if (engine::Button* b = onRelease("Panel_3/Panel_apply/Button_close", [this] { TouchClose(3); }))
        b->setTag(3);
    if (engine::Button* b = onRelease("Panel_3/Panel_apply/Button_1", [this] { TouchApply(); }))
        b->setTag(2);
    for (int i = 1; i <= 5; ++i)
        if (engine::Node* t = widget("ssltime/txt" + std::to_string(i)))
            t->setVisible(false);
    for (const char* p : {"Panel_3/Panel_bj", "Panel_3/Panel_result", "Panel_3/Panel_apply"})
        if (engine::Node* n = widget(p))
            n->setVisible(false);
    CClientFunctions::getInstance()->sendMsg(game_cmd::SSL_GET, nullptr);
    waitLy();
}

// The lottery countdown is stopped on leaving, so it starts again on every entering.
void BjGameLayer::onEnter() {
    ScreenBase::onEnter();
    schedule(&BjGameLayer::updateTime, 1.f);
}

void BjGameLayer::onExit() {
    unschedule(&BjGameLayer::updateTime);
    ScreenBase::onExit();
}

void BjGameLayer::setParam(long long fee, const std::string& label, int level) {
    m_fee = fee;
    m_label = label.substr(0, 31);
    m_level = level;
}

void BjGameLayer::waitLy() {
    for (const char* p : {"Panel_3/Panel_apply", "Panel_3/Panel_result", "Panel_3/Panel_seat"})
        if (engine::Node* n = widget(p))
            n->setVisible(false);
    setText(widget("Panel_3/Text_1"), "等待匹配中...");
}

void BjGameLayer::startLy() {
    if (engine::Node* n = widget("Panel_3/Panel_seat"))
        n->setVisible(true);
    setText(widget("Panel_3/Text_1"), "结算中...");
}

void BjGameLayer::endLy() {
    setText(widget("Panel_3/Text_1"), "结算中...");
}

engine::Node* BjGameLayer::seatNode(int seat) const {
    auto it = m_seatMap.find(seat);
    return it == m_seatMap.end() ? nullptr : it->second;
}

void BjGameLayer::seatInit() {
    m_seatMap.clear();
    for (int s = 1; s <= kSeats; ++s) {
        const int w = MatchRules::seatWidget(m_ownSeat, s);
        if (w < 0)
            continue;
        if (engine::Node* n = widget("Panel_3/Panel_seat/Image_seat_" + std::to_string(w)))
            m_seatMap[s] = n;
    }
}

void BjGameLayer::StartNotify(const char* body, int length, int result, void*) {
    logic_msg::BJstartInfo msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    m_start = msg;
    const long long amount = m_start.lv1();
    const int ratio = m_start.ratio();
    actionPrize(amount, ratio);
    runAction(
        engine::Sequence::create(engine::Delay::create(kRollSeconds), engine::CallFunction::create([this] {
                                     if (engine::Node* n = widget("Panel_3/Panel_bj"))
                                         n->setVisible(false);
                                     updateInfo();
                                 })));
}

void BjGameLayer::actionPrize(long long amount, int ratio) {
    const std::array<int, 6> digits = MatchRules::prizeDigits(amount);
    if (engine::Node* n = widget("Panel_3/Panel_bj"))
        n->setVisible(true);
    if (engine::Node* ret = widget("Panel_3/Panel_bj/Image_2/tx_ret")) {
        ret->setVisible(false);
        ret->runAction(engine::Sequence::create(engine::Delay::create(kRatioDelay),
                                                engine::CallFunction::create([ret, ratio] {
                                                    ret->setVisible(true);
                                                    setText(ret, format("%d", ratio));
                                                })));
    }
    for (int k = 1; k <= 6; ++k) {
        engine::Node* slot = widget("Panel_3/Panel_bj/Image_2/Image_" + std::to_string(7 - k));
        if (!slot)
            continue;
        setPicture(slot, kSlotPicture);
        slot->removeChildByTag(kSpinTag);
        if (engine::Node* spin = engine::LayoutLoader::createNode(kSpinLayout)) {
            spin->setPosition(0, 0);
            slot->addChild(spin, kSpinZ, kSpinTag);
            if (engine::Timeline* t = engine::LayoutLoader::createTimeline(kSpinLayout)) {
                spin->runAction(t);
                t->setTimeSpeed(kSpinSpeed);
                t->gotoFrameAndPlay(0, kSpinFrames, true);
            }
        }
        slot->setTag(7 - k);
        const int digit = digits[size_t(6 - k)];
        slot->runAction(
            engine::Sequence::create(engine::Delay::create(static_cast<float>(MatchRules::slotStop(k))),
                                     engine::CallFunction::create([slot, digit] {
                                         slot->removeChildByTag(kSpinTag);
                                         setPicture(slot, format("hundred/t_%d.png", digit));
                                     })));
    }
}

void BjGameLayer::updateInfo() {
    const int me = ownAccount();
    for (const logic_msg::BJseatInfo& e : m_start.list_info())
        if (e.account_id() == me && me != 0) {
            m_ownSeat = e.seat_id();
            seatInit();
        }
    for (const logic_msg::BJseatInfo& e : m_start.list_info()) {
        if (e.account_id() <= 0)
            continue;
        engine::Node* seat = seatNode(e.seat_id());
        if (!seat)
            continue;
        seat->setVisible(true);
        m_seatAccounts[e.seat_id() - 1] = e.account_id();
        setText(seat->getChildByName("Label_name"), e.name());
        setText(seat->getChildByName("Label_money"), MatchRules::moneyText(e.coin()));
        if (engine::Node* z = seat->getChildByName("zhuang"))
            z->setVisible(m_start.banker() == e.seat_id());
        if (engine::Node* vip = seat->getChildByName("bigvip")) {
            vip->setVisible(e.vip() != 0);
            if (e.vip() != 0)
                setPicture(vip, format("bigvip/bigvip%d.png", e.vip()));
        }
        if (engine::Texture* t =
                engine::TextureCache::getInstance()->getTextureForKey(std::to_string(e.account_id())))
            updateIcon(e.account_id(), t);
        else
            HttpCusClient::getInstance()->imgOtherHttpRequest(e.account_id());
        engine::Node* slot = seat->getChildByName("Image_card");
        if (!slot)
            continue;
        const engine::Vec2 p0 = slot->getPosition();
        const engine::Size box = slot->getContentSize();
        for (int k = 0; k < e.list().list_size(); ++k) {
            const logic_msg::CardInfo& c = e.list().list(k);
            seat->removeChildByTag(kCardTag + k);
            engine::Sprite* card = engine::Sprite::create(cardPicture(c.type(), c.num()));
            if (!card)
                continue;
            const engine::Size own = card->getContentSize();
            if (own.width > 0 && own.height > 0)
                card->setScale(box.width / own.width, box.height / own.height);
            card->setPosition(p0.x + static_cast<float>(k - 1) * box.width / 2, p0.y);
            seat->addChild(card, kCardZ, kCardTag + k);
        }
    }
    startLy();
}

void BjGameLayer::fitAvatar(engine::Node* host, engine::Texture* texture, bool replace) {
    engine::Sprite* s = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!host || !s)
        return;
    if (replace)
        host->removeAllChildren();
    const engine::Size box = host->getContentSize(), own = s->getContentSize();
    if (own.width > 0 && own.height > 0)
        s->setScale(std::min(box.width / own.width, box.height / own.height));
    s->setPosition(box.width / 2, box.height / 2);
    host->addChild(s, kAvatarZ);
}

void BjGameLayer::updateIcon(int accountId, engine::Texture* texture) {
    if (accountId == 0 || !texture)
        return;
    for (int s = 1; s <= kSeats; ++s) {
        if (m_seatAccounts[s - 1] != accountId)
            continue;
        if (engine::Node* seat = seatNode(s))
            fitAvatar(seat->getChildByName("Image_icon"), texture, false);
    }
}

void BjGameLayer::badge(int seat, const char* picture) {
    // A winner's seat that is not on the table is skipped.
    engine::Node* node = seatNode(seat);
    engine::Node* icon = node ? node->getChildByName("Image_icon") : nullptr;
    if (!icon)
        return;
    engine::Sprite* s = engine::Sprite::create(picture);
    if (!s)
        return;
    const engine::Size box = icon->getContentSize();
    s->setPosition(box.width / 2, box.height / 2);
    icon->removeChildByTag(kBadgeTag);
    icon->addChild(s, kBadgeZ, kBadgeTag);
    s->runAction(engine::Sequence::create(engine::Blink::create(kBadgeBlink, kBadgeBlinks),
                                          engine::Delay::create(kBadgeStay), engine::RemoveSelf::create()));
}

void BjGameLayer::EndNotify(const char* body, int length, int result, void*) {
    logic_msg::BJendInfo msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    m_end = msg;
    badge(m_end.win1(), "baoji/img_lv_1.png");
    badge(m_end.win2(), "baoji/img_lv_2.png");
    engine::Node* panel = widget("Panel_3/Panel_result");
    if (!panel)
        return;
    panel->runAction(engine::Sequence::create(
        engine::Delay::create(kResultDelay), engine::CallFunction::create([this, panel] {
            panel->setVisible(true);
            const int me = ownAccount();
            engine::Node* rows = widget("Panel_3/Panel_result/Image_2/Panel_rank");
            for (const logic_msg::BJseatInfo& e : m_end.list().list()) {
                if (e.account_id() == 0)
                    continue;
                if (e.account_id() == me)
                    setPicture(widget("Panel_3/Panel_result/Image_2/Image_lv"),
                               format("baoji/t_%d.png", e.rank()));
                // A rank without its row is skipped.
                engine::Node* row = rows ? rows->getChildByName(format("Image_%d", e.rank())) : nullptr;
                if (!row)
                    continue;
                if (engine::Texture* t =
                        engine::TextureCache::getInstance()->getTextureForKey(std::to_string(e.account_id())))
                    fitAvatar(row->getChildByName("Image_icon"), t, true);
                setText(row->getChildByName("Text_name"), e.name());
                if (engine::Node* coin = row->getChildByName("Text_coin")) {
                    coin->setVisible(e.rank() == 1 || e.rank() == 2);
                    setText(coin, std::to_string(static_cast<long long>(e.win())));
                }
                setPicture(row->getChildByName("Image_type"), format("bairen/br_%d.png", e.ntype() - 1));
                for (int k = 1; k <= e.list().list_size(); ++k) {
                    // Only three card pictures are in a row.
                    engine::Node* card = row->getChildByName(format("Image_card%d", k));
                    if (!card)
                        continue;
                    const logic_msg::CardInfo& c = e.list().list(k - 1);
                    setPicture(card, cardPicture(c.type(), c.num()));
                }
            }
        })));
}

void BjGameLayer::TableMoneyChangeNotify(const char* body, int length, int result, void*) {
    base::Int64Array a;
    if (result != 0 || !readBody(body, length, a))
        return;
}

void BjGameLayer::SSLGetResp(const char* body, int length, int result, void*) {
    logic_msg::SSLInfo info;
    if (result != 0 || !readBody(body, length, info))
        return;
    m_countdown = info.time();
}

void BjGameLayer::SSLnotice(const char* body, int length, int result, void*) {
    logic_msg::SSLNoticeMsg n;
    if (result != 0 || !readBody(body, length, n))
        return;
    m_countdown = n.timenum();
}

void BjGameLayer::updateTime(float) {
    if (m_countdown > 0)
        --m_countdown;
    else
        m_countdown = 0;
    const std::array<int, 4> d = MatchRules::clockDigits(m_countdown);
    for (int i = 0; i < 4; ++i)
        setPicture(widget("ssltime/txt" + std::to_string(i + 1)),
                   format("room/jiangli_%d.png", d[size_t(i)]));
    for (int i = 1; i <= 5; ++i)
        if (engine::Node* t = widget("ssltime/txt" + std::to_string(i)))
            t->setVisible(true);
}

void BjGameLayer::TouchClose(int tag) {
    if (tag == 1) {
        closeSelf();
        return;
    }
    if (tag == 3) {
        if (engine::Node* p = widget("Panel_3/Panel_apply"))
            p->setVisible(false);
        return;
    }
    if (tag != 2)
        return;
    // Joins the command table, so a later entering registers it again with the rest.
    if (!m_applyRegistered) {
        moreCommands<BjGameLayer>({{game_cmd::BAOJI_READY_RESP, &BjGameLayer::ApplyResp}});
        m_applyRegistered = true;
    }
    setText(widget("Panel_3/Panel_apply/Text_coin"), std::to_string(m_fee));
    setText(widget("Panel_3/Panel_apply/Text_coin_bj"), m_label);
    if (engine::Node* p = widget("Panel_3/Panel_apply"))
        p->setVisible(true);
}

// The sign-up button stays dimmed until the answer, so a double tap sends one sign-up (a second would be
// refused and reported as a failure while the first stands).
void BjGameLayer::enableApply(bool on) {
    if (auto* b = widget<engine::Button>("Panel_3/Panel_apply/Button_1")) {
        b->setBright(on);
        b->setEnabled(on);
    }
}

void BjGameLayer::TouchApply() {
    enableApply(false);
    sendIdValue(game_cmd::BAOJI_READY, m_level, ownAccount());
}

void BjGameLayer::ApplyResp(const char*, int, int result, void*) {
    enableApply(true);
    if (result != 0) {
        CoreUi::showTip("报名失败，金币是否充足？", 0);
        return;
    }
    waitLy();
}

void BjGameLayer::TouchClose2() {
    removeChildByTag(kLeaveBoxTag);
    TipsTwo* box = TipsTwo::create();
    if (!box)
        return;
    box->setTiptext("报名已经成功，是否继续退出？", 0, 0);
    box->SetCallBack(this, &BjGameLayer::Exit_OK, &BjGameLayer::Exit_Cancel);
    addChild(box, Z_CONFIRM_BOX, kLeaveBoxTag);
}

void BjGameLayer::Exit_OK() {
    sendIdValue(game_cmd::BAOJI_LEAVE, m_level, ownAccount());
    closeSelf();
}

void BjGameLayer::Exit_Cancel() {
    removeChildByTag(kLeaveBoxTag);
}

void BjGameLayer::touchSSL() {
    openChild<sslLayer>(kLotteryTag, kLotteryZ);
}
