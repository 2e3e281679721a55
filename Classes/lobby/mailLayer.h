#pragma once
// Mail box (lobby child 563): system mails and mails from players, a reading panel, and for players
// above VIP 18 a form that sends a mail to an account id.
#include <string>
#include <vector>

#include "LayoutParts.h"
#include "PlayerRecords.h"
#include "ScreenBase.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace engine {
class EditBox;
class TextBase;
}  // namespace engine

class mailLayer : public ScreenBase {
    SCREEN_CREATE(mailLayer)
    void onEnter() override;

    void updateMailLayer(int tab);
    void updateMailSysItem(int index);
    void updateMailUserItem(int index);

    void TouchClose();
    void TouchSystem();
    void TouchUser();
    void TouchSend();
    void TouchSendMsg();
    void selectedSysItemEvent(engine::Ref* sender, engine::ListView::EventType type);
    void selectedUserItemEvent(engine::Ref* sender, engine::ListView::EventType type);

    // The row layout the list lays out per mail and the names it looks up in it.
    static LayoutParts declaredRow();
    // The target id typed in the form: its decimal value, 0 for text that is not a number.
    static long long targetIdOf(const std::string& text);
    static bool targetIdAllowed(long long id) { return id >= kMinTargetId && id <= kMaxTargetId; }
    // Sending needs a VIP level above this.
    static constexpr int kSendVip = 18;
    static constexpr long long kMinTargetId = 100000;
    static constexpr long long kMaxTargetId = 1000000000;
    static constexpr int kTargetMaxChars = 12;
    static constexpr int kTextMaxChars = 250;
    static constexpr int kEditTag = 103;
    static constexpr const char* kBadTargetText = "请输入5-10位UID";

    bool canSend() const { return m_canSend == 1; }
    engine::EditBox* targetBox() const { return m_targetBox; }
    engine::EditBox* textBox() const { return m_textBox; }

protected:
    void bindWidgets() override;

private:
    void bindMailWidgets();
    void showItem(const std::vector<_MailInfo>& mails, int index);
    engine::EditBox* makeEditBox(engine::Node* holder, const char* placeholder, float placeholderSize,
                                 int maxChars);

    int m_canSend = 0;
    std::vector<_MailInfo> m_sysMails;
    std::vector<_MailInfo> m_userMails;
    engine::Widget* m_sysTab = nullptr;
    engine::Widget* m_userTab = nullptr;
    engine::Widget* m_sendTab = nullptr;
    engine::Node* m_compose = nullptr;
    engine::EditBox* m_targetBox = nullptr;
    engine::EditBox* m_textBox = nullptr;
    engine::ListView* m_list = nullptr;
    engine::Node* m_reading = nullptr;
    engine::Node* m_empty = nullptr;
    engine::TextBase* m_readingText = nullptr;
    engine::Node* m_targetHost = nullptr;
    engine::Node* m_textHost = nullptr;
};
