/*
 * Fills a profile's base-information page from message data, finding the widgets by name under the
 * page node it is given. draw() is the main path: it handles the avatar, VIP badge, texts, level
 * bar and best hand in turn and takes the computed texts from ProfileRules, while drawItems()
 * separately fills the counts on the gifts and props pages. Nothing is kept here between calls;
 * what lasts sits in the widget tree, where the avatar has a fixed tag, and in the shared texture
 * cache, so a page can be redrawn over itself.
 */
#include "ProfilePage.h"

#include <cstdio>
#include <iterator>

#include "Base.pb.h"
#include "CPlayer.h"
#include "CoreLayout.h"
#include "DB.pb.h"
#include "HttpCusClient.h"
#include "LayoutParts.h"
#include "LobbyRules.h"
#include "LogicMsg.pb.h"
#include "ProfileRules.h"
#include "Tags.h"
#include "WidgetKit.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/Timeline.h"

namespace ProfilePage {

namespace {

// The page's other names: the UID, sex, level, title, coins, points, charm and record texts, the level bar
// with its text, the VIP badge, the sex icon, the best hand's cards.
constexpr const char* kUid = "Text_2";
constexpr const char* kSex = "Text_3";
constexpr const char* kLevel = "Text_4";
constexpr const char* kTitle = "Text_6";
constexpr const char* kCoins = "Text_7";
constexpr const char* kPoints = "Text_8";
constexpr const char* kCharm = "Text_9";
constexpr const char* kWinLose = "Text_20";
constexpr const char* kWinRate = "Text_21";
constexpr const char* kLevelBar = "LoadingBar_1";
constexpr const char* kLevelBarText = "Text_49";
constexpr const char* kVipBadge = "bigvip12_2";
constexpr const char* kSexIcon = "icon_sex";
// A pattern for declaredPaths(), not a name to look up; drawCards() uses the single names below.
constexpr const char* kCards = "card_{1-3}";
constexpr const char* kCardNames[3] = {"card_1", "card_2", "card_3"};  // kCards, one by one

// Gift and prop labels by item id, on the gifts and props pages.
struct ItemLabel {
    // Compared with item_id() of the incoming list; ids may have gaps, as the gift labels go from
    // 4 to 6.
    int item;
    const char* label;
};
constexpr ItemLabel kGiftLabels[] = {
    {1, "Text_11"}, {2, "Text_11_0"}, {3, "Text_11_0_0"}, {4, "Text_11_0_0_0"}, {6, "Text_11_0_0_1"}};
constexpr ItemLabel kPropLabels[] = {{7, "Text_23"}, {8, "Text_24"}, {9, "Text_25"}, {21, "Text_25_0"}};

// Tested for equality, so level 19 gets its badge but no aura.
constexpr int kVipTop = 20;

engine::Text* text(engine::Node* page, const char* name) {
    return WidgetKit::seek<engine::Text>(page, name);
}

// The call is qualified because this three-argument overload hides the two-argument one inside the
// unnamed namespace. An absent widget arrives there as null and is ignored.
void setText(engine::Node* page, const char* name, const std::string& value) {
    ProfilePage::setText(text(page, name), value);
}

// Level 0 hides the badge; another level shows its own picture, so 7 loads bigvip/bigvip7.png. The
// aura goes on the avatar frame and does not depend on the badge being found.
void drawVip(engine::Node* page, engine::Sprite* frame, int vip) {
    auto* badge = WidgetKit::seek<engine::Sprite>(page, kVipBadge);
    if (badge) {
        badge->setVisible(vip != 0);
        if (vip != 0) {
            char file[40];
            std::snprintf(file, sizeof file, "bigvip/bigvip%d.png", vip);
            badge->setTexture(file);
        }
    }
    if (vip == kVipTop)
        drawAura(frame);
}

}  // namespace

void setText(engine::TextBase* t, const std::string& value) {
    // The profiles' texts are sized by their text alone (no code sizes them), so one that already reads
    // so would be laid out to the same size again.
    if (t && t->getString() != value)
        t->setString(value);
}

void drawAura(engine::Node* frame) {
    WidgetKit::vipAura(frame, Z_VIP_AURA, TAG_VIP_AURA, true);
}

LayoutParts declaredAura() {
    return {WidgetKit::kVipAuraLayout, {}};
}

// Must be kept in step with the lookups in draw() and drawItems(): a name added there needs its
// path here too.
std::vector<std::string> declaredPaths() {
    std::vector<std::string> paths =
        LayoutParts::under(kPage, {kName, kUid, kSex, kLevel, kTitle, kCoins, kPoints, kCharm, kSign, kTel,
                                   kWinLose, kWinRate, kLevelBar, kVipBadge, kSexIcon, kCards, kAvatarFrame});
    // The level text sits under the bar rather than directly under the page, which is why draw()
    // also looks it up from the bar.
    paths.push_back(std::string(kPage) + "/" + kLevelBar + "/" + kLevelBarText);
    for (const ItemLabel& l : kGiftLabels) paths.push_back(std::string(kGiftsPage) + "/" + l.label);
    for (const ItemLabel& l : kPropLabels) paths.push_back(std::string(kPropsPage) + "/" + l.label);
    return paths;
}

// Matches each received item against the label table of the chosen page. A label whose item is not
// in the list keeps the text it had.
void drawItems(engine::Node* page, bool gifts, const logic_msg::ItemGetListResp& msg) {
    if (!page)
        return;
    const ItemLabel* labels = gifts ? kGiftLabels : kPropLabels;
    const size_t count = gifts ? std::size(kGiftLabels) : std::size(kPropLabels);
    for (const base::ItemInfo& item : msg.item_list().list())
        for (size_t i = 0; i < count; ++i)
            if (labels[i].item == item.item_id())
                setText(ScreenBase::widgetIn<engine::Text>(page, labels[i].label),
                        std::to_string(item.item_num()));
}

// The plain decimal id, so account 1234 has key "1234"; a downloaded picture must be stored under
// this same key for drawAvatar() to find it.
std::string avatarKey(int accountId) {
    return std::to_string(accountId);
}

// Works in two stages: the picture named by get_icon() goes in first, then the account's cached
// texture replaces it. With no cached texture the first picture stays and a download is requested;
// the call does not wait for it, so a later draw picks the texture up from the cache.
void drawAvatar(engine::Sprite* frame, const base::PlayerInfo& info) {
    if (!frame)
        return;
    char icon[64] = {0};
    CPlayer::getInstance()->get_icon(info.account_id(), icon, info.sex());
    // One avatar at a time: a redraw puts the new picture into the earlier sprite (as a new sprite of
    // that picture would be) instead of stacking or building another.
    auto* sprite = dynamic_cast<engine::Sprite*>(frame->getChildByTag(TAG_PROFILE_AVATAR));
    if (sprite) {
        if (!sprite->setTexture(icon))
            return;
    } else {
        sprite = engine::Sprite::create(icon);
        if (!sprite)
            return;
        // Reached when the tag holds no sprite; clearing it keeps a child of another type from
        // sharing the tag with the new sprite and being found first next time.
        frame->removeChildByTag(TAG_PROFILE_AVATAR);
        frame->addChild(sprite, 0, TAG_PROFILE_AVATAR);
    }
    if (engine::Texture* cached =
            engine::TextureCache::getInstance()->getTextureForKey(avatarKey(info.account_id()))) {
        engine::log("xx_x_xx texture cached ,do not need to get");
        sprite->setTexture(cached);
    } else {
        engine::log("tx not found ,get from http");
        HttpCusClient::getInstance()->imgOtherHttpRequest(info.account_id());
    }
    // Measured after the last texture change, so the scale is worked out from the size the sprite
    // reports then.
    const engine::Size box = frame->getContentSize();
    const engine::Size own = sprite->getContentSize();
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(0, 0);
    // Each axis is scaled by itself to fill the frame: a 60x80 picture in a 120x120 frame gets 2
    // and 1.5. The check avoids dividing by zero.
    if (own.width > 0 && own.height > 0) {
        sprite->setScaleX(box.width / own.width);
        sprite->setScaleY(box.height / own.height);
    }
}

void drawCards(engine::Node* page, const db::DBMaxCardInfo& maxCard) {
    const int cards[3][2] = {{maxCard.type_1(), maxCard.num_1()},
                             {maxCard.type_2(), maxCard.num_2()},
                             {maxCard.type_3(), maxCard.num_3()}};
    for (size_t i = 0; i < 3; ++i) {
        auto* card = WidgetKit::seek<engine::Sprite>(page, kCardNames[i]);
        if (!card)
            continue;
        // Number 0 means there is no such card, so the widget is hidden before a picture name is
        // built from it.
        if (cards[i][1] == 0) {
            card->setVisible(false);
            continue;
        }
        card->setTexture(WidgetKit::cardPicture(cards[i][0], cards[i][1]));
        card->setVisible(true);
    }
}

void draw(engine::Node* page, const base::PlayerInfo& info, const base::PlayerFlag& flag,
          const db::DBMaxCardInfo& maxCard) {
    if (!page)
        return;
    auto* frame = WidgetKit::seek<engine::Sprite>(page, kAvatarFrame);
    drawAvatar(frame, info);
    drawVip(page, frame, info.power());

    // Looked up once and kept, since the colour, chosen by VIP level, is set on the same widget as
    // the text.
    if (auto* name = text(page, kName)) {
        setText(name, info.name());
        name->setTextColor(LobbyRules::nameColour(info.power()));
    }
    // Shared by the number texts below; setText() takes a std::string, so each value is copied out
    // before the buffer is overwritten.
    char line[64];
    std::snprintf(line, sizeof line, "UID:%d", info.account_id());
    setText(page, kUid, line);
    setText(page, kLevel, info.str_level());

    if (auto* bar = WidgetKit::seek<engine::LoadingBar>(page, kLevelBar)) {
        bar->setPercent(ProfileRules::levelPercent(flag.score(), flag.last_score(), flag.score_next()));
        setText(bar, kLevelBarText,
                ProfileRules::levelText(flag.score(), flag.last_score(), flag.score_next()));
    }

    // Only 1 counts as male; any other value, 0 included, gets the female text and icon.
    const bool male = info.sex() == 1;
    if (auto* sexText = text(page, kSex)) {
        // The text is still filled in while hidden; the icon below is what shows the sex.
        sexText->setVisible(false);
        setText(sexText, male ? "男" : "女");
    }
    if (auto* icon = WidgetKit::seek<engine::Sprite>(page, kSexIcon))
        icon->setTexture(male ? "Info/icon_nan.png" : "Info/icon_nv.png");

    setText(page, kTitle, info.str_title());
    // Cast to long long so that the argument matches %lld whatever 64-bit type the message field
    // has.
    std::snprintf(line, sizeof line, "%lld", static_cast<long long>(info.money()));
    setText(page, kCoins, line);
    std::snprintf(line, sizeof line, "%lld", static_cast<long long>(info.point()));
    setText(page, kPoints, line);
    std::snprintf(line, sizeof line, "%d", info.charm());
    setText(page, kCharm, line);

    setText(page, kWinLose, ProfileRules::winLoseText(flag.win(), flag.lose()));
    setText(page, kWinRate, ProfileRules::winRateText(flag.win(), flag.lose()));
    setText(page, kSign, info.sign());
    setText(page, kTel, info.tel());
    drawCards(page, maxCard);
}

}  // namespace ProfilePage
