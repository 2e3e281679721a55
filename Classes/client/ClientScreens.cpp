/*
 * Gives ScreenFactory a creator for each screen kind listed in install(), so code holding only a
 * ScreenKind and a ScreenArgs can get a node without knowing the class behind it. Simple screens
 * ignore the arguments. The table, info and coin creators pass them to the new object before
 * handing it out, and return null when its create() does.
 */
#include "ClientScreens.h"

#include "DaLayer.h"
#include "DropCoin.h"
#include "FullInfoLayer.h"
#include "KingLayer.h"
#include "ScreenFactory.h"
#include "SideGameMusic.h"
#include "danLayer.h"
#include "fastLayer.h"
#include "friendLayer.h"
#include "gameLayer.h"
#include "rankLayer.h"
#include "rechargeLayer.h"
#include "roomLayer.h"

namespace {

// Shared creator for the table classes. T needs a static create() as well as openRoom() and
// SetOnlineTime(), and must convert to engine::Node. The caller gets a table that already has its
// room.
template <class T>
engine::Node* openTable(const ScreenArgs& args) {
    T* table = T::create();
    if (!table)
        return nullptr;
    table->openRoom(args.roomId, args.friendRoomId, args.friendTableId);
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
        info->open({a.accountId, a.viewerAccountId, 0, a.roomId, a.tableId, a.seat, a.targetSeat,
                    a.privateRoomOwner, a.openerTag});
        // The gift page comes after open(), which gives the layer its accounts and seats.
        if (a.giftPage)
            info->showGiftLayer();
        return info;
    });
    ScreenFactory::set(ScreenKind::Table, [](const ScreenArgs& args) -> engine::Node* {
        // openTable() returns the base pointer, so this cast is right only while both sides name
        // the same class. A null stays null through it.
        auto* table = static_cast<gameLayer*>(openTable<gameLayer>(args));
        if (table)
            table->setSuoRoom(args.twoSeat);
        return table;
    });
    ScreenFactory::set(ScreenKind::SwapTable, openTable<KingLayer>);
    ScreenFactory::set(ScreenKind::Ranking,
                       [](const ScreenArgs&) -> engine::Node* { return rankLayer::create(); });
    ScreenFactory::set(ScreenKind::Friends,
                       [](const ScreenArgs&) -> engine::Node* { return friendLayer::create(); });
    ScreenFactory::set(ScreenKind::FastRecharge,
                       [](const ScreenArgs&) -> engine::Node* { return fastLayer::create(); });
    ScreenFactory::set(ScreenKind::Egg,
                       [](const ScreenArgs&) -> engine::Node* { return danLayer::create(); });
    ScreenFactory::set(ScreenKind::HornBar,
                       [](const ScreenArgs&) -> engine::Node* { return DaLayer::create(); });
    ScreenFactory::set(ScreenKind::CoinOverlay, [](const ScreenArgs& a) -> engine::Node* {
        DropCoin* coins = DropCoin::create();
        if (coins)
            coins->settext(a.caption.c_str());
        return coins;
    });
    SideGameMusic::setLobbyMusic(&roomLayer::ChangeBGM);
}

}  // namespace ClientScreens
