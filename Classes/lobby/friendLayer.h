#pragma once
// The friends screen (lobby child 555, the tables' child 555): friends page by page, pending requests,
// the black list, the search and friend request, removal, the profile popup, following a friend to his
// table, and the private chat panel.
#include <string>
#include <vector>

#include "LayoutParts.h"
#include "LogicMsg.pb.h"
#include "ScreenBase.h"
#include "ScreenPictures.h"
#include "ScreenReceivers.h"
#include "Tags.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace engine {
class ScrollView;
class Widget;
}  // namespace engine

class friendLayer : public ScreenBase, public AvatarReceiver, public engine::EditBoxDelegate {
    SCREEN_CREATE(friendLayer)

    // Children of the screen.
    static constexpr int kTagProfile = 103;
    static constexpr int kTagRemoveBox = 105;
    static constexpr int kZProfile = 20;
    static constexpr int kZRemoveBox = 999;
    static constexpr int kSystemRow = -1;
    // The top VIP level's aura over a row's avatar.
    static constexpr int kTagVipFrame = TAG_VIP_AURA;
    // The row layout the list lays out per entry and the removal box, with the names looked up in them.
    static std::vector<LayoutParts> declaredParts();

    bool init() override;
    void onEnter() override;

    // The friend-list rows of that account id get the picture; other rows are untouched.
    void updateIcon(int accountId, engine::Texture* texture);
    void receiveAvatar(int accountId, engine::Texture* texture) override { updateIcon(accountId, texture); }
    engine::Texture* iconOf(int accountId) const { return pictureOf(m_icons, accountId); }
    void updateHong(engine::Node* node, int accountId);

    // The private chat panel; hiding it clears its bubbles.
    bool isChatLayerVisible() const;
    void SetChatLayer(bool visible);

    void GetFriendResp(const char* body, int length, int result, void*);
    void AddFriendResp(const char* body, int length, int result, void*);
    void AddFriendNotice(const char* body, int length, int result, void*);
    void GiftResp(const char* body, int length, int result, void*);
    void ChatResp(const char* body, int length, int result, void*);
    void ChatLogResp(const char* body, int length, int result, void*);
    void GetFriendAddInfo(const char* body, int length, int result, void*);
    void AgreeFrienResp(const char* body, int length, int result, void*);
    void RemoveFriendResp(const char* body, int length, int result, void*);
    void AgreeFrienNotice(const char* body, int length, int result, void*);
    void GetFriendGameResp(const char* body, int length, int result, void*);

    void updateFriend();
    void updateHei();
    void sendList();
    void GetChatLog();
    void chatHand(const logic_msg::ChatMsgList& log);
    void TouchSend();
    void TouchAdd();
    void TouchTab(bool black);
    void openSearch();
    // A request row's agree (0) or refuse (-1); the row names its request by id.
    void answerRequest(int requestId, int aorr);
    void askRemove(int accountId);
    void removeConfirmed(int tag);
    void follow(int accountId);
    void openProfile(int accountId);
    void selectedItemEvent(ssize_t index);
    void scrollItemEvent(engine::ScrollView::EventType type);
    void editBoxReturn(engine::EditBox* box) override;

    // Handlers no control of the layout binds. The request-kind boxes are tagged 1, 2 and 6.
    void selectedEvent(engine::Ref* sender, engine::CheckBox::EventType type);
    void TouchFresh(engine::Ref* sender, TouchType type);
    void TouchButtonFriend(engine::Ref* sender, TouchType type);
    void TouchVisible(engine::Ref* sender, TouchType type);
    void BtnBiao(engine::Ref* sender, TouchType type);
    void TouchZiXun(engine::Ref* sender, TouchType type);
    void TouchChat(engine::Ref* sender, TouchType type);

    int listPage() const { return m_listPage; }
    int chatPartnerId() const { return m_chatPartnerId; }
    int addType() const { return m_addType; }
    int addMark() const { return m_addMark; }
    const logic_msg::FriendInfoList& friends() const { return m_friendList; }
    const logic_msg::FriendInfoList& blacks() const { return m_blackList; }
    engine::ListView* list() const { return m_list; }
    engine::ScrollView* bubbles() const { return m_bubbles; }
    engine::EditBox* searchBox() const { return m_searchBox; }
    engine::EditBox* chatBox() const { return m_chatBox; }

private:
    void bindWidgets() override;
    engine::Widget* pushRow(int tag);
    void rowCommon(engine::Widget* row, const base::PlayerSimpleInfo& info, int accountId, bool touchAvatar);
    void putIcon(engine::Widget* row, engine::Texture* texture);
    void setupInput();
    // Clears the rows and sets their model; false when the list or the row layout is missing.
    bool resetRows();
    // The answers that only ask the current page again when they succeed.
    void refreshOnSuccess(int result);
    void openChat(engine::Node* button, bool titled);

    logic_msg::FriendInfoList m_friendList;
    logic_msg::FriendInfoList m_blackList;
    int m_listPage = 1;
    int m_blackTabActive = 0;
    int m_chatPartnerId = 0;
    int m_addType = 1;
    int m_addMark = 3;
    engine::ListView* m_list = nullptr;
    engine::Widget* m_chatPanel = nullptr;
    engine::ScrollView* m_bubbles = nullptr;
    engine::Widget* m_search = nullptr;
    engine::Widget* m_friendTab = nullptr;
    engine::Widget* m_blackTab = nullptr;
    engine::EditBox* m_searchBox = nullptr;
    engine::EditBox* m_chatBox = nullptr;
    PictureMap m_icons;
    engine::Widget* m_searchClose = nullptr;
    engine::Node* m_searchHost = nullptr;
    engine::Button* m_chatNone = nullptr;
    engine::Node* m_chatHost = nullptr;
    engine::Button* m_chatSend = nullptr;
    engine::TextBase* m_chatTitle = nullptr;
    engine::Node* m_faces = nullptr;
};
