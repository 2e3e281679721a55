/*
 * Runs the start screen: account, quick, phone and WeChat logins, password reset, and the login to
 * the game server. The touch handlers check the input and pass it to HttpCusClient, while cached
 * logins wait for routeSettled. send_Login then connects and sends LOGIN, and the answers lead
 * through registerLoginResp, and CreatPlayerResp for a new player, to getPlayerFlagResp, which
 * opens the lobby and removes this layer. m_gameLoginDone blocks a second game login while that
 * chain runs, so each failing answer has to clear it.
 */
#include "loginLayer.h"

#include <ctime>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "CPlayer.h"
#include "CServerMsg.h"
#include "CoreConfig.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "MobUtils.h"
#include "ScreenFactory.h"
#include "SecureSettings.h"
#include "SocialUtils.h"
#include "TMSystem.h"
#include "Tags.h"
#include "TipsTwo.h"
#include "VersionTool.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Settings.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureCache.h"
#include "webviewLayer.h"

namespace {
using TouchType = engine::Widget::TouchEventType;

const char* const kAgreeText = "不同意用户协议将无法进入该游戏";
const char* const kAccountText = "用户名必须是4-10位数字字母下划线组合";
const char* const kPasswordText = "密码不能为空";
const char* const kPhoneText = "请填写正确的手机号";
const char* const kCodeText = "请填写正确的验证码";
// Eleven digits, the first a 1.
const char* const kPhonePattern = "^1[0-9]{10}$";
// Three to seven digits and nothing else: "1234" passes, "12" and "12a4" do not.
const char* const kCodePattern = "^[0-9]{3,7}$";
const char* const kBoxBackground = "Login/input_1.png";
// The array counts from 0 but question numbers run from 1 to 5, hence the n - 1 where it is read.
const char* const kQuestions[5] = {"你叫什么名字？", "你妈妈叫什么名字?", "你第一所小学叫什么？",
                                   "你最喜欢的一个数字是什么？", "你最喜欢的动物是什么？"};
// Marks the delayed hiding of the busy overlay, so that a later send_Login can stop the one before
// it.
constexpr int kOverlayActionTag = 0x10910;

engine::Settings* settings() {
    return engine::Settings::getInstance();
}

// The login buttons show the busy overlay while pressed and drop it when the press is cancelled; true when
// the press ends on the button.
bool busyUntilEnded(TouchType type) {
    if (type == TouchType::BEGAN)
        CoreUi::setBusy(true);
    if (type == TouchType::CANCELED)
        CoreUi::setBusy(false);
    // After ENDED the overlay is still up, so a handler that refuses the input has to drop it
    // itself.
    return type == TouchType::ENDED;
}
}  // namespace

loginLayer::loginLayer() = default;

loginLayer::~loginLayer() {
    // The registration is cleared only when it is this layer's, so a newer login layer that has
    // taken the place keeps it.
    if (TMSystem::getLoginLayer() == this)
        TMSystem::setLoginLayer(nullptr);
}

bool loginLayer::init() {
    if (!ScreenBase::init())
        return false;
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    useLayout("login.csb");
    commands<loginLayer>(Moment::Entering,
                         {{game_cmd::LOGIN_RESP, &loginLayer::registerLoginResp},
                          {game_cmd::CREATE_PLAYER_RESP, &loginLayer::CreatPlayerResp},
                          {game_cmd::PLAYER_FLAG_GET_RESP, &loginLayer::getPlayerFlagResp}});
    // The back key, backspace and return ask whether to quit.
    listenKeys([this](engine::KeyCode code) {
        // The tag check keeps a second press from stacking another box over the first.
        if (!isBackKey(code) || getChildByTag(TAG_EXIT_CONFIRM))
            return;
        TipsTwo* box = TipsTwo::create();
        if (!box)
            return;
        addChild(box, Z_CONFIRM_BOX, TAG_EXIT_CONFIRM);
        box->setTiptext("退出游戏?", 0, 0);
        // The box is a child of this layer, so the object it calls back stays alive as long as the
        // layer shows it.
        box->SetCallBack(this, &loginLayer::exitOk, &loginLayer::exitCancel);
    });
    return true;
}

void loginLayer::tip(const char* text) {
    CoreUi::showTip(text, 0);
}

