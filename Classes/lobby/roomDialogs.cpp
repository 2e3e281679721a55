// The lobby's own panels: the daily sign-in, the rename dialog and the real-name form.
#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreLayout.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "RewardRules.h"
#include "Tags.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "roomLayer.h"

namespace {
using WidgetKit::child;

const char* const kDailyLayout = "daily.csb";
const char* const kDailyName = "daily";
// The sign-in panel: its frame, the claim and close buttons, the VIP level, the VIP ratio and the eight
// day marks.
const char* const kDailyFrame = "Panel_1";
const char* const kDailyClaim = "Button_1";
const char* const kDailyClose = "Button_2";
const char* const kDailyVip = "Sprite_1";
const char* const kDailyRatio = "Text_3";
// A pattern, not a node name: expandPath() turns it into the paths Image_1 to Image_8. The order
// counts, because the path at index i becomes m_dayMarks[i] and is later switched by v.marks[i].
const char* const kDailyMarks = "Image_{1-8}";
const char* const kRenameLayout = "rename.csb";
// The rename dialog: its frame, the send button, the host of the name box, the two sex boxes.
const char* const kRenameFrame = "Panel_1";
const char* const kRenameSendButton = "Button_2";
const char* const kRenameHost = "Text_2";
const char* const kRenameMale = "CheckBox_1";
const char* const kRenameFemale = "CheckBox_1_0";
// The settings key that submitRealName() sets to true once the form has been accepted.
const char* const kRealNameKey = "smrz";
constexpr float kSignInLinger = 1.f;  // seconds the panel stays after a claim
constexpr int kRenameSend = 1;
constexpr int kRenameClose = 2;
}  // namespace

// Pairs each layout file with the node names used from it. The names are the same constants that
// Show_Day() and ChangeName() look up, so a node renamed in a layout has to be changed only at the
// constant.
std::vector<LayoutParts> roomLayer::declaredPanels() {
    return {{kDailyLayout, LayoutParts::under(
                               kDailyFrame, {kDailyClaim, kDailyClose, kDailyVip, kDailyRatio, kDailyMarks})},
            {kRenameLayout,
             LayoutParts::under(kRenameFrame, {kRenameSendButton, kRenameHost, kRenameMale, kRenameFemale})}};
}

// Opens the sign-in panel only when the player's flags are present and the sign mark is 0. It runs
// on entering the lobby and again after an accepted rename.
void roomLayer::Check_Day() {
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    if (flag && flag->sign_mark() == 0)
        Show_Day();
}

void roomLayer::Show_Day() {
    // An earlier panel goes first, so the tag leads to one panel and the pointers stored below
    // belong to the one on screen.
    removeChildByTag(TAG_SIGN_IN);
    engine::Node* panel = CoreLayout::load(kDailyLayout);
    if (!panel)
        return;
    CoreLayout::fitToVisible(panel);
    panel->setName(kDailyName);
    addChild(panel, Z_SIGN_IN, TAG_SIGN_IN);
    engine::Node* frame = child(panel, kDailyFrame);
    m_dayButton = widgetIn<engine::Button>(frame, kDailyClaim);
    if (m_dayButton)
        onReleaseOf(m_dayButton, [this] { btn_Day_ok(); });
    const std::vector<std::string> marks = expandPath(kDailyMarks);
    // Every slot is written, with null where there is no path, so no pointer from an earlier panel
    // stays behind.
    for (size_t i = 0; i < m_dayMarks.size(); ++i)
        m_dayMarks[i] = i < marks.size() ? child(frame, marks[i]) : nullptr;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    if (auto* vip = child<engine::Sprite>(frame, kDailyVip)) {
        char picture[40];
        // Without player info the level counts as 0, which gives vip/viplbl0.png.
        std::snprintf(picture, sizeof picture, "vip/viplbl%d.png", info ? info->power() : 0);
        vip->setTexture(std::string(picture));
    }
    if (auto* close = widgetIn<engine::Button>(frame, kDailyClose))
        onReleaseOf(close, [this] { removeChildByTag(TAG_SIGN_IN); });
    if (auto* ratio = child<engine::TextBase>(frame, kDailyRatio))
        ratio->setString(std::to_string(flag ? flag->vip_ratio() : 0));
    // This has to come last: updateDay() does nothing until the panel is attached under its tag,
    // and it works on the button and marks stored above.
    updateDay();
}

void roomLayer::updateDay() {
    // The marks and the claim button belong to the panel, so their pointers must not be touched
    // when no panel is open.
    if (!getChildByTag(TAG_SIGN_IN))
        return;
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    // Missing flags are passed as no days and a mark of 1. Check_Day() opens the panel for a mark
    // of 0, so the fallback is the other state, not an open claim.
    const RewardRules::DayView v =
        RewardRules::dayView(flag ? flag->sign_num() : 0, flag ? flag->sign_mark() : 1);
    for (size_t i = 0; i < m_dayMarks.size(); ++i)
        if (m_dayMarks[i])
            m_dayMarks[i]->setVisible(v.marks[i]);
    if (m_dayButton) {
        m_dayButton->setVisible(v.claimable);
        m_dayButton->setBright(v.claimable);
        m_dayButton->setEnabled(v.claimable);
    }
}

// Only sends the request. The panel stays as it is until DayResp() handles the answer.
void roomLayer::btn_Day_ok() {
    CClientFunctions::getInstance()->sendMsg(game_cmd::INTERFACE_REWARD_GET, nullptr, true);
}

