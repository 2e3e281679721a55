/*
 * Drives the player's own profile screen: four tabbed pages, an edit mode for the profile fields,
 * a photo change, phone binding and a safe box. Binding fills the widget members; tap handlers
 * then send commands through CClientFunctions, and the answers reach the handlers registered in
 * init. Player figures are read from CPlayer at each redraw, so most of the state kept here is
 * what has to last between a tap and its answer, held in m_st. Widget members may be null, which
 * is why the handlers test them before use.
 */
#include "playerInfoLayer.h"

#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "HelloWorld.h"
#include "HttpCusClient.h"
#include "ImagePicker.h"
#include "LogicMsg.pb.h"
#include "MobUtils.h"
#include "ProfilePage.h"
#include "ProfileRules.h"
#include "Tags.h"
#include "WidgetKit.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/Audio.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/FileSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/Settings.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureCache.h"
#include "roomLayer.h"

namespace {

constexpr const char* kLayout = "Myinfo.csb";
constexpr const char* kBoxBackground = "zhuce/btn_shuru.png";
constexpr const char* kPhoneBackground = "Login/input_1.png";
constexpr const char* kBoxFont = "Paint Boy";
constexpr float kPhotoScale = 0.648f;
const engine::Color3 kBlack(0, 0, 0), kGray(166, 166, 166), kWhite(255, 255, 255), kRed(255, 0, 0);
const engine::Color3 kPhoneText(186, 152, 112), kCountdown(216, 210, 254);

// Removes the box the holder already carries under TAG_EDIT_BOX, so a second call leaves one box
// and not two. A pointer to the earlier box must be overwritten with the result. The new box takes
// the holder's size and sits at its origin. A null holder or a failed creation gives null, which
// callers have to test.
engine::EditBox* makeBox(engine::Node* holder, const std::string& background, int maxChars,
                         const engine::Color3& placeholderColour, const std::string& text) {
    if (!holder)
        return nullptr;
    holder->removeChildByTag(TAG_EDIT_BOX);
    engine::EditBox* box = engine::EditBox::create(holder->getContentSize(), background);
    if (!box)
        return nullptr;
    box->setAnchorPoint(engine::Vec2(0, 0));
    box->setPosition(0, 0);
    box->setFontName(kBoxFont);
    box->setFontSize(20);
    box->setFontColor(kBlack);
    box->setPlaceholderFontName(kBoxFont);
    box->setPlaceholderFontSize(20);
    box->setPlaceholderFontColor(placeholderColour);
    box->setMaxLength(maxChars);
    box->setReturnType(engine::EditBox::ReturnType::DONE);
    box->setText(text);
    holder->addChild(box, 0, TAG_EDIT_BOX);
    return box;
}

// A label that is not found reads as an empty string, so callers can use the result without a null
// test.
std::string textOf(engine::Node* parent, const char* name) {
    auto* t = ScreenBase::widgetIn<engine::Text>(parent, name);
    return t ? t->getString() : std::string();
}

void setBusyOff() {
    CoreUi::setBusy(false);
}

// Looks the lobby up by its tag path on each call instead of keeping a pointer. The result is null
// when no lobby is there, so callers test it before use.
roomLayer* lobby() {
    return CoreUi::find<roomLayer>({TAG_ROOT_LAYER, TAG_LOBBY});
}

}  // namespace

bool playerInfoLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    // The handlers are registered at creation, before onEnter sends its first request, so that the
    // answer finds its handler in place.
    commands<playerInfoLayer>(Moment::Creation,
                              {{game_cmd::ITEM_GIVING_LOG_RESP, &playerInfoLayer::GiftLogResp},
                               {game_cmd::ITEM_GET_LIST_RESP, &playerInfoLayer::GetItemListResp},
                               {game_cmd::MONEY_TO_BOX_RESP, &playerInfoLayer::SafePutResp},
                               {game_cmd::MONEY_TO_BOX_GET_RESP, &playerInfoLayer::SafeGetResp},
                               {game_cmd::CHANGE_NAME_RESP, &playerInfoLayer::ChangeNameResp},
                               {game_cmd::ITEM_GIVING_RESP, &playerInfoLayer::GiftResp},
                               {game_cmd::GET_PLAYER_MAXCARD_RESP, &playerInfoLayer::MaxCardResp},
                               {game_cmd::CAR_USE_RESP, &playerInfoLayer::CardUseResp}});
    return true;
}