// Tags 101 to 106 are the ones makeBoxes sets. The phone and code boxes are made without a tag and
// are known by 1 and 2 in this lookup alone.
engine::EditBox* loginLayer::editBox(int tag) const {
    switch (tag) {
        case 101:
            return m_boxAccount;
        case 102:
            return m_boxPassword;
        case 103:
            return m_boxResetAccount;
        case 104:
            return m_boxNewPassword;
        case 105:
            return m_boxRepeatPassword;
        case 106:
            return m_boxAnswer;
        case 1:
            return m_boxPhone;
        case 2:
            return m_boxCode;
        default:
            return nullptr;
    }
}

void loginLayer::onEnter() {
    const std::string builtInHost = CoreConfig::webHost();
    engine::log("HTTP_API_URL IS : %s", builtInHost.c_str());
    // Written on each entry, so a host left in the settings by an earlier run is replaced before
    // getHost is called.
    settings()->setStringForKey("jsonhost", builtInHost);
    HttpCusClient::getInstance()->getHost();
    ScreenBase::onEnter();

    auto* audio = engine::Audio::getInstance();
    audio->playBackgroundMusic("audio/bgroom.mp3", true);
    audio->setBackgroundMusicVolume(settings()->getFloatForKey("bg_radio", 0.5f));
    audio->setEffectsVolume(settings()->getFloatForKey("effect_radio", 0.5f));

    // Both cached logins compare their expiry, in seconds, with this moment of entry.
    m_entryTime = long(std::time(nullptr));
    // Agreement is set again on each entry, so unticking the box holds for the current visit.
    settings()->setBoolForKey("AgreeXieyi", true);

    // selectedAutoEvent stores 1 or 0. The default 2 stands for no choice made yet and counts as
    // remembering, so the boxes are filled for 1 and 2.
    int remember = settings()->getIntegerForKey("PWDremb", 2);
    if (m_rememberBox)
        m_rememberBox->setSelected(remember == 1 || remember == 2);
    if ((remember == 1 || remember == 2) && m_boxAccount && m_boxPassword) {
        m_boxAccount->setText(settings()->getStringForKey("acc"));
        m_boxPassword->setText(SecureSettings::getSecret("pwd"));
    }

    // The cached login waits for the route answer: the built-in address may not be the web service.
    m_autoLoginDue = true;

    // Loaded in the background now, so that these pictures can be in the cache by the time a
    // screen needs them.
    auto* textures = engine::TextureCache::getInstance();
    for (const char* file : {"Game/bg_game.png", "Game/bg_ziji.png", "Game/menu.png"})
        textures->addImageAsync(file);
}

// Tries the cached login at most once for each entry: the flag set by onEnter is cleared first, so
// a second route answer does not send it again. With any autologin value but 1 or 2 the player has
// to log in by hand.
void loginLayer::routeSettled() {
    if (!m_autoLoginDue)
        return;
    m_autoLoginDue = false;
    const int autologin = settings()->getIntegerForKey("autologin", 0);
    if (autologin == 1) {
        double expire = settings()->getDoubleForKey("PhoneTokenCacheExpire", 0);
        // The expiry must lie after the entry: with an entry at 1000, 1000 is too old and 1001
        // will do. A missing key reads as 0 and fails.
        if (expire > double(m_entryTime)) {
            CoreUi::setBusy(true);
            HttpCusClient::getInstance()->sendLoginPhoneWithToken(
                settings()->getStringForKey("PhoneTokenCachePhone", "nophone"),
                SecureSettings::getSecret("PhoneTokenCacheToken", "notoken"));
        }
    } else if (autologin == 2) {
        long expire = 0;
        // The call returns the open id and fills in expire, so both are checked before the id is
        // used.
        std::string openid = CPlayer::getInstance()->getWechatToken(expire);
        if (!openid.empty() && expire > m_entryTime) {
            CoreUi::setBusy(true);
            HttpCusClient::getInstance()->sendLoginWechatWithOpenid(openid);
        }
    }
}

void loginLayer::onExit() {
    // A layer that is entered again must be able to log in, and send_Login returns at once while
    // this is set.
    m_gameLoginDone = false;
    ScreenBase::onExit();
}

