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

// Gift and prop labels by item id.
struct ItemLabel {
    int item;
    const char* label;
};
constexpr ItemLabel kGiftLabels[] = {
    {1, "Text_11"}, {2, "Text_11_0"}, {3, "Text_11_0_0"}, {4, "Text_11_0_0_0"}, {6, "Text_11_0_0_1"}};
constexpr ItemLabel kPropLabels[] = {{7, "Text_23"}, {8, "Text_24"}, {9, "Text_25"}, {21, "Text_25_0"}};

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

std::string textOf(engine::Node* parent, const char* name) {
    auto* t = ScreenBase::widgetIn<engine::Text>(parent, name);
    return t ? t->getString() : std::string();
}

void setBusyOff() {
    CoreUi::setBusy(false);
}

void setDim(engine::Button* b, bool dim) {
    if (!b)
        return;
    b->setEnabled(!dim);
    b->setTouchEnabled(!dim);
    b->setBright(!dim);
}

roomLayer* lobby() {
    return CoreUi::find<roomLayer>({TAG_ROOT_LAYER, TAG_LOBBY});
}

}  // namespace

bool playerInfoLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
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
    widgets({fill("Panel_1", m_panel)});
    if (!m_panel)
        return;
    widgets({
        tap("Panel_1/Button_1", [this] { closeSelf(); }),
        fill("Panel_1/Button_2", m_tabs[0]).touchable().pressed().onTap([this] { TouchBase(); }),
        fill("Panel_1/Button_3", m_tabs[1]).touchable().pressed().onTap([this] { TouchGift(); }),
        fill("Panel_1/Button_4", m_tabs[2]).touchable().pressed().onTap([this] { TouchProps(); }),
        fill("Panel_1/Button_4_0", m_tabs[3]).touchable().pressed().onTap([this] { TouchCars(); }),
        fill("Panel_1/Panel_3", m_pages[0]),
        fill("Panel_1/Panel_4", m_pages[1]).shown(false),
        fill("Panel_1/Panel_2", m_pages[2]).shown(false),
        fill("Panel_1/Panel_5", m_pages[3]).shown(false),
    });
    if (m_tabs[1] && engine::Settings::getInstance()->getBoolForKey("isdiandangoff", false))
        m_tabs[1]->setVisible(false);
    bindCarRows();
    bindBasePage();
    currentTab = 1;
    bindPhonePanel();
    chkBindPhone();
}

