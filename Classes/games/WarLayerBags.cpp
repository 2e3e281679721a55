// Red packets (sending, the flying packets and grabbing them) and the prize pool with its notices.
#include <algorithm>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "ScreenFactory.h"
#include "WarLayer.h"
#include "WidgetKit.h"
#include "engine/engine.h"

using namespace WidgetKit;

namespace {

// Z-order of the container node that carries the flying packets; inside it each packet sits at z 0
// and is told apart by its tag.
constexpr int kBagZ = 9000;

}  // namespace

// One panel serves two purposes: Image_1 is its grabbing view and Image_2 its sending view.
// Handlers are attached here, while the requests they start are answered in the Resp methods
// below. A {1-3} or {1-4} path fills a whole array of widgets at once.
void WarLayer::bindBagWidgets() {
    widgets(rowList(
        fill("Panel_1/Panel_bonus", m_bagPanel), fill("Panel_1/Panel_bonus/Image_1", m_bagGrab),
        fill("Panel_1/Panel_bonus/Image_2", m_bagSend),
        fill("Panel_1/Panel_bonus/Image_2/Text_2", m_bagMoney),
        fill("Panel_1/Panel_bonus/Image_2/Button_5", m_bagSendButton).touchable().pressed().onTap([this] {
            SendBag();
        }),
        tap("Panel_1/Panel_bonus/Image_2/Button_close", [this] { closePanel(m_bagPanel); }),
        tap("Panel_1/Panel_bonus/Image_1/Button_1",
            [this] {
                // BagNotify stores the id used here. It is reset to 0 after the request, so a
                // second tap sends nothing until another packet is announced.
                if (m_state.bagId <= 0)
                    return;
                sendIdValue(game_cmd::WAR_BAG_GET, ownAccount(), m_state.bagId);
                closePanel(m_bagPanel);
                m_state.bagId = 0;
            }),
        fill("Panel_1/bg_pool/Text_pool", m_poolText),
        tap("Panel_1/bg_pool/Button_pool", [this] { TouchPool(); }),
        fill("Panel_1/Panel_pool", m_poolPanel).shown(false),
        tap("Panel_1/Panel_pool/Button_3", [this] { closePanel(m_poolPanel); }),
        fill("Panel_1/Panel_pool/Text_{1-3}", m_poolTexts),
        fill("Panel_1/Panel_pool/Image_{1-3}", m_poolCards),
        fill("Panel_1/Panel_bonus/Image_2/Button_{1-4}", m_bagButtons)
            .touchable()
            .pressed()
            .onTouch(onEnded(m_bagButtons, [this](int c) { SelectBag(c); }))));
}

// ---- red packets -------------------------------------------------------------------------------

void WarLayer::OpenBag() {
    // Opens the panel in its sending view: the text shows what bagMoney derives from the player's
    // own money, and the grab view is hidden because both views share the panel.
    show(m_bagPanel, true);
    const int64_t money = WidgetKit::ownMoney();
    if (!war_rules::bagSendable(money)) {
        // Never made touchable again while the screen is open.
        m_state.bagLocked = true;
        if (m_bagSendButton)
            m_bagSendButton->setTouchEnabled(false);
    }
    setText(m_bagMoney, war_rules::bagMoney(money));
    show(m_bagGrab, false);
    show(m_bagSend, true);
    setLaBa(false);
}

// Only the choice number is kept here; SendBag turns it into an amount when the packet is sent.
void WarLayer::SelectBag(int choice) {
    m_state.bagChoice = choice;
    selectOne(m_bagButtons, choice);
}

void WarLayer::SendBag() {
    // The lock set by OpenBag is checked here as well, so sending stays blocked whatever state the
    // button widget is in.
    if (m_state.bagLocked)
        return;
    base::Int64IDValue v;
    // In this message id carries the amount and value the sender's account, not the other way
    // round.
    v.set_id(war_rules::bagAmount(m_state.bagChoice));
    v.set_value(ownAccount());
    CClientFunctions::getInstance()->sendMsg(game_cmd::WAR_BAG, &v);
    closePanel(m_bagPanel);
}

// Reports failure only. SendBag has already closed the panel by then, so success changes nothing
// here.
void WarLayer::BagResp(const char*, int, int result, void*) {
    if (result != 0)
        CoreUi::showTip("红包发放失败，请检查金币是否足够！", 0);
}

// Creates the container on first use and finds it by tag afterwards. The result is null only if
// the node could not be created. flyingBag and flyingBags just look it up, so asking about packets
// never creates it.
engine::Node* WarLayer::bagLayer() {
    engine::Node* layer = getChildByTag(kBagsTag);
    if (!layer)
        if ((layer = engine::Node::create()))
            addChild(layer, kBagZ, kBagsTag);
    return layer;
}

// A packet's tag inside the container is its id, which is what makes this lookup work.
engine::Node* WarLayer::flyingBag(int id) const {
    engine::Node* layer = getChildByTag(kBagsTag);
    return layer ? layer->getChildByTag(id) : nullptr;
}

// Gives the ids of the packets still in the container, or an empty list when no packet has flown
// yet.
std::vector<int> WarLayer::flyingBags() const {
    std::vector<int> ids;
    if (engine::Node* layer = getChildByTag(kBagsTag))
        for (engine::Node* bag : layer->getChildren()) ids.push_back(bag->getTag());
    return ids;
}

