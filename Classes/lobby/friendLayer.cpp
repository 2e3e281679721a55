/*
 * Shows friends, open friend requests, the black list and a chat on one screen. Requests go out as
 * commands and their answers come back to the handlers registered in init; most changes to the
 * friendships just ask for the current list page again, and GetFriendResp then redraws the open
 * tab. Rows are rebuilt from the kept lists and carry an account id as their tag, which is how
 * selection and late pictures find their row. Choosing a row sets m_chatPartnerId, the id that
 * both the log request and a sent message use.
 */
#include "friendLayer.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "FullInfoLayer.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "ProfilePage.h"
#include "SocialRules.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "roomLayer.h"

namespace {

const char* const kLayout = "Friend.csb";
const char* const kRowLayout = "FriendList.csb";
// A list row: the model each entry clones; the more button (a friend's: shows remove and follow), accept
// and refuse (a request's), remove and follow; the name, the two texts of the service row; the avatar,
// online mark, sex, unread mark, VIP badge and the chosen row's mark.
const char* const kRowModel = "Panel_1";
const char* const kRowMore = "Button_1";
const char* const kRowAccept = "Button_2";
const char* const kRowRefuse = "Button_3";
const char* const kRowRemove = "Button_4";
const char* const kRowFollow = "Button_5";
const char* const kRowName = "Text_1";
const char* const kRowServiceNote = "Text_2";
const char* const kRowServiceName = "Text_4";
const char* const kRowAvatar = "Image_1";
const char* const kRowOnline = "Image_3";
const char* const kRowSex = "Image_4";
const char* const kRowUnread = "Image_6";
const char* const kRowVip = "Image_7";
const char* const kRowSelected = "Image_8";
// The removal box: a message box whose first button confirms, the third cancels, the others hidden.
const char* const kRemoveLayout = "tip.csb";
const char* const kRemovePanel = "Panel_1";
const char* const kRemoveYes = "Button_1";
const char* const kRemoveNo = "Button_3";
const char* const kRemoveUnused[2] = {"Button_4", "Button_2"};
const char* const kServiceAvatar = "touxiang/touxiang_service.png";
const engine::Color3 kWhite(255, 255, 255);
const engine::Color3 kYellow(255, 255, 0);
const engine::Color3 kVipRed(255, 36, 0);
const engine::Color3 kChatText(255, 238, 208);
const engine::Color3 kBlack(0, 0, 0);
// The level that gets a yellow name and an aura; other levels above 0 get a red name.
constexpr int kTopVip = 20;

// Gives 0 while there is no player info.
int ownId() {
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    return me ? me->account_id() : 0;
}

using WidgetKit::setPicture;
using WidgetKit::setText;
using WidgetKit::show;
// A widget of a list row.
engine::Node* child(engine::Node* row, const char* name) {
    return WidgetKit::seek(row, name);
}

// An empty text shows nothing, so callers can pass on the text of a result code unchecked.
void tip(const std::string& text) {
    if (!text.empty())
        CoreUi::showTip(text, 0);
}

// The page number travels in both fields of the message.
void sendPage(int page) {
    base::Int32IDValue msg;
    msg.set_id(page);
    msg.set_value(page);
    CClientFunctions::getInstance()->sendMsg(game_cmd::FRIEND_LIST, &msg, true);
}

void sendRemove(int accountId) {
    base::Int32ID msg;
    msg.set_id(accountId);
    CClientFunctions::getInstance()->sendMsg(game_cmd::FRIEND_REMOVE, &msg, true);
}

// Lays an input box over the whole host, bottom left on bottom left. The box becomes the host's
// child, so the returned pointer is good as long as the host keeps it.
engine::EditBox* inputOver(engine::Node* host, float fontSize, const char* placeholder, int maxChars) {
    engine::EditBox* box = engine::EditBox::create(host->getContentSize(), "zhuce/btn_shuru.png");
    box->setAnchorPoint(engine::Vec2(0, 0));
    box->setFont("Paint Boy", fontSize);
    box->setFontColor(kBlack);
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFont("Paint Boy", fontSize);
    box->setPlaceholderFontColor(kBlack);
    box->setMaxLength(maxChars);
    box->setReturnType(engine::EditBox::ReturnType::DONE);
    host->addChild(box);
    return box;
}

}  // namespace

// Names the widgets looked up in the two layouts this screen loads besides its own. A row or box
// name added to the constants above belongs here as well.
std::vector<LayoutParts> friendLayer::declaredParts() {
    return {
        {kRowLayout, LayoutParts::under(kRowModel, {kRowMore, kRowAccept, kRowRefuse, kRowRemove, kRowFollow,
                                                    kRowName, kRowServiceNote, kRowServiceName, kRowAvatar,
                                                    kRowOnline, kRowSex, kRowUnread, kRowVip, kRowSelected})},
        {kRemoveLayout,
         LayoutParts::under(kRemovePanel, {kRemoveYes, kRemoveNo, kRemoveUnused[0], kRemoveUnused[1]})}};
}

