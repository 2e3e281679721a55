/*
 * Keeps the login screen's state between widget touches, web replies and the game-server login.
 * Touch handlers share one signature, so each can be attached to a button in the same way, and the
 * three reply handlers share another that carries a body, its length, a result code and a target.
 * The address, token, port, server id and account id fields match the five arguments of send_Login
 * one for one. An automatic login can be left waiting until routeSettled() is called.
 */
#pragma once
// The login screen: web logins of four kinds, password reset, and the game-server login road.
#include <string>

#include "ScreenBase.h"
#include "engine/core/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"

namespace engine {
// Forward declarations are enough because the header uses these types only through pointers; code
// that calls their methods needs the full engine headers.
class Button;
class CheckBox;
class Text;
}  // namespace engine

class loginLayer : public ScreenBase, public engine::EditBoxDelegate {
public:
    loginLayer();
    ~loginLayer() override;
    const char* getTypeName() const override { return "loginLayer"; }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void send_Login(int accountId, const char* token, const char* address, int port, int serverId);
    void checkResetSuccess();
    void ResetSuccess();
    void setQuickBtn(bool usable);
    // The route lookup has ended (answered or failed): a pending automatic login goes out now, to the
    // address that the lookup left.
    void routeSettled();

    // The body arrives with an explicit length, and nothing in the signature promises a
    // terminating zero, so the length is the bound to read by.
    void registerLoginResp(const char* body, int length, int result, void* target);
    void CreatPlayerResp(const char* body, int length, int result, void* target);
    void getPlayerFlagResp(const char* body, int length, int result, void* target);

    void touchNormalLoginEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchQuickLoginEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchResetEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchGetVerifycodeEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchPhoneLoginEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchQuestionEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchQuestionSelectEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchResetCheckEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchResetconfirmEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void selectedAgree(engine::Ref* sender, int selected);
    void selectedAutoEvent(engine::Ref* sender, int selected);
    void exitOk();
    void exitCancel();

    // Empty on purpose of the interface: finishing an edit triggers nothing here, so texts have to
    // be read from the boxes when they are needed.
    void editBoxReturn(engine::EditBox*) override {}

    bool gameLoginDone() const { return m_gameLoginDone; }
    // Reads 120 until the countdown first changes, since the field starts at kCountdownStart.
    int codeCountdown() const { return m_countdown; }
    int chosenQuestion() const { return m_question; }
    engine::Node* getLayoutRoot() const { return m_root; }
    engine::EditBox* editBox(int tag) const;  // 101..106; 1 phone, 2 code

    static constexpr int kConnectAttempts = 5;
    static constexpr float kLoginOverlaySeconds = 10.f;
    static constexpr float kRemoveDelay = 0.8f;
    static constexpr int kCountdownStart = 120;

private:
    // Private here, yet still reached through a virtual call made by ScreenBase.
    void bindWidgets() override;
    engine::EditBox* makeBox(engine::Node* holder, const char* placeholder, int maxLength, int tag,
                             bool password, bool grey);
    void sendLogin();
    void createPlayer();
    void countdownTick(float dt);
    void showPanel(engine::Node* panel, bool on);
    void bindStartRows();
    void bindPanelRows();
    void dressStart();
    void openTerms();
    void wechatLogin();
    void makeBoxes();
    void tip(const char* text);

    // These raw pointers are null until assigned, and their type neither frees nor clears them: a
    // pointer keeps its value even after its node has been destroyed.
    engine::Node* m_root = nullptr;
    engine::Node* m_panelAccount = nullptr;
    engine::Node* m_panelPhone = nullptr;
    engine::Node* m_panelReset = nullptr;
    engine::Node* m_panelNewPwd = nullptr;
    engine::Node* m_questions = nullptr;
    engine::EditBox* m_boxAccount = nullptr;
    engine::EditBox* m_boxPassword = nullptr;
    engine::EditBox* m_boxResetAccount = nullptr;
    engine::EditBox* m_boxNewPassword = nullptr;
    engine::EditBox* m_boxRepeatPassword = nullptr;
    engine::EditBox* m_boxAnswer = nullptr;
    engine::EditBox* m_boxPhone = nullptr;
    engine::EditBox* m_boxCode = nullptr;
    engine::Button* m_codeButton = nullptr;
    engine::Button* m_quickButton = nullptr;
    engine::CheckBox* m_rememberBox = nullptr;
    engine::Text* m_questionText = nullptr;
    engine::Node* m_title = nullptr;
    engine::Text* m_versionText = nullptr;
    engine::Text* m_buildText = nullptr;
    engine::CheckBox* m_agreeBox = nullptr;
    engine::Button* m_wechatButton = nullptr;
    engine::Button* m_questionButton = nullptr;
    engine::Widget* m_questionImages[5] = {};
    engine::Node* m_holders[8] = {};  // what the edit boxes sit on
    // Starts at 1, not 0, so chosenQuestion() returns 1 before any selection is made.
    int m_question = 1;
    int m_countdown = kCountdownStart;
    long m_entryTime = 0;

    // Strings own their characters, so a stored address or token outlives the const char* buffer
    // it was assigned from.
    std::string m_address;
    std::string m_token;
    int m_port = 0;
    int m_serverId = 0;
    int m_accountId = 0;
    bool m_gameLoginDone = false;
    bool m_autoLoginDue = false;
};