// Starts one packet across the screen; seconds is the travel time without the short wait before
// it.
void WarLayer::flyBag(int id, float seconds) {
    engine::Node* layer = bagLayer();
    engine::Button* bag = layer ? engine::Button::create("hundred_2/btn_bonus.png") : nullptr;
    if (!bag)
        return;
    // A packet announced twice flies once.
    if (engine::Node* old = layer->getChildByTag(id)) {
        // The earlier node goes before the new one is added, so an id stays unique as a tag and
        // the flight starts again from the left.
        old->stopAllActions();
        layer->removeChild(old);
    }
    bag->setPressedActionEnabled(true);
    bag->setPosition(0, 550);
    layer->addChild(bag, 0, id);
    onReleaseOf(
        bag, [this, id] { GrabBag(id); }, 0.f);
    // Waits 0.2 s, crosses to x 960 at the same height and removes itself. With seconds = 5 an
    // ungrabbed packet is gone after 5.2 s.
    bag->runAction(engine::Sequence::create(engine::Delay::create(0.2f),
                                            engine::MoveTo::create(seconds, engine::Vec2(960, 550)),
                                            engine::RemoveSelf::create(), nullptr));
}

// Runs from the packet's own release handler. The request goes out first, and the outcome arrives
// in BagGetResp.
void WarLayer::GrabBag(int bagId) {
    sendIdValue(game_cmd::WAR_BAG_GET, ownAccount(), bagId);
    if (engine::Node* bag = flyingBag(bagId)) {
        // The flight is stopped first. Removal is then left to an action, so the button is not
        // taken out of its parent while its handler is still running.
        bag->stopAllActions();
        bag->runAction(engine::RemoveSelf::create());
    }
}

void WarLayer::BagNotify(const char* body, int length, int result, void*) {
    logic_msg::WarBag bag;
    if (result != 0 || !readBody(body, length, bag))
        return;
    // Remembered for the grab button of the panel, which has no id of its own; the flying packet
    // carries its id in its tag and handler.
    m_state.bagId = bag.id();
    flyBag(bag.id(), static_cast<float>(std::max(0, bag.ntime())));
}

// Puts a list of packets in flight: id is the packet, value its travel time in seconds, with
// negatives raised to 0. Unlike BagNotify it leaves bagId alone.
void WarLayer::BagGetInfoResp(const char* body, int length, int result, void*) {
    base::Int32IDValueArray list;
    if (result != 0 || !readBody(body, length, list))
        return;
    for (const base::Int32IDValue& v : list.array())
        flyBag(v.id(), static_cast<float>(std::max(0, v.value())));
}

void WarLayer::BagGetResp(const char* body, int length, int result, void*) {
    // Told of failures as well as successes, so it has to come before the early return.
    m_state.grabAnswered(result);
    if (result != 0) {
        CoreUi::showTip("真遗憾，红包抢完了！", 0);
        return;
    }
    base::Int64IDValue v;
    if (!readBody(body, length, v))
        return;
    // In this answer the id field holds the coins won.
    m_state.lastGrabCoins = v.id();
    // The previous reward overlay is dropped first, so at most one is on screen under this tag.
    removeChildByTag(kCoinRewardTag);
    ScreenArgs a;
    a.caption = std::to_string(v.id()) + "金币";
    if (engine::Node* coins = ScreenFactory::create(ScreenKind::CoinOverlay, a)) {
        coins->setPosition(0, 0);
        addChild(coins, Z_COIN_OVERLAY, kCoinRewardTag);
    }
}

// ---- prize pool --------------------------------------------------------------------------------

void WarLayer::updatePrizePool(int64_t prize) {
    setText(m_poolText, std::to_string(prize));
}

// Only asks for the data; the panel opens in PrizeInfoResp once a readable answer has come.
void WarLayer::TouchPool() {
    CClientFunctions::getInstance()->sendMsg(game_cmd::WAR_PRIZE_GETINFO, nullptr);
}

void WarLayer::PrizeInfoResp(const char* body, int length, int result, void*) {
    logic_msg::WarPrizeInfo info;
    if (result != 0 || !readBody(body, length, info))
        return;
    show(m_poolPanel, true);
    setLaBa(false);
    setText(m_poolTexts[0], std::to_string(info.prize_pool()));
    // A zero amount hides the line instead of showing "0".
    show(m_poolTexts[1], info.money() != 0);
    if (info.money() != 0)
        setText(m_poolTexts[1], std::to_string(info.money()));
    setText(m_poolTexts[2], info.name());
    // Paired by index: suits[i] and nums[i] together describe the card drawn in m_poolCards[i].
    const int suits[3] = {info.card1(), info.card2(), info.card3()};
    const int nums[3] = {info.card_num_1(), info.card_num_2(), info.card_num_3()};
    for (int i = 0; i < 3; ++i) {
        engine::ImageView* img = m_poolCards[i];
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
    // Looks up the box that showTip may just have put up. If there is none under this tag, no
    // delay is applied.
    if (engine::Node* box = CoreUi::find<engine::Node>({TAG_MESSAGE_BOX})) {
        // Hidden at once and shown again 8 s later by an action running on the box itself.
        box->setVisible(false);
        box->runAction(engine::Sequence::create(engine::Delay::create(8.f), engine::Show::create(), nullptr));
    }
}