bool friendLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    // The handlers are registered at creation, ahead of the first list request in onEnter.
    commands<friendLayer>(Moment::Creation,
                          {{game_cmd::FRIEND_LIST_RESP, &friendLayer::GetFriendResp},
                           {game_cmd::FRIEND_ADD_RESP, &friendLayer::AddFriendResp},
                           {game_cmd::FRIEND_ADD_NOTICE, &friendLayer::AddFriendNotice},
                           {game_cmd::ITEM_GIVING_RESP, &friendLayer::GiftResp},
                           {game_cmd::CHAT_RECEIVE_MSG, &friendLayer::ChatResp},
                           {game_cmd::CHAT_LOG_RESP, &friendLayer::ChatLogResp},
                           {game_cmd::FRIEND_ADDINFO_RESP, &friendLayer::GetFriendAddInfo},
                           {game_cmd::FRIEND_ADDAGREE_RESP, &friendLayer::AgreeFrienResp},
                           {game_cmd::FRIEND_REMOVE_RESP, &friendLayer::RemoveFriendResp},
                           {game_cmd::FRIEND_ADDAGREE_NOTICE, &friendLayer::AgreeFrienNotice},
                           {game_cmd::FRIEND_GET_GAMEINFO_RESP, &friendLayer::GetFriendGameResp}});
    return true;
}

void friendLayer::bindWidgets() {
    const std::string chat = "Panel_1/Panel_2/";
    widgets({
        fill("Panel_1/ListView_1", m_list).shown(true),
        fill("Panel_1/Panel_2", m_chatPanel).shown(false),
        fill(chat + "ScrollView_1", m_bubbles),
        fill(chat + "Panel_3/Button_1", m_chatNone),
        fill(chat + "Panel_3/Text_1", m_chatHost),
        fill(chat + "Panel_3/Button_2", m_chatSend),
        fill(chat + "Text_title", m_chatTitle),
        fill(chat + "Panel_face", m_faces),
        fill("Panel_4", m_search).shown(false),
        tap("Button_8", [this] { closeSelf(); }),
        fill("Button_3", m_friendTab).touchable().pressed().onTap([this] { TouchTab(false); }),
        fill("Button_4", m_blackTab).touchable().pressed().onTap([this] { TouchTab(true); }),
        tap("Button_5", [this] { openSearch(); }),
        fill("Panel_4/Button_6", m_searchClose).touchable().pressed().onTap([this] {
            show(m_search, false);
        }),
        tap("Panel_4/Button_7", [this] { TouchAdd(); }),
        fill("Panel_4/Text_2", m_searchHost),
    });
    // The two listeners are told apart by their event type: one reports the chosen row, the other
    // the scrolling. The choice counts at the end of the touch, not at its start.
    if (m_list) {
        m_list->addEventListener([this](engine::Ref*, engine::ListView::EventType type) {
            if (type == engine::ListView::EventType::ON_SELECTED_ITEM_END && m_list)
                selectedItemEvent(m_list->getCurSelectedIndex());
        });
        m_list->addEventListener(
            [this](engine::Ref*, engine::ScrollView::EventType type) { scrollItemEvent(type); });
    }
    // The button of the open tab is the unusable one; the screen starts on the friends, and
    // TouchTab swaps the two.
    WidgetKit::setUsable(m_friendTab, false);
}

void friendLayer::onEnter() {
    ScreenBase::onEnter();
    sendList();
}

void friendLayer::sendList() {
    sendPage(m_listPage);
}

// Redraws from the lists already kept; changing tabs sends no request.
void friendLayer::TouchTab(bool black) {
    m_blackTabActive = black ? 1 : 0;
    WidgetKit::setUsable(m_friendTab, black);
    WidgetKit::setUsable(m_blackTab, !black);
    if (black)
        updateHei();
    else
        updateFriend();
}

// --- the list ------------------------------------------------------------------------------------

void friendLayer::GetFriendResp(const char* body, int length, int result, void*) {
    // A refused request leaves the page number and the rows as they are.
    if (result != 0) {
        tip(SocialRules::listText(result));
        return;
    }
    logic_msg::FriendInfoList page;
    if (!readBody(body, length, page))
        return;
    // An empty page means the scrolling went past the end. On page 3 the number goes back to 2 and
    // the rows on screen, still those of page 2, stay. On page 1 the drawing goes on, because the
    // service row and the requests stand there even without friends.
    if (page.list_size() == 0) {
        if (m_listPage - 1 > 0) {
            --m_listPage;
            return;
        }
        m_listPage = 1;
    } else {
        // One answer feeds both tabs: its entries are divided between the friends and the black
        // list.
        SocialRules::splitFriendPage(page, m_friendList, m_blackList);
    }
    if (m_blackTabActive == 1)
        updateHei();
    else
        updateFriend();
}

