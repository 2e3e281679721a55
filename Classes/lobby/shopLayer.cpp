/*
 * Runs a shop with three tabs: purchases paid with points, pawning of owned items, and cars.
 * Buying and selling only send a command; the shown counts and car rows change when the answer
 * reaches one of the handlers registered at creation. Pawn counts live in m_slots, which the item
 * list answer fills and the pawn answer lowers. The number of the car being bought waits in
 * m_chosenCar until its answer. Opening the pawn tab requests the list again, while the car tab is
 * drawn from what CPlayer holds.
 */
#include "shopLayer.h"

#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreLayout.h"
#include "CoreUi.h"
#include "DB.pb.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "WidgetKit.h"
#include "engine/engine.h"

namespace {
const char* const kLayout = "Shop.csb";
const char* const kFlame = "fire.csb";
const char* const kBoughtPicture = "shangcheng/bought.png";
constexpr int kFlameFrames = 60;
constexpr int kPropsTab = 0;
constexpr int kPawnTab = 1;
constexpr int kCarsTab = 2;

// Player info can be null, and the account then goes out as 0.
int ownAccount() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->account_id() : 0;
}

void send(int command, google::protobuf::Message* body) {
    CClientFunctions::getInstance()->sendMsg(command, body, true);
}
}  // namespace

bool shopLayer::init() {
    if (!ScreenBase::init())
        return false;
    // Car numbers start at 1, so 0 means that none has been chosen yet.
    m_chosenCar = 0;
    useLayout(kLayout);
    commands<shopLayer>(Moment::Creation, {
                                              {game_cmd::POINT_TO_MONEY_RESP, &shopLayer::PointToMoneyResp},
                                              {game_cmd::ITEM_GET_LIST_RESP, &shopLayer::GetItemListResp},
                                              {game_cmd::ITEM_EXCHANGE_RESP, &shopLayer::ExchangeResp},
                                              {game_cmd::CAR_BUY_RESP, &shopLayer::BuyCarResp},
                                          });
    return true;
}

void shopLayer::bindWidgets() {
    // onEnter centres the flame by this size, so it has to be set before the screen is entered.
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    if (engine::Node* root = layoutRoot())
        CoreLayout::fitToVisible(root);
    // A path with {1-3} stands for three widgets that fill the array in order: Button_13_1 goes to
    // m_pawnSub[0]. The pawn code therefore reads slot n at index n - 1.
    widgets({
        tap("Panel_1/Button_1", [this] { TouchClose(); }),
        fill("Panel_1/Panel_2", m_panels[kPropsTab]),
        fill("Panel_1/Panel_3", m_panels[kPawnTab]),
        fill("Panel_1/Panel_4", m_panels[kCarsTab]),
        fill("Panel_1/Button_4", m_tabs[kPropsTab]).touchable().pressed().onTap([this] { TouchProps(); }),
        fill("Panel_1/Button_5", m_tabs[kPawnTab]).touchable().pressed().onTap([this] { TouchPawn(); }),
        fill("Panel_1/Button_7", m_tabs[kCarsTab]).touchable().pressed().onTap([this] { TouchCar(); }),
        fill("Panel_1/Panel_3/Button_13_{1-3}", m_pawnSub),
        fill("Panel_1/Panel_3/Button_14_{1-3}", m_pawnAdd),
        fill("Panel_1/Panel_3/Button_15_{1-3}", m_pawnSell),
        fill("Panel_1/Panel_3/Text_{1-3}", m_pawnOwned),
        fill("Panel_1/Panel_3/Text_13_{1-3}", m_pawnChosen),
    });
    bindCarRows();
    // A stored switch can hide the pawn tab; without the key the tab stays. This must follow the
    // widgets call above, which fills the two pointers it hides.
    if (engine::Settings::getInstance()->getBoolForKey(kPawnOffKey, false)) {
        WidgetKit::show(m_tabs[kPawnTab], false);
        WidgetKit::show(m_panels[kPawnTab], false);
    }
    std::vector<WidgetRow> props;
    for (int k = 0; k < 3; ++k) {
        // The number TouchBuy sends as the product id, one above the button's number in the
        // layout: Button_6 sends 7 and Button_8 sends 9. The lambda copies it, so each button
        // keeps its own.
        const int tag = 7 + k;
        props.push_back(fill("Panel_1/Panel_2/Button_" + std::to_string(6 + k), m_propButtons[k])
                            .touchable()
                            .pressed()
                            .onTap([this, tag] { TouchBuy(tag); }));
    }
    widgets(std::move(props));
    // A separate loop, because the button pointers are filled only once the widgets call has run.
    for (int k = 0; k < 3; ++k)
        if (m_propButtons[k])
            m_propButtons[k]->setTag(7 + k);
}