void playerInfoLayer::bindWidgets() {
    // The panel is bound by itself first because the paths bound next lie under it: without it
    // there is nothing more to bind.
    widgets({fill("Panel_1", m_panel)});
    if (!m_panel)
        return;
    widgets({
        tap("Panel_1/Button_1", [this] { closeSelf(); }),
        fill("Panel_1/Button_2", m_tabs[0]).touchable().pressed().onTap([this] { TouchBase(); }),
        fill("Panel_1/Button_3", m_tabs[1]).touchable().pressed().onTap([this] { TouchGift(); }),
        fill("Panel_1/Button_4", m_tabs[2]).touchable().pressed().onTap([this] { TouchProps(); }),
        fill("Panel_1/Button_4_0", m_tabs[3]).touchable().pressed().onTap([this] { TouchCars(); }),
        fill(ProfilePage::kPage, m_pages[0]),
        fill(ProfilePage::kGiftsPage, m_pages[1]).shown(false),
        fill("Panel_1/Panel_2", m_pages[2]).shown(false),
        fill("Panel_1/Panel_5", m_pages[3]).shown(false),
    });
    // A stored switch can take the gift tab away. Only the button is hidden; its page is still
    // bound and starts hidden like the other pages after the first.
    if (m_tabs[1] && engine::Settings::getInstance()->getBoolForKey("isdiandangoff", false))
        m_tabs[1]->setVisible(false);
    bindCarRows();
    bindBasePage();
    m_st.tab = 1;
    bindPhonePanel();
    chkBindPhone();
}

void playerInfoLayer::bindCarRows() {
    std::vector<WidgetRow> rows;
    for (int k = 1; k <= ProfilePage::kCars; ++k) {
        const std::string row = ProfilePage::carRow(k);
        // A reference into m_cars, so that fill writes the widget pointers into the member itself.
        // Cars count from 1 and the array from 0: car 1 uses m_cars[0]. The tap handler captures k
        // by value, so each button keeps its own car number.
        CarWidgets& car = m_cars[static_cast<size_t>(k - 1)];
        rows.push_back(fill(row + "bought", car.bought));
        rows.push_back(fill(row + "choose", car.choose));
        rows.push_back(fill(row + "btn_choose", car.button).touchable().pressed().onTap([this, k] {
            TouchCarChoose(k);
        }));
    }
    widgets(std::move(rows));
    for (int k = 1; k <= 11; ++k)
        if (engine::Button* b = m_cars[static_cast<size_t>(k - 1)].button)
            b->setTag(k);
}

void playerInfoLayer::bindBasePage() {
    const std::string page = std::string(ProfilePage::kPage) + "/";
    // m_base and m_pages[0] are bound to the same node: m_pages serves the tab switching, m_base
    // the drawing and editing of the fields.
    widgets({
        fill(ProfilePage::kPage, m_base),
        fill(page + "Button_5", m_edit).touchable().pressed().onTap([this] { TouchEdit(); }),
        tap(page + "Button_6", [this] { TouchLoginout(); }),
        tap(page + "Button_7", [this] { TouchSafebox(); }),
        fill(page + "Button_5/Sprite_16", m_editMark),
        fill(page + "Button_12", m_avatarButton).touchable().pressed().onTap([this] { TouchChangeAvatar(); }),
        fill(page + "Text_5", m_avatarCaption),
        fill(page + "Button_21", m_sexButton).touchable().pressed().onTap([this] { TouchChooseSex(); }),
        fill(page + "Text_name", m_nameHost),
        fill(page + ProfilePage::kAvatarFrame, m_avatarFrame),
        fill(page + "Text_3", m_sexText),
        fill(page + "icon_sex", m_sexIcon),
    });
    const std::string safe = "Panel_1/Panel_safe/";
    // The safe box buttons are only looked up here. Their taps are connected in TouchSafebox, when
    // the box is opened.
    widgets({
        fill("Panel_1/Panel_safe", m_safe),
        fill(safe + "Button_4", m_safeClose),
        fill(safe + "Button_9", m_deposit),
        fill(safe + "Button_10", m_withdraw),
        fill(safe + "Text_26", m_depositHost),
        fill(safe + "Text_27", m_withdrawHost),
        fill(safe + "Text_{1-3}", m_safeTexts),
    });
}

