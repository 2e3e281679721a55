#pragma once
// What the three-card table and its card-swap twin share: the command table, the binding tables (the
// widgets in TableWidgets, the state apart in TableState), seats, ready and deal, betting, compare, hand end,
// chat and gifts, menus and the countdowns. The two screens differ only through the hooks at the end of the
// class.
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "LogicMsg.pb.h"
#include "ScreenBase.h"
#include "ScreenReceivers.h"
#include "TableParts.h"
#include "TableRules.h"
#include "TableState.h"
#include "Tags.h"
#include "engine/core/Action.h"
#include "engine/core/Scene.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ImageView;
class Sprite;
class Text;
class Texture;
class Timeline;
}  // namespace engine
class FullInfoLayer;

// The table's and seats' tags, from the registry (Tags.h).
namespace TableTags {
using ::TAG_ARRIVAL_CAR;
using ::TAG_ARRIVAL_PUFF;
using ::TAG_AVATAR;
using ::TAG_CHAT_NODE;
using ::TAG_COIN_OVERLAY;
using ::TAG_COMPARE_MARK;
using ::TAG_DEALT_CARD;
using ::TAG_FACE_CARD;
using ::TAG_GIFT_SPRITE;
using ::TAG_HORN_BAR;
using ::TAG_LOSE_MARK;
using ::TAG_QUICK_RECHARGE;
using ::TAG_RESULT_PANEL;
using ::TAG_SEAT_RING;
using ::TAG_TABLE_CHAT;
using ::TAG_TABLE_FRIENDS;
using ::TAG_TABLE_LEAVE_CONFIRM;
using ::TAG_TABLE_LOTTERY;
using ::TAG_TABLE_MISSIONS;
using ::TAG_TABLE_PROFILE;
using ::TAG_TABLE_RULES;
using ::TAG_TABLE_SETTINGS;
using ::TAG_TABLE_SHOP;
using ::TAG_VIP_ANIMATION;
}  // namespace TableTags