// Appends a clone of the row model and tags it. The tag is the account the row stands for, or
// kSystemRow for the service row; selectedItemEvent and updateIcon rely on it.
engine::Widget* friendLayer::pushRow(int tag) {
    m_list->pushBackDefaultItem();
    engine::Widget* row = m_list->getItem(static_cast<ssize_t>(m_list->getItemCount()) - 1);
    if (row)
        row->setTag(tag);
    return row;
}

// Empties the list and makes sure it has a model to clone. On false the callers draw nothing,
// since pushRow needs both the list and its model.
bool friendLayer::resetRows() {
    if (!m_list)
        return false;
    m_list->removeAllItems();
    // The row layout loads once; every redraw clones the kept model.
    return m_list->getItemModel() || WidgetKit::useRowModel(m_list, kRowLayout, kRowModel);
}

void friendLayer::updateFriend() {
    // A later page without friends steps the number back by one, never below 1, and leaves the
    // rows alone.
    if (m_listPage != 1 && m_friendList.list_size() == 0) {
        m_listPage = std::max(1, m_listPage - 1);
        return;
    }
    // The rows are about to be replaced, so the conversation opened from one of them closes too.
    SetChatLayer(false);
    if (!resetRows())
        return;
    // The service row and the requests head the first page; later pages hold friends alone.
    if (m_listPage == 1) {
        // The service row shows its two own texts in place of a name. Its unread messages are
        // counted under account 0.
        if (engine::Widget* row = pushRow(kSystemRow)) {
            show(child(row, kRowMore), false);
            show(child(row, kRowName), false);
            show(child(row, kRowServiceName), true);
            show(child(row, kRowServiceNote), true);
            show(child(row, kRowSex), false);
            show(child(row, kRowVip), false);
            setPicture(child(row, kRowAvatar), kServiceAvatar);
            updateHong(child(row, kRowUnread), 0);
        }
        // Each request row carries its request id: the list may change before the tap.
        const logic_msg::FriendAddApplyList& requests = CPlayer::getInstance()->Get_FriendAddList();
        for (const auto& q : requests.list()) {
            // The row is tagged with the sender's account, its two buttons with the request's id.
            // Mixing them up would answer the wrong request or open the wrong chat.
            engine::Widget* row = pushRow(q.aid_from());
            if (!row)
                continue;
            if (auto* none = dynamic_cast<engine::Widget*>(child(row, kRowMore))) {
                none->setVisible(false);
                none->setTag(q.aid_from());
            }
            const int id = q.id();
            if (auto* yes = dynamic_cast<engine::Button*>(child(row, kRowAccept))) {
                yes->setVisible(true);
                yes->setTag(id);
                // The second argument is the answer sent to the server: 0 accepts, -1 refuses.
                onReleaseOf(yes, [this, id] { answerRequest(id, 0); });
            }
            if (auto* no = dynamic_cast<engine::Button*>(child(row, kRowRefuse))) {
                no->setVisible(true);
                no->setTag(id);
                onReleaseOf(no, [this, id] { answerRequest(id, -1); });
            }
            setText(child(row, kRowName), q.from_name());
            for (const char* name : {kRowServiceNote, kRowServiceName, kRowOnline, kRowUnread})
                show(child(row, name), false);
            rowCommon(row, q.info(), q.aid_from(), true);
        }
    }
    for (int i = 0; i < m_friendList.list_size(); ++i) {
        const auto& f = m_friendList.list(i);
        engine::Widget* row = pushRow(f.fid());
        if (!row)
            continue;
        // Both are looked up before the more button, whose handler captures them. The three sit in
        // the same row and go together when the list is emptied.
        auto* remove = dynamic_cast<engine::Button*>(child(row, kRowRemove));
        auto* follow = dynamic_cast<engine::Button*>(child(row, kRowFollow));
        if (auto* more = dynamic_cast<engine::Button*>(child(row, kRowMore))) {
            more->setVisible(true);
            more->setTag(i);
            // Remove and follow start hidden; each press turns them over, so a second press hides
            // them again.
            onReleaseOf(more, [remove, follow] {
                for (engine::Button* b : {remove, follow})
                    if (b)
                        b->setVisible(!b->isVisible());
            });
        }
        const int fid = f.fid();
        for (engine::Button* b : {remove, follow})
            if (b) {
                b->setVisible(false);
                b->setTag(fid);
            }
        onReleaseOf(remove, [this, fid] { askRemove(fid); });
        // The local button named follow hides the method, hence the explicit this.
        onReleaseOf(follow, [this, fid] { this->follow(fid); });
        show(child(row, kRowAccept), false);
        show(child(row, kRowRefuse), false);
        show(child(row, kRowServiceNote), false);
        setText(child(row, kRowName), f.info().name());
        updateHong(child(row, kRowUnread), fid);
        show(child(row, kRowOnline), f.info().is_online() != 0);
        rowCommon(row, f.info(), fid, true);
    }
}