void playerInfoLayer::bindPhonePanel() {
    widgets({fill("Panel_1/Panel_tel", m_tel)});
    // The tap handlers below use m_tel without a test, so they are bound only when the panel
    // exists.
    if (!m_tel)
        return;
    widgets({
        tap("Panel_1/Panel_tel/Button_close", [this] { m_tel->setVisible(false); }),
        tap("Panel_1/Panel_3/Button_10", [this] { m_tel->setVisible(true); }).shown(false),
        fill("Panel_1/Panel_tel/Text_phone", m_phoneHost),
        fill("Panel_1/Panel_tel/Text_code", m_codeHost),
        fill("Panel_1/Panel_tel/Button_pwd", m_codeButton).touchable().pressed().onTap([this] {
            touchGetVerifycodeEvent();
        }),
        tap("Panel_1/Panel_tel/Button_enter", [this] { TouchPhoneBind(); }),
    });
    // The limits are 11 characters for the phone number and 8 for the code. makeBox gives black
    // text, so the panel's own colour is set afterwards.
    m_phoneBox = makeBox(m_phoneHost, kPhoneBackground, 11, kGray, "");
    if (m_phoneBox) {
        m_phoneBox->setFontSize(20);
        m_phoneBox->setFontColor(kPhoneText);
        m_phoneBox->setPlaceHolder("请输入手机号");
    }
    m_codeBox = makeBox(m_codeHost, kPhoneBackground, 8, kGray, "");
    if (m_codeBox) {
        m_codeBox->setFontColor(kPhoneText);
        m_codeBox->setPlaceHolder("请输入验证码");
        m_codeBox->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    }
}

void playerInfoLayer::onEnter() {
    ScreenBase::onEnter();
    playLayout(0, 30, false);
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    // A value other than 1, or a player record that is absent, counts as 0. TouchChooseSex flips
    // this number and TouchEdit sends it.
    m_st.sex = info && info->sex() == 1 ? 1 : 0;
    base::Int32ID id;
    id.set_id(info ? info->account_id() : 0);
    // The answer, good or bad, ends in MaxCardResp, which draws the base page. This request
    // therefore also sets off the first drawing of the player's data.
    CClientFunctions::getInstance()->sendMsg(game_cmd::GET_PLAYER_MAXCARD, &id);
}

void playerInfoLayer::setImage(engine::Texture* texture) {
    // A null texture leaves the present picture in place.
    if (!texture)
        return;
    m_image.reset(texture);
    if (m_avatarFrame)
        m_avatarFrame->setTexture(texture);
}

void playerInfoLayer::receiveAvatar(int accountId, engine::Texture* texture) {
    // The account is compared first, so a picture that belongs to another player never lands in
    // this frame.
    if (CPlayer::getInstance()->isOwnAccount(accountId))
        setImage(texture);
}

void playerInfoLayer::FreshBindInfo() {
    chkBindPhone();
}

// --- pages -------------------------------------------------------------------------------------------

void playerInfoLayer::updateInfo() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    if (!info || !m_base)
        return;
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    // Without flags the page is drawn from an empty PlayerFlag, so the player's data still shows.
    // Without a PlayerInfo nothing is drawn and the old text stays.
    ProfilePage::draw(m_base, *info, flag ? *flag : base::PlayerFlag::default_instance(), m_st.maxCard);
}

// Shows one page and hides the others, then makes each tab usable except the one of the shown
// page. Tabs that are no direct child of the panel are left alone. Callers test the page for null
// first, since a null page would hide them all.
void playerInfoLayer::showTab(engine::Node* page, engine::Button* tab) {
    for (engine::Node* n : m_pages)
        if (n)
            n->setVisible(n == page);
    for (engine::Button* b : m_tabs)
        if (b && b->getParent() == m_panel)
            WidgetKit::setUsable(b, b != tab);
}

void playerInfoLayer::TouchBase() {
    engine::Node* page = m_pages[0];
    if (!page || page->isVisible())
        return;
    engine::log("click touch base");
    showTab(page, m_tabs[0]);
}

void playerInfoLayer::TouchGift() {
    // The tab number is set before the request goes out, because GetItemListResp chooses the page
    // to draw by it. The request is sent even when the page is already open, which refreshes the
    // list.
    m_st.tab = 2;
    engine::Node* page = m_pages[1];
    if (page && !page->isVisible())
        showTab(page, m_tabs[1]);
    logic_msg::ItemGetList list;
    list.set_id_hero(0);
    CClientFunctions::getInstance()->sendMsg(game_cmd::ITEM_GET_LIST, &list);
}

