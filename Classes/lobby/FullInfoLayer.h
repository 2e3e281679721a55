#pragma once
// Another player's profile popup: opened by the tables (child 104), the friend list (103), the rankings
// (303) and the hundred-player table (1002). Shows his record, items and cars and offers the friend
// request, the blacklist, gifts and the kick.
#include "Base.pb.h"
#include "DB.pb.h"
#include "GiftPanel.h"
#include "LogicMsg.pb.h"
#include "ScreenBase.h"

namespace engine {
class Button;
}  // namespace engine

class FullInfoLayer : public ScreenBase {
    SCREEN_CREATE(FullInfoLayer)

    bool init() override;
    void onEnter() override;

    // Who the popup is about and where it was opened: set by the opener before the popup enters.
    struct Opening {
        int targetAccountId = 0;
        int viewerAccountId = 0;
        int openedFrom = 0;  // 0 a table or the hundred-player table, 1 the friend list, 3 the rankings
        int roomId = 0;      // the table's room, table and seats, for the kick
        int tableId = 0;
        int mySeat = 0;
        int targetSeat = 0;
        bool isPrivateRoomOwner = false;
        int openerTag = 0;  // 562 from the hundred-player table
    };
    // What the answers brought and what the popup awaits.
    struct State {
        bool hasFullInfo = false;
        base::PlayerInfo info;
        base::PlayerFlag flag;
        db::DBCarInfo cars;
        db::DBMaxCardInfo maxCard;
        int itemTab = 1;        // 1 props, 2 gifts
        int giftsAwaiting = 0;  // gifts sent from this popup whose answer has not come yet
    };
    void open(const Opening& opening) { m_open = opening; }
    const Opening& opening() const { return m_open; }
    const State& state() const { return m_st; }
    bool hasFullInfo() const { return m_st.hasFullInfo; }
    // A gift answer arrived: true when it was one this popup awaited (then it awaits one fewer).
    bool settleGift() {
        if (m_st.giftsAwaiting <= 0)
            return false;
        --m_st.giftsAwaiting;
        return true;
    }
    GiftPanel& giftPanel() { return m_giftPanel; }
    // Opens the gift panel over the popup.
    void showGiftLayer();
    int GetThisVip() const { return m_st.info.power(); }

    void updateInfo();
    void updateCarLayer();

    void getFullInfoResp(const char* body, int length, int result, void*);
    void GetItemListResp(const char* body, int length, int result, void*);
    void AddFriendResp(const char* body, int length, int result, void*);
    void KickResp(const char* body, int length, int result, void*);
    void GiftResp(const char* body, int length, int result, void*);
    void MaxCardResp(const char* body, int length, int result, void*);

    void TouchBase();
    void TouchCars();
    void TouchItems(int tab);
    void TouchAddFriend(int type);
    void TouchKick();
    void GiftSend(int propId) { m_giftPanel.giftSend(propId); }
    void TouchCaoSend() { m_giftPanel.caoSend(); }

    // Bound to no control.
    // Takes the gift panel (child 109) off the popup.
    void TouchCloseGift();
    // Closes the gift-log panel; the popup never opens one.
    void TouchCloseLog();
    // A request with the button's tag as its type and mark 0.
    void TouchApplyFriend(engine::Node* button);

    static constexpr float kKickCloseSeconds = 0.8f;

protected:
    void bindWidgets() override;

    // Whose items an item list names (its hero, else its items' owner), 0 for nobody.
    static int itemsOwner(const logic_msg::ItemGetListResp& msg);

private:
    bool isAbout(int accountId) const;
    void showPage(const char* page, const char* tab);
    void sendGift(int propId, int num);
    Opening m_open;
    State m_st;
    GiftPanel m_giftPanel{[this](int propId, int num) { sendGift(propId, num); }};
    engine::Node* m_panel = nullptr;
    engine::Node* m_basePage = nullptr;  // Panel_1/Panel_3, redrawn by every answer about the target
    engine::Node* m_carChosen[11] = {};
    engine::Node* m_carButtons[11] = {};
};