// Draws the black list from the last split page. Its rows offer removal alone, with the button
// visible from the start because there is no more button to reveal it.
void friendLayer::updateHei() {
    SetChatLayer(false);
    if (!resetRows())
        return;
    for (const auto& f : m_blackList.list()) {
        engine::Widget* row = pushRow(f.fid());
        if (!row)
            continue;
        for (const char* name :
             {kRowMore, kRowAccept, kRowRefuse, kRowFollow, kRowServiceNote, kRowOnline, kRowUnread})
            show(child(row, name), false);
        const int fid = f.fid();
        if (auto* remove = dynamic_cast<engine::Button*>(child(row, kRowRemove))) {
            remove->setVisible(true);
            // The shift is relative to the clone's own place. Each redraw makes fresh clones of
            // the model, so it does not add up.
            remove->setPosition(remove->getPosition() + engine::Vec2(100, -30));
            remove->setTag(fid);
            // No confirm box for a black-list entry.
            onReleaseOf(remove, [fid] { sendRemove(fid); });
        }
        setText(child(row, kRowName), f.info().name());
        // With false the avatar's touch is not switched on here, unlike in friend and request
        // rows.
        rowCommon(row, f.info(), fid, false);
    }
}

// Fills what request, friend and black-list rows share: name colour, badge, sex and avatar. The
// power field serves as the VIP level; the name's text is set by the caller.
void friendLayer::rowCommon(engine::Widget* row, const base::PlayerSimpleInfo& info, int accountId,
                            bool touchAvatar) {
    const int vip = info.power();
    auto* name = dynamic_cast<engine::TextBase*>(child(row, kRowName));
    engine::Node* badge = child(row, kRowVip);
    auto* avatar = dynamic_cast<engine::Widget*>(child(row, kRowAvatar));
    if (vip == 0) {
        show(badge, false);
        if (name)
            name->setTextColor(kWhite);
    } else {
        // Level 3 gives "bigvip/bigvip3.png". The longest int still fits the 40 bytes.
        char picture[40];
        std::snprintf(picture, sizeof picture, "bigvip/bigvip%d.png", vip);
        setPicture(badge, picture);
        if (name)
            name->setTextColor(vip == kTopVip ? kYellow : kVipRed);
        if (vip == kTopVip)
            ProfilePage::drawAura(avatar);
    }
    setPicture(child(row, kRowSex), info.sex() == 1 ? "Info/icon_nan.png" : "Info/icon_nv.png");
    if (!avatar)
        return;
    avatar->setTag(accountId);
    char picture[64] = "";
    CPlayer::getInstance()->get_icon(accountId, picture, sizeof picture);
    setPicture(avatar, picture);
    if (touchAvatar)
        avatar->setTouchEnabled(true);
    // The account is captured by value, so the handler does not lean on the list entry, which may
    // be replaced while the row stands.
    avatar->addTouchEventListener([this, accountId](engine::Ref*, TouchType type) {
        if (type == TouchType::ENDED && accountId > 0)
            openProfile(accountId);
    });
    // Downloaded pictures are cached under the account number written as text. A hit is drawn over
    // the stock icon at once; a miss asks the web service, and the stock icon shows until
    // updateIcon gets a texture.
    if (engine::Texture* t = engine::TextureCache::getInstance()->getTextureForKey(std::to_string(accountId)))
        putIcon(row, t);
    else
        HttpCusClient::getInstance()->imgOtherHttpRequest(accountId);
}

// Puts the texture as a sprite on top of the avatar image, whose own picture stays underneath.
void friendLayer::putIcon(engine::Widget* row, engine::Texture* texture) {
    engine::Node* image = child(row, kRowAvatar);
    if (!image || !texture)
        return;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    if (!sprite)
        return;
    const engine::Size box = image->getContentSize();
    const engine::Size t = sprite->getContentSize();
    // The smaller ratio keeps the proportions and fits both sides: a 160 x 200 texture in an 80 x
    // 80 box scales by 0.4 to 64 x 80. A side of 0 would divide by zero, so such a texture stays
    // unscaled.
    if (t.width > 0 && t.height > 0)
        sprite->setScale(std::min(box.width / t.width, box.height / t.height));
    sprite->setPosition(box.width / 2, box.height / 2);
    image->addChild(sprite);
}

// Takes a picture that arrives after the rows were drawn. It is kept by account even when the list
// is hidden, and drawn on the first row with that tag.
void friendLayer::updateIcon(int accountId, engine::Texture* texture) {
    if (!texture)
        return;
    m_icons[accountId].reset(texture);
    if (!m_list || !m_list->isVisible())
        return;
    for (engine::Widget* row : m_list->getItems())
        if (row->getTag() == accountId) {
            putIcon(row, texture);
            return;
        }
}