void shopLayer::bindCarRows() {
    std::vector<WidgetRow> rows;
    for (int n = 1; n <= kCars; ++n) {
        const std::string row = "Panel_1/Panel_4/ScrollView_1/Panel_" + std::to_string(n) + "/";
        // A reference into m_cars, so the rows store their pointers in the member itself. Row 3 of
        // the scroll view fills m_cars[2], and its button calls TouchBuyCar(3).
        CarRow& car = m_cars[size_t(n - 1)];
        rows.push_back(fill(row + "bg_btn_yellow_46", car.background));
        rows.push_back(fill(row + "gold_s_107", car.coin));
        rows.push_back(fill(row + "Text_57", car.price));
        rows.push_back(
            fill(row + "Button_buy", car.buy).touchable().pressed().onTap([this, n] { TouchBuyCar(n); }));
    }
    widgets(std::move(rows));
    for (int n = 1; n <= kCars; ++n)
        if (engine::Button* buy = m_cars[size_t(n - 1)].buy)
            buy->setTag(n);
}

void shopLayer::onEnter() {
    ScreenBase::onEnter();
    if (engine::Node* flame = CoreLayout::load(kFlame)) {
        flame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        flame->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(flame);
        // Plays once and then takes itself away. Removal goes through an action, so the node is
        // not destroyed in the middle of its own end-of-animation callback.
        CoreLayout::play(flame, kFlame, 0, kFlameFrames, false, 1.f,
                         [flame] { flame->runAction(engine::RemoveSelf::create()); });
    }
}

void shopLayer::TouchClose() {
    closeSelf();
}

// The visible panel is the only record of the current tab. If the wanted panel is already showing,
// nothing happens and no second list request goes out; if it is missing from the layout, the old
// tab stays.
void shopLayer::showTab(int index) {
    engine::Node* own = m_panels[size_t(index)];
    if (!own || own->isVisible())
        return;
    for (size_t i = 0; i < 3; ++i) {
        const bool active = int(i) == index;
        if (m_panels[i])
            m_panels[i]->setVisible(active);
        // The open tab's button is disabled and the other two are enabled, so it can't be tapped
        // again while its panel shows.
        WidgetKit::setUsable(m_tabs[i], !active);
    }
    if (index == kCarsTab) {
        updateCarLayer();
    } else if (index == kPawnTab) {
        // The counts may be old by now, so they are asked for again. The answer also resets the
        // chosen amounts, which means a choice made earlier does not survive leaving the tab and
        // coming back.
        bindPawnButtons();
        GetItemList();
    }
}

void shopLayer::TouchProps() {
    showTab(kPropsTab);
}
void shopLayer::TouchPawn() {
    showTab(kPawnTab);
}
void shopLayer::TouchCar() {
    showTab(kCarsTab);
}

