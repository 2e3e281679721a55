/*
 * Shows the player's VIP state and replays it after a purchase. On entering, the current level is
 * remembered and updateInfo paints the labels from the data held by CPlayer. A card button sends
 * POINT_TO_MONEY, and a reply with result 0 runs updateInfo again. That method compares the level
 * with m_shownLevel, which is how a rise is noticed and the level-up effect started.
 */
#include "vipLayer.h"

#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreLayout.h"
#include "GameCmd.pb.h"
#include "RewardRules.h"
#include "Tags.h"
#include "engine/engine.h"
#include "playAudio.h"
#include "rechargeLayer.h"

namespace {
const char* const kLayout = "vip.csb";
const char* const kFlame = "fire.csb";
const char* const kLevelUp = "vipshengji.csb";
// The level-up effect: the panel the level's digits stand on and the first digit.
const char* const kLevelUpPanel = "Panel_1/Panel_2";
const char* const kLevelUpDigit = "Sprite_7";
const char* const kLevelUpSound = "audio/viplevelup.mp3";
constexpr int kOpenTo = 30;
constexpr int kFlameFrames = 60;
constexpr int kLevelUpFrames = 100;

// Level 3 gives "vip/viplbl3.png". The longest int makes 25 characters, so 32 bytes hold the name
// for every level.
std::string badge(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "vip/viplbl%d.png", level);
    return name;
}
}  // namespace

// Names the same file, panel and digit that playLevelUp looks up, from the same constants, so the
// two cannot drift apart.
LayoutParts vipLayer::declaredLevelUp() {
    return {kLevelUp, LayoutParts::under(kLevelUpPanel, {kLevelUpDigit})};
}

bool vipLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    commands<vipLayer>(Moment::Creation, {{game_cmd::POINT_TO_MONEY_RESP, &vipLayer::BuyCardResp}});
    return true;
}

void vipLayer::bindWidgets() {
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    if (engine::Node* root = layoutRoot())
        CoreLayout::fitToVisible(root);
    // The card buttons run backwards in the layout: Button_5 is card 1, Button_4 card 2 and
    // Button_3 card 3.
    widgets({
        tap("Panel_1/Button_1", [this] { TouchClose(); }),
        tap("Panel_1/Button_2", [this] { TouchAdd(); }),
        fill("Panel_1/Button_5", m_cards[0]).touchable().pressed().onTap([this] { TouchBuy(1); }),
        fill("Panel_1/Button_4", m_cards[1]).touchable().pressed().onTap([this] { TouchBuy(2); }),
        fill("Panel_1/Button_3", m_cards[2]).touchable().pressed().onTap([this] { TouchBuy(3); }),
        tap("Panel_1/Button_6", [this] { TouchKnow(); }),
        tap("Panel_1/Panel_2/Button_close", [this] { TouchKnowClose(); }),
        fill("Panel_1/Panel_2", m_info),
        fill("Panel_1/Text_1", m_progress),
        fill("Panel_1/viplbl0_2", m_level),
        fill("Panel_1/viplbl1_3", m_next),
        fill("Panel_1/LoadingBar_1", m_bar),
        fill("Panel_1/Text_2", m_diamonds),
    });
    for (int t = 1; t <= 3; ++t)
        if (m_cards[t - 1])
            m_cards[t - 1]->setTag(t);
}

void vipLayer::onEnter() {
    ScreenBase::onEnter();
    playLayout(0, kOpenTo, false);
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    // Entering never plays the level-up.
    m_shownLevel = info ? info->power() : 0;
    // Has to follow the assignment to m_shownLevel. With that still 0 and a player of level 3,
    // updateInfo would see 3 > 0 and play the effect.
    updateInfo();
}