// Shows the mark while the account has unread messages; account 0 stands for the service.
void friendLayer::updateHong(engine::Node* node, int accountId) {
    show(node, CPlayer::getInstance()->GetMsgNumByAid(accountId) != 0);
}

// Pulling past an end of the friend list turns the page. The number moves before the answer comes,
// and GetFriendResp takes it back if the page is empty. Pulling past the top of page 1 would give
// page 0, so it stays at 1 and sends nothing.
void friendLayer::scrollItemEvent(engine::ScrollView::EventType type) {
    if (m_blackTabActive == 1)
        return;
    int page = m_listPage;
    if (type == engine::ScrollView::EventType::BOUNCE_TOP)
        --page;
    else if (type == engine::ScrollView::EventType::BOUNCE_BOTTOM)
        ++page;
    else
        return;
    if (page > 0) {
        m_listPage = page;
        sendList();
    } else {
        m_listPage = 1;
    }
}

void friendLayer::selectedItemEvent(ssize_t index) {
    if (!m_list)
        return;
    engine::Widget* selected = m_list->getItem(index);
    // An index without a row makes every comparison fail, which clears the marks.
    for (engine::Widget* row : m_list->getItems()) show(child(row, kRowSelected), row == selected);
    if (!selected)
        return;
    const int tag = selected->getTag();
    // The partner is set before GetChatLog, which reads it for the request.
    if (tag > 0) {
        m_chatPartnerId = tag;
        show(m_chatPanel, true);
        // The count changes first, because updateHong reads it again to decide whether the mark
        // stays.
        CPlayer::getInstance()->ChangeMsgNumByAid(tag);
        updateHong(child(selected, kRowUnread), tag);
        GetChatLog();
    } else if (tag == kSystemRow) {
        // The service has no account, so its conversation runs under partner 0.
        show(m_chatPanel, true);
        m_chatPartnerId = 0;
        CPlayer::getInstance()->ChangeMsgNumByAid(0);
        GetChatLog();
    }
}

// --- search, requests, removal, following --------------------------------------------------------

void friendLayer::openSearch() {
    show(m_search, true);
    if (m_searchClose)
        m_searchClose->setTag(1);
    // One box for the dialog's life: a second press keeps what was typed.
    if (m_searchHost && !m_searchBox)
        m_searchBox = inputOver(m_searchHost, 20, "请输入玩家ID", 12);
}

void friendLayer::TouchAdd() {
    if (!m_searchBox)
        return;
    // Ten digits at most keep stoll in range, though not yet an int: "3000000000" passes here and
    // is dropped by the INT32_MAX test below. Signs, blanks and letters are refused, as are 0 and
    // the player's own id. Nothing is shown for a refused entry.
    const std::string text = m_searchBox->getText();
    if (text.empty() || text.size() > 10 ||
        !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return;
    const long long value = std::stoll(text);
    const int own = ownId();
    if (value <= 0 || value > INT32_MAX || value == own)
        return;
    logic_msg::FriendAddApply msg;
    msg.set_id(own);
    msg.set_aid_from(own);
    msg.set_aid_to(int(value));
    // Type and mark are those last set by selectedEvent.
    msg.set_type(m_addType);
    msg.set_mark(m_addMark);
    CClientFunctions::getInstance()->sendMsg(game_cmd::FRIEND_ADD, &msg, true);
}

// A success while a profile is open closes the profile and reloads the list without a tip.
// Otherwise a success closes the search dialog, and a failure leaves it open with the typed number
// for another try.
void friendLayer::AddFriendResp(const char*, int, int result, void*) {
    if (result == 0) {
        if (engine::Node* popup = getChildByTag(kTagProfile)) {
            removeChild(popup, true);
            sendList();
            return;
        }
        show(m_search, false);
    }
    tip(SocialRules::addFriendText(result));
}

// The notice brings no data that is used here; it triggers a request for the open requests.
// GetFriendAddInfo takes that answer and reloads the list, which draws them.
void friendLayer::AddFriendNotice(const char*, int, int result, void*) {
    if (result == 0)
        CClientFunctions::getInstance()->sendMsg(game_cmd::FRIEND_ADDINFO, nullptr, true);
}

// Asks for the current page again; the rows change when GetFriendResp handles the answer. Failures
// stay silent.
void friendLayer::refreshOnSuccess(int result) {
    if (result == 0)
        sendList();
}

// The body is not read here: updateFriend takes the requests from CPlayer.
void friendLayer::GetFriendAddInfo(const char*, int, int result, void*) {
    refreshOnSuccess(result);
}
void friendLayer::AgreeFrienResp(const char*, int, int result, void*) {
    refreshOnSuccess(result);
}
void friendLayer::RemoveFriendResp(const char*, int, int result, void*) {
    refreshOnSuccess(result);
}
void friendLayer::AgreeFrienNotice(const char*, int, int result, void*) {
    refreshOnSuccess(result);
}

// Looks the request up again by id at the time of the tap, because the sender's account must come
// from the current list. aorr is 0 to accept and -1 to refuse.
void friendLayer::answerRequest(int requestId, int aorr) {
    const logic_msg::FriendAddApplyList& requests = CPlayer::getInstance()->Get_FriendAddList();
    const auto& list = requests.list();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& q) { return q.id() == requestId; });
    if (it == list.end())
        return;  // answered or withdrawn since the row was drawn
    logic_msg::FriendAgree msg;
    msg.set_id(it->id());
    msg.set_from_id(it->aid_from());
    msg.set_type(0);
    msg.set_aorr(aorr);
    CClientFunctions::getInstance()->sendMsg(game_cmd::FRIEND_ADDAGREE, &msg, true);
}

