/*
 * Builds the gift panel over a profile and turns its taps into calls of the owner's send callback.
 * open() lays out the panel and binds its buttons: a gift button leads to giftSend(), which sends
 * one piece at once or, for fairy grass, shows the amount panel, whose send button leads to
 * caoSend(). The panel node is held by reference and the amount box by a plain pointer into it, so
 * the two are cleared together. The button handlers capture this object, so it must outlive the
 * taps they can receive.
 */
#include "GiftPanel.h"

#include <string>

#include "CPlayer.h"
#include "CoreUi.h"
#include "ProfileRules.h"
#include "ScreenBase.h"
#include "Tags.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kGiftLayout = "gift.csb";
// The gifts panel with its close button and six gift buttons; the amount panel with the host of its box,
// its send and its close.
constexpr const char* kGifts = "Panel_1";
constexpr const char* kGiftsClose = "Button_close";
constexpr const char* kGiftButtons = "Button_{1-6}";
constexpr const char* kAmount = "Panel_3";
constexpr const char* kAmountHost = "Text_8";
constexpr const char* kAmountSend = "Button_8";
constexpr const char* kAmountClose = "Button_7";
constexpr const char* kBoxBackground = "zhuce/btn_shuru.png";
constexpr const char* kBoxFont = "Paint Boy";
constexpr int kAmountChars = 6;
constexpr int kRechargeMode = 1;

}  // namespace

LayoutParts GiftPanel::declared() {
    LayoutParts parts{kGiftLayout, LayoutParts::under(kGifts, {kGiftsClose, kGiftButtons})};
    for (const std::string& p : LayoutParts::under(kAmount, {kAmountHost, kAmountSend, kAmountClose}))
        parts.paths.push_back(p);
    return parts;
}

void GiftPanel::open(engine::Node* host, engine::Node* window, std::function<void()> closeAll) {
    if (!host)
        return;
    if (window)
        window->setVisible(false);
    // The old panel leaves the host, and its reference and box pointer are dropped, before the new
    // layout is created. If that creation fails, panel() and amountBox() are null instead of
    // naming the old panel.
    host->removeChildByTag(TAG_GIFT_PANEL);
    m_panel.reset();
    m_box = nullptr;
    engine::Node* panel = engine::LayoutLoader::createNode(kGiftLayout);
    if (!panel)
        return;
    m_panel.reset(panel);
    host->addChild(panel, Z_GIFT_PANEL, TAG_GIFT_PANEL);

    engine::Node* amount = amountPanel();
    if (auto* holder = ScreenBase::widgetIn<engine::Text>(amount, kAmountHost)) {
        holder->setString("1");
        m_box = engine::EditBox::create(holder->getContentSize(), kBoxBackground);
        if (m_box) {
            m_box->setAnchorPoint(engine::Vec2(0, 0));
            m_box->setPosition(0, 0);
            m_box->setFontName(kBoxFont);
            m_box->setFontSize(20);
            m_box->setFontColor(engine::Color3(0, 0, 0));
            m_box->setPlaceholderFontName(kBoxFont);
            m_box->setPlaceholderFontSize(20);
            m_box->setPlaceholderFontColor(engine::Color3(0, 0, 0));
            m_box->setMaxLength(kAmountChars);
            m_box->setReturnType(engine::EditBox::ReturnType::DONE);
            m_box->setText(holder->getString());
            holder->addChild(m_box, 0, TAG_EDIT_BOX);
        }
    }

    engine::Node* gifts = ScreenBase::widgetIn(panel, kGifts);
    ScreenBase::onReleaseOf(ScreenBase::widgetIn<engine::Button>(gifts, kGiftsClose), std::move(closeAll));
    for (const std::string& name : ScreenBase::expandPath(kGiftButtons)) {
        auto* b = ScreenBase::widgetIn<engine::Button>(gifts, name);
        if (!b)
            continue;
        // The id is copied into the handler here, so the tag must already be right in the layout
        // when open() runs.
        const int prop = b->getTag();
        ScreenBase::onReleaseOf(b, [this, prop] { giftSend(prop); });
    }
    ScreenBase::onReleaseOf(ScreenBase::widgetIn<engine::Button>(amount, kAmountSend), [this] { caoSend(); });
    ScreenBase::onReleaseOf(ScreenBase::widgetIn<engine::Button>(amount, kAmountClose), [this] {
        if (engine::Node* a = amountPanel())
            a->setVisible(false);
    });
}

void GiftPanel::close() {
    if (m_panel)
        m_panel->removeFromParent();
    // The box pointer goes with the panel: it points at a child that may be freed once this
    // reference is dropped.
    m_panel.reset();
    m_box = nullptr;
}

engine::Node* GiftPanel::amountPanel() const {
    return m_panel ? ScreenBase::widgetIn(m_panel.get(), kAmount) : nullptr;
}

void GiftPanel::giftSend(int propId) {
    if (propId == kFairyGrass) {
        if (engine::Node* a = amountPanel())
            a->setVisible(true);
        return;
    }
    if (m_send)
        m_send(propId, 1);
}

void GiftPanel::caoSend() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    engine::EditBox* box = amountBox();
    // A missing box counts as empty text and a missing player as 0 coins, so both still pass
    // through the same rule and its outcomes.
    const ProfileRules::FairyGrass f =
        ProfileRules::fairyGrass(box ? box->getText() : std::string(), info ? info->money() : 0);
    if (f.outcome == ProfileRules::FairyGrass::Nothing)
        return;
    if (f.outcome == ProfileRules::FairyGrass::NotEnough) {
        CoreUi::showTip("钱币不够", kRechargeMode);
        return;
    }
    // The amount panel stays open after a send, so the player can send again without tapping the
    // fairy-grass button.
    if (m_send)
        m_send(kFairyGrass, f.amount);
}
