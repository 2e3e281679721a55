/*
 * Declares the screen object where three kinds of calls meet: server commands with a raw body,
 * calls from other screens through the two receiver bases, and button touches with a sender and a
 * touch type. Ordinary room entries all end in the private openTable, whether they start from a
 * button, a quick game or a friend's table. The widget pointers start out null and the accessors
 * hand them out as they are, so a caller has to test what it gets. CoreUi::lobby() at the end is
 * how other code reaches the open instance.
 */
#pragma once
// The lobby: the player panel, the room and screen openers, the drop-down menu, the red dots, and the
// parent (root layer child 2) of nearly every other screen, each under its fixed tag (Tags.h).
#include <array>
#include <string>
#include <vector>

#include "CoreUi.h"
#include "DropCoin.h"
#include "LayoutParts.h"
#include "ScreenBase.h"
#include "ScreenReceivers.h"
#include "Tags.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

namespace engine {
// The header uses these types only through pointers, so their names are enough here. A source file
// that calls into them has to include the engine headers itself.
class Node;
class Texture;
class Sprite;
class TextBase;
class EditBox;
}  // namespace engine

class roomLayer : public ScreenBase, public LobbyReceiver, public AvatarReceiver {
public:
    static roomLayer* create();
    roomLayer();
    ~roomLayer() override;
    const char* getTypeName() const override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void bindWidgets() override;

    // --- command handlers, registered in this order on entering ---
    void MoneyChangeNotify(const char* body, int length, int result, void* target);
    // The handlers in this block share one signature, so a single command table can hold a pointer
    // to any of them, the way shopLayer::init lists its own. The body is counted by length and
    // must not be read as a terminated string.
    void PointNotify(const char* body, int length, int result, void* target);
    void ChatMsgNotify(const char* body, int length, int result, void* target);
    void AddFriendNotice(const char* body, int length, int result, void* target);
    void DayResp(const char* body, int length, int result, void* target);
    void SSLMoneyNotify(const char* body, int length, int result, void* target);
    void PlayerInfoChangeNotify(const char* body, int length, int result, void* target);
    void BrokeNotice(const char* body, int length, int result, void* target);
    void BrokeGetResp(const char* body, int length, int result, void* target);
    void BackAddNotice(const char* body, int length, int result, void* target);
    void ChangeNameResp(const char* body, int length, int result, void* target);
    void OnlineStateNotice(const char* body, int length, int result, void* target);
    void OnlineGetResp(const char* body, int length, int result, void* target);
    void MsgNotify(const char* body, int length, int result, void* target);

    // --- operations of other screens and services ---
    void updatePlayerInfo(int full) override;
    // Replaces the avatar picture shown in the player panel.
    void updateAvatar(engine::Texture* texture);
    // The own picture only.
    void receiveAvatar(int accountId, engine::Texture* texture) override;
    void updateHong() override;
    void SetHong(bool visible);
    void updateNewMail(std::string count) override;
    // Static, so it needs no open lobby; it can't reach the widget pointers without looking the
    // lobby up first.
    static void StartRk();
    void TreeGetBack(int coin, int nexttime, int speed, int maxcoin) override;
    void TreeDoBack(int coin, int nexttime, int speed, int maxcoin, int getcoin) override;
    void CardGetBack(int weekCardTime, int monthCardTime) override;
    void reAddBaiRen() override;
    static void ChangeBGM();
    void OpenIcon();
    void OpenFriend();
    void OpenShop();
    void OpenVip();
    void QuickGame();
    // Both ids belong to the friend's table. The room id is checked against the player's own money
    // before anything opens, so the call can end in a tip instead of a table.
    void EnterFriendRoom(int roomId, int tableId);
    // The sign-in panel and the rename dialog the lobby lays out on demand, with the names it looks up.
    static std::vector<LayoutParts> declaredPanels();
    void Check_Day();
    void Show_Day();
    void updateDay();
    void btn_Day_ok();
    void ChangeName();
    void touchChangeNameEvent(int tag);
    void checkBoxCallback(engine::Ref* sender, engine::CheckBox::EventType type);
    void submitRealName();
    engine::Button* dayButton() const { return m_dayButton; }
    // Days count from 1 and the array from 0: day 1 reads m_dayMarks[0] and day 8 reads
    // m_dayMarks[7]. Day 0 or 9 gives null instead of reading outside the array. A day in range
    // gives null too as long as its slot has not been filled.
    engine::Node* dayMark(int day) const {
        return day >= 1 && day <= 8 ? m_dayMarks[size_t(day - 1)] : nullptr;
    }
    engine::EditBox* renameBox() const { return m_renameBox; }
    engine::EditBox* realNameBox() const { return m_realName; }
    engine::EditBox* realIdBox() const { return m_realId; }