void friendLayer::askRemove(int accountId) {
    // An earlier box goes first, so a single box carries the tag that removeConfirmed removes by.
    removeChildByTag(kTagRemoveBox);
    engine::Node* box = engine::LayoutLoader::createNode(kRemoveLayout);
    if (!box)
        return;
    addChild(box, kZRemoveBox, kTagRemoveBox);
    engine::Node* panel = engine::LayoutLoader::findByPath(box, kRemovePanel);
    if (!panel)
        return;
    auto* yes = widgetIn<engine::Button>(panel, kRemoveYes);
    auto* no = widgetIn<engine::Button>(panel, kRemoveNo);
    // Both buttons end in removeConfirmed: yes passes the account, no passes -1, which closes the
    // box without a request.
    if (yes) {
        yes->setTag(accountId);
        onReleaseOf(yes, [this, accountId] { removeConfirmed(accountId); });
    }
    if (no) {
        no->setTag(-1);
        onReleaseOf(no, [this] { removeConfirmed(-1); });
    }
    for (const char* unused : kRemoveUnused) show(widgetIn<engine::Node>(panel, unused), false);
    engine::Label* text = engine::Label::createWithSystemFont("是否删除该好友！", "", 30);
    const engine::Size s = panel->getContentSize();
    text->setPosition(s.width / 2, s.height / 2);
    panel->addChild(text);
}

// Sends the removal for a positive id. The row stays until RemoveFriendResp reports success and
// the list is loaded again.
void friendLayer::removeConfirmed(int tag) {
    if (tag > 0)
        sendRemove(tag);
    // The touch dispatch holds the pressed button for the call, so its box may go now.
    removeChildByTag(kTagRemoveBox);
}

// Asks which game the friend is in; GetFriendGameResp goes there with the answer.
void friendLayer::follow(int accountId) {
    base::Int32ID msg;
    msg.set_id(accountId);
    CClientFunctions::getInstance()->sendMsg(game_cmd::FRIEND_GET_GAMEINFO, &msg, true);
}

void friendLayer::GetFriendGameResp(const char* body, int length, int result, void*) {
    if (result != 0) {
        tip(SocialRules::followText(result));
        return;
    }
    base::Int32IDValue where;
    if (!readBody(body, length, where))
        return;
    // The lobby does the entering. If there is none at the moment, the answer is dropped.
    if (roomLayer* lobby = CoreUi::lobby())
        lobby->EnterFriendRoom(where.id(), where.value());
}

void friendLayer::openProfile(int accountId) {
    // A profile still open may be in the middle of an animation, so its actions end before another
    // is opened under the same tag.
    if (engine::Node* old = getChildByTag(kTagProfile))
        old->stopAllActions();
    auto* popup = openChild<FullInfoLayer>(kTagProfile, kZProfile);
    if (!popup)
        return;
    popup->open({accountId, ownId(), 1});
}

void friendLayer::GiftResp(const char*, int, int result, void*) {
    // One code has its own text about the required VIP level, other failures share a general one,
    // and a success shows nothing.
    if (result == -11)
        tip("赠送失败，赠送仙草要求至少VIP1。");
    else if (result != 0)
        tip("赠送失败！");
}

// --- chat ----------------------------------------------------------------------------------------

bool friendLayer::isChatLayerVisible() const {
    return m_chatPanel && m_chatPanel->isVisible();
}

// Empties the conversation whichever way the panel goes, so old bubbles do not show before the
// next log arrives.
void friendLayer::SetChatLayer(bool visible) {
    if (m_bubbles)
        m_bubbles->removeAllChildren();
    show(m_chatPanel, visible);
}

// Asks for the conversation between the current partner, 0 for the service, and the player.
// ChatLogResp draws the answer.
void friendLayer::GetChatLog() {
    base::Int32IDValue msg;
    msg.set_id(m_chatPartnerId);
    msg.set_value(ownId());
    CClientFunctions::getInstance()->sendMsg(game_cmd::CHAT_LOG, &msg, true);
}

