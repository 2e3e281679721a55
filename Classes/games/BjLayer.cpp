/*
 * Runs the sign-up screen of the match: it asks for the figures of the levels, shows the player's
 * own data and sends a sign-up for the chosen level. A tap on a level stores its number, fee and
 * label and opens the confirmation panel; the button there sends the stored level. An accepted
 * answer opens the match table on the lobby, hands it the three stored values and starts a delayed
 * close of this screen. The stored values must therefore stay as they are between the tap and the
 * answer.
 */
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
#include "WidgetKit.h"
#include "engine/engine.h"
#include "playAudio.h"

namespace {

constexpr const char* kButtonSound = "audio/btn2.mp3";
const engine::Color3 kNameWhite(255, 255, 255);
const engine::Color3 kNameYellow(255, 255, 0);
const engine::Color3 kNameRed(255, 36, 0);
constexpr int kTopVip = 20;

using namespace WidgetKit;

}  // namespace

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
    engine::Button *close = nullptr, *closeApply = nullptr, *levels[MatchRules::kLevels] = {};
    // clang-format off
    widgets(rowList(
        tapFill("Panel_1/Button_close", close, [this] { TouchClose(1); }),
        tap("Panel_1/Panel_info/Button_1", [this] { BTN_enterRecharge(); }),
        fill("Panel_1/Panel_info/Text_1", m_name),
        fill("Panel_1/Panel_info/Text_2", m_ownId),
        fill("Panel_1/Panel_info/Text_3", m_coins),
        fill("Panel_1/Panel_info/Text_4", m_points),
        fill("Panel_1/Panel_info/touxiang1_1", m_avatar),
        fill("Panel_1/Panel_info/bigvip1_2", m_vip),
        fill("Panel_1/Panel_xuan/Button_{1-5}", levels),
        fill("Panel_1/Panel_xuan/Button_{1-5}/Text_num", m_online),
        fill("Panel_1/Panel_apply", m_applyPanel).shown(false),
        tapFill("Panel_1/Panel_apply/Button_close", closeApply, [this] { TouchClose(2); }),
        tapFill("Panel_1/Panel_apply/Button_1", m_apply, [this] { TouchApply(); }),
        fill("Panel_1/Panel_apply/Text_coin", m_applyFee),
        fill("Panel_1/Panel_apply/Text_coin_bj", m_applyLabel)));
    // clang-format on
    setTags({{close, 1}, {closeApply, 2}, {m_apply, 2}});
    // Levels count from 1 and the array from 0, so level 3 is the button at levels[2].
    for (int l = 1; l <= MatchRules::kLevels; ++l) {
        engine::Button* b = levels[l - 1];
        if (!b)
            continue;
        // The tag carries the level number to TouchXuan at tap time.
        b->setTag(l);
        onReleaseOf(b, [this, b] { TouchXuan(b->getTag()); });
    }
    // Sent last, so the texts that the answer fills are already bound.
    GetInfo();
}

void BjLayer::GetInfo() {
    CClientFunctions::getInstance()->sendMsg(game_cmd::BAOJI_GETINFO, nullptr);
}

void BjLayer::GetInfoResp(const char* body, int length, int, void*) {
    // Drawn whatever the result code; an unreadable body is an empty list.
    base::Int32IDValueArray a;
    // With the list emptied, updateInfo still redraws the own panel but leaves the online texts as
    // they are.
    if (!readBody(body, length, a))
        a.Clear();
    updateInfo(a);
}