// Makes an edit box of the holder's size, centred in it and added as its child, so the box lives
// as long as the holder. The result is null when the holder is missing or creation fails, which
// callers must check. A tag of 0 leaves the box untagged.
engine::EditBox* loginLayer::makeBox(engine::Node* holder, const char* placeholder, int maxLength, int tag,
                                     bool password, bool grey) {
    if (!holder)
        return nullptr;
    engine::EditBox* box = engine::EditBox::create(holder->getContentSize(), kBoxBackground);
    if (!box)
        return nullptr;
    box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    box->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    box->setFontSize(20);
    box->setFontColor(engine::Color3(186, 152, 112));
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontColor(grey ? engine::Color3(166, 166, 166) : engine::Color3(66, 66, 66));
    box->setMaxLength(maxLength);
    if (password) {
        box->setInputFlag(engine::EditBox::InputFlag::PASSWORD);
        box->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    }
    if (tag > 0)
        box->setTag(tag);
    box->setDelegate(this);
    holder->addChild(box);
    return box;
}

// The order matters: the two row calls fill the member pointers, and dressStart and makeBoxes then
// work on them.
void loginLayer::bindWidgets() {
    m_root = layoutRoot();
    bindStartRows();
    bindPanelRows();
    dressStart();
    makeBoxes();
}

// The panels, the start screen's texts and buttons and each panel's close button.
void loginLayer::bindStartRows() {
    // The lambda keeps a reference to the member, not its value, because the pointers are still
    // unfilled when the rows are written. The panel members must be declared as engine::Node*;
    // another pointer type would bind the reference to a temporary.
    auto hides = [this](engine::Node* const& panel) { return [this, &panel] { showPanel(panel, false); }; };
    widgets({
        fill("Panel_2", m_panelAccount).shown(true),
        fill("Panel_tel", m_panelPhone).shown(false),
        fill("Panel_3", m_panelReset).shown(false),
        fill("Panel_4", m_panelNewPwd).shown(false),
        fill("ScrollView_1", m_questions).shown(false),
        fill("title_1_3", m_title),
        fill("Text_v", m_versionText),
        fill("Text_b", m_buildText),
        at("Button_9").onTap([this] { openTerms(); }),
        fill("CheckBox", m_agreeBox),
        at("Button_old").pressed().onTap([this] {
            // touchQuickLoginEvent leaves the quick button off, so opening the account panel makes
            // it usable again.
            setQuickBtn(true);
            showPanel(m_panelAccount, true);
        }),
        fill("Button_wx", m_wechatButton).pressed(),
        at("Button_tel").pressed().shown(false),
        at("Panel_2/Button_close").onTap(hides(m_panelAccount)).shown(false),
        at("Panel_tel/Button_close").onTap(hides(m_panelPhone)),
        at("Panel_3/Button_close").onTap(hides(m_panelReset)),
        at("Panel_4/Button_close").onTap(hides(m_panelNewPwd)),
    });
}

// Each panel's actions and the holders its edit boxes go over.
void loginLayer::bindPanelRows() {
    // Wraps a member function as the plain callback a row takes, bound to this layer.
    auto touch = [this](void (loginLayer::*fn)(engine::Ref*, TouchType)) {
        return [this, fn](engine::Ref* s, TouchType t) { (this->*fn)(s, t); };
    };
    // The m_holders indices pair with makeBoxes: 0 account, 1 password, 2 reset account, 3 and 4
    // the new password twice, 5 answer, 6 phone, 7 code. Changing one here means changing it
    // there.
    widgets({
        at("Panel_2/Button_8").pressed().onTouch(touch(&loginLayer::touchNormalLoginEvent)),
        fill("Panel_2/Button_6", m_quickButton).pressed().onTouch(touch(&loginLayer::touchQuickLoginEvent)),
        at("Panel_2/Button_5").pressed().onTouch(touch(&loginLayer::touchResetEvent)),
        fill("Panel_2/CheckBox_p", m_rememberBox),
        fill("Panel_tel/Button_pwd", m_codeButton).onTouch(touch(&loginLayer::touchGetVerifycodeEvent)),
        at("Panel_tel/Button_enter").onTouch(touch(&loginLayer::touchPhoneLoginEvent)),
        fill("Panel_3/Button_4", m_questionButton).pressed().onTouch(touch(&loginLayer::touchQuestionEvent)),
        at("Panel_3/Button_2").pressed().onTouch(touch(&loginLayer::touchResetCheckEvent)),
        fill("Panel_3/Text_1", m_questionText),
        at("Panel_4/Button_4").pressed().onTouch(touch(&loginLayer::touchResetconfirmEvent)),
        fill("ScrollView_1/Image_Q{1-5}", m_questionImages)
            .touchable()
            .onTouch(touch(&loginLayer::touchQuestionSelectEvent)),
        fill("Panel_2/btn_shuru_6_2", m_holders[0]),
        fill("Panel_2/btn_shuru_7_2", m_holders[1]),
        fill("Panel_3/btn_shuru_6", m_holders[2]),
        fill("Panel_4/btn_shuru_7", m_holders[3]),
        fill("Panel_4/btn_shuru_8", m_holders[4]),
        fill("Panel_3/btn_shuru_10", m_holders[5]),
        fill("Panel_tel/Text_phone", m_holders[6]),
        fill("Panel_tel/Text_code", m_holders[7]),
    });
}