void friendLayer::ChatLogResp(const char* body, int length, int result, void*) {
    logic_msg::ChatMsgList log;
    if (result != 0 || !readBody(body, length, log))
        return;
    chatHand(log);
}

// The message itself is not read. With a conversation open its whole log is fetched again;
// otherwise the friend rows are redrawn, which brings their unread marks up to date.
void friendLayer::ChatResp(const char*, int, int result, void*) {
    if (result != 0)
        return;
    if (isChatLayerVisible())
        GetChatLog();
    else
        updateFriend();
}

// Redraws the whole conversation from the log. Entries go from the last to the first, and y falls
// from the top of the inner container, so the log's last entry stands highest. For each entry the
// avatar, text and bubble are made first, because bubbleFor needs their sizes to place them and to
// give the next y.
void friendLayer::chatHand(const logic_msg::ChatMsgList& log) {
    show(m_chatPanel, true);
    if (!m_bubbles)
        return;
    m_bubbles->removeAllChildren();
    const float inner = m_bubbles->getInnerContainerSize().height;
    float y = inner;
    const int own = ownId();
    for (int i = log.lsit_size() - 1; i >= 0; --i) {
        const auto& entry = log.lsit(i);
        char picture[64] = "";
        if (entry.aid_from() > 0)
            CPlayer::getInstance()->get_icon(entry.aid_from(), picture, sizeof picture);
        else
            std::snprintf(picture, sizeof picture, "%s", kServiceAvatar);
        engine::Sprite* avatar = engine::Sprite::create(picture);
        // An empty sprite stands in for a missing picture, since the code below uses the avatar
        // without a null check.
        if (!avatar)
            avatar = engine::Sprite::create();
        if (engine::Texture* t =
                engine::TextureCache::getInstance()->getTextureForKey(std::to_string(entry.aid_from())))
            avatar->setTexture(t);
        m_bubbles->addChild(avatar, 10);

        engine::RichText* rich = engine::RichText::create();
        // The text keeps the fixed width of 320 set next, so longer lines wrap instead of widening
        // it.
        rich->ignoreContentAdaptWithSize(false);
        rich->setContentSize(engine::Size(320, 20));
        // A piece is either a face, by its non-zero number, or plain text: face 5 loads
        // "liaotian/face/bq5_1.png". A face without a picture is left out and the rest of the
        // message still shows.
        for (const SocialRules::ChatPiece& p : SocialRules::chatPieces(entry.msg())) {
            if (p.face) {
                char face[48];
                std::snprintf(face, sizeof face, "liaotian/face/bq%d_1.png", p.face);
                engine::Sprite* sprite = engine::Sprite::create(face);
                if (!sprite)
                    continue;
                sprite->setContentSize(engine::Size(20, 20));
                sprite->setScale(0.25641027f);
                rich->pushBackElement(engine::RichElementCustomNode::create(2, kYellow, 255, sprite));
            } else {
                rich->pushBackElement(
                    engine::RichElementText::create(2, kChatText, 255, p.text, "Marker Felt", 18));
            }
        }
        m_bubbles->addChild(rich, 10);

        // Measured at 18, the font size of the text pieces above; bubbleFor works out the bubble
        // from it.
        const engine::TextSize measured = engine::text::measure(entry.msg(), 18);
        const bool mine = entry.aid_from() == own;
        engine::NineSliceSprite* bubble =
            engine::NineSliceSprite::create(mine ? "Friend/bubble_right.png" : "Friend/bubble_left.png");
        const engine::Size a = avatar->getContentSize();
        // Without a bubble picture the size counts as 0 x 0, and the avatar and text are still
        // placed.
        const engine::Size b = bubble ? bubble->getContentSize() : engine::Size();
        const SocialRules::Bubble g = SocialRules::bubbleFor(mine, a.width, a.height, measured.width,
                                                             measured.height, y, b.width, b.height);
        avatar->setAnchorPoint(engine::Vec2(g.avatarAnchorX, 1));
        avatar->setPosition(g.avatarX, y);
        rich->setAnchorPoint(engine::Vec2(0, 0));
        rich->setPosition(g.textX, g.textY);
        if (bubble) {
            bubble->setAnchorPoint(engine::Vec2(g.bubbleAnchorX, 1));
            bubble->setPosition(g.bubbleX, g.bubbleY);
            bubble->setScaleX(g.scaleX);
            bubble->setScaleY(g.scaleY);
            // Added last but at the default order 0, so it lies beneath the avatar and text at 10.
            m_bubbles->addChild(bubble);
        }
        y = g.nextY;
    }
    // Once the bubbles fill more than the view, it jumps towards the lowest one. With an inner
    // height of 1000, a view of 400 and 600 used, that is (600 + 20) * 100 / 1000 = 62 percent. A
    // shorter log stays at the top.
    const float used = inner - y;
    if (used > m_bubbles->getContentSize().height && inner > 0)
        m_bubbles->jumpToPercentVertical((used + 20) * 100 / inner);
    setupInput();
}