// The pawn buttons keep the layout's press look.
void shopLayer::bindPawnButtons() {
    for (int slot = 1; slot <= 3; ++slot) {
        // Pairs each button of the slot with its method, so one loop can bind minus, plus and sell
        // alike. A button missing from the layout is skipped.
        const std::pair<engine::Button*, void (shopLayer::*)(int)> buttons[] = {
            {m_pawnSub[slot - 1], &shopLayer::TouchSub},
            {m_pawnAdd[slot - 1], &shopLayer::TouchAdd},
            {m_pawnSell[slot - 1], &shopLayer::TouchSell}};
        for (const auto& [b, fn] : buttons) {
            if (!b)
                continue;
            b->setTag(slot);
            // A plain copy, because before C++20 a lambda can't capture a structured binding such
            // as fn.
            auto handler = fn;
            b->addTouchEventListener([this, handler, slot](engine::Ref*, TouchType type) {
                if (type == TouchType::ENDED)
                    (this->*handler)(slot);
            });
        }
    }
}

// Only sends the request; GetItemListResp overwrites the slots when the answer comes.
void shopLayer::GetItemList() {
    logic_msg::ItemGetList msg;
    msg.set_id_hero(0);
    send(game_cmd::ITEM_GET_LIST, &msg);
}

void shopLayer::TouchBuy(int tag) {
    base::Int32IDValue msg;
    msg.set_id(tag);
    msg.set_value(1);
    send(game_cmd::POINT_TO_MONEY, &msg);
}

// Only the result code counts, and each code other than 0 shows the same failure text. No balance
// is changed here.
void shopLayer::PointToMoneyResp(const char*, int, int result, void*) {
    CoreUi::showTip(result == 0 ? "购买成功！" : "购买失败，请检查钻石是否充足！", 0, 0);
}

void shopLayer::TouchBuyCar(int tag) {
    // Kept for BuyCarResp, which takes the number for CAR_USE from here and not from the answer's
    // body.
    m_chosenCar = tag;
    base::Int32IDValue msg;
    msg.set_id(ownAccount());
    msg.set_value(m_chosenCar);
    send(game_cmd::CAR_BUY, &msg);
}

void shopLayer::BuyCarResp(const char* body, int length, int result, void*) {
    if (result != 0) {
        // An empty text means there is nothing to tell the player for this code, so the failure
        // passes without a tip.
        const char* text = RewardRules::carBuyText(result);
        if (*text)
            CoreUi::showTip(text, 0, 0);
        return;
    }
    db::DBCarInfo cars;
    if (!readBody(body, length, cars))
        return;
    // Must come before updateCarLayer, which reads the owned cars back from CPlayer.
    CPlayer::getInstance()->set_carInfo(&cars);
    updateCarLayer();
    // A bought car is put to use at once.
    base::Int32IDValue use;
    use.set_id(ownAccount());
    use.set_value(m_chosenCar);
    send(game_cmd::CAR_USE, &use);
}

void shopLayer::updateCarLayer() {
    for (int n = 1; n <= kCars; ++n) {
        CarRow& car = m_cars[size_t(n - 1)];
        // Owned means a count of exactly 1. Such a row loses its button, price and coin and gets
        // the bought picture, while a row not owned only has its button made usable.
        const bool owned = CPlayer::getInstance()->GetCarNumById(n) == 1;
        if (car.buy) {
            car.buy->setBright(!owned);
            car.buy->setTouchEnabled(!owned);
            car.buy->setEnabled(!owned);
            if (owned)
                car.buy->setVisible(false);
        }
        if (!owned)
            continue;
        if (car.coin)
            car.coin->setVisible(false);
        if (car.price)
            car.price->setVisible(false);
        if (car.background)
            car.background->setTexture(std::string(kBoughtPicture));
    }
}

void shopLayer::GetItemListResp(const char* body, int length, int result, void*) {
    logic_msg::ItemGetListResp msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    for (const base::ItemInfo& item : msg.item_list().list()) {
        // Slots run from 1 to 3, and 0 marks an item that can't be pawned here, so the rest of the
        // player's items are passed over.
        const int slot = RewardRules::pawnSlotOf(item.item_id());
        if (slot == 0)
            continue;
        RewardRules::PawnSlot& s = m_slots[size_t(slot - 1)];
        // Keeps the low 32 bits of the id, because the pawn request carries it in an Int32Array.
        // Going through unsigned types makes the cut explicit: 4294967301 would become 5.
        s.itemId = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(item.id())));
        s.owned = item.item_num();
    }
    // Each slot starts with everything owned chosen, so a single tap on sell pawns the whole
    // stock.
    for (RewardRules::PawnSlot& s : m_slots) s.chosen = s.owned;
    updateInfo();
}