// What the rows cannot say: the channel's logo, the version texts, the check boxes' and WeChat's listeners,
// the tags the touch handlers tell their senders by.
void loginLayer::dressStart() {
    if (m_title && VersionTool::getInstance()->getChannel() == "1002") {
        // The logo is centred as a child of the title. If the picture cannot be loaded, the title
        // stays as it is.
        if (engine::Sprite* logo = engine::Sprite::create("Login/logo_1002.png")) {
            logo->setPosition(m_title->getContentSize().width / 2, m_title->getContentSize().height / 2);
            m_title->addChild(logo);
        }
    }
    if (m_versionText)
        m_versionText->setString(VersionTool::getInstance()->getAppVersion());
    if (m_buildText)
        m_buildText->setString(VersionTool::getInstance()->getAppVerCode());
    if (m_agreeBox)
        m_agreeBox->addEventListener([this](engine::Ref* s, engine::CheckBox::EventType e) {
            selectedAgree(s, e == engine::CheckBox::EventType::SELECTED);
        });
    if (m_rememberBox)
        m_rememberBox->addEventListener([this](engine::Ref* s, engine::CheckBox::EventType e) {
            selectedAutoEvent(s, e == engine::CheckBox::EventType::SELECTED);
        });
    if (m_wechatButton)
        m_wechatButton->addClickEventListener([this](engine::Ref*) { wechatLogin(); });
    if (m_questionButton)
        m_questionButton->setTag(2);
    // Gives tags 11 to 15, from which touchQuestionSelectEvent takes 10 to get the question
    // number.
    for (int i = 0; i < 5; ++i)
        if (m_questionImages[i])
            m_questionImages[i]->setTag(11 + i);
}

void loginLayer::openTerms() {
    char address[256];
    // An address longer than 255 characters is cut to fit the buffer.
    std::snprintf(address, sizeof address, "%s/xieyi?channel=%s", CoreConfig::webHost().c_str(),
                  VersionTool::getInstance()->getChannel().c_str());
    webviewLayer* page = webviewLayer::create();
    if (!page)
        return;
    page->openUrl(address, 1);
    page->setPosition(0, 0);
    addChild(page, Z_WEB_PAGE, TAG_WEB_PAGE);
}

// A cached open id that was still valid on entry logs in directly; otherwise the host is asked for
// a new authorisation.
void loginLayer::wechatLogin() {
    long expire = 0;
    std::string openid = CPlayer::getInstance()->getWechatToken(expire);
    if (!openid.empty() && expire > m_entryTime)
        HttpCusClient::getInstance()->sendLoginWechatWithOpenid(openid);
    else
        SocialUtils::getInstance()->sendAuthRequest();  // no usable open id: ask the host
    // The overlay comes down after five seconds whatever happened, since the player may leave the
    // authorisation without an answer. The button is present here because its own click listener
    // is what calls this method.
    m_wechatButton->runAction(engine::Sequence::create(
        engine::CallFunction::create([]() { CoreUi::setBusy(true); }), engine::Delay::create(5.f),
        engine::CallFunction::create([]() { CoreUi::setBusy(false); })));
}