void playerInfoLayer::TouchProps() {
    // This tab sends the same command as the gift tab, so only the number 3 tells the answer to
    // draw the props page.
    m_st.tab = 3;
    engine::Node* page = m_pages[2];
    if (page && !page->isVisible()) {
        engine::log("click touch props");
        showTab(page, m_tabs[2]);
    }
    logic_msg::ItemGetList list;
    list.set_id_hero(0);
    CClientFunctions::getInstance()->sendMsg(game_cmd::ITEM_GET_LIST, &list);
}

void playerInfoLayer::TouchCars() {
    m_st.tab = 4;
    engine::Node* page = m_pages[3];
    if (!page || page->isVisible())
        return;
    showTab(page, m_tabs[3]);
    // The car marks come from CPlayer and need no request, so they are redrawn at once when the
    // page opens.
    updateCarLayer();
}

// Sets two independent marks per car: bought when CPlayer counts exactly 1 of it, and chosen when
// it is the car in the player's flags. Without flags the car in use is 0, which matches no row,
// since rows start at 1.
void playerInfoLayer::updateCarLayer() {
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    const int inUse = flag ? flag->car_id() : 0;
    for (int k = 1; k <= 11; ++k) {
        const CarWidgets& car = m_cars[static_cast<size_t>(k - 1)];
        if (car.bought)
            car.bought->setVisible(CPlayer::getInstance()->GetCarNumById(k) == 1);
        if (car.choose)
            car.choose->setVisible(inUse == k);
    }
}

void playerInfoLayer::TouchCarChoose(int car) {
    // Ownership is checked before anything is sent. The chosen mark does not move here; it waits
    // for CardUseResp, so a refused change leaves the old mark in place.
    if (CPlayer::getInstance()->GetCarNumById(car) != 1) {
        CoreUi::showTip("您还没有拥有这个座驾，请购买！", 0);
        return;
    }
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    base::Int32IDValue use;
    use.set_id(info ? info->account_id() : 0);
    use.set_value(car);
    CClientFunctions::getInstance()->sendMsg(game_cmd::CAR_USE, &use);
}

// --- editing ----------------------------------------------------------------------------------------

void playerInfoLayer::removeEditBoxes() {
    // The loop runs over the addresses of the members, so that each pointer itself is set to null.
    // Removing a box from its parent can destroy it, and a pointer left behind would be used by
    // the next save.
    for (engine::EditBox** box : {&m_nameBox, &m_signBox, &m_telBox}) {
        if (*box)
            (*box)->removeFromParent();
        *box = nullptr;
    }
}

