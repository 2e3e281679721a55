/*
 * Sells two kinds of item to the server. Entering the screen asks for the item list, and the
 * answer fills one Row per kind. The minus and plus buttons then move the chosen count between 0
 * and the owned count, and a sale sends what is chosen. Owned counts go down only when the server
 * confirms, and updateInfo redraws the four counters from m_st after each of these changes.
 */
#include "pawnLayer.h"

#include <algorithm>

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
        if (item.item_id() == kRing || item.item_id() == kCastle) {
            Row& r = m_st.row(item.item_id() == kRing ? 1 : 2);
            r.entryId = entry;
            r.owned = std::max(0, item.item_num());
        }
    }
    // Everything owned is offered at first: a player with 5 rings sees 5 and 5 and taps minus to
    // keep some.
    m_st.ring.chosen = m_st.ring.owned;
    m_st.castle.chosen = m_st.castle.owned;
    updateInfo();
}

void pawnLayer::updateInfo() {
    // The order must match m_counts as bindWidgets fills it.
    const int values[4] = {m_st.ring.owned, m_st.ring.chosen, m_st.castle.owned, m_st.castle.chosen};
    for (int i = 0; i < 4; ++i)
        if (m_counts[i])
            m_counts[i]->setString(std::to_string(values[i]));
}

void pawnLayer::TouchSub(int row) {
    Row& r = m_st.row(row);
    if (r.chosen > 0)
        --r.chosen;
    updateInfo();
}

void pawnLayer::TouchAdd(int row) {
    Row& r = m_st.row(row);
    if (r.chosen < r.owned)
        ++r.chosen;
    updateInfo();
}

void pawnLayer::TouchSell(int row) {
    const Row& r = m_st.row(row);
    if (r.chosen == 0)
        return;
    // The array is positional: entry id, item kind, count. The row keeps its numbers until
    // ExchangeResp, so a refused sale has nothing to undo.
    base::Int32Array sell;
    sell.add_array(r.entryId);
    sell.add_array(row == 1 ? kRing : kCastle);
    sell.add_array(r.chosen);
    m_st.lastSoldRow = row;
    CClientFunctions::getInstance()->sendMsg(game_cmd::ITEM_EXCHANGE, &sell);
}

// The answer names the kind and count sold: the row is found by that kind, not by the last row
// touched, so two sales in flight each settle their own row.
void pawnLayer::ExchangeResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    base::Int32Array msg;
    // Two values are read below, so a shorter array is dropped.
    if (!readBody(body, length, msg) || msg.array_size() < 2)
        return;
    const int item = msg.array(0);
    const int count = msg.array(1);
    if ((item != kRing && item != kCastle) || count <= 0)
        return;
    Row& r = m_st.row(item == kRing ? 1 : 2);
    // A count at or above the holding empties the row instead of going negative: owned 3 and count
    // 5 gives 0, owned 5 and count 2 gives 3.
    r.owned = count >= r.owned ? 0 : r.owned - count;
    r.chosen = r.owned;
    updateInfo();
}