void playerInfoLayer::bindCarRows() {
    std::vector<WidgetRow> rows;
    for (int k = 1; k <= 11; ++k) {
        const std::string row = "Panel_1/Panel_5/ScrollView_1/Panel_" + std::to_string(k) + "/";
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
    const std::string page = "Panel_1/Panel_3/";
    widgets({
        fill("Panel_1/Panel_3", m_base),
        fill(page + "Button_5", m_edit).touchable().pressed().onTap([this] { TouchEdit(); }),
        tap(page + "Button_6", [this] { TouchLoginout(); }),
        tap(page + "Button_7", [this] { TouchSafebox(); }),
        tap(page + "Button_12", [this] { TouchChangeAvatar(); }),
        tap(page + "Button_21", [this] { TouchChooseSex(); }),
        fill(page + "touxiang1_4", avatarFrame),
        fill(page + "Text_3", m_sexText),
        fill(page + "icon_sex", m_sexIcon),
        fill("Panel_1/Panel_safe", m_safe),
    });
}

void playerInfoLayer::bindPhonePanel() {
    widgets({fill("Panel_1/Panel_tel", m_tel)});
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
    phoneBox = makeBox(m_phoneHost, kPhoneBackground, 11, kGray, "");
    if (phoneBox) {
        phoneBox->setFontSize(20);
        phoneBox->setFontColor(kPhoneText);
        phoneBox->setPlaceHolder("请输入手机号");
    }
    codeBox = makeBox(m_codeHost, kPhoneBackground, 8, kGray, "");
    if (codeBox) {
        codeBox->setFontColor(kPhoneText);
        codeBox->setPlaceHolder("请输入验证码");
        codeBox->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    }
}

void playerInfoLayer::onEnter() {
    ScreenBase::onEnter();
    playLayout(0, 30, false);
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    sexValue = info && info->sex() == 1 ? 1 : 0;
    base::Int32ID id;
    id.set_id(info ? info->account_id() : 0);
    CClientFunctions::getInstance()->sendMsg(game_cmd::GET_PLAYER_MAXCARD, &id);
}

void playerInfoLayer::setImage(engine::Texture* texture) {
    if (!texture)
        return;
    m_image.reset(texture);
    if (avatarFrame)
        avatarFrame->setTexture(texture);
}

void playerInfoLayer::receiveAvatar(int accountId, engine::Texture* texture) {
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
    ProfilePage::draw(m_base, *info, flag ? *flag : base::PlayerFlag::default_instance(), maxCardInfo);
}

void playerInfoLayer::showTab(engine::Node* page, engine::Button* tab) {
    for (engine::Node* n : m_pages)
        if (n)
            n->setVisible(n == page);
    for (engine::Button* b : m_tabs)
        if (b && b->getParent() == m_panel)
            setDim(b, b == tab);
}

void playerInfoLayer::TouchBase() {
    engine::Node* page = m_pages[0];
    if (!page || page->isVisible())
        return;
    engine::log("click touch base");
    showTab(page, m_tabs[0]);
}

void playerInfoLayer::TouchGift() {
    currentTab = 2;
    engine::Node* page = m_pages[1];
    if (page && !page->isVisible())
        showTab(page, m_tabs[1]);
    logic_msg::ItemGetList list;
    list.set_id_hero(0);
    CClientFunctions::getInstance()->sendMsg(game_cmd::ITEM_GET_LIST, &list);
}

void playerInfoLayer::TouchProps() {
    currentTab = 3;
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
    currentTab = 4;
    engine::Node* page = m_pages[3];
    if (!page || page->isVisible())
        return;
    showTab(page, m_tabs[3]);
    updateCarLayer();
}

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
    for (engine::EditBox** box : {&nameBox, &signBox, &telBox}) {
        if (*box)
            (*box)->removeFromParent();
        *box = nullptr;
    }
}

void playerInfoLayer::TouchEdit() {
    if (!m_edit || !m_base)
        return;
    auto* sprite = widgetIn(m_edit, "Sprite_16");
    auto* avatarButton = widgetIn<engine::Button>(m_base, "Button_12");
    auto* avatarCaption = widgetIn(m_base, "Text_5");
    auto* sexButton = widgetIn<engine::Button>(m_base, "Button_21");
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
        engine::log("the p name text: %s", textOf(m_base, "Text_1").c_str());
        nameBox = makeBox(widgetIn(m_base, "Text_name"), kBoxBackground, 12, kGray, textOf(m_base, "Text_1"));
        signBox = makeBox(widgetIn(m_base, "Text_18"), kBoxBackground, 20, kGray, textOf(m_base, "Text_18"));
        telBox = makeBox(widgetIn(m_base, "Text_19"), kBoxBackground, 16, kWhite, textOf(m_base, "Text_19"));
        engine::log("click touch edit");
        return;
    }

    // The name is checked as it will be sent: stripped first, so a name of spaces is refused. A refused
    // save stays in the edit mode with its boxes, so the next tap saves again instead of stacking boxes.
    const std::string name = ProfileRules::stripName(nameBox ? nameBox->getText() : std::string());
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
    if (avatarFrame) {
        avatarFrame->removeAllChildren();
        if (engine::Texture* own =
                engine::TextureCache::getInstance()->getTextureForKey(ProfilePage::avatarKey(account))) {
            avatarFrame->setTexture(own);
            if (roomLayer* room = lobby())
                room->updateAvatar(own);
        }
    }
    m_edit->setTag(kNotEditing);
    m_edit->setTitleText("");
    if (sprite)
        sprite->setVisible(false);

    auto set = [this](const char* label, engine::EditBox* box) {
        if (auto* t = widgetIn<engine::Text>(m_base, label))
            t->setString(box ? box->getText() : std::string());
    };
    set("Text_1", nameBox);
    set("Text_18", signBox);
    set("Text_19", telBox);
    if (sexButton)
        sexButton->setVisible(false);

    base::StringArray change;
    change.add_array(name);
    change.add_array(textOf(m_base, "Text_19"));
    change.add_array(textOf(m_base, "Text_18"));
    change.add_array(std::to_string(sexValue));
    CClientFunctions::getInstance()->sendMsg(game_cmd::CHANGE_NAME, &change);
    if (roomLayer* room = lobby())
        room->updatePlayerInfo(1);
    else
        engine::log("not running scene");
    removeEditBoxes();
    engine::log("click touch edit");
}

