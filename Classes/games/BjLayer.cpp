#include "BjLayer.h"

#include <cstdio>

#include "Base.pb.h"
#include "BjGameLayer.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "LotteryRules.h"
#include "ScreenFactory.h"
#include "engine/engine.h"
#include "playAudio.h"

namespace {

constexpr const char* kButtonSound = "audio/btn2.mp3";
const engine::Color3 kNameWhite(255, 255, 255);
const engine::Color3 kNameYellow(255, 255, 0);
const engine::Color3 kNameRed(255, 36, 0);
constexpr int kTopVip = 20;

using CoreUi::setText;

}  // namespace

const std::vector<std::string>& BjLayer::layoutNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"Panel_1/Button_close",          "Panel_1/Panel_info/Text_1",
                                      "Panel_1/Panel_info/Text_2",     "Panel_1/Panel_info/Text_3",
                                      "Panel_1/Panel_info/Text_4",     "Panel_1/Panel_info/touxiang1_1",
                                      "Panel_1/Panel_info/bigvip1_2",  "Panel_1/Panel_info/Button_1",
                                      "Panel_1/Panel_apply",           "Panel_1/Panel_apply/Button_close",
                                      "Panel_1/Panel_apply/Text_coin", "Panel_1/Panel_apply/Text_coin_bj",
                                      "Panel_1/Panel_apply/Button_1"};
        for (int l = 1; l <= MatchRules::kLevels; ++l) {
            n.push_back("Panel_1/Panel_xuan/Button_" + std::to_string(l));
            n.push_back("Panel_1/Panel_xuan/Button_" + std::to_string(l) + "/Text_num");
        }
        return n;
    }();
    return names;
}

BjLayer::BjLayer() = default;

bool BjLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    commands<BjLayer>(Moment::Creation, {{game_cmd::BAOJI_GETINFO_RESP, &BjLayer::GetInfoResp},
                                         {game_cmd::BAOJI_READY_RESP, &BjLayer::ApplyResp}});
    return true;
}

void BjLayer::bindWidgets() {
    if (engine::Button* b = onRelease("Panel_1/Button_close", [this] { TouchClose(1); }))
        b->setTag(1);
    onRelease("Panel_1/Panel_info/Button_1", [this] { BTN_enterRecharge(); });
    for (int l = 1; l <= MatchRules::kLevels; ++l) {
        engine::Button* b = widget<engine::Button>("Panel_1/Panel_xuan/Button_" + std::to_string(l));
        if (!b)
            continue;
        b->setTag(l);
        onReleaseOf(b, [this, b] { TouchXuan(b->getTag()); });
    }
    if (engine::Button* b = onRelease("Panel_1/Panel_apply/Button_close", [this] { TouchClose(2); }))
        b->setTag(2);
    m_apply = onRelease("Panel_1/Panel_apply/Button_1", [this] { TouchApply(); });
    if (m_apply)
        m_apply->setTag(2);
    if (engine::Node* p = widget("Panel_1/Panel_apply"))
        p->setVisible(false);
    GetInfo();
}

void BjLayer::GetInfo() {
    CClientFunctions::getInstance()->sendMsg(game_cmd::BAOJI_GETINFO, nullptr);
}

void BjLayer::GetInfoResp(const char* body, int length, int, void*) {
    // Drawn whatever the result code; an unreadable body is an empty list.
    base::Int32IDValueArray a;
    if (!readBody(body, length, a))
        a.Clear();
    updateInfo(a);
}