void friendLayer::setupInput() {
    onReleaseOf(m_chatNone, [] {});
    // The box outlives the log's redraws, so a line being typed stays when the partner writes.
    if (m_chatHost && !m_chatBox) {
        m_chatBox = inputOver(m_chatHost, 22, "这里输入内容", 28);
        // Return in the box reaches editBoxReturn and sends, just as the send button does.
        m_chatBox->setDelegate(this);
    }
    onReleaseOf(m_chatSend, [this] { TouchSend(); });
}

// Compares the box because sending belongs to the chat input; the search box has no delegate and
// uses its own button.
void friendLayer::editBoxReturn(engine::EditBox* box) {
    if (box && box == m_chatBox)
        TouchSend();
}

// --- handlers no control binds -------------------------------------------------------------------

void friendLayer::selectedEvent(engine::Ref* sender, engine::CheckBox::EventType type) {
    auto* box = dynamic_cast<engine::CheckBox*>(sender);
    if (!box || type != engine::CheckBox::EventType::SELECTED)
        return;
    const int tag = box->getTag();
    // The boxes work as a single choice. Tag 1 gives type 1 with mark 3, tags 2 and 6 give their
    // own number with mark 1, and TouchAdd sends the pair. Another tag changes nothing.
    if (tag == 1) {
        m_addType = 1;
        m_addMark = 3;
    } else if (tag == 2 || tag == 6) {
        m_addType = tag;
        m_addMark = 1;
    } else {
        return;
    }
    // The other boxes of the choice are found by tag under the same parent and unticked.
    if (engine::Node* parent = box->getParent())
        for (int other : {1, 2, 6})
            if (other != tag)
                if (auto* b = dynamic_cast<engine::CheckBox*>(parent->getChildByTag(other)))
                    b->setSelected(false);
}

void friendLayer::TouchFresh(engine::Ref*, TouchType type) {
    if (type == TouchType::ENDED)
        sendList();
}

void friendLayer::TouchButtonFriend(engine::Ref*, TouchType) {}

void friendLayer::TouchVisible(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (type == TouchType::ENDED && button && button->getTag() == 1)
        SetChatLayer(false);
}

void friendLayer::BtnBiao(engine::Ref* sender, TouchType type) {
    auto* face = dynamic_cast<engine::Node*>(sender);
    if (type != TouchType::ENDED || !face || !m_chatBox)
        return;
    // Appends the face as its number between slashes, "/12/" for tag 12. It joins the typed text
    // and is not sent until the player sends the line.
    m_chatBox->setText(m_chatBox->getText() + "/" + std::to_string(face->getTag()) + "/");
    show(m_faces, false);
}

void friendLayer::TouchZiXun(engine::Ref* sender, TouchType type) {
    if (type == TouchType::ENDED)
        openChat(dynamic_cast<engine::Node*>(sender), false);
}

void friendLayer::TouchChat(engine::Ref* sender, TouchType type) {
    if (type == TouchType::ENDED)
        openChat(dynamic_cast<engine::Node*>(sender), true);
}

// A conversation by the pressed button's tag; its sibling "Sprite_unread" follows the unread count.
void friendLayer::openChat(engine::Node* button, bool titled) {
    if (!button)
        return;
    // Set before the calls below, which all work on the partner's id.
    m_chatPartnerId = button->getTag();
    show(m_chatPanel, true);
    CPlayer::getInstance()->ChangeMsgNumByAid(m_chatPartnerId);
    if (engine::Node* parent = button->getParent())
        updateHong(parent->getChildByName("Sprite_unread"), m_chatPartnerId);
    // The heading is the pressed button's node name; TouchZiXun opens the chat without a heading,
    // TouchChat with one.
    if (engine::TextBase* title = m_chatTitle) {
        title->setVisible(titled);
        if (titled)
            title->setString(button->getName());
    }
    GetChatLog();
}

// Sends the typed line to the current partner. A line canSendChat turns down stays in the box; a
// sent one is cleared. No bubble is added here: the line appears when a log that contains it is
// drawn.
void friendLayer::TouchSend() {
    if (!m_chatBox)
        return;
    const std::string text = m_chatBox->getText();
    if (!SocialRules::canSendChat(text))
        return;
    logic_msg::ChatSendMsg msg;
    msg.set_channel(4);
    msg.set_msg(text);
    msg.set_aid_to(m_chatPartnerId);
    CClientFunctions::getInstance()->sendMsg(game_cmd::CHAT_SEND_MSG, &msg, true);
    m_chatBox->setText("");
}
