#include "ClientScreens.h"

#include "DaLayer.h"
#include "DiceLinks.h"
#include "DropCoin.h"
#include "FullInfoLayer.h"
#include "KingLayer.h"
#include "ScreenFactory.h"
#include "friendLayer.h"
#include "gameLayer.h"
#include "rankLayer.h"
#include "rechargeLayer.h"
#include "roomLayer.h"

namespace {

template <class T>
engine::Node* openTable(const ScreenArgs& args) {
    T* table = T::create();
    if (!table)
        return nullptr;
    table->roomId = args.roomId;
    table->friendRoomId = args.friendRoomId;
    table->friendTableId = args.friendTableId;
    table->SetOnlineTime(args.onlineSeconds);
    return table;
}

}  // namespace

namespace ClientScreens {

void install() {
    ScreenFactory::set(ScreenKind::Lobby,
                       [](const ScreenArgs&) -> engine::Node* { return roomLayer::create(); });
    ScreenFactory::set(ScreenKind::Recharge,
                       [](const ScreenArgs&) -> engine::Node* { return rechargeLayer::create(); });
    ScreenFactory::set(ScreenKind::FullInfo, [](const ScreenArgs& a) -> engine::Node* {
        FullInfoLayer* info = FullInfoLayer::create();
        if (!info)
            return nullptr;
        info->SetId(a.roomId, a.tableId, a.seat, a.targetSeat, a.accountId);
        info->viewerAccountId = a.viewerAccountId;
        info->isPrivateRoomOwner = a.privateRoomOwner;
        info->openerTag = a.openerTag;
        if (a.giftPage)
            info->showGiftLayer();
        return info;
    });
    ScreenFactory::set(ScreenKind::Table, openTable<gameLayer>);
    ScreenFactory::set(ScreenKind::SwapTable, openTable<KingLayer>);
    ScreenFactory::set(ScreenKind::Ranking,
                       [](const ScreenArgs&) -> engine::Node* { return rankLayer::create(); });
    ScreenFactory::set(ScreenKind::Friends,
                       [](const ScreenArgs&) -> engine::Node* { return friendLayer::create(); });
    ScreenFactory::set(ScreenKind::HornBar,
                       [](const ScreenArgs&) -> engine::Node* { return DaLayer::create(); });
    ScreenFactory::set(ScreenKind::CoinOverlay, [](const ScreenArgs& a) -> engine::Node* {
        DropCoin* coins = DropCoin::create();
        if (coins)
            coins->settext(a.caption.c_str());
        return coins;
    });
    DiceLinks::setLobbyMusic(&roomLayer::ChangeBGM);
}

}  // namespace ClientScreens