void playerInfoLayer::editBoxReturn(engine::EditBox* box) {
    if (box)
        box->setText(box->getText());
}

void playerInfoLayer::TouchChooseSex() {
    sexValue = sexValue != 1 ? 1 : 0;
    engine::log("click choose sex = %d", sexValue);
    if (!m_sexText)
        return;
    const bool wasMale = m_sexText->getString() == "男";
    m_sexText->setString(wasMale ? "女" : "男");
    if (m_sexIcon)
        m_sexIcon->setTexture(wasMale ? "Info/icon_nv.png" : "Info/icon_nan.png");
}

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
        if (readBody(body, length, msg))
            maxCardInfo.Swap(&msg);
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
    const int account = engine::Settings::getInstance()->getIntegerForKey("accountId", 0);
    const std::string key = ProfilePage::avatarKey(account);
    auto* cache = engine::TextureCache::getInstance();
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
    if (!avatarFrame)
        return;
    const engine::Size frameSize = avatarFrame->getContentSize();
    engine::Sprite* photo =
        engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, frameSize.width, frameSize.height));
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(frameSize.width), static_cast<int>(frameSize.height));
    if (!photo || !target)
        return;
    target->begin();
    target->visit(photo);
    target->end();
    photo->setScale(kPhotoScale);
    photo->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    photo->setPosition(frameSize.width / 2, frameSize.height / 2);
    avatarFrame->removeChildByTag(TAG_PICKED_PHOTO);
    avatarFrame->addChild(photo, Z_PICKED_PHOTO, TAG_PICKED_PHOTO);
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
    codeSeconds = kCodeSeconds;
    const std::string phone = phoneBox ? phoneBox->getText() : std::string();
    if (!ProfileRules::phoneValid(phone)) {
        setBusyOff();
        CoreUi::showTip("请填写正确的手机号", 0);
        return;
    }
    MobUtils::getInstance()->getMobCode(phone.c_str());
    setDim(m_codeButton, true);
    unschedule(&playerInfoLayer::updateCodeTime);
    schedule(&playerInfoLayer::updateCodeTime, 1.0f);
}

void playerInfoLayer::updateCodeTime(float) {
    --codeSeconds;
    if (codeSeconds <= 0) {
        RedoGetCodeBtn();
        return;
    }
    if (!m_codeButton)
        return;
    char title[32];
    std::snprintf(title, sizeof title, "(%d)%s", codeSeconds, "秒");
    m_codeButton->setTitleText(title);
    m_codeButton->setTitleColor(kCountdown);
    m_codeButton->setTitleFontSize(21);
    setDim(m_codeButton, true);
}

void playerInfoLayer::RedoGetCodeBtn() {
    unschedule(&playerInfoLayer::updateCodeTime);
    if (!m_codeButton)
        return;
    m_codeButton->setTitleText("获取验证码");
    setDim(m_codeButton, false);
}

void playerInfoLayer::TouchPhoneBind() {
    codeSeconds = kCodeSeconds;
    const std::string phone = phoneBox ? phoneBox->getText() : std::string();
    const std::string code = codeBox ? codeBox->getText() : std::string();
    if (!ProfileRules::phoneValid(phone)) {
        setBusyOff();
        CoreUi::showTip("请填写正确的手机号", 0);
        return;
    }
    if (!ProfileRules::codeValid(code)) {
        setBusyOff();
        CoreUi::showTip("请填写正确的验证码", 0);
        return;
    }
    CoreUi::setBusy(true);
    HttpCusClient::getInstance()->sendBindPhone(phone, code);
}