// One button both opens and saves the edit mode, and its tag tells which comes next. The first tap
// lays edit boxes over the labels, filled with the current text. The second checks the name,
// copies the boxes back into the labels, sends the change and removes the boxes.
void playerInfoLayer::TouchEdit() {
    if (!m_edit || !m_base)
        return;
    engine::Node* sprite = m_editMark;
    engine::Button* avatarButton = m_avatarButton;
    engine::Node* avatarCaption = m_avatarCaption;
    engine::Button* sexButton = m_sexButton;
    if (m_edit->getTag() == kNotEditing) {
        m_edit->setTag(kEditing);
        m_edit->setTitleColor(kRed);
        if (sprite)
            sprite->setVisible(true);
        if (avatarButton) {
            avatarButton->setVisible(true);
            avatarButton->setEnabled(true);
        }
        if (avatarCaption)
            avatarCaption->setVisible(true);
        if (sexButton)
            sexButton->setVisible(true);
        engine::log("the p name text: %s", textOf(m_base, ProfilePage::kName).c_str());
        // The boxes allow 12 characters for the name, 20 for the signature and 16 for the phone.
        // Each starts with its label's text, so a field the player does not touch is saved
        // unchanged.
        m_nameBox = makeBox(m_nameHost, kBoxBackground, 12, kGray, textOf(m_base, ProfilePage::kName));
        m_signBox = makeBox(widgetIn(m_base, ProfilePage::kSign), kBoxBackground, 20, kGray,
                            textOf(m_base, ProfilePage::kSign));
        m_telBox = makeBox(widgetIn(m_base, ProfilePage::kTel), kBoxBackground, 16, kWhite,
                           textOf(m_base, ProfilePage::kTel));
        engine::log("click touch edit");
        return;
    }

    // The name is checked as it will be sent: stripped first, so a name of spaces is refused. A refused
    // save stays in the edit mode with its boxes, so the next tap saves again instead of stacking boxes.
    const std::string name = ProfileRules::stripName(m_nameBox ? m_nameBox->getText() : std::string());
    if (!ProfileRules::nameAcceptable(name)) {
        CoreUi::showTip("用户名长度不符合要求", 0);
        return;
    }

    if (avatarButton) {
        avatarButton->setEnabled(false);
        avatarButton->setVisible(false);
    }
    if (avatarCaption)
        avatarCaption->setVisible(false);
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    const int account = info ? info->account_id() : 0;
    if (m_avatarFrame) {
        // Takes off the preview that onPhotoChosen put on the frame and sets the cached picture on
        // the frame itself. With no picture in the cache under this account's key, the frame keeps
        // its texture.
        m_avatarFrame->removeAllChildren();
        if (engine::Texture* own =
                engine::TextureCache::getInstance()->getTextureForKey(ProfilePage::avatarKey(account))) {
            m_avatarFrame->setTexture(own);
            if (roomLayer* room = lobby())
                room->updateAvatar(own);
        }
    }
    m_edit->setTag(kNotEditing);
    m_edit->setTitleText("");
    if (sprite)
        sprite->setVisible(false);

    // The labels must be filled before the message is built, because phone and signature are read
    // back from them. A box that could not be made leaves its label empty.
    auto set = [this](const char* label, engine::EditBox* box) {
        if (auto* t = widgetIn<engine::Text>(m_base, label))
            t->setString(box ? box->getText() : std::string());
    };
    set(ProfilePage::kName, m_nameBox);
    set(ProfilePage::kSign, m_signBox);
    set(ProfilePage::kTel, m_telBox);
    if (sexButton)
        sexButton->setVisible(false);

    // The server gets a positional array: name, phone, signature, sex. The name is the stripped
    // one that passed the check, not the label's text.
    base::StringArray change;
    change.add_array(name);
    change.add_array(textOf(m_base, ProfilePage::kTel));
    change.add_array(textOf(m_base, ProfilePage::kSign));
    change.add_array(std::to_string(m_st.sex));
    CClientFunctions::getInstance()->sendMsg(game_cmd::CHANGE_NAME, &change);
    if (roomLayer* room = lobby())
        room->updatePlayerInfo(1);
    else
        engine::log("not running scene");
    // The boxes go last, since their text was needed for the labels above.
    removeEditBoxes();
    engine::log("click touch edit");
}

void playerInfoLayer::editBoxReturn(engine::EditBox* box) {
    if (box)
        box->setText(box->getText());
}

void playerInfoLayer::TouchChooseSex() {
    // The number is what TouchEdit will send; nothing goes to the server here. The label and icon
    // flip by the label's present text and not by this number, so the two have to start out in
    // agreement.
    m_st.sex = m_st.sex != 1 ? 1 : 0;
    engine::log("click choose sex = %d", m_st.sex);
    if (!m_sexText)
        return;
    const bool wasMale = m_sexText->getString() == "男";
    m_sexText->setString(wasMale ? "女" : "男");
    if (m_sexIcon)
        m_sexIcon->setTexture(wasMale ? "Info/icon_nv.png" : "Info/icon_nan.png");
}

// TouchEdit has already left the edit mode when this answer arrives. Only 0 redraws the page from
// CPlayer; 5, 6 and 11 each have their own tip, and other codes pass silently.
void playerInfoLayer::ChangeNameResp(const char*, int, int result, void*) {
    switch (result) {
        case 0:
            updateInfo();
            break;
        case 5:
            CoreUi::showTip("该名字已经被占用", 0);
            break;
        case 6:
            CoreUi::showTip("非法的名字！", 0);
            break;
        case 11:
            CoreUi::showTip("改名卡不足！", 0);
            break;
        default:
            break;
    }
}

void playerInfoLayer::MaxCardResp(const char* body, int length, int result, void*) {
    if (result == 0) {
        db::DBMaxCardInfo msg;
        // Swap hands over the parsed contents without a deep copy. A body that cannot be read
        // leaves the earlier record, and the page is drawn with that.
        if (readBody(body, length, msg))
            m_st.maxCard.Swap(&msg);
    }
    updateInfo();
}

// --- avatar -----------------------------------------------------------------------------------------

void playerInfoLayer::TouchChangeAvatar() {
    engine::log("玩家点击头像换头像了");
    // The chooser may answer after this profile closed: the photo goes to this profile only while the
    // lobby still shows it.
    const int id = getEventID();
    ImagePicker::getInstance()->callImagePickerWithPhotoAndCamera([id](std::string path) {
        auto* shown = CoreUi::find<playerInfoLayer>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_OWN_PROFILE});
        if (shown && shown->getEventID() == id)
            shown->onPhotoChosen(path);
    });
}