void BjLayer::updateInfo(const base::Int32IDValueArray& array) {
    if (const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo()) {
        showOwnMoney(*me);
        if (m_name) {
            m_name->setString(me->name());
            // Only exactly kTopVip gets yellow: power 0 is white, 19 is red, 20 yellow and 21 red
            // again.
            m_name->setTextColor(me->power() == 0         ? kNameWhite
                                 : me->power() == kTopVip ? kNameYellow
                                                          : kNameRed);
        }
        setText(m_ownId, "ID:" + std::to_string(me->account_id()));
        show(m_vip, me->power() > 0);
        // Power 5, for example, loads "bigvip/bigvip5.png"; power 0 has its badge hidden above and
        // loads nothing.
        if (m_vip && me->power() > 0)
            m_vip->setTexture("bigvip/bigvip" + std::to_string(me->power()) + ".png");
        // The avatar is taken only from the texture cache, under the account id as text. If it is
        // not there, the holder keeps its present picture.
        if (engine::Texture* t =
                engine::TextureCache::getInstance()->getTextureForKey(std::to_string(me->account_id())))
            updateAvatar(t);
    }
    // Entries belong to levels by position, not by their id. The smaller count wins: three entries
    // fill the first three texts, and surplus entries cannot write past m_online.
    for (int i = 0; i < std::min(array.array_size(), MatchRules::kLevels); ++i)
        setText(m_online[i], std::string("在线:") + std::to_string(array.array(i).value()));
}

void BjLayer::showOwnMoney(const base::PlayerInfo& me) {
    setText(m_coins, std::to_string(static_cast<long long>(me.money())));
    setText(m_points, std::to_string(static_cast<long long>(me.point())));
}

void BjLayer::updateAvatar(engine::Texture* texture) {
    stretchInto(m_avatar, texture);
}

void BjLayer::TouchXuan(int tag) {
    const MatchRules::Level& l = MatchRules::levelOf(tag);
    m_level = l.level;
    m_fee = l.fee;
    m_label = l.label;
    // showApply gets the fee as an argument but reads m_label itself, so the label has to be
    // stored first.
    showApply(m_fee);
}

void BjLayer::showApply(long long fee) {
    show(m_applyPanel, true);
    setText(m_applyFee, std::to_string(fee));
    setText(m_applyLabel, m_label);
}

void BjLayer::TouchApply() {
    // The button stays off until ApplyResp, so a second tap cannot send the request again
    // meanwhile.
    setOn(m_apply, false);
    sendIdValue(game_cmd::BAOJI_READY, m_level, ownAccount());
}

void BjLayer::ApplyResp(const char*, int, int result, void*) {
    // Done before the result is looked at, so a refused sign-up can be tried again.
    setOn(m_apply, true);
    // Only -10 gets the tip about coins; the other non-zero results share the one about signing up
    // twice.
    if (result == -10) {
        CoreUi::showTip("报名失败，金币是否充足？", 0);
        return;
    }
    if (result != 0) {
        CoreUi::showTip("请不要重复报名！", 0);
        return;
    }
    engine::Node* lobby = CoreUi::find<engine::Node>({TAG_ROOT_LAYER, TAG_LOBBY});
    // This return comes before the close is started, so without a lobby the sign-up screen stays
    // open.
    if (!lobby)
        return;
    // If no table comes back, only setParam is skipped; the delayed close below still runs.
    if (BjGameLayer* table = ScreenBase::openChildOf<BjGameLayer>(lobby, TAG_MATCH_TABLE, Z_SCREEN))
        table->setParam(m_fee, m_label, m_level);
    // One close, from the first acceptance: a later one finds it pending and leaves it. Kept, so an
    // acceptance after a re-entry starts it again without building it.
    if (!m_close)
        m_close.reset(engine::Sequence::create(engine::Delay::create(kCloseDelay),
                                               engine::CallFunction::create([this] { closeSelf(); })));
    if (!m_close->getTarget())
        runAction(m_close.get());
}

void BjLayer::TouchClose(int tag) {
    if (tag == 1) {
        closeSelf();
    } else if (tag == 2) {
        // Hides the confirmation only; the stored level, fee and label stay until the next level
        // tap.
        show(m_applyPanel, false);
    }
}

void BjLayer::BTN_enterRecharge() {
    playAudio::getInstance()->playEffect(kButtonSound, 0);
    openScreen(this, ScreenKind::Recharge, Z_SCREEN, TAG_STORE);
}

void BjLayer::MoneyChangeNotify(const char*, int, int, void*) {
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    if (me)
        showOwnMoney(*me);
}