void playerInfoLayer::TouchLoginout() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    base::Int32ID id;
    id.set_id(info ? info->account_id() : 0);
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
    onReleaseOf(widgetIn<engine::Button>(m_safe, "Button_4"), [this] { m_safe->setVisible(false); });
    m_deposit = onReleaseOf(widgetIn<engine::Button>(m_safe, "Button_9"), [this] { TouchSafePut(); });
    m_withdraw = onReleaseOf(widgetIn<engine::Button>(m_safe, "Button_10"), [this] { TouchSafeGet(); });
    for (const char* holder : {"Text_26", "Text_27"})
        if (auto* t = widgetIn<engine::Text>(m_safe, holder))
            t->setString("");
    depositBox = makeBox(widgetIn(m_safe, "Text_26"), kBoxBackground, 6, kBlack, "");
    withdrawBox = makeBox(widgetIn(m_safe, "Text_27"), kBoxBackground, 6, kBlack, "");
    updateBoxInfo();
}

void playerInfoLayer::TouchSafeTab() {
    if (m_safe && !m_safe->isVisible())
        TouchSafebox();
}

void playerInfoLayer::updateBoxInfo() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    if (!info || !m_safe)
        return;
    char text[32];
    auto set = [&](const char* label, long long value) {
        std::snprintf(text, sizeof text, "%lld", value);
        if (auto* t = widgetIn<engine::Text>(m_safe, label))
            t->setString(text);
    };
    set("Text_1", static_cast<long long>(info->money()));
    set("Text_2", static_cast<long long>(info->point_box()));
    // The purse is a 64-bit figure from the server: the sum saturates instead of overflowing.
    const int64_t money = info->money();
    const int64_t box = info->point_box();
    int64_t total = 0;
    if (__builtin_add_overflow(money, box, &total))
        total = money > 0 ? INT64_MAX : INT64_MIN;
    set("Text_3", static_cast<long long>(total));
}

void playerInfoLayer::TouchSafePut() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    const int64_t coins = ProfileRules::depositCoins(depositBox ? depositBox->getText() : std::string(),
                                                     info ? info->money() : 0);
    if (coins == 0) {
        CoreUi::showTip("存入金币数额错误！", 0);
        return;
    }
    if (m_deposit) {
        m_deposit->setBright(false);
        m_deposit->setTouchEnabled(false);
    }
    base::Int64ID put;
    put.set_id(coins);
    CClientFunctions::getInstance()->sendMsg(game_cmd::MONEY_TO_BOX, &put);
}

void playerInfoLayer::TouchSafeGet() {
    const int64_t coins = ProfileRules::withdrawCoins(withdrawBox ? withdrawBox->getText() : std::string());
    if (coins <= 0) {
        CoreUi::showTip("取出金币数额错误！", 0);
        return;
    }
    if (m_withdraw) {
        m_withdraw->setBright(false);
        m_withdraw->setTouchEnabled(false);
    }
    base::Int64ID get;
    get.set_id(coins);
    CClientFunctions::getInstance()->sendMsg(game_cmd::MONEY_TO_BOX_GET, &get);
}

void playerInfoLayer::SafePutResp(const char*, int, int result, void*) {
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
    if (withdrawBox)
        withdrawBox->setText("");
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
    engine::Node* page = nullptr;
    const ItemLabel* labels = nullptr;
    size_t count = 0;
    if (currentTab == 2) {
        page = widgetIn(m_panel, "Panel_4");
        labels = kGiftLabels;
        count = std::size(kGiftLabels);
    } else if (currentTab == 3) {
        page = widgetIn(m_panel, "Panel_2/ScrollView_3");
        labels = kPropLabels;
        count = std::size(kPropLabels);
    }
    if (!page)
        return;
    for (const base::ItemInfo& item : msg.item_list().list()) {
        for (size_t i = 0; i < count; ++i) {
            if (labels[i].item != item.item_id())
                continue;
            if (auto* t = widgetIn<engine::Text>(page, labels[i].label))
                t->setString(std::to_string(item.item_num()));
        }
    }
}

void playerInfoLayer::GiftResp(const char*, int, int result, void*) {
    if (engine::Node* page = widgetIn(m_panel, "Panel_4"))
        page->setVisible(false);
    if (result == -11)
        CoreUi::showTip("赠送失败，赠送仙草要求至少VIP1。", 0);
    else if (result != 0)
        CoreUi::showTip("赠送失败！", 0);
    else
        updateInfo();
}

void playerInfoLayer::showGiftLayer() {
    giftPanel.open(this, m_panel, [this] { closeSelf(); });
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
    if (result == 0)
        updateCarLayer();
}