// Turns the chosen file into the avatar in three places: the texture cache, a preview on the frame
// with a picture file saved from it, and the lobby. A missing or unreadable file ends the method
// before the cached avatar is touched.
void playerInfoLayer::onPhotoChosen(const std::string& path) {
    engine::log("img path is : %s", path.c_str());
    auto* files = engine::FileSystem::getInstance();
    if (path.empty() || !files->isFileExist(path)) {
        engine::log("file not exist");
        return;
    }
    engine::log("img path exsit ");
    engine::Image image;
    if (!image.initWithImageFile(path)) {
        engine::log("unsupport img format!");
        return;
    }
    // The account id comes from the settings here, while TouchEdit builds its key from CPlayer.
    // The two must agree for the saved edit to find this picture.
    const int account = engine::Settings::getInstance()->getIntegerForKey("accountId", 0);
    const std::string key = ProfilePage::avatarKey(account);
    auto* cache = engine::TextureCache::getInstance();
    // The old picture leaves the cache first, so that the key stands for the new one afterwards.
    cache->removeTextureForKey(key);
    engine::Texture* texture = cache->addImage(&image, key);
    if (!texture) {
        engine::log("Texture2D init failed!");
        return;
    }
    const std::string fileName = key + ".jpg";
    const std::string fullPath = files->getWritablePath() + fileName;
    engine::log("saved file path : %s, imgw : %d, imgh : %d", fullPath.c_str(), image.getWidth(),
                image.getHeight());
    // Without a frame there is no size to render at, so the method stops with the new texture in
    // the cache but no file written.
    if (!m_avatarFrame)
        return;
    const engine::Size frameSize = m_avatarFrame->getContentSize();
    // The sprite shows only a frame-sized part of the texture, starting at its origin; the picture
    // is not shrunk to fit. For a frame of 100 by 100 and a photo of 400 by 300, that is a 100 by
    // 100 piece.
    engine::Sprite* photo =
        engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, frameSize.width, frameSize.height));
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(frameSize.width), static_cast<int>(frameSize.height));
    if (!photo || !target)
        return;
    target->begin();
    target->visit(photo);
    target->end();
    // Scale and position are set after the drawing into the target, so they shape the preview on
    // the frame and not the rendered picture.
    photo->setScale(kPhotoScale);
    photo->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    photo->setPosition(frameSize.width / 2, frameSize.height / 2);
    // The tag lets a second choice replace the first preview instead of lying on top of it.
    // TouchEdit removes the preview when the edit is saved.
    m_avatarFrame->removeChildByTag(TAG_PICKED_PHOTO);
    m_avatarFrame->addChild(photo, Z_PICKED_PHOTO, TAG_PICKED_PHOTO);
    // An earlier avatar has the same name, as the name depends only on the account, so it is
    // deleted before the new one is written.
    if (files->isFileExist(fullPath)) {
        engine::log("file %s is already exist ,now remove ", fullPath.c_str());
        files->removeFile(fullPath);
    }
    engine::log(target->saveToFile(fileName) ? "save success!" : "save failed !");
    if (roomLayer* room = lobby())
        room->updateAvatar(texture);
}

// --- phone binding ----------------------------------------------------------------------------------

void playerInfoLayer::touchGetVerifycodeEvent() {
    m_st.codeSeconds = kCodeSeconds;
    const std::string phone = m_phoneBox ? m_phoneBox->getText() : std::string();
    if (!ProfileRules::phoneValid(phone)) {
        setBusyOff();
        CoreUi::showTip("请填写正确的手机号", 0);
        return;
    }
    MobUtils::getInstance()->getMobCode(phone.c_str());
    // The button is switched off while the countdown runs, so a second code cannot be asked for by
    // tapping again. RedoGetCodeBtn switches it back on.
    WidgetKit::setUsable(m_codeButton, false);
    // An earlier timer is dropped before the new one starts, so that one tick a second takes off
    // one second.
    unschedule(&playerInfoLayer::updateCodeTime);
    schedule(&playerInfoLayer::updateCodeTime, 1.0f);
}