void loginLayer::makeBoxes() {
    m_boxAccount = makeBox(m_holders[0], "请输入用户名", 12, 101, false, false);
    if (m_boxAccount) {
        m_boxAccount->setFontName("Paint Boy");
        m_boxAccount->setPlaceholderFontName("Paint Boy");
        m_boxAccount->setReturnType(engine::EditBox::ReturnType::DONE);
    }
    m_boxPassword = makeBox(m_holders[1], "请输入密码", 20, 102, true, false);
    m_boxResetAccount = makeBox(m_holders[2], "请输入用户名", 16, 103, false, false);
    if (m_boxResetAccount)
        m_boxResetAccount->setReturnType(engine::EditBox::ReturnType::DONE);
    m_boxNewPassword = makeBox(m_holders[3], "请输入密码", 20, 104, true, false);
    m_boxRepeatPassword = makeBox(m_holders[4], "请输入密码", 20, 105, true, false);
    m_boxAnswer = makeBox(m_holders[5], "请输入密保答案", 16, 106, false, false);
    if (m_boxAnswer)
        m_boxAnswer->setReturnType(engine::EditBox::ReturnType::DONE);
    // The 0 means no tag, so editBox returns this box and the code box by member.
    m_boxPhone = makeBox(m_holders[6], "请输入手机号", 11, 0, false, true);
    if (m_boxPhone)
        m_boxPhone->setReturnType(engine::EditBox::ReturnType::DONE);
    m_boxCode = makeBox(m_holders[7], "请输入验证码", 8, 0, false, true);
    if (m_boxCode)
        m_boxCode->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
}

void loginLayer::showPanel(engine::Node* panel, bool on) {
    if (panel)
        panel->setVisible(on);
}

// Sets look, enabled state and touch together, so the button cannot look usable while ignoring
// presses.
void loginLayer::setQuickBtn(bool usable) {
    if (!m_quickButton)
        return;
    m_quickButton->setBright(usable);
    m_quickButton->setEnabled(usable);
    m_quickButton->setTouchEnabled(usable);
}

// ---- buttons ---------------------------------------------------------------------------------------

void loginLayer::touchNormalLoginEvent(engine::Ref*, TouchType type) {
    if (!busyUntilEnded(type))
        return;
    const std::string account = m_boxAccount ? m_boxAccount->getText() : "";
    const std::string password = m_boxPassword ? m_boxPassword->getText() : "";
    if (account.empty()) {
        CoreUi::setBusy(false);
        tip(kAccountText);
        return;
    }
    if (password.empty()) {
        CoreUi::setBusy(false);
        tip(kPasswordText);
        return;
    }
    if (!settings()->getBoolForKey("AgreeXieyi")) {
        CoreUi::setBusy(false);
        tip(kAgreeText);
        return;
    }
    HttpCusClient::getInstance()->sendNormalLogin(account, password);
}

void loginLayer::touchQuickLoginEvent(engine::Ref*, TouchType type) {
    if (!busyUntilEnded(type) || !m_quickButton)
        return;
    engine::Button* quick = m_quickButton;
    // Turned off at once against a double press. The timer on the root gives back just the enabled
    // flag after three seconds; touch and brightness return through setQuickBtn(true).
    quick->setEnabled(false);
    if (m_root)
        m_root->runAction(
            engine::Sequence::create(engine::Delay::create(3.f),
                                     engine::CallFunction::create([quick]() { quick->setEnabled(true); })));
    if (settings()->getBoolForKey("AgreeXieyi")) {
        HttpCusClient::getInstance()->sendQuickLogin();
    } else {
        tip(kAgreeText);
        CoreUi::setBusy(false);
    }
    setQuickBtn(false);
}

void loginLayer::touchResetEvent(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    // With the reset panel already open, a further press changes nothing.
    if (m_panelReset && m_panelReset->isVisible())
        return;
    showPanel(m_panelAccount, false);
    showPanel(m_panelPhone, false);
    showPanel(m_panelReset, true);
}

void loginLayer::touchPhoneLoginEvent(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    m_countdown = kCountdownStart;
    const std::string phone = m_boxPhone ? m_boxPhone->getText() : "";
    const std::string code = m_boxCode ? m_boxCode->getText() : "";
    // Both inputs are checked before the overlay goes up, so a refused phone number or code sends
    // no request.
    if (!CPlayer::StringVerification(phone, kPhonePattern)) {
        CoreUi::setBusy(false);
        tip(kPhoneText);
        return;
    }
    if (code.empty() || !CPlayer::StringVerification(code, kCodePattern)) {
        CoreUi::setBusy(false);
        tip(kCodeText);
        return;
    }
    CoreUi::setBusy(true);
    HttpCusClient::getInstance()->sendLoginPhone(phone, code);
}

