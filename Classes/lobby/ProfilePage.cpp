#include "ProfilePage.h"

#include <cstdio>

#include "Base.pb.h"
#include "CPlayer.h"
#include "CoreLayout.h"
#include "DB.pb.h"
#include "HttpCusClient.h"
#include "LobbyRules.h"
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

constexpr const char* kAuraLayout = "vipmove.csb";
constexpr int kAuraWidthBase = 110;
constexpr int kVipTop = 20;

engine::Text* text(engine::Node* page, const char* name) {
    return WidgetKit::seek<engine::Text>(page, name);
}

void setText(engine::Node* page, const char* name, const std::string& value) {
    if (auto* t = text(page, name))
        t->setString(value);
}

void drawVip(engine::Node* page, engine::Sprite* frame, int vip) {
    auto* badge = WidgetKit::seek<engine::Sprite>(page, "bigvip12_2");
    if (badge) {
        badge->setVisible(vip != 0);
        if (vip != 0) {
            char file[40];
            std::snprintf(file, sizeof file, "bigvip/bigvip%d.png", vip);
            badge->setTexture(file);
        }
    }
    if (vip != kVipTop || !frame || frame->getChildByTag(TAG_VIP_AURA))
        return;
    engine::Node* aura = engine::LayoutLoader::createNode(kAuraLayout);
    if (!aura)
        return;
    const engine::Size size = frame->getContentSize();
    engine::log("img icon width siz: %f ", size.width);
    aura->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    aura->setPosition(size.width / 2, size.height / 2);
    aura->setScale(size.width / kAuraWidthBase);
    frame->addChild(aura, Z_VIP_AURA, TAG_VIP_AURA);
    if (engine::Timeline* timeline = engine::LayoutLoader::createTimeline(kAuraLayout)) {
        timeline->setTimeSpeed(timeline->getTimeSpeed() / 3);
        aura->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 20, true);
    }
}

}  // namespace

std::string avatarKey(int accountId) {
    return std::to_string(accountId);
}

void drawAvatar(engine::Sprite* frame, const base::PlayerInfo& info) {
    if (!frame)
        return;
    char icon[64] = {0};
    CPlayer::getInstance()->get_icon(info.account_id(), icon, info.sex());
    engine::Sprite* sprite = engine::Sprite::create(icon);
    if (!sprite)
        return;
    if (engine::Texture* cached =
            engine::TextureCache::getInstance()->getTextureForKey(avatarKey(info.account_id()))) {
        engine::log("xx_x_xx texture cached ,do not need to get");
        sprite->setTexture(cached);
    } else {
        engine::log("tx not found ,get from http");
        HttpCusClient::getInstance()->imgOtherHttpRequest(info.account_id());
    }
    const engine::Size box = frame->getContentSize();
    const engine::Size own = sprite->getContentSize();
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(0, 0);
    if (own.width > 0 && own.height > 0) {
        sprite->setScaleX(box.width / own.width);
        sprite->setScaleY(box.height / own.height);
    }
    // One avatar at a time: a redraw replaces the earlier sprite instead of stacking another.
    frame->removeChildByTag(TAG_PROFILE_AVATAR);
    frame->addChild(sprite, 0, TAG_PROFILE_AVATAR);
}

void drawCards(engine::Node* page, const db::DBMaxCardInfo& maxCard) {
    const int cards[3][2] = {{maxCard.type_1(), maxCard.num_1()},
                             {maxCard.type_2(), maxCard.num_2()},
                             {maxCard.type_3(), maxCard.num_3()}};
    for (int i = 0; i < 3; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "card_%d", i + 1);
        auto* card = WidgetKit::seek<engine::Sprite>(page, name);
        if (!card)
            continue;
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
    auto* frame = WidgetKit::seek<engine::Sprite>(page, "touxiang1_4");
    drawAvatar(frame, info);
    drawVip(page, frame, info.power());

    if (auto* name = text(page, "Text_1")) {
        name->setString(info.name());
        name->setTextColor(LobbyRules::nameColour(info.power()));
    }
    char line[64];
    std::snprintf(line, sizeof line, "UID:%d", info.account_id());
    setText(page, "Text_2", line);
    setText(page, "Text_4", info.str_level());

    if (auto* bar = WidgetKit::seek<engine::LoadingBar>(page, "LoadingBar_1")) {
        bar->setPercent(ProfileRules::levelPercent(flag.score(), flag.last_score(), flag.score_next()));
        setText(bar, "Text_49", ProfileRules::levelText(flag.score(), flag.last_score(), flag.score_next()));
    }

    const bool male = info.sex() == 1;
    if (auto* sexText = text(page, "Text_3")) {
        sexText->setVisible(false);
        sexText->setString(male ? "男" : "女");
    }
    if (auto* icon = WidgetKit::seek<engine::Sprite>(page, "icon_sex"))
        icon->setTexture(male ? "Info/icon_nan.png" : "Info/icon_nv.png");

    setText(page, "Text_6", info.str_title());
    std::snprintf(line, sizeof line, "%lld", static_cast<long long>(info.money()));
    setText(page, "Text_7", line);
    std::snprintf(line, sizeof line, "%lld", static_cast<long long>(info.point()));
    setText(page, "Text_8", line);
    std::snprintf(line, sizeof line, "%d", info.charm());
    setText(page, "Text_9", line);

    setText(page, "Text_20", ProfileRules::winLoseText(flag.win(), flag.lose()));
    setText(page, "Text_21", ProfileRules::winRateText(flag.win(), flag.lose()));
    setText(page, "Text_18", info.sign());
    setText(page, "Text_19", info.tel());
    drawCards(page, maxCard);
}

}  // namespace ProfilePage
