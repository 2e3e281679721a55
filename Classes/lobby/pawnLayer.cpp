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
    onReleaseOf(widgetIn<engine::Button>(layoutRoot(), "Button_1"), [this] { closeSelf(); });
    const struct {
        const char *sub, *add, *sell;
        int row;
    } rows[] = {{"Panel_1/Button_2", "Panel_1/Button_3", "Panel_1/Button_6", 1},
                {"Panel_1/Button_2_0", "Panel_1/Button_3_0", "Panel_1/Button_6_0", 2}};
    for (const auto& r : rows) {
        const int row = r.row;
        onRelease(r.sub, [this, row] { TouchSub(row); });
        onRelease(r.add, [this, row] { TouchAdd(row); });
        onRelease(r.sell, [this, row] { TouchSell(row); });
    }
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
    const struct {
        const char* path;
        int value;
    } labels[] = {{"Panel_1/Text_2", ringOwned},
                  {"Panel_1/Text_5", ringChosen},
                  {"Panel_1/Text_2_0", castleOwned},
                  {"Panel_1/Text_5_0", castleChosen}};
    for (const auto& l : labels)
        if (auto* t = widget<engine::Text>(l.path))
            t->setString(std::to_string(l.value));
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
