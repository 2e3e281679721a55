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

    void SetId(int room, int table, int ownSeat, int targetSeatId, int targetAccount);
    // Opens the gift panel over the popup.
    void showGiftLayer();
    int GetThisVip() const { return fullInfo.power(); }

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
    void GiftSend(int propId) { giftPanel.giftSend(propId); }
    void TouchCaoSend() { giftPanel.caoSend(); }

    // Bound to no control.
    // Takes the gift panel (child 109) off the popup.
    void TouchCloseGift();
    // Closes the gift-log panel; the popup never opens one.
    void TouchCloseLog();
    // A request with the button's tag as its type and mark 0.
    void TouchApplyFriend(engine::Node* button);

    int roomId = 0, tableId = 0, mySeat = 0, targetSeat = 0;
    int targetAccountId = 0;
    int viewerAccountId = 0;
    int openedFrom = 0;  // 0 a table or the hundred-player table, 1 the friend list, 3 the rankings
    int openerTag = 0;   // 562 from the hundred-player table
    bool isPrivateRoomOwner = false;
    int giftsAwaiting = 0;  // gifts sent from this popup whose answer has not come yet
    int itemTab = 1;
    bool hasFullInfo = false;
    base::PlayerInfo fullInfo;
    base::PlayerFlag fullFlag;
    db::DBCarInfo carInfo;
    db::DBMaxCardInfo maxCardInfo;
    GiftPanel giftPanel{[this](int propId, int num) { sendGift(propId, num); }};

    static constexpr float kKickCloseSeconds = 0.8f;

protected:
    void bindWidgets() override;

    // Whose items an item list names (its hero, else its items' owner), 0 for nobody.
    static int itemsOwner(const logic_msg::ItemGetListResp& msg);

private:
    bool isAbout(int accountId) const;
    void showPage(const char* page, const char* tab);
    void sendGift(int propId, int num);
    engine::Node* m_panel = nullptr;
};