    // --- button handlers ---
    void BTN_enterSign(engine::Ref* sender, TouchType type);
    void topBtnEvent(engine::Ref* sender, TouchType type);
    void BTN_enterSetup(engine::Ref* sender, TouchType type);
    void activityBtnEvent(engine::Ref* sender, TouchType type);
    void BTN_enterRecharge(engine::Ref* sender, TouchType type);
    void BTN_enterMission(engine::Ref* sender, TouchType type);
    void BTN_enterRoom(engine::Ref* sender, TouchType type);
    void BTN_enterInfo(engine::Ref* sender, TouchType type);
    void BTN_enterVIP(engine::Ref* sender, TouchType type);
    void BTN_enterFriend(engine::Ref* sender, TouchType type);
    void BTN_enterRoomKing(engine::Ref* sender, TouchType type);
    void BTN_enterBaoJi(engine::Ref* sender, TouchType type);
    void BTN_enterWarRoom(engine::Ref* sender, TouchType type);
    void BTN_enterPrivateRoom(engine::Ref* sender, TouchType type);
    void BTN_enterDice(engine::Ref* sender, TouchType type);
    void BTN_enterTree(engine::Ref* sender, TouchType type);
    void BTN_enterDan(engine::Ref* sender, TouchType type);
    void BTN_enterXin(engine::Ref* sender, TouchType type);
    // Kept, bound to no control.
    void BTN_enterShop(engine::Ref* sender, TouchType type);
    void BTN_enterHorse(engine::Ref* sender, TouchType type);
    void BTN_enterTeger(engine::Ref* sender, TouchType type);
    void BTN_enterCard(engine::Ref* sender, TouchType type);
    void BTN_GetOnline(engine::Ref* sender, TouchType type);
    void menuEnterRoom(engine::Ref* sender);
    void topCloseBtnEvent(engine::Ref* sender, TouchType type);
    void updateplayerAvatar();
    void SwitchAcc();
    void Exit_OK();
    void Exit_Cancel();

    // The back key, backspace and return.
    void onBackKey();

    // Widget handles, for the screens that read them.
    engine::Node* rootNode() const { return m_root; }
    engine::Node* playerPanel() const { return m_playerPanel; }
    engine::Node* menuPanel() const { return m_menu; }
    engine::Node* avatarNode() const { return m_avatar; }
    engine::Node* friendDot() const { return m_friendDot; }
    engine::Node* mailBadge() const { return m_mailBadge; }

    // Takes its value from the shared tag, so code that goes through this class and code that uses
    // Tags.h look for the same child.
    static constexpr int kAvatarSpriteTag = TAG_AVATAR_SPRITE;

private:
    // The two friend ids are 0 for an ordinary entry and name the friend's room and table when
    // following one. The caller must have passed the LobbyRules check already; this method opens
    // whatever room it is given.
    void openTable(int roomId, int friendRoomId, int friendTableId);
    // Called by the sign-in, ranking and settings handlers before they open anything.
    void hideMenu();
    void bindPlayerPanel();
    void bindOpeners();
    void bindRealNameForm();
    void setAvatarSprite(engine::Sprite* sprite);
    void showCoinOverlay(const std::string& caption);

    // A plain pointer holds no reference, so each of these is good only while its node is alive.
    // Code that removes such a node for good has to clear the pointer as well.
    engine::Node* m_root = nullptr;
    engine::Node* m_outer = nullptr;
    engine::Node* m_playerPanel = nullptr;
    engine::Node* m_menu = nullptr;
    engine::Node* m_stars[16] = {};
    engine::Node* m_chooser = nullptr;
    engine::Node* m_morePanel = nullptr;
    engine::Node* m_realForm = nullptr;
    engine::Node* m_realHosts[2] = {};
    engine::Node* m_onlineLater = nullptr;
    engine::TextBase* m_mailCount = nullptr;
    engine::TextBase* m_name = nullptr;
    engine::TextBase* m_id = nullptr;
    engine::TextBase* m_coins = nullptr;
    engine::TextBase* m_points = nullptr;
    engine::Node* m_avatar = nullptr;
    engine::Sprite* m_vipBadge = nullptr;
    engine::Node* m_friendDot = nullptr;
    engine::Node* m_mailBadge = nullptr;
    engine::EditBox* m_realName = nullptr;
    engine::EditBox* m_realId = nullptr;
    // The one member here that owns its node: RefPtr keeps a reference, so the overlay survives
    // being taken out of the node tree and can be added again.
    engine::RefPtr<DropCoin> m_coinOverlay;  // built on the first reward, shown again for later ones
    engine::Node* m_online = nullptr;
    engine::Node* m_onlineNode = nullptr;
    engine::Button* m_dayButton = nullptr;
    // The empty braces matter: without them the eight pointers would hold garbage, and dayMark
    // would pass it on.
    std::array<engine::Node*, 8> m_dayMarks{};
    engine::EditBox* m_renameBox = nullptr;
    engine::CheckBox* m_sexMale = nullptr;
    engine::CheckBox* m_sexFemale = nullptr;
};

namespace CoreUi {
// The lobby screen when it is open, else null.
inline roomLayer* lobby() {
    // No recursion: the explicit template argument can only name the template overload from
    // CoreUi.h, never this plain function. That template has to be declared before this point.
    return lobby<roomLayer>();
}
}  // namespace CoreUi