void BjLayer::updateInfo(const base::Int32IDValueArray& array) {
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    if (me) {
        setText(widget("Panel_1/Panel_info/Text_3"), std::to_string(static_cast<long long>(me->money())));
        setText(widget("Panel_1/Panel_info/Text_4"), std::to_string(static_cast<long long>(me->point())));
        if (auto* name = widget<engine::TextBase>("Panel_1/Panel_info/Text_1")) {
            name->setString(me->name());
            name->setTextColor(me->power() == 0         ? kNameWhite
                               : me->power() == kTopVip ? kNameYellow
                                                        : kNameRed);
        }
        setText(widget("Panel_1/Panel_info/Text_2"), "ID:" + std::to_string(me->account_id()));
        if (auto* vip = widget<engine::Sprite>("Panel_1/Panel_info/bigvip1_2")) {
            vip->setVisible(me->power() > 0);
            if (me->power() > 0)
                vip->setTexture("bigvip/bigvip" + std::to_string(me->power()) + ".png");
        }
        if (engine::Texture* t =
                engine::TextureCache::getInstance()->getTextureForKey(std::to_string(me->account_id())))
            updateAvatar(t);
    }
    for (int i = 0; i < std::min(array.array_size(), MatchRules::kLevels); ++i)
        setText(widget("Panel_1/Panel_xuan/Button_" + std::to_string(i + 1) + "/Text_num"),
                std::string("在线:") + std::to_string(array.array(i).value()));
}

void BjLayer::updateAvatar(engine::Texture* texture) {
    engine::Node* host = widget("Panel_1/Panel_info/touxiang1_1");
    engine::Sprite* s = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!host || !s)
        return;
    const engine::Size box = host->getContentSize(), own = s->getContentSize();
    if (own.width > 0 && own.height > 0)
        s->setScale(box.width / own.width, box.height / own.height);
    s->setAnchorPoint(engine::Vec2(0, 0));
    host->addChild(s);
}

void BjLayer::TouchXuan(int tag) {
    const MatchRules::Level& l = MatchRules::levelOf(tag);
    m_level = l.level;
    m_fee = l.fee;
    m_label = l.label;
    showApply(m_fee);
}

void BjLayer::showApply(long long fee) {
    if (engine::Node* p = widget("Panel_1/Panel_apply"))
        p->setVisible(true);
    setText(widget("Panel_1/Panel_apply/Text_coin"), std::to_string(fee));
    setText(widget("Panel_1/Panel_apply/Text_coin_bj"), m_label);
}

void BjLayer::TouchApply() {
    if (m_apply) {
        m_apply->setBright(false);
        m_apply->setEnabled(false);
    }
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    base::Int32IDValue msg;
    msg.set_id(m_level);
    msg.set_value(me ? me->account_id() : 0);
    CClientFunctions::getInstance()->sendMsg(game_cmd::BAOJI_READY, &msg);
}

void BjLayer::ApplyResp(const char*, int, int result, void*) {
    if (m_apply) {
        m_apply->setBright(true);
        m_apply->setEnabled(true);
    }
    if (result == -10) {
        CoreUi::showTip("报名失败，金币是否充足？", 0);
        return;
    }
    if (result != 0) {
        CoreUi::showTip("请不要重复报名！", 0);
        return;
    }
    engine::Node* lobby = CoreUi::find<engine::Node>({TAG_ROOT_LAYER, TAG_LOBBY});
    if (!lobby)
        return;
    if (BjGameLayer* table = ScreenBase::openChildOf<BjGameLayer>(lobby, BjGameLayer::kTag, Z_SCREEN))
        table->setParam(m_fee, m_label, m_level);
    runAction(engine::Sequence::create(engine::Delay::create(kCloseDelay),
                                       engine::CallFunction::create([this] { closeSelf(); })));
}

void BjLayer::TouchClose(int tag) {
    if (tag == 1) {
        closeSelf();
    } else if (tag == 2) {
        if (engine::Node* p = widget("Panel_1/Panel_apply"))
            p->setVisible(false);
    }
}

void BjLayer::BTN_enterRecharge() {
    playAudio::getInstance()->playEffect(kButtonSound, 0);
    removeChildByTag(kRechargeTag);
    if (engine::Node* recharge = ScreenFactory::create(ScreenKind::Recharge)) {
        recharge->setPosition(0, 0);
        addChild(recharge, Z_SCREEN, kRechargeTag);
    }
}

void BjLayer::MoneyChangeNotify(const char*, int, int, void*) {
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    if (!me)
        return;
    setText(widget("Panel_1/Panel_info/Text_3"), std::to_string(static_cast<long long>(me->money())));
    setText(widget("Panel_1/Panel_info/Text_4"), std::to_string(static_cast<long long>(me->point())));
}
