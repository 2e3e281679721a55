// The banker: its panel and money, the queue to become banker, stepping down, and following the banker.
#include <algorithm>

#include "Base.pb.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "WarLayer.h"
#include "WidgetKit.h"
#include "engine/engine.h"

using namespace WidgetKit;

namespace {

// Z-order of the text GenNotify puts over the table for a few seconds.
constexpr int kFollowTextZ = 9000;

}  // namespace

// Ties the banker strip, the follow button and the queue panel to their members. The queue panel
// starts hidden and is opened by updateZhuangList, not by the button that asks for the list.
void WarLayer::bindBankerWidgets() {
    widgets(rowList(
        fill("Panel_1/Panel_top", m_top), fill("Panel_1/Panel_top/Text_6", m_bankerName),
        fill("Panel_1/Panel_top/Text_7", m_bankerMoney),
        fill("Panel_1/Panel_top/Image_avatar", m_bankerAvatar), fill("Panel_1/Panel_top/bigvip", m_bankerVip),
        fill("Panel_1/Panel_top/Text_9", m_turnText),
        tap("Panel_1/Panel_top/Button_12", [this] { Btn_shang(); }),
        // Usable only from the start of following until its end.
        fill("Panel_1/Panel_top/Button_13", m_followButton)
            .pressed()
            .onTap([this] { TouchGen(); })
            .enabled(false),
        fill("Panel_1/Panel_top/Image_follow/player{1-6}", m_followImages).shown(false),
        fill("Panel_1/Panel_bottom/Panel_zhuang/Button_xia", m_stepDown).touchable().pressed().onTap([this] {
            Btn_banker_xia();
        }),
        fill("Panel_1/Panel_queue", m_queue).shown(false),
        tap("Panel_1/Panel_queue/Button_close", [this] { closePanel(m_queue); }),
        tap("Panel_1/Panel_queue/Button_43", [this] { Btn_banker(); }),
        fill("Panel_1/Panel_queue/ListView_1", m_queueList),
        fill("Panel_1/Panel_queue/Text_limit", m_upLimit),
        fill("Panel_1/Panel_queue/Text_limit0", m_downLimit)));
}

// Stores the banker's id before drawing, because the avatar is drawn from the stored id. The same
// id later decides who may throw the dice and whose money changes are shown. isBanker is not
// touched here.
void WarLayer::drawBanker(const logic_msg::WarSeatInfo& banker) {
    m_state.bankerId = banker.account_id();
    setText(m_bankerName, banker.name());
    setText(m_bankerMoney, war_rules::coarse(banker.money()));
    drawAvatar(m_bankerAvatar, m_state.bankerId);
    vipDecorate(m_bankerAvatar, m_bankerVip, m_bankerName, banker.vip());
}

void WarLayer::ChangeBankerNotify(const char* body, int length, int result, void*) {
    logic_msg::WarBankerInfo info;
    if (result != 0 || !readBody(body, length, info))
        return;
    drawBanker(info.banker());
    // Has to follow drawBanker, which stores the new bankerId compared here.
    m_state.isBanker = m_state.bankerId == ownAccount();
}

void WarLayer::WarMoneyChange(const char* body, int length, int result, void*) {
    logic_msg::WarMoneyChange m;
    if (result != 0 || !readBody(body, length, m))
        return;
    // A change for someone who is not the current banker is ignored. Ids of 0 or less are refused
    // too, so an empty message cannot match a bankerId that is still 0.
    if (m.banker_id() > 0 && m.banker_id() == m_state.bankerId)
        setText(m_bankerMoney, war_rules::coarse(m.coin()));
}

// ---- the queue ---------------------------------------------------------------------------------

void WarLayer::Btn_shang() {
    // Sends the request only; BankerListResp opens the panel when the list arrives.
    sendIdValue(game_cmd::WAR_BANKER_LIST, ownAccount(), ownAccount());
}

void WarLayer::BankerListResp(const char* body, int length, int result, void*) {
    logic_msg::WarSeatInfolist list;
    if (result != 0 || !readBody(body, length, list))
        return;
    updateZhuangList(list);
}

// Rebuilds the queue panel from scratch. Both the answer to the list request and a successful
// application to become banker end up here.
void WarLayer::updateZhuangList(const logic_msg::WarSeatInfolist& list) {
    show(m_queue, true);
    setLaBa(false);
    // Without the list widget the panel has still been opened, just with no rows.
    if (!m_queueList)
        return;
    // Old rows are cleared first, otherwise each refresh would append the queue again.
    m_queueList->removeAllItems();
    for (int k = 0; k < list.list_size(); ++k) {
        const logic_msg::WarSeatInfo& e = list.list(k);
        auto* row = dynamic_cast<engine::Widget*>(engine::LayoutLoader::createNode(ListRow::kFile));
        // A row that cannot be loaded, or is not a Widget, is left out. The others keep their true
        // place: if the second of three fails, the rows read 1 and 3.
        if (!row)
            continue;
        drawListRow(widgetIn(row, ListRow::kModel), k + 1, e, war_rules::queueMoney(e.money()));
        m_queueList->pushBackCustomItem(row);
    }
}

void WarLayer::Btn_banker() {
    // Checked locally before asking; having exactly shang_coin is enough. The server's answer -1
    // leads to the same message in BankerUpResp.
    if (WidgetKit::ownMoney() < m_state.config.shang_coin()) {
        CoreUi::showTip(kNoMoney, 0);
        return;
    }
    sendIdValue(game_cmd::WAR_BANKER_UP, ownAccount(), 0);
}

