#include "pawnLayer.h"

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "engine/ui/Text.h"

bool pawnLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout("diandang.csb");
    commands<pawnLayer>(Moment::Creation, {{game_cmd::ITEM_GET_LIST_RESP, &pawnLayer::GetItemListResp},
                                           {game_cmd::ITEM_EXCHANGE_RESP, &pawnLayer::ExchangeResp}});
    return true;
}

void pawnLayer::bindWidgets() {
    widgets({
        tap("Button_1", [this] { closeSelf(); }),
        tap("Panel_1/Button_2", [this] { TouchSub(1); }),
        tap("Panel_1/Button_3", [this] { TouchAdd(1); }),
        tap("Panel_1/Button_6", [this] { TouchSell(1); }),
        tap("Panel_1/Button_2_0", [this] { TouchSub(2); }),
        tap("Panel_1/Button_3_0", [this] { TouchAdd(2); }),
        tap("Panel_1/Button_6_0", [this] { TouchSell(2); }),
        fill("Panel_1/Text_2", m_counts[0]),
        fill("Panel_1/Text_5", m_counts[1]),
        fill("Panel_1/Text_2_0", m_counts[2]),
        fill("Panel_1/Text_5_0", m_counts[3]),
    });
}

void pawnLayer::onEnter() {
    ScreenBase::onEnter();
    logic_msg::ItemGetList list;
    list.set_id_hero(0);
    CClientFunctions::getInstance()->sendMsg(game_cmd::ITEM_GET_LIST, &list);
}

void pawnLayer::GetItemListResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::ItemGetListResp msg;
    if (!readBody(body, length, msg))
        return;
    for (const base::ItemInfo& item : msg.item_list().list()) {
        const int entry = static_cast<int>(uint32_t(uint64_t(item.id())));
        if (item.item_id() == kRing) {
            ringEntryId = entry;
            ringOwned = std::max(0, item.item_num());
        } else if (item.item_id() == kCastle) {
            castleEntryId = entry;
            castleOwned = std::max(0, item.item_num());
        }
    }
    ringChosen = ringOwned;
    castleChosen = castleOwned;
    updateInfo();
}

void pawnLayer::updateInfo() {
    const int values[4] = {ringOwned, ringChosen, castleOwned, castleChosen};
    for (int i = 0; i < 4; ++i)
        if (m_counts[i])
            m_counts[i]->setString(std::to_string(values[i]));
}

void pawnLayer::TouchSub(int row) {
    int& chosen = row == 1 ? ringChosen : castleChosen;
    if (chosen > 0)
        --chosen;
    updateInfo();
}

void pawnLayer::TouchAdd(int row) {
    int& chosen = row == 1 ? ringChosen : castleChosen;
    if (chosen < (row == 1 ? ringOwned : castleOwned))
        ++chosen;
    updateInfo();
}

void pawnLayer::TouchSell(int row) {
    const int chosen = row == 1 ? ringChosen : castleChosen;
    if (chosen == 0)
        return;
    base::Int32Array sell;
    sell.add_array(row == 1 ? ringEntryId : castleEntryId);
    sell.add_array(row == 1 ? kRing : kCastle);
    sell.add_array(chosen);
    lastSoldRow = row;
    CClientFunctions::getInstance()->sendMsg(game_cmd::ITEM_EXCHANGE, &sell);
}

// The answer names the kind and count sold: the row is found by that kind, not by the last row
// touched, so two sales in flight each settle their own row.
void pawnLayer::ExchangeResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    base::Int32Array msg;
    if (!readBody(body, length, msg) || msg.array_size() < 2)
        return;
    const int item = msg.array(0);
    const int count = msg.array(1);
    if ((item != kRing && item != kCastle) || count <= 0)
        return;
    int& owned = item == kRing ? ringOwned : castleOwned;
    int& chosen = item == kRing ? ringChosen : castleChosen;
    owned = count >= owned ? 0 : owned - count;
    chosen = owned;
    updateInfo();
}
