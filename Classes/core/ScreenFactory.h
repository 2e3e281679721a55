#pragma once
// Creation of a screen that lives in a library above the caller (the lobby after login, recharge from a
// message box or a side game, a table from the lobby, another player's profile). The top client library
// registers one maker per kind at start; an unregistered kind creates nothing.
//
//   engine::Node* recharge = ScreenFactory::create(ScreenKind::Recharge);
//   if (recharge) lobby->addChild(recharge, Z_SCREEN, TAG_STORE);
//   ScreenArgs a; a.roomId = 120;
//   engine::Node* table = ScreenFactory::create(ScreenKind::SwapTable, a);
#include <functional>
#include <string>

namespace engine {
class Node;
}

enum class ScreenKind {
    Lobby,        // roomLayer
    Recharge,     // rechargeLayer
    FullInfo,     // FullInfoLayer: another player's profile popup
    Table,        // gameLayer
    SwapTable,    // KingLayer
    Ranking,      // rankLayer
    Friends,      // friendLayer
    HornBar,      // DaLayer
    CoinOverlay,  // DropCoin with ScreenArgs::caption
    // New kinds go here, before Count; the client library registers their makers.
    Count
};

// What an opener hands the new screen; each kind reads the members it knows.
struct ScreenArgs {
    int roomId = 0;
    int friendRoomId = 0;
    int friendTableId = 0;
    int onlineSeconds = 0;
    int accountId = 0;
    int tableId = 0;
    int seat = 0;
    int targetSeat = 0;
    int viewerAccountId = 0;
    bool privateRoomOwner = false;
    bool giftPage = false;
    int openerTag = 0;  // FullInfo: the opener's own tag (562 the hundred-player table)
    std::string caption;
};

class ScreenFactory {
public:
    // An autoreleased screen, or null.
    using Maker = std::function<engine::Node*(const ScreenArgs&)>;

    static void set(ScreenKind kind, Maker maker);
    static bool has(ScreenKind kind);
    // Null (logged) when no maker is registered or the maker fails.
    static engine::Node* create(ScreenKind kind, const ScreenArgs& args = ScreenArgs());
    template <class T>
    static T* createAs(ScreenKind kind, const ScreenArgs& args = ScreenArgs()) {
        return dynamic_cast<T*>(create(kind, args));
    }
};