// The table's widgets, filled once by its binding tables (owned by the layout; null when absent).
struct TableWidgets {
    engine::Node* rootNode = nullptr;
    engine::Node* mainPanel = nullptr;
    engine::Node* dealerNode = nullptr;
    engine::Timeline* dealerTimeline = nullptr;
    engine::Node* seatArea = nullptr;
    engine::Node* seatPanel0 = nullptr;
    engine::Node* seatPanel1 = nullptr;
    engine::Node* seatPanel3 = nullptr;
    engine::Node* seatPanel4 = nullptr;
    engine::Node* seatPanel5 = nullptr;
    engine::Node* centerCards = nullptr;
    engine::Node* actionBar = nullptr;
    engine::Button* allInButton = nullptr;
    engine::Button* followButton = nullptr;
    engine::Button* raiseButton = nullptr;
    engine::Button* lookButton = nullptr;
    engine::Button* compareButton = nullptr;
    engine::Button* foldButton = nullptr;
    engine::Node* readyPanel = nullptr;
    engine::Button* readyButton = nullptr;
    engine::Button* changeTableButton = nullptr;
    engine::Node* readyClock = nullptr;
    engine::Node* readyClockText = nullptr;
    engine::Node* chipPanel = nullptr;
    engine::Button* chipButtons[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    engine::Node* chipImage = nullptr;
    engine::Node* baseBetLabel = nullptr;
    engine::Node* currentBetLabel = nullptr;
    engine::Node* compareTurnsLabel = nullptr;
    engine::Node* maxTurnsLabel = nullptr;
    engine::Button* menuButton = nullptr;
    engine::Node* dropMenu = nullptr;
    engine::Button* backButton = nullptr;
    engine::Button* rulesButton = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Button* collapseButton = nullptr;
    engine::Button* moreButton = nullptr;
    engine::Node* moreUnreadMark = nullptr;
    engine::Node* morePanel = nullptr;
    engine::Button* friendsButton = nullptr;
    engine::Node* friendsUnreadMark = nullptr;
    engine::Button* shopButton = nullptr;
    engine::Button* taskButton = nullptr;
    engine::Button* morePanelCloseButton = nullptr;
    engine::Button* chatButton = nullptr;
    engine::Button* lotteryButton = nullptr;
    engine::Button* quickRechargeButton = nullptr;
    engine::Button* qqGroupButton = nullptr;
    engine::Button* onlineRewardButton = nullptr;
    engine::Node* onlineRewardText = nullptr;
    engine::Node* onlineRewardSprite = nullptr;
    engine::Node* onlineDigits[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::Node* onlineReadyNode = nullptr;
    engine::Node* lotteryDigits[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    engine::Node* roomText = nullptr;
    engine::Node* rulesPanel = nullptr;
    engine::Node* resultPanel = nullptr;
    engine::Node* autoReadyText = nullptr;
    // The two sides of the compare animation: avatar, hand-type mark, name and cards.
    engine::Node* dealerAvatars[2] = {nullptr, nullptr};
    engine::Node* compareMarks[2] = {nullptr, nullptr};
    engine::Node* compareTexts[2] = {nullptr, nullptr};
    engine::Node* compareCards[2][3] = {};
    engine::Node* desk = nullptr;
    // Server seat id -> seat panel, as the ring puts the own seat at the bottom.
    std::map<int, engine::Node*> seatPanels;
    // Where the layout puts the ready panel and the compare avatars.
    float readyPanelPosX = 0, readyPanelPosY = 0;
    engine::Vec2 avatarHome[2];
};

class CardTable : public ScreenBase, public RedDotReceiver, public AvatarReceiver {
public:
    ~CardTable() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void bindWidgets() override;

    // --- offered to other screens ---
    void SetOnlineTime(int seconds) { st.onlineRewardSeconds = seconds; }
    void updateHong() override;
    void updateIcon(int accountId, engine::Texture* texture);
    void receiveAvatar(int accountId, engine::Texture* texture) override { updateIcon(accountId, texture); }

    // --- command handlers, in registration order ---
    void MoneyChangeNotify(const char* body, int length, int result, void* target);
    void TableMoneyChangeNotify(const char* body, int length, int result, void* target);
    void Table_Huan_resp(const char* body, int length, int result, void* target);
    void EnterRoom_resp(const char* body, int length, int result, void* target);
    void EnterRoom_Notify(const char* body, int length, int result, void* target);
    void Table_Ready_notify(const char* body, int length, int result, void* target);
    void Table_Start_notify(const char* body, int length, int result, void* target);
    void Table_Quit_resp(const char* body, int length, int result, void* target);
    void Table_Look_resp(const char* body, int length, int result, void* target);
    void Table_Look_notify(const char* body, int length, int result, void* target);
    void Table_Gen_resp(const char* body, int length, int result, void* target);
    void Table_Jia_resp(const char* body, int length, int result, void* target);
    void Table_Result_notify(const char* body, int length, int result, void* target);
    void Table_Qi_resp(const char* body, int length, int result, void* target);
    void Table_End_notify(const char* body, int length, int result, void* target);
    void Table_SuoHa_resp(const char* body, int length, int result, void* target);
    void Table_Kick_notify(const char* body, int length, int result, void* target);
    void ChatMsgNotify(const char* body, int length, int result, void* target);
    void AddFriendNotice(const char* body, int length, int result, void* target);
    void GiftResp(const char* body, int length, int result, void* target);
    void GiftSendNotify(const char* body, int length, int result, void* target);
    void TableChatResp(const char* body, int length, int result, void* target);
    void TableReady_Time(const char* body, int length, int result, void* target);
    void SSLGetResp(const char* body, int length, int result, void* target);
    void SSLnotice(const char* body, int length, int result, void* target);
    void OnlineGetResp(const char* body, int length, int result, void* target);
    void Table_Private_Kick_notify(const char* body, int length, int result, void* target);
    // Registered for no command (kept as the class carries them).
    void Table_Ready_resp(const char* body, int length, int result, void* target);
    void Table_Bi_resp(const char* body, int length, int result, void* target);

    // --- seats ---
    void EnterRoom_send();
    void InitTable();
    void AddIconInfo(int seatId);
    void touchHuan(engine::Ref* sender, engine::Widget::TouchEventType type);

    // --- ready, deal, turn ---
    void touchReady(engine::Ref* sender, engine::Widget::TouchEventType type);
    void SendReady(int send);
    void StartTimeCountTo(float dt);
    void TimeAction(const char* picture, engine::Node* holder, int seconds, int own);
    void updateTitle();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // --- betting ---
    void updateBTN(int mode);
    void update_addBtn();
    void Jia();
    void touchAdd(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchBTN(engine::Ref* sender, engine::Widget::TouchEventType type);
    void Gen();
    void QuanYa();
    void Kan();
    void Qi();
    void Bi();
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // --- compare and hand end ---
    void playCompareAnimation(const logic_msg::TableResultInfo& info, bool replay, int strikeWinnerId);
    void openResultPanel(const logic_msg::TableResultInfo& info);
    void settleHand();
    void InitEnd();
    void InitAfterEnd();
    void ReadyAuto(float dt);
    void touchResultOk(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchResultBack(engine::Ref* sender, engine::Widget::TouchEventType type);

    // --- chat and gifts ---
    void updateChat(int seatId, const std::string& text);
    void updateChatFast(int seatId, int phraseId);
    void updateChatFace(int seatId, int faceId);
    void updateChatVip(int seatId, int faceId);
    void touchButonGift(engine::Ref* sender, engine::Widget::TouchEventType type);

    // --- menus, leaving, countdowns ---
    void onKeyReleased(engine::KeyCode code, engine::Event* event);
    void Exit_OK();
    void Exit_Cancel();
    void touchButonMenu(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchButonUp(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchButonBack(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchButonRule(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchButonSet(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchButonDianDang(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchButonShop(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchTask(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchButonChat(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchSSL(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchFast(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchParentClose(engine::Ref* sender, engine::Widget::TouchEventType type);
    void BTN_GetOnline(engine::Ref* sender, engine::Widget::TouchEventType type);
    void updateTime(float dt);
    void updateOnline();
    void updateOnlineTime(float dt);

    // Action tag of the timed steps of a hand's end; node name of what its settlement shows.
    static constexpr int kHandEndStep = 0x4845;
    static constexpr const char* kHandEndShown = "handEndShown";
    // At a deal while the last hand's end still runs: that end finished at once.
    void finishLastHand();

    // Seat panel of a server seat id, or null when the seat is not in the ring.
    engine::Node* seatPanel(int seatId) const;
    bool isSwapTable() const { return swapTable; }
    // A room where players enter a buy-in before ready.
    virtual bool isSuoRoom() const { return false; }

    // What the table knows (changed only by its handlers) and the widgets it shows it on.
    const TableState& state() const { return st; }
    const TableWidgets& view() const { return ui; }
    // The room to ask for on entering (a friend's room and table to join theirs); before entering.
    void openRoom(int roomId, int friendRoomId = 0, int friendTableId = 0);

protected:
    explicit CardTable(bool swap);

    // --- the differences of the card-swap table ---
    virtual const char* layoutFile() const = 0;
    virtual void bindExtraWidgets() {}
    virtual void registerExtraCommands() {}
    virtual engine::Vec2 hornBarPosition() const = 0;
    virtual void onDealStarting() {}
    virtual void onDealParsed(const logic_msg::TableStartInfo& /*info*/) {}
    virtual void beforeButtonMode(int /*mode*/) {}
    virtual void onOwnLook(const logic_msg::TableLookInfo& /*info*/) {}
    virtual void onOwnBet() {}
    virtual void onReadyNotifiedSelf() {}
    virtual void showBuyInPanel() {}
    virtual bool keepsMorePanelOpen() const { return false; }
    virtual void onResetForNextHand() {}
    virtual void onResetSeatForNextHand(int /*seatId*/, engine::Node* /*seat*/) {}

    // Shared steps.
    std::string amountText(long long amount) const {
        return TableRules::formatTableAmount(amount, swapTable);
    }
    void showNotEnoughCoins();
    void clearSeatForNewRing(engine::Node* seat);
    void fillSeat(const logic_msg::SeatInfo& r);
    void setSeatAvatar(engine::Node* seat, int accountId);
    void addVipAnimation(engine::Node* seat);
    void playCarEntrance(engine::Node* seat, int carId, int vip, bool own);
    void throwChips(engine::Node* seat, int count);
    void moveTurnRing();
    void setButtonOn(engine::Widget* button, bool on);
    void applyAllInState(int quanMark, bool allInAnswer);
    void betAnswer(const char* body, int length, int result, int kind);
    bool isPossibleOpponent(int seatId) const;
    void compareSent();
    void removeCompareMarks();
    void removeResultPanel();
    void playFirework(int index);
    void closePopup(int tag) { removeChildByTag(tag); }
    void leaveTable(bool privateRefresh);
    void voice(const char* pattern, int seatId);
    engine::Node* seatChild(engine::Node* seat, SeatPart part) const;
    // A label's text; one that already reads so is not laid out again (the titles and seat amounts are
    // set on every deal and bet, mostly to what they show). Named as the kit's own, so that the table's
    // code takes it.
    static void setText(engine::Node* node, std::string_view text);
    // Takes off a seat the three dealt card backs, the three shown faces, or both (one walk over its
    // children; a card that is not there is skipped).
    enum SeatCards { kDealtCards = 1, kFaceCards = 2, kAllCards = 3 };
    static void removeSeatCards(engine::Node* seat, int which);
    // The child of that tag taken off when there is one (a ring, a mark, an avatar that may be gone).
    static void removeTagged(engine::Node* parent, int tag) {
        if (engine::Node* child = parent->getChildByTag(tag))
            parent->removeChild(child);
    }
    // The profile popup for the seat's player (none for an empty seat), in place of an older one; the
    // private-room owner's rights only with ownerRights.
    FullInfoLayer* openSeatProfile(int seatId, bool ownerRights);
    // A message from the own seat: room, table and seat filled in.
    template <class Message>
    Message addressed() const {
        Message m;
        m.set_room_id(st.roomId);
        m.set_table_id(st.tableId);
        m.set_seat_id(st.mySeatId);
        return m;
    }

    // Changed by the handlers here and in the two tables; everyone else reads state().
    TableState st;

private:
    // The table's widgets by panel: seats and the compare sides, the menus, the ready panel and the
    // action bar; then what the layout's own positions and timelines give.
    void bindSeatWidgets();
    void bindMenuWidgets();
    void bindBarWidgets();
    void startLaidOutWidgets();
    void joinGroup();
    const bool swapTable;
    TableWidgets ui;
    // Every seat panel's parts as the layout laid them out, by panel tag - 1 (the panels are looked up
    // on every seat change; held, so a part taken off its panel is never read freed).
    engine::RefPtr<engine::Node> seatParts_[5][TableParts::kSeatPartCount];
    // Where a card of a panel's deal is dealt: panel index, or -1 for a node that is not a seat panel.
    int panelIndex(const engine::Node* seat) const;
    // One card's deal (shown, its wait, the move to its place; the third shows the card area at the
    // end), kept per panel and card and played again on later deals while it moves to the same place.
    engine::Action* dealStep(engine::Node* seat, int card, const engine::Vec2& to, engine::Node* cardArea);
    struct DealStep {
        engine::RefPtr<engine::Action> action;
        engine::Vec2 to;
        engine::Node* cardArea = nullptr;
    };
    DealStep dealSteps_[5][3];
    // The turn ring for another seat's turn and for the own one, with its countdown.
    struct KeptRing {
        engine::RefPtr<engine::ProgressTimer> ring;
        engine::RefPtr<engine::Action> countdown;
        int seconds = 0;
    };
    KeptRing turnRings_[2];
    // The online reward's coin overlay, made on the first reward (a DropCoin).
    engine::RefPtr<engine::Node> coinOverlay_;
    // The amount each chip button's pictures were last loaded for, once loaded.
    long long chipAmounts_[5] = {};
    bool chipLoaded_[5] = {};
};