void vipLayer::updateInfo() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    // Missing player data counts as 0 here and below, so the dialog then shows level 0 and a score
    // of "0/0".
    const int level = info ? info->power() : 0;
    const int64_t s = flag ? flag->vip_score() : 0;
    const int64_t n = flag ? flag->vipnext_score() : 0;
    const int64_t b = flag ? flag->viplast_score() : 0;
    if (m_level)
        m_level->setTexture(badge(level));
    // At the top level there is no next badge to name, so the sprite is hidden instead of being
    // given a picture.
    if (m_next) {
        if (level + 1 > RewardRules::kVipTop)
            m_next->setVisible(false);
        else
            m_next->setTexture(badge(level + 1));
    }
    if (m_bar)
        m_bar->setPercent(RewardRules::vipPercent(s, b, n));
    char text[48];
    if (m_diamonds) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(info ? info->point() : 0));
        m_diamonds->setString(text);
    }
    if (m_progress) {
        // Both numbers are measured from the start of the current level: score 150 with bounds 100
        // and 300 reads "50/200".
        std::snprintf(text, sizeof text, "%lld/%lld", static_cast<long long>(s - b),
                      static_cast<long long>(n - b));
        m_progress->setString(text);
    }
    playFlame();
    // Only a rise counts. Going from 2 to 3 plays once, because playLevelUp then stores 3 and the
    // next refresh finds nothing higher.
    if (level > m_shownLevel)
        playLevelUp(level);
}

void vipLayer::playFlame() {
    engine::Node* flame = CoreLayout::load(kFlame);
    if (!flame)
        return;
    // Centre anchor and half the content size put the flame mid-screen; this relies on bindWidgets
    // having set the content size to the visible size.
    flame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    flame->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(flame);
    CoreLayout::play(flame, kFlame, 0, kFlameFrames, false, 1.f,
                     [flame] { flame->runAction(engine::RemoveSelf::create()); });
}

// The first digit reuses the sprite of the layout, and the others are new sprites placed to its
// right.
void vipLayer::playLevelUp(int level) {
    if (engine::Node* effect = CoreLayout::load(kLevelUp)) {
        addChild(effect, 0, TAG_VIP_ANIMATION);
        CoreLayout::play(effect, kLevelUp, 0, kLevelUpFrames, false, 1.f,
                         [effect] { effect->runAction(engine::RemoveSelf::create()); });
        engine::Node* panel = widgetIn(effect, kLevelUpPanel);
        auto* first = widgetIn<engine::Sprite>(panel, kLevelUpDigit);
        if (first) {
            const std::vector<std::string> digits = RewardRules::vipDigits(level);
            for (size_t i = 0; i < digits.size(); ++i) {
                if (i == 0) {
                    first->setTexture(digits[0]);
                    continue;
                }
                engine::Sprite* digit = engine::Sprite::create(digits[i]);
                if (!digit)
                    continue;
                digit->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                digit->setContentSize(first->getContentSize());
                // With the first digit at x 100 and 40 wide, the second stands at 140 and the
                // third at 180.
                digit->setPosition(first->getPositionX() + first->getContentSize().width * float(i),
                                   first->getPositionY());
                panel->addChild(digit);
            }
        }
    }
    // Outside the block above on purpose of order: even if the effect fails to load, the sound
    // plays and the level is recorded, so the next refresh does not start it again.
    playAudio::getInstance()->playEffect(kLevelUpSound, 0);
    ++m_levelUps;
    m_shownLevel = level;
}

void vipLayer::TouchClose() {
    closeSelf();
}

void vipLayer::TouchAdd() {
    if (rechargeLayer* recharge = rechargeLayer::create()) {
        recharge->setPosition(0, 0);
        addChild(recharge, Z_SCREEN);
    }
}

void vipLayer::TouchBuy(int tag) {
    base::Int32IDValue msg;
    msg.set_id(tag);
    msg.set_value(1);
    CClientFunctions::getInstance()->sendMsg(game_cmd::POINT_TO_MONEY, &msg, true);
}

void vipLayer::TouchKnow() {
    if (m_info)
        m_info->setVisible(true);
}

void vipLayer::TouchKnowClose() {
    if (m_info)
        m_info->setVisible(false);
}

// The body is not read; the new figures come from CPlayer. A non-zero result leaves the dialog as
// it is.
void vipLayer::BuyCardResp(const char*, int, int result, void*) {
    if (result == 0)
        updateInfo();
}