// Draws from m_slots alone, so whatever changes a slot has to call this afterwards or the old
// numbers stay on screen.
void shopLayer::updateInfo() {
    for (int slot = 1; slot <= 3; ++slot) {
        const RewardRules::PawnSlot& s = m_slots[size_t(slot - 1)];
        if (m_pawnOwned[slot - 1])
            m_pawnOwned[slot - 1]->setString(std::to_string(s.owned));
        if (m_pawnChosen[slot - 1])
            m_pawnChosen[slot - 1]->setString(std::to_string(s.chosen));
    }
}

// Turns the slot number on the button into an index, with null for anything outside 1 to 3. The
// minus and plus handlers then change nothing and just redraw.
RewardRules::PawnSlot* shopLayer::slotOf(int tag) {
    return tag >= 1 && tag <= 3 ? &m_slots[size_t(tag - 1)] : nullptr;
}

// Changes only the chosen amount on this device; the server hears of it when TouchSell sends it.
void shopLayer::TouchSub(int tag) {
    if (RewardRules::PawnSlot* s = slotOf(tag))
        RewardRules::pawnSub(*s);
    updateInfo();
}

void shopLayer::TouchAdd(int tag) {
    if (RewardRules::PawnSlot* s = slotOf(tag))
        RewardRules::pawnAdd(*s);
    updateInfo();
}

void shopLayer::TouchSell(int tag) {
    RewardRules::PawnSlot* s = slotOf(tag);
    // Nothing chosen means nothing to sell, so no request is sent. Past this test the tag is known
    // to be 1 to 3, which keeps the kPawnKinds index below in range.
    if (!s || s->chosen == 0)
        return;
    base::Int32Array msg;
    // The order is the message format: item id, kind, count. Slot 2 with 4 chosen sends its item
    // id, kPawnKinds[1] and 4. The slot is not lowered here but when the answer arrives.
    msg.add_array(s->itemId);
    msg.add_array(RewardRules::kPawnKinds[size_t(tag - 1)]);
    msg.add_array(s->chosen);
    send(game_cmd::ITEM_EXCHANGE, &msg);
}

// The answer names the kind and count pawned: the slot is found by that kind and lowered by that
// count, so two pawns in flight, or a count changed before the answer, each settle as the server did.
void shopLayer::ExchangeResp(const char* body, int length, int result, void*) {
    base::Int32Array msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    // The answer is laid out differently from the request: kind, count, then coins won. The tip
    // needs all three values, while settling the slot below needs only the first two.
    if (msg.array_size() >= 3) {
        // snprintf cuts a longer text to fit and still ends it with a zero byte.
        char text[128];
        const char* name = RewardRules::propName(msg.array(0));
        if (*name)
            std::snprintf(text, sizeof text, "成功典当%d个%s，获得%d金币！", msg.array(1), name,
                          msg.array(2));
        else
            text[0] = '\0';
        CoreUi::showTip(text, 0, 0);
    }
    if (msg.array_size() < 2) {
        // Nothing says what was pawned: ask the server for the counts.
        GetItemList();
        return;
    }
    const int slot = RewardRules::pawnSlotOf(msg.array(0));
    const int count = msg.array(1);
    // An unknown kind has no slot to lower. A count of 0 or less is turned away too, since
    // subtracting a negative one would raise the stock.
    if (slot == 0 || count <= 0)
        return;
    RewardRules::PawnSlot& s = m_slots[size_t(slot - 1)];
    // The stock never drops below 0: with 5 owned, a count of 2 leaves 3 and a count of 7 leaves
    // 0. The chosen amount then follows the new stock, as after a fresh list.
    s.owned = count >= s.owned ? 0 : s.owned - count;
    s.chosen = s.owned;
    updateInfo();
}