// Runs once a second and shows the seconds left on the button. With 2 left, a tick makes it 1 and
// the title reads (1)秒; the next makes it 0 and hands over to RedoGetCodeBtn. The count goes down
// even when the button is null, so the timer still comes to its end.
void playerInfoLayer::updateCodeTime(float) {
    --m_st.codeSeconds;
    if (m_st.codeSeconds <= 0) {
        RedoGetCodeBtn();
        return;
    }
    if (!m_codeButton)
        return;
    char title[32];
    std::snprintf(title, sizeof title, "(%d)%s", m_st.codeSeconds, "秒");
    m_codeButton->setTitleText(title);
    m_codeButton->setTitleColor(kCountdown);
    m_codeButton->setTitleFontSize(21);
    WidgetKit::setUsable(m_codeButton, false);
}

void playerInfoLayer::RedoGetCodeBtn() {
    // The timer stops before the button test, so it ends even when there is no button to restore.
    unschedule(&playerInfoLayer::updateCodeTime);
    if (!m_codeButton)
        return;
    m_codeButton->setTitleText("获取验证码");
    WidgetKit::setUsable(m_codeButton, true);
}

void playerInfoLayer::TouchPhoneBind() {
    m_st.codeSeconds = kCodeSeconds;
    const std::string phone = m_phoneBox ? m_phoneBox->getText() : std::string();
    const std::string code = m_codeBox ? m_codeBox->getText() : std::string();
    if (!ProfileRules::phoneValid(phone)) {
        setBusyOff();
        CoreUi::showTip("请填写正确的手机号", 0);
        return;
    }
    // The phone is checked before the code, so with both wrong the player sees only the tip about
    // the phone.
    if (!ProfileRules::codeValid(code)) {
        setBusyOff();
        CoreUi::showTip("请填写正确的验证码", 0);
        return;
    }
    // Busy goes on only after both checks have passed, because a refused input sends no request
    // whose answer could end it.
    CoreUi::setBusy(true);
    HttpCusClient::getInstance()->sendBindPhone(phone, code);
}

void playerInfoLayer::TouchLoginout() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    base::Int32ID id;
    id.set_id(info ? info->account_id() : 0);
    // The order matters: the logout message needs the account id from CPlayer, the login state and
    // the stored autologin flag are cleared next, and the scene is replaced last, so the new scene
    // starts with both already off.
    CClientFunctions::getInstance()->sendMsg(game_cmd::LOGIN_RE, &id);
    CPlayer::getInstance()->setLoginStat(false);
    engine::Settings::getInstance()->setIntegerForKey("autologin", 0);
    engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
}

// --- safe box ---------------------------------------------------------------------------------------

void playerInfoLayer::TouchSafebox() {
    if (!m_safe)
        return;
    m_safe->setVisible(true);
    // The three buttons get their actions here, on opening. The handlers can use m_safe freely
    // because the method has returned by now if it is null.
    onReleaseOf(m_safeClose, [this] { m_safe->setVisible(false); });
    onReleaseOf(m_deposit, [this] { TouchSafePut(); });
    onReleaseOf(m_withdraw, [this] { TouchSafeGet(); });
    // The labels only serve as holders for the edit boxes, so their own text is cleared to keep it
    // from showing along with the typed amount.
    for (engine::Text* t : {m_depositHost, m_withdrawHost})
        if (t)
            t->setString("");
    // Opening the safe box again replaces both boxes through makeBox, so amounts typed earlier are
    // gone. Each takes up to 6 characters.
    m_depositBox = makeBox(m_depositHost, kBoxBackground, 6, kBlack, "");
    m_withdrawBox = makeBox(m_withdrawHost, kBoxBackground, 6, kBlack, "");
    updateBoxInfo();
}

void playerInfoLayer::TouchSafeTab() {
    // Does nothing while the box is open, because TouchSafebox would rebuild the edit boxes and
    // lose what the player has typed.
    if (m_safe && !m_safe->isVisible())
        TouchSafebox();
}

void playerInfoLayer::updateBoxInfo() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    if (!info || !m_safe)
        return;
    char text[32];
    // Purse, box and their sum.
    auto set = [&](int line, long long value) {
        std::snprintf(text, sizeof text, "%lld", value);
        ProfilePage::setText(m_safeTexts[line], text);
    };
    set(0, static_cast<long long>(info->money()));
    set(1, static_cast<long long>(info->point_box()));
    // The purse is a 64-bit figure from the server: the sum saturates instead of overflowing.
    const int64_t money = info->money();
    const int64_t box = info->point_box();
    int64_t total = 0;
    // Two numbers can only overflow when they have the same sign, so the sign of the purse tells
    // the direction. A purse of INT64_MAX and a box of 1 show INT64_MAX, not a negative sum.
    if (__builtin_add_overflow(money, box, &total))
        total = money > 0 ? INT64_MAX : INT64_MIN;
    set(2, static_cast<long long>(total));
}