void loginLayer::touchGetVerifycodeEvent(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED || !m_codeButton)
        return;
    // The count is reset before the ticks are scheduled, so each request waits the full time.
    m_countdown = kCountdownStart;
    const std::string phone = m_boxPhone ? m_boxPhone->getText() : "";
    if (!CPlayer::StringVerification(phone, kPhonePattern)) {
        CoreUi::setBusy(false);
        tip(kPhoneText);
        return;
    }
    // The button stays off until countdownTick reaches zero, which keeps the player from asking
    // for code after code.
    m_codeButton->setEnabled(false);
    m_codeButton->setTouchEnabled(false);
    m_codeButton->setBright(false);
    // The phone login needs the code, so the host is asked to send it.
    MobUtils::getInstance()->getMobCode(phone.c_str());
    schedule(&loginLayer::countdownTick, 1.f);
}

void loginLayer::countdownTick(float) {
    if (!m_codeButton)
        return;
    // The count drops before it is shown: from a start of 3, the ticks show 2 and 1, and the third
    // restores the button.
    --m_countdown;
    if (m_countdown > 0) {
        char title[64];
        std::snprintf(title, sizeof title, "(%d)%s", m_countdown, "秒");
        m_codeButton->setTitleText(title);
        m_codeButton->setTitleColor(engine::Color3(216, 210, 254));
        m_codeButton->setTitleFontSize(21);
        m_codeButton->setEnabled(false);
        return;
    }
    // Without this the ticks would run on below zero and reset the button every second.
    unschedule(&loginLayer::countdownTick);
    m_codeButton->setTitleText("获取验证码");
    m_codeButton->setEnabled(true);
    m_codeButton->setTouchEnabled(true);
    m_codeButton->setBright(true);
}

void loginLayer::touchQuestionEvent(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED || !m_questions)
        return;
    // Names count from 1, so "Image_Q1" gets tag 11 and the first text. A missing image is skipped
    // and the rest keep their numbers.
    for (int i = 1; i <= 5; ++i) {
        auto* q = m_questions->getChildByName("Image_Q" + std::to_string(i));
        if (!q)
            continue;
        q->setTag(10 + i);
        if (auto* t = dynamic_cast<engine::TextBase*>(q->findByName("Text")))
            t->setString(kQuestions[i - 1]);
    }
    showPanel(m_questions, true);
}

void loginLayer::touchQuestionSelectEvent(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    // Tag 13 gives question 3 and the text at index 2. A sender that is no node gives 0, which the
    // range check turns away.
    int n = node ? node->getTag() - 10 : 0;
    if (n < 1 || n > 5)
        return;
    if (m_questionText)
        m_questionText->setString(kQuestions[n - 1]);
    // Kept for touchResetCheckEvent, which sends this number and not the text.
    m_question = n;
    showPanel(m_questions, false);
}

void loginLayer::touchResetCheckEvent(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    const std::string account = m_boxResetAccount ? m_boxResetAccount->getText() : "";
    const std::string answer = m_boxAnswer ? m_boxAnswer->getText() : "";
    if (account.empty()) {
        tip(kAccountText);
        return;
    }
    if (answer.empty()) {
        tip("密保答案不能为空");
        return;
    }
    // Just emptiness is checked on this side; whether the answer fits the account is left to the
    // reply.
    HttpCusClient::getInstance()->sendResetPasswdCheck(account, m_question, answer);
}

void loginLayer::touchResetconfirmEvent(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    const std::string a = m_boxNewPassword ? m_boxNewPassword->getText() : "";
    const std::string b = m_boxRepeatPassword ? m_boxRepeatPassword->getText() : "";
    if (a.empty() || b.empty()) {
        tip(kPasswordText);
        return;
    }
    if (a != b) {
        tip("两次密码不一致");
        return;
    }
    // Only the new password goes out here; the account was sent with sendResetPasswdCheck in the
    // step before.
    HttpCusClient::getInstance()->sendResetPasswd(a);
}