// Result 0 means the player was queued. Three negative codes have their own messages, and any
// other value gets the general failure text.
void WarLayer::BankerUpResp(const char* body, int length, int result, void*) {
    switch (result) {
        case 0: {
            // Set before the body is read, so the player counts as queued even when the list that
            // came along is unreadable.
            m_state.queued = true;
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
    effect(kClickSound);
    sendIdValue(game_cmd::WAR_BANKER_DOWN, ownAccount(), ownAccount());
    // The button is marked as soon as the request is out, without waiting for BankerDownResp.
    setSelected(m_stepDown, true);
}

// Value 1 means the player has stepped down, 2 that it takes effect once the current round is
// over. Other values, errors and unreadable bodies show nothing.
void WarLayer::BankerDownResp(const char* body, int length, int result, void*) {
    base::Int32IDValue v;
    if (result != 0 || !readBody(body, length, v))
        return;
    if (v.value() == 1)
        CoreUi::showTip("您已下庄!", 0);
    else if (v.value() == 2)
        CoreUi::showTip("下庄成功，请等待本轮结束再离开!", 0);
}

// ---- following the banker ----------------------------------------------------------------------

void WarLayer::GenBeginNotify(const char*, int, int result, void*) {
    if (result != 0)
        return;
    // Reverses every switch TouchGen turns off, namely enabled, bright and touch, and also makes
    // the button visible. All of them are needed for it to look usable and react again.
    if (m_followButton) {
        m_followButton->setVisible(true);
        m_followButton->setEnabled(true);
        m_followButton->setBright(true);
        m_followButton->setTouchEnabled(true);
    }
    banner(7);
}

void WarLayer::TouchGen() {
    effect(kClickSound);
    const int own = ownAccount();
    if (std::all_of(m_state.followers.begin(), m_state.followers.end(), [own](int id) { return id == own; }))
        return;
    sendIdValue(game_cmd::WAR_GEN, own, own);
    // Switched off right after sending, before any answer, so one tap gives one request. The next
    // GenBeginNotify switches it on again.
    if (m_followButton) {
        m_followButton->setEnabled(false);
        m_followButton->setBright(false);
        m_followButton->setTouchEnabled(false);
    }
}

// Only refusals are reported here; the followers themselves are drawn by GenNotify.
void WarLayer::GenResp(const char*, int, int result, void*) {
    static const char* const kTexts[] = {"庄家不能跟庄!", "只能跟庄一次!",     "已经下注玩家不能跟庄!",
                                         "跟庄金币不足!", "跟庄金额已经满额!", "跟庄失败!"};
    // Codes -2 to -7 map to entries 0 to 5: -2 gives index 0 and -7 gives index 5. The range test
    // keeps other codes from reading outside the table.
    if (result <= -2 && result >= -7)
        CoreUi::showTip(kTexts[-result - 2], 0);
}

void WarLayer::GenNotify(const char* body, int length, int result, void*) {
    logic_msg::WarGenInfo info;
    if (result != 0 || !readBody(body, length, info))
        return;
    // There are six follower slots, so longer lists are cut. Slots past n keep their earlier
    // contents: with two ids, only slots 0 and 1 are written.
    const int n = std::min(6, info.aidlist().array_size());
    for (int i = 0; i < n; ++i) {
        const int id = info.aidlist().array(i);
        m_state.followers[static_cast<size_t>(i)] = id;
        // An id of 0 or less is stored like the others, but has no picture to fetch.
        if (id <= 0)
            continue;
        engine::Node* image = m_followImages[i];
        // Avatars are cached under the account id written as text. A cached one is drawn at once;
        // otherwise it is requested and nothing is shown from here.
        if (engine::Texture* t = engine::TextureCache::getInstance()->getTextureForKey(std::to_string(id))) {
            show(image, true);
            updateIcon(image, t);
        } else {
            HttpCusClient::getInstance()->imgOtherHttpRequest(id);
        }
    }
    // Removed by tag first, so a quick second notice replaces the text instead of lying over it.
    removeChildByTag(kFollowTextTag);
    if (engine::Label* label = engine::Label::createWithSystemFont(info.msg(), "", 28)) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(480, 180);
        label->setTextColor(kYellow);
        label->enableShadow(engine::Color3(255, 0, 0), engine::Vec2(2, -2));
        addChild(label, kFollowTextZ, kFollowTextTag);
        // Waits 0.2 s, blinks twice within 0.5 s, stays for 2.5 s and removes itself, about 3.2 s
        // in all.
        label->runAction(engine::Sequence::create(engine::Delay::create(0.2f), engine::Blink::create(0.5f, 2),
                                                  engine::Delay::create(2.5f), engine::RemoveSelf::create(),
                                                  nullptr));
    }
}

// Closes the period opened by GenBeginNotify; the button stays disabled until the next one begins.
void WarLayer::GenEndNotify(const char*, int, int result, void*) {
    if (result != 0)
        return;
    setSelected(m_followButton, true);
    if (m_followButton)
        m_followButton->setEnabled(false);
    banner(8);
}

void WarLayer::GenResultNotify(const char* body, int length, int result, void*) {
    logic_msg::WarGenResult r;
    if (result != 0 || !readBody(body, length, r))
        return;
    // A zero amount means there is nothing to tell the player, so the message is dropped.
    if (r.coin() != 0)
        CoreUi::showTip(r.msg(), 0);
}