void roomLayer::DayResp(const char* body, int length, int result, void*) {
    // A refused claim closes the panel at once and shows no message.
    if (result != 0) {
        removeChildByTag(TAG_SIGN_IN);
        return;
    }
    base::Int32ID msg;
    if (!readBody(body, length, msg))
        return;
    updateDay();
    char caption[64];
    std::snprintf(caption, sizeof caption, "恭喜领取%d金币！", msg.id());
    showCoinOverlay(caption);
    // The player may have closed the panel while the answer was on its way. The coin overlay is
    // shown in either case; only the delayed removal needs the panel.
    if (engine::Node* panel = getChildByTag(TAG_SIGN_IN))
        panel->runAction(
            engine::Sequence::create(engine::Delay::create(kSignInLinger), engine::RemoveSelf::create()));
}

// Builds the rename dialog afresh on each call. The layout's text node serves only as a template:
// its size and position go to an edit box created here.
void roomLayer::ChangeName() {
    removeChildByTag(TAG_RENAME_DIALOG);
    engine::Node* dialog = CoreLayout::load(kRenameLayout);
    if (!dialog)
        return;
    dialog->setPosition(0, 0);
    addChild(dialog, Z_RENAME_DIALOG, TAG_RENAME_DIALOG);
    engine::Node* frame = child(dialog, kRenameFrame);
    if (auto* send = widgetIn<engine::Button>(frame, kRenameSendButton)) {
        send->setTag(kRenameSend);
        onReleaseOf(send, [this] { touchChangeNameEvent(kRenameSend); });
    }
    // Cleared before the lookup, so that a layout without the host leaves null here and
    // touchChangeNameEvent() ignores the send button.
    m_renameBox = nullptr;
    if (auto* host = child<engine::TextBase>(frame, kRenameHost)) {
        host->setString("");
        engine::EditBox* box = engine::EditBox::create(host->getContentSize(), "zhuce/btn_shuru.png");
        box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        box->setPosition(host->getPosition());
        box->setFont("Paint Boy", 26);
        box->setFontColor(engine::Color3(0, 0, 0));
        box->setPlaceHolder("请输入用户名");
        box->setPlaceholderFontSize(26);
        box->setPlaceholderFontColor(engine::Color3(255, 255, 255));
        box->setMaxLength(10);
        box->setReturnType(engine::EditBox::ReturnType::DONE);
        box->setText("");
        // The box becomes a sibling of the host, not its child, because the position copied above
        // is in the coordinates of the host's parent.
        if (engine::Node* parent = host->getParent())
            parent->addChild(box, 0, TAG_EDIT_BOX);
        m_renameBox = box;
    }
    m_sexMale = child<engine::CheckBox>(frame, kRenameMale);
    m_sexFemale = child<engine::CheckBox>(frame, kRenameFemale);
    for (engine::CheckBox* box : {m_sexMale, m_sexFemale}) {
        if (!box)
            continue;
        // The tags match the values sent with CHANGE_SEX: 1 for the male box, 0 for the female
        // one.
        box->setTag(box == m_sexMale ? 1 : 0);
        box->addEventListener([this](engine::Ref* sender, engine::CheckBox::EventType type) {
            checkBoxCallback(sender, type);
        });
    }
}

// Makes the two boxes behave as a pair by giving the other one the opposite state. Tapping a
// selected male box clears it and so selects the female box.
void roomLayer::checkBoxCallback(engine::Ref* sender, engine::CheckBox::EventType type) {
    engine::CheckBox* other = sender == m_sexMale ? m_sexFemale : sender == m_sexFemale ? m_sexMale : nullptr;
    if (other)
        other->setSelected(type != engine::CheckBox::EventType::SELECTED);
}

void roomLayer::touchChangeNameEvent(int tag) {
    if (tag == kRenameClose) {
        removeChildByTag(TAG_RENAME_DIALOG);
        return;
    }
    if (tag != kRenameSend || !m_renameBox)
        return;
    // The emptiness test runs on the stripped name, so input that stripName() reduces to nothing
    // is refused as well.
    const std::string name = RewardRules::stripName(m_renameBox->getText());
    if (name.empty()) {
        CoreUi::showTip("名字不能为空！", 0, 0);
        return;
    }
    base::StringArray names;
    names.add_array(name);
    CClientFunctions::getInstance()->sendMsg(game_cmd::CHANGE_NAME, &names, true);
    // The sex goes out as a second message after each accepted name, whether or not the player
    // changed it. An absent or unselected male box sends 0.
    base::Int32IDValue sex;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    sex.set_id(info ? info->account_id() : 0);
    sex.set_value(m_sexMale && m_sexMale->isSelected() ? 1 : 0);
    CClientFunctions::getInstance()->sendMsg(game_cmd::CHANGE_SEX, &sex, true);
}

void roomLayer::ChangeNameResp(const char*, int, int result, void*) {
    const RewardRules::RenameAnswer a = RewardRules::renameAnswer(result);
    if (a.accepted) {
        removeChildByTag(TAG_RENAME_DIALOG);
        // The sign-in check is repeated here, so the daily panel can follow once the rename dialog
        // has gone.
        Check_Day();
        return;
    }
    // An empty text means a refusal without a tip. The dialog stays open in both refusal cases, so
    // the player can try again.
    if (*a.text)
        CoreUi::showTip(a.text, 0, 0);
}

void roomLayer::submitRealName() {
    // A box that was never created reads as empty, so the form is refused with the same tip as for
    // blank input.
    const std::string name = m_realName ? m_realName->getText() : "";
    const std::string id = m_realId ? m_realId->getText() : "";
    if (name.empty() || id.empty() || !RewardRules::realIdValid(id)) {
        CoreUi::showTip("输入不能为空或者格式不匹配", 0, 0);
        return;
    }
    engine::Settings::getInstance()->setBoolForKey(kRealNameKey, true);
    WidgetKit::show(m_realForm, false);
}