void playerInfoLayer::TouchSafePut() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    // The purse is passed along with the typed text, and 0 when the player record is absent. A
    // result of 0 means the amount is refused and nothing is sent.
    const int64_t coins = ProfileRules::depositCoins(m_depositBox ? m_depositBox->getText() : std::string(),
                                                     info ? info->money() : 0);
    if (coins == 0) {
        CoreUi::showTip("存入金币数额错误！", 0);
        return;
    }
    // The button stays off until SafePutResp, so quick taps cannot send the same deposit twice.
    if (m_deposit) {
        m_deposit->setBright(false);
        m_deposit->setTouchEnabled(false);
    }
    base::Int64ID put;
    put.set_id(coins);
    CClientFunctions::getInstance()->sendMsg(game_cmd::MONEY_TO_BOX, &put);
}

void playerInfoLayer::TouchSafeGet() {
    // The amount is worked out from the typed text alone, and zero or less is refused before
    // anything is sent.
    const int64_t coins =
        ProfileRules::withdrawCoins(m_withdrawBox ? m_withdrawBox->getText() : std::string());
    if (coins <= 0) {
        CoreUi::showTip("取出金币数额错误！", 0);
        return;
    }
    // As with the deposit, the button waits for its answer, here in SafeGetResp.
    if (m_withdraw) {
        m_withdraw->setBright(false);
        m_withdraw->setTouchEnabled(false);
    }
    base::Int64ID get;
    get.set_id(coins);
    CClientFunctions::getInstance()->sendMsg(game_cmd::MONEY_TO_BOX_GET, &get);
}

void playerInfoLayer::SafePutResp(const char*, int, int result, void*) {
    // The button comes back on whatever the result; otherwise a refused deposit would leave it
    // dead until the screen is opened again. The figures are redrawn only on success.
    if (m_deposit) {
        m_deposit->setBright(true);
        m_deposit->setTouchEnabled(true);
    }
    if (result == 0)
        updateBoxInfo();
}

void playerInfoLayer::SafeGetResp(const char*, int, int result, void*) {
    if (m_withdraw) {
        m_withdraw->setBright(true);
        m_withdraw->setTouchEnabled(true);
    }
    // The typed amount is cleared after a refusal too, so the player enters it anew for the next
    // try.
    if (m_withdrawBox)
        m_withdrawBox->setText("");
    if (result == 0)
        updateBoxInfo();
}

// --- items and gifts --------------------------------------------------------------------------------

void playerInfoLayer::GiftLogResp(const char*, int, int, void*) {}

void playerInfoLayer::GetItemListResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::ItemGetListResp msg;
    if (!readBody(body, length, msg))
        return;
    // Gifts and props share one command, and the answer does not say which page asked. The tab at
    // the time of arrival decides: 2 draws the gifts, 3 the props. With another tab number the
    // list is dropped.
    if (m_st.tab == 2)
        ProfilePage::drawItems(widget(ProfilePage::kGiftsPage), true, msg);
    else if (m_st.tab == 3)
        ProfilePage::drawItems(widget(ProfilePage::kPropsPage), false, msg);
}

void playerInfoLayer::GiftResp(const char*, int, int result, void*) {
    if (engine::Node* page = widget(ProfilePage::kGiftsPage))
        page->setVisible(false);
    // This code is tested before the general failure, since it too is not 0 and would otherwise
    // get the plain tip without the VIP condition.
    if (result == -11)
        CoreUi::showTip("赠送失败，赠送仙草要求至少VIP1。", 0);
    else if (result != 0)
        CoreUi::showTip("赠送失败！", 0);
    else
        updateInfo();
}

void playerInfoLayer::showGiftLayer() {
    m_giftPanel.open(this, m_panel, [this] { closeSelf(); });
}

void playerInfoLayer::sendGift(int propId, int num) {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    const int own = info ? info->account_id() : 0;
    logic_msg::GiftGiving gift;
    gift.set_aid_from(own);
    gift.set_aid_to(own);
    gift.set_props_id(propId);
    gift.set_num(num);
    CClientFunctions::getInstance()->sendMsg(game_cmd::ITEM_GIVING, &gift);
}

void playerInfoLayer::CardUseResp(const char*, int, int result, void*) {
    // The redraw reads the car in use from CPlayer, and nothing here stores it, so CPlayer must
    // hold the new car by now for the mark to move.
    if (result == 0)
        updateCarLayer();
}