// The account and quick logins read this key before they send, so unticking the box stops them
// there.
void loginLayer::selectedAgree(engine::Ref*, int selected) {
    settings()->setBoolForKey("AgreeXieyi", selected != 0);
    if (!selected)
        tip(kAgreeText);
}

void loginLayer::selectedAutoEvent(engine::Ref*, int selected) {
    settings()->setIntegerForKey("PWDremb", selected ? 1 : 0);
    // Turning the option off deletes the stored password at once. The account name stays in the
    // settings.
    if (!selected)
        SecureSettings::removeSecret("pwd");
}

void loginLayer::exitOk() {
    // This runs inside the box's own button handler, which returns right after the call and so
    // survives the removal.
    removeChildByTag(TAG_EXIT_CONFIRM);
    engine::Director::getInstance()->end();
}

void loginLayer::exitCancel() {
    removeChildByTag(TAG_EXIT_CONFIRM);
}

// Opens the new password panel while the reset panel stays visible, so closing the former leads
// back to the question step.
void loginLayer::checkResetSuccess() {
    showPanel(m_panelAccount, false);
    showPanel(m_panelPhone, false);
    showPanel(m_questions, false);
    showPanel(m_panelReset, true);
    showPanel(m_panelNewPwd, true);
}

// Returns to the account panel and hides the whole reset flow, so the player can log in with the
// new password.
void loginLayer::ResetSuccess() {
    showPanel(m_panelAccount, true);
    showPanel(m_panelPhone, false);
    showPanel(m_panelReset, false);
    showPanel(m_panelNewPwd, false);
    showPanel(m_questions, false);
}

// ---- game-server login -----------------------------------------------------------------------------

void loginLayer::send_Login(int accountId, const char* token, const char* address, int port, int serverId) {
    if (m_gameLoginDone)
        return;
    CoreUi::setBusy(true);
    if (m_root) {
        // An earlier call's timer would otherwise take this call's overlay down too soon.
        m_root->stopActionByTag(kOverlayActionTag);
        auto* hide = engine::Sequence::create(engine::Delay::create(kLoginOverlaySeconds),
                                              engine::CallFunction::create([]() { CoreUi::setBusy(false); }));
        hide->setTag(kOverlayActionTag);
        m_root->runAction(hide);
    }
    // Kept in members because sendLogin reads them, also when CreatPlayerResp calls it long after
    // this method has returned.
    m_accountId = accountId;
    m_address = address ? address : "";
    m_token = token ? token : "";
    m_port = port;
    m_serverId = serverId;
    settings()->setIntegerForKey("accountId", accountId);
    settings()->setIntegerForKey("serverId", serverId);

    CServerMsg* connection = CServerMsg::getInstance();
    // With a live connection and a finished login, connecting again is skipped and the quick
    // button is just made usable.
    if (CPlayer::getInstance()->getLoginStat() && connection->isConnect()) {
        engine::log("Player is login ,do not reconnect !");
    } else {
        for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
            // Zero means connected. The method then returns with the quick button unchanged, and
            // the answer handlers decide about it.
            if (connection->connect(m_address.c_str(), m_port) == 0) {
                sendLogin();
                return;
            }
            engine::log("game server connect attempt %d failed", attempt + 1);
        }
        CoreUi::showTip("连接服务器失败", 0);
        CoreUi::setBusy(false);
    }
    // Reached when the player was already logged in or when all attempts failed.
    setQuickBtn(true);
}

// Uses the values kept by send_Login, so that method must have run first. It is sent a second time
// once a new player has been created.
void loginLayer::sendLogin() {
    agent_msg::Login msg;
    msg.set_account(std::to_string(m_accountId));
    msg.set_sign(m_token);
    msg.set_version("1");
    msg.set_partner_id(11);
    msg.set_timestamp(0);
    msg.set_ip(m_address);
    msg.set_server_id(m_serverId);
    CServerMsg::getInstance()->SendMsg(game_cmd::LOGIN, &msg);
}

void loginLayer::createPlayer() {
    // send_Login stored this id before it connected, so it belongs to the login now running.
    const int accountId = settings()->getIntegerForKey("accountId");
    std::string name = CPlayer::getInstance()->getWechatNick();
    // Without a nickname, account 1234 becomes "P1234".
    if (name.empty())
        name = "P" + std::to_string(accountId);
    agent_msg::CreatePlayer msg;
    msg.set_account(std::to_string(accountId));
    msg.set_name(TMSystem::cutUtf8(name, 20));
    msg.set_job(1);
    msg.set_sex(1);
    msg.set_partner_id(11);
    CServerMsg::getInstance()->SendMsg(game_cmd::CREATE_PLAYER, &msg);
}

// Two codes are checked: result for the message as a whole, then msg.result() for the login. There
// 0 means the player is in, 1 leads to creating a player, and anything else ends the attempt with
// the button usable again.
void loginLayer::registerLoginResp(const char* body, int length, int result, void*) {
    if (result != 0) {
        setQuickBtn(true);
        return;
    }
    agent_msg::LoginResp msg;
    if (!ScreenBase::readBody(body, length, msg)) {
        // An answer without a readable body is a failed login: the buttons work again.
        setQuickBtn(true);
        return;
    }
    // Set before the follow-up messages go out, so that send_Login is refused until their answers
    // arrive.
    m_gameLoginDone = true;
    if (msg.result() == 1) {
        createPlayer();
        return;
    }
    if (msg.result() != 0) {
        m_gameLoginDone = false;
        setQuickBtn(true);
        return;
    }
    // Without a player in the answer CPlayer gets an empty info. It is passed on as a plain
    // pointer and not freed here.
    auto* info = new base::PlayerInfo();
    if (msg.has_player())
        info->CopyFrom(msg.player());
    CPlayer::getInstance()->set_playerInfo(info);
    // The login is not finished yet: getPlayerFlagResp opens the lobby when this request is
    // answered.
    CServerMsg::getInstance()->SendMsg(game_cmd::PLAYER_FLAG_GET, nullptr);
}

void loginLayer::CreatPlayerResp(const char* body, int length, int result, void*) {
    // The answer acts on its result code alone; an unreadable body is only logged.
    agent_msg::CreatePlayer msg;
    (void)ScreenBase::readBody(body, length, msg);
    // The player exists now, so the same login is sent again and this time can be answered with
    // the player's data.
    if (result == 0) {
        sendLogin();
        return;
    }
    setQuickBtn(true);
    // Must come before the retry below, since send_Login returns at once while the flag is set.
    m_gameLoginDone = false;
    // Here the nickname is replaced by one made from the id, "P42" for account 42, and the whole
    // login runs again. If the server asks for a new player once more, createPlayer picks up the
    // new name.
    if (result == 6) {
        CPlayer::getInstance()->setWechatNick("P" + std::to_string(m_accountId));
        // send_Login assigns its arguments to m_token and m_address, so it gets copies and not
        // pointers into the strings it overwrites.
        const std::string token = m_token, address = m_address;
        send_Login(m_accountId, token.c_str(), address.c_str(), m_port, m_serverId);
    }
}

void loginLayer::getPlayerFlagResp(const char* body, int length, int result, void*) {
    // Read into a local first, so a refused or unreadable answer allocates nothing and leaves
    // CPlayer's flag as it was.
    base::PlayerFlag read;
    if (result != 0 || !ScreenBase::readBody(body, length, read)) {
        // Refused: the next login on this screen must go through again.
        m_gameLoginDone = false;
        setQuickBtn(true);
        return;
    }
    auto* flag = new base::PlayerFlag();
    // Swap moves the contents over without copying them.
    flag->Swap(&read);
    CPlayer::getInstance()->set_playerFlag(flag);
    engine::Node* root = getParent() ? getParent() : CoreUi::rootLayer();
    // The tag check keeps a repeated answer from putting a second lobby on the root.
    if (root && !root->getChildByTag(TAG_LOBBY)) {
        if (engine::Node* lobby = ScreenFactory::create(ScreenKind::Lobby)) {
            lobby->setPosition(0, 0);
            root->addChild(lobby, Z_LOBBY, TAG_LOBBY);
        }
    }
    // From here on send_Login keeps a live connection and does not reconnect.
    CPlayer::getInstance()->setLoginStat(true);
    CoreUi::setBusy(false);
    // The layer stays for a short delay and then removes itself. The action runs on this layer, so
    // its captured this is valid whenever the step is called.
    runAction(engine::Sequence::create(engine::Delay::create(kRemoveDelay),
                                       engine::CallFunction::create([this]() { m_gameLoginDone = false; }),
                                       engine::RemoveSelf::create(true)));
}
