#include "DiceLayer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "ScreenFactory.h"
#include "SideGameMusic.h"
#include "TipsTwo.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "playAudio.h"

namespace {

using WidgetKit::ownAccount;
using WidgetKit::ownMoney;

using DiceRules::kAreaCount;

const char* const kGameMusic = "audio/shaizi_game.mp3";
const char* const kResultMusic = "audio/shaizi_result.mp3";
const char* const kShakeSound = "audio/shaizi.mp3";
const char* const kChipSound = "audio/Yajinbi.mp3";
const char* const kDingSound = "audio/ding.mp3";
const char* const kClosedBanner = "shaibao/no.png";
const char* const kLimitBanner = "shaibao/xian.png";
const char* const kStartBanner = "shaibao/kai.png";
const char* const kBetsClosedBanner = "shaibao/mai.png";
const char* const kStakeBubble = "chatpop.png";
const char* const kRevealBannerName = "revealBanner";
const char* const kHistoryBack = "shaibao/history_2.png";
const char* const kDieFace = "shaibao/shai%d.png";
const char* const kTrendDie = "shaibao/touzi%d.png";
const char* const kFont = "";
const char* const kCupPictures[] = {"ani1_1", "ani3_3", "ani5_5", "ani8_8", "ani9_9"};

constexpr int kEnterValue = 0;
constexpr int kLeaveValue = 1;
constexpr int kBetting = 0;
constexpr int kClosed = 1;
constexpr int kExpandedRows = 10;
constexpr int kShortRows = 4;
constexpr int kShakeFrom = 4;
constexpr int kResultFrom = 10;

const engine::Color3 kRed(255, 0, 0);
const engine::Color3 kYellow(255, 255, 0);

bool ended(DiceLayer::TouchType type) {
    return type == DiceLayer::TouchType::ENDED;
}

std::string number(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", v);
    return buf;
}

std::string picture(const char* pattern, int face) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, face);
    return buf;
}

bool validFace(int face) {
    return face >= 1 && face <= 6;
}

// Amounts from the network are added without passing the 32-bit field.
int saturatingAdd(int a, int b) {
    const int64_t s = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::max<int64_t>(std::numeric_limits<int>::min(),
                                              std::min<int64_t>(s, std::numeric_limits<int>::max())));
}

engine::Label* label(const std::string& text, float size) {
    return engine::Label::createWithSystemFont(text, kFont, size);
}

void setFace(engine::Sprite* die, int face) {
    if (die && validFace(face))
        die->setTexture(picture(kDieFace, face));
}

int64_t totalOf(int a, int b, int c) {
    return static_cast<int64_t>(a) + b + c;
}

}  // namespace

const std::vector<std::string>& DiceLayer::layoutNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "Panel_1",
            "Panel_1/Button_37",
            "Panel_1/Button_39",
            "Panel_1/Button_38",
            "Panel_1/Button_guize",
            "Panel_1/Panel_50/Button_close",
            "Panel_1/Button_1",
            "Panel_1/Text_35_1",
            "Panel_1/Text_35_2",
            "Panel_1/Text_35_1_0",
            "Panel_1/LoadingBar_1",
            "Panel_1/bg_jindu_shaizi_51",
            "Panel_1/Panel_3/Button_history",
            "Panel_1/Panel_3/Panel_4",
            "Panel_1/Panel_15/Text_1",
            "Panel_1/Panel_15/Text_2",
            "Panel_1/Panel_15/Text_3",
            "Panel_1/Panel_16",
            "Panel_1/Panel_17/shai1",
            "Panel_1/Panel_17/shai2",
            "Panel_1/Panel_17/shai3",
            "Panel_1/Panel_17/Text_40",
            "Panel_1/Panel_18/Text_1_32",
            "Panel_1/Panel_10/Text_23",
            "Panel_1/Panel_10/Panel_11/Text_26",
            "Panel_1/Panel_10/Panel_11_0/Text_28",
            "Panel_1/Panel_10/Text_27",
            "Panel_1/Panel_10/touzi1",
            "Panel_1/Panel_10/touzi2",
            "Panel_1/Panel_10/touzi3",
            "Panel_1/Panel_10/Panel_13",
            "Panel_1/Panel_10/Panel_14",
        };
        for (const char* cup : kCupPictures) n.push_back(std::string("Panel_1/Panel_17/") + cup);
        for (int i = 0; i < DiceRules::kChipCount; ++i)
            n.push_back(std::string("Panel_1/") + DiceRules::chip(i).button);
        for (int area = 1; area <= kAreaCount; ++area)
            n.push_back("Panel_1/Panel_chouma/Sprite_" + number(area));
        for (int d = 1; d <= 6; ++d) n.push_back("Panel_1/Panel_2/Button_1_" + number(d));
        for (int t = 4; t <= 17; ++t) n.push_back("Panel_1/Panel_2/Button_2_" + number(t));
        for (int d = 1; d <= 6; ++d) n.push_back("Panel_1/Panel_2/Button_3_" + number(d));
        for (const char* b : {"Button_all", "Button_xiao", "Button_da"})
            n.push_back(std::string("Panel_1/Panel_2/") + b);
        return n;
    }();
    return names;
}

DiceLayer::DiceLayer() = default;

bool DiceLayer::init() {
    if (!ScreenBase::init())
        return false;
    commands<DiceLayer>(Moment::Creation, {
                                              {game_cmd::DICE_ENTER_RESP, &DiceLayer::EnterResp},
                                              {game_cmd::DICE_QUSHI_RESP, &DiceLayer::QuShiResp},
                                              {game_cmd::DICE_ODD_RESP, &DiceLayer::OddResp},
                                              {game_cmd::DICE_NOTICE, &DiceLayer::TableInfoNotice},
                                              {game_cmd::DICE_CLEAN_RESP, &DiceLayer::CleanResp},
                                              {game_cmd::DICE_NOTICE_POINT, &DiceLayer::ResultPointNotice},
                                              {game_cmd::DICE_NOTICE_RESULT, &DiceLayer::ResultLayerNotice},
                                              {game_cmd::DICE_PHASE, &DiceLayer::PhaseNotice},
                                          });
    useLayout(kLayout);
    listenKeys([this](engine::KeyCode code) { onKeyReleased(code); });
    return true;
}

void DiceLayer::onEnter() {
    const bool first = !isBuilt();
    engine::Audio::getInstance()->playBackgroundMusic(kGameMusic, true);
    ScreenBase::onEnter();
    if (!first)
        return;
    if (engine::Node* horn = ScreenFactory::create(ScreenKind::HornBar)) {
        horn->setPosition(0, 85);
        addChild(horn, Z_HORN_BAR, TAG_HORN_BAR);
    }
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    m_chipValue = DiceRules::chip(0).value;
    for (engine::Node* n : {m_panel50, static_cast<engine::Node*>(m_bar), m_barFrame, m_panel4})
        if (n)
            n->setVisible(false);
    sendEnter(kEnterValue);
    CClientFunctions::getInstance()->sendMsg(game_cmd::DICE_QUSHI, nullptr);
}

void DiceLayer::onExit() {
    engine::Audio::getInstance()->stopBackgroundMusic();
    SideGameMusic::restoreLobby();
    unschedule(&DiceLayer::updateTime);
    ScreenBase::onExit();
}

void DiceLayer::bindWidgets() {
    auto text = [this](const std::string& path) { return widget<engine::Text>(path); };
    engine::Node* root = layoutRoot();
    m_panel1 = widget("Panel_1");
    if (auto* b = bindTouch(root, "Panel_1/Button_37", &DiceLayer::TouchClose))
        b->setLocalZOrder(100);
    bindTouch(root, "Panel_1/Button_39", &DiceLayer::TouchFriend);
    bindTouch(root, "Panel_1/Button_38", &DiceLayer::TouchShop);
    if (auto* b = bindTouch(root, "Panel_1/Button_guize", &DiceLayer::TouchGuize))
        b->setLocalZOrder(300);
    m_panel50 = widget("Panel_1/Panel_50");
    if (auto* b = bindTouch(root, "Panel_1/Panel_50/Button_close", &DiceLayer::TouchCloseGuiZe))
        b->setLocalZOrder(300);
    m_clean = bindTouch(root, "Panel_1/Button_1", &DiceLayer::TouchClean);
    for (int i = 0; i < DiceRules::kChipCount; ++i)
        m_chips[static_cast<size_t>(i)] =
            bindTouch(root, std::string("Panel_1/") + DiceRules::chip(i).button, &DiceLayer::TouchOdd, 0.f);
    m_limitText = text("Panel_1/Text_35_1");
    m_ownText = text("Panel_1/Text_35_2");
    m_coinsText = text("Panel_1/Text_35_1_0");
    m_bar = widget<engine::LoadingBar>("Panel_1/LoadingBar_1");
    m_barFrame = widget("Panel_1/bg_jindu_shaizi_51");
    bindTouch(root, "Panel_1/Panel_3/Button_history", &DiceLayer::TouchRecord, 0.f);
    m_panel4 = widget("Panel_1/Panel_3/Panel_4");
    m_panel15 = widget("Panel_1/Panel_15");
    for (int i = 0; i < 3; ++i)
        m_tableTexts[static_cast<size_t>(i)] = text("Panel_1/Panel_15/Text_" + number(i + 1));
    m_panel16 = widget("Panel_1/Panel_16");
    m_chouma = widget("Panel_1/Panel_chouma");
    m_panel2 = widget("Panel_1/Panel_2");
    if (m_panel2)
        for (engine::Node* child : m_panel2->getChildren())
            bindTouch(m_panel2, child->getName(), &DiceLayer::TouchOddByMoney, 0.f);
    m_panel17 = widget("Panel_1/Panel_17");
    for (int i = 0; i < 3; ++i) {
        m_cupDice[static_cast<size_t>(i)] = widget<engine::Sprite>("Panel_1/Panel_17/shai" + number(i + 1));
        m_resultDice[static_cast<size_t>(i)] =
            widget<engine::Sprite>("Panel_1/Panel_10/touzi" + number(i + 1));
    }
    m_cupTotal = text("Panel_1/Panel_17/Text_40");
    for (const char* cup : kCupPictures)
        if (engine::Node* n = widget(std::string("Panel_1/Panel_17/") + cup))
            m_cupPictures.push_back(n);
    m_panel18 = widget("Panel_1/Panel_18");
    m_shakeText = text("Panel_1/Panel_18/Text_1_32");
    m_panel10 = widget("Panel_1/Panel_10");
    m_resultTime = text("Panel_1/Panel_10/Text_23");
    m_myWinText = text("Panel_1/Panel_10/Panel_11/Text_26");
    m_totalText = text("Panel_1/Panel_10/Panel_11_0/Text_28");
    m_sizeText = text("Panel_1/Panel_10/Text_27");
    m_panel13 = widget("Panel_1/Panel_10/Panel_13");
    m_panel14 = widget("Panel_1/Panel_10/Panel_14");
}

engine::Node* DiceLayer::areaSprite(int area) const {
    if (!m_chouma || area < 1 || area > kAreaCount)
        return nullptr;
    return m_chouma->getChildByName("Sprite_" + number(area));
}

int DiceLayer::ownStake(int area) const {
    return area >= 1 && area <= kAreaCount ? m_ownStakes[static_cast<size_t>(area - 1)] : 0;
}

// ---- chips and bets -----------------------------------------------------------------------------

void DiceLayer::TouchOdd(engine::Ref* sender, TouchType type) {
    if (!ended(type) || m_state == kClosed)
        return;
    auto* tapped = dynamic_cast<engine::Button*>(sender);
    if (!tapped)
        return;
    m_chipValue = tapped->getTag();
    for (engine::Button* b : m_chips)
        if (b)
            b->setBright(b != tapped);
}

void DiceLayer::TouchOddByMoney(engine::Ref* sender, TouchType type) {
    if (!ended(type))
        return;
    if (m_state == kClosed) {
        showBlinkBanner(kClosedBanner);
        return;
    }
    if (!DiceRules::withinLimit(m_ownTotal, m_chipValue, m_maxcoin)) {
        showBlinkBanner(kLimitBanner);
        return;
    }
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int area = node ? DiceRules::areaIdFromName(node->getName()) : 0;
    if (area == 0)
        return;
    logic_msg::DiceOdd odd;
    odd.set_aid(ownAccount());
    odd.mutable_odd()->set_id(area);
    odd.mutable_odd()->set_value(m_chipValue);
    odd.set_did(m_did);
    CClientFunctions::getInstance()->sendMsg(game_cmd::DICE_ODD, &odd);
}

void DiceLayer::showBlinkBanner(const char* pictureName) {
    if (!m_panel1)
        return;
    engine::Sprite* banner = engine::Sprite::create(pictureName);
    if (!banner)
        return;
    banner->setPosition(480, 320);
    m_panel1->addChild(banner, kBannerZ);
    banner->runAction(engine::Sequence::create(engine::Blink::create(2.f, 3), engine::RemoveSelf::create()));
}

void DiceLayer::OddResp(const char* body, int length, int result, void*) {
    logic_msg::DiceOdd odd;
    if (result != 0 || !readBody(body, length, odd))
        return;
    const int area = odd.odd().id();
    const int amount = odd.odd().value();
    if (area < 1 || area > kAreaCount)
        return;
    m_ownTotal = saturatingAdd(m_ownTotal, amount);
    updateInfo();
    int& stake = m_ownStakes[static_cast<size_t>(area - 1)];
    stake = saturatingAdd(stake, amount);
    if (areaSprite(area))
        flyChip(area, amount);
}

float DiceLayer::GetMoveTime(const engine::Vec2& from, const engine::Vec2& to) const {
    return DiceRules::moveTime({from.x, from.y}, {to.x, to.y});
}

void DiceLayer::flyChip(int area, int amount) {
    engine::Node* target = areaSprite(area);
    if (!m_panel1 || !target || !target->getParent())
        return;
    const DiceRules::Chip& chip = DiceRules::chipForAmount(amount);
    engine::Node* startButton = engine::LayoutLoader::findByPath(m_panel1, chip.button);
    const engine::Vec2 start = startButton ? startButton->getPosition() : engine::Vec2();
    m_lastChipImage = chip.image;
    const engine::Vec2 end =
        m_panel1->convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition()));
    engine::Sprite* flying = engine::Sprite::create(chip.image);
    if (!flying)
        return;
    flying->setPosition(start);
    m_panel1->addChild(flying, kFlyingChipZ);
    playAudio::getInstance()->playEffect(kChipSound, 0);
    flying->runAction(engine::Sequence::create(
        engine::MoveTo::create(GetMoveTime(start, end), end),
        engine::CallFunction::create([this, area] { chipArrived(area); }), engine::RemoveSelf::create()));
}

void DiceLayer::chipArrived(int area) {
    engine::Node* sprite = areaSprite(area);
    // The area was cleared (or a new round began) while the chip flew: nothing to mark.
    if (!sprite || ownStake(area) <= 0)
        return;
    sprite->removeChildByTag(TAG_DICE_STAKE_LABEL);
    engine::Label* stake = label(number(ownStake(area)), 12);
    if (stake) {
        stake->setTextColor(kRed);
        stake->setPosition(0, 20);
        if (engine::NineSliceSprite* bubble = engine::NineSliceSprite::create(kStakeBubble)) {
            bubble->setAnchorPoint(engine::Vec2(0, 0));
            const engine::Size s = stake->getContentSize();
            bubble->setContentSize(engine::Size(s.width * 1.1f, s.height * 1.1f));
            stake->addChild(bubble, -1);
        }
        sprite->addChild(stake, kStakeLabelZ, TAG_DICE_STAKE_LABEL);
    }
    if (!sprite->getChildByTag(kStackTag) && !m_lastChipImage.empty()) {
        if (engine::Sprite* marker = engine::Sprite::create(m_lastChipImage)) {
            marker->setPosition(0, 0);
            marker->setScale(0.5f);
            sprite->addChild(marker, 1, kStackTag);
        }
    }
}

int DiceLayer::GetOddCoin() const {
    int64_t sum = 0;
    for (int s : m_ownStakes) sum += s;
    return static_cast<int>(std::max<int64_t>(std::numeric_limits<int>::min(),
                                              std::min<int64_t>(sum, std::numeric_limits<int>::max())));
}

void DiceLayer::updateInfo() {
    if (m_coinsText)
        m_coinsText->setString(number(ownMoney()));
    if (m_limitText)
        m_limitText->setString(DiceRules::moneyText(m_maxcoin));
    if (m_ownText)
        m_ownText->setString(DiceRules::moneyText(m_ownTotal));
}

void DiceLayer::sweepArea(engine::Node* sprite, bool withLabel) {
    if (withLabel)
        sprite->removeChildByTag(TAG_DICE_STAKE_LABEL);
    std::vector<engine::Node*> gone;
    for (engine::Node* c : sprite->getChildren())
        if (c->getTag() >= kStackTag && c->getTag() <= kSweepLastTag)
            gone.push_back(c);
    for (engine::Node* c : gone) sprite->removeChild(c, true);
}

void DiceLayer::updateOddInfo(int mode) {
    const int figures[3] = {m_pnum, m_pzhu, m_pcoin};
    for (size_t i = 0; i < m_tableTexts.size(); ++i)
        if (m_tableTexts[i])
            m_tableTexts[i]->setString(number(figures[i]));
    for (int area = 1; area <= kAreaCount; ++area)
        if (engine::Node* sprite = areaSprite(area))
            sweepArea(sprite, false);
    if (mode == 1 || !m_stackList)
        return;
    const int entries = std::min(m_stackList->array_size(), kAreaCount);
    for (int i = 0; i < entries; ++i)
        if (engine::Node* sprite = areaSprite(i + 1))
            drawStack(sprite, m_stackList->array(i).value());
}

void DiceLayer::drawStack(engine::Node* sprite, int stake) {
    const DiceRules::Stack stack = DiceRules::stackFor(stake);
    for (int j = 0; j < stack.count; ++j) {
        engine::Sprite* chip = engine::Sprite::create(stack.image);
        if (!chip)
            return;
        const engine::Size s = chip->getContentSize();
        const DiceRules::Point p = DiceRules::stackChipPosition(j, s.width, s.height);
        chip->setPosition(p.x, p.y);
        chip->setScale(0.5f);
        sprite->addChild(chip, j, kStackTag + j);
    }
}

// ---- clearing, table notices --------------------------------------------------------------------

void DiceLayer::TouchClean(engine::Ref*, TouchType type) {
    if (!ended(type) || m_state == kClosed || GetOddCoin() <= 0)
        return;
    if (m_clean) {
        m_clean->setBright(false);
        m_clean->setTouchEnabled(false);
    }
    base::Int32IDValue req;
    req.set_id(ownAccount());
    req.set_value(m_did);
    CClientFunctions::getInstance()->sendMsg(game_cmd::DICE_CLEAN, &req);
}

void DiceLayer::copyTable(int pzhu, int pcoin, int pnum, int ntimeZong, int ntime) {
    m_pzhu = pzhu;
    m_pcoin = pcoin;
    m_pnum = pnum;
    m_ntimeZong = ntimeZong;
    m_ntime = ntime;
}

void DiceLayer::CleanResp(const char* body, int length, int result, void*) {
    if (m_clean) {
        m_clean->setBright(true);
        m_clean->setTouchEnabled(true);
    }
    logic_msg::DiceTableNotice n;
    if (result != 0 || !readBody(body, length, n))
        return;
    copyTable(std::max(0, n.pzhu()), std::max(0, n.pcoin()), std::max(0, n.pnum()), n.ntimezong(), n.ntime());
    for (int area = 1; area <= kAreaCount; ++area)
        if (engine::Node* sprite = areaSprite(area))
            sprite->removeChildByTag(TAG_DICE_STAKE_LABEL);
    m_ownStakes.fill(0);
    m_stackList = &n.list();
    updateOddInfo(0);
    m_stackList = nullptr;
    m_ownTotal = 0;
    updateInfo();
}

void DiceLayer::TableInfoNotice(const char* body, int length, int result, void*) {
    logic_msg::DiceTableNotice n;
    if (result != 0 || !readBody(body, length, n))
        return;
    copyTable(n.pzhu(), n.pcoin(), n.pnum(), n.ntimezong(), n.ntime());
    m_stackList = &n.list();
    updateOddInfo(0);
    m_stackList = nullptr;
}

// ---- buttons ------------------------------------------------------------------------------------

engine::Node* DiceLayer::lobby() const {
    engine::Node* node = CoreUi::find<engine::Node>({TAG_ROOT_LAYER, TAG_LOBBY});
    return dynamic_cast<LobbyReceiver*>(node) ? node : nullptr;
}

void DiceLayer::TouchFriend(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    engine::Node* room = lobby();
    if (!room)
        return;
    room->removeChildByTag(TAG_FRIENDS);
    if (engine::Node* friends = ScreenFactory::create(ScreenKind::Friends)) {
        friends->setPosition(0, 0);
        room->addChild(friends, Z_SCREEN, TAG_FRIENDS);
    }
}

void DiceLayer::TouchShop(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    engine::Node* room = lobby();
    if (!room)
        return;
    room->removeChildByTag(TAG_STORE);
    removeChildByTag(TAG_STORE);
    if (engine::Node* recharge = ScreenFactory::create(ScreenKind::Recharge)) {
        recharge->setPosition(0, 0);
        addChild(recharge, Z_SCREEN, TAG_STORE);
    }
}

void DiceLayer::TouchGuize(engine::Ref*, TouchType type) {
    if (ended(type) && m_panel50)
        m_panel50->setVisible(true);
}

void DiceLayer::TouchCloseGuiZe(engine::Ref*, TouchType type) {
    if (ended(type) && m_panel50)
        m_panel50->setVisible(false);
}

// ---- joining, phases ----------------------------------------------------------------------------

void DiceLayer::EnterResp(const char* body, int length, int result, void*) {
    logic_msg::DiceTableInfo info;
    if (result != 0 || !readBody(body, length, info))
        return;
    copyTable(info.pzhu(), info.pcoin(), info.pnum(), info.ntimezong(), info.ntime());
    m_state = info.state();
    m_maxcoin = info.maxcoin();
    m_did = info.did();
    schedule(&DiceLayer::updateTime, 1.f);
    if (m_state == kBetting) {
        m_stackList = &info.list();
        updateInfo();
        updateOddInfo(0);
        m_stackList = nullptr;
        return;
    }
    if (m_state != kClosed)
        return;
    m_result = info.result();
    const DiceRules::Join join = DiceRules::joinTiming(info.ntime(), info.ntimezong());
    if (join.panelAtOnce) {
        updateResultLayer();
        return;
    }
    showCup();
    if (m_panel15)
        m_panel15->setVisible(false);
    if (!m_panel17)
        return;
    m_panel17->setVisible(true);
    runCupAnimation();
    const float d = static_cast<float>(join.wait);
    m_panel17->runAction(engine::Sequence::create(
        engine::Delay::create(d), engine::CallFunction::create([this] {
            reveal(m_result.result_1(), m_result.result_2(), m_result.result_3(), false, false);
        }),
        engine::Delay::create(d), engine::CallFunction::create([this] {
            updateResultLayer();
            m_panel17->stopAllActions();
        })));
}

void DiceLayer::updateTime(float) {
    m_ntime = saturatingAdd(m_ntime, 1);
    if (m_barFrame)
        m_barFrame->setVisible(true);
    if (m_bar) {
        m_bar->setVisible(true);
        m_bar->setPercent(DiceRules::barPercent(m_ntimeZong, m_ntime));
    }
}

void DiceLayer::runBanner(const char* pictureName, bool betsClosed) {
    if (!m_panel1)
        return;
    engine::Sprite* banner = engine::Sprite::create(pictureName);
    if (!banner)
        return;
    banner->setPosition(960, 320);
    if (betsClosed)
        banner->setName(kRevealBannerName);
    m_panel1->addChild(banner, kBannerZ);
    banner->runAction(engine::Sequence::create(engine::MoveBy::create(2.f, engine::Vec2(-960, 0)),
                                               engine::Delay::create(0.f),
                                               engine::CallFunction::create([this, betsClosed] {
                                                   if (betsClosed) {
                                                       m_shakeCountdown = kShakeFrom;
                                                       callJiDong();
                                                   }
                                               }),
                                               engine::RemoveSelf::create()));
}

void DiceLayer::PhaseNotice(const char* body, int length, int result, void*) {
    logic_msg::DiceState phase;
    if (result != 0 || !readBody(body, length, phase))
        return;
    playAudio::getInstance()->playEffect(kDingSound, 0);
    runBanner(kStartBanner, false);
    engine::Audio::getInstance()->playBackgroundMusic(kGameMusic, true);
    m_state = phase.state();
    if (m_state != kBetting)
        return;
    stopReveal();
    m_ownTotal = 0;
    m_did = phase.did();
    m_ownStakes.fill(0);
    if (m_panel16)
        m_panel16->setVisible(false);
    for (int area = 1; area <= kAreaCount; ++area)
        if (engine::Node* sprite = areaSprite(area))
            sweepArea(sprite, true);
    m_ntime = 0;
    InitInfo();
    updateInfo();
    updateOddInfo(1);
}

// A new round ends the last one's reveal wherever it is (a short closed phase or a late point notice):
// its banner, the shake countdown, the cup and the result panel, so none opens over the betting.
void DiceLayer::stopReveal() {
    if (m_panel1)
        while (engine::Node* banner = m_panel1->getChildByName(kRevealBannerName)) banner->removeFromParent();
    unschedule(&DiceLayer::updateJiDongTime);
    unschedule(&DiceLayer::updateResultTime);
    if (m_panel17) {
        m_panel17->stopAllActions();
        m_panel17->setVisible(false);
    }
    if (m_panel18)
        m_panel18->setVisible(false);
    if (m_panel10)
        m_panel10->setVisible(false);
    if (m_panel15)
        m_panel15->setVisible(true);
    m_result.clear_did();
}

void DiceLayer::InitInfo() {
    if (m_panel10)
        m_panel10->setVisible(false);
    CClientFunctions::getInstance()->sendMsg(game_cmd::DICE_QUSHI, nullptr);
}

void DiceLayer::ResultPointNotice(const char* body, int length, int result, void*) {
    logic_msg::DicePoint point;
    if (result != 0 || !readBody(body, length, point))
        return;
    m_points = {point.point1(), point.point2(), point.point3()};
    m_ntime = m_ntimeZong;
    m_state = kClosed;
    if (m_panel16)
        m_panel16->setVisible(true);
    playAudio::getInstance()->playEffect(kDingSound, 0);
    runBanner(kBetsClosedBanner, true);
}

void DiceLayer::callJiDong() {
    engine::Audio::getInstance()->pauseBackgroundMusic();
    if (m_shakeText)
        m_shakeText->setVisible(false);
    if (m_panel15)
        m_panel15->setVisible(false);
    if (m_panel18)
        m_panel18->setVisible(true);
    schedule(&DiceLayer::updateJiDongTime, 1.f);
}

void DiceLayer::updateJiDongTime(float) {
    m_shakeCountdown -= 1;
    if (m_shakeCountdown > 0) {
        if (m_shakeText) {
            m_shakeText->setVisible(true);
            m_shakeText->setString(number(m_shakeCountdown));
        }
        return;
    }
    unschedule(&DiceLayer::updateJiDongTime);
    showCup();
    if (m_panel18)
        m_panel18->setVisible(false);
    if (!m_panel17)
        return;
    m_panel17->setVisible(true);
    playAudio::getInstance()->playEffect(kShakeSound, 0);
    runCupAnimation();
    m_panel17->runAction(engine::Sequence::create(
        engine::Delay::create(3.f),
        engine::CallFunction::create([this] { reveal(m_points[0], m_points[1], m_points[2], true, true); }),
        engine::Delay::create(3.f), engine::CallFunction::create([this] {
            updateResultLayer();
            m_panel17->stopAllActions();
        })));
}

void DiceLayer::showCup() {
    for (engine::Sprite* d : m_cupDice)
        if (d)
            d->setVisible(false);
    if (m_cupTotal)
        m_cupTotal->setVisible(false);
    for (engine::Node* n : m_cupPictures) n->setVisible(true);
}

void DiceLayer::runCupAnimation() {
    if (!m_panel17)
        return;
    m_panel17->stopActionByTag(kCupActionTag);
    m_cup = engine::LayoutLoader::createTimeline(kLayout);
    if (!m_cup)
        return;
    m_cup->setTag(kCupActionTag);
    m_panel17->runAction(m_cup);
    m_cup->gotoFrameAndPlay(0, 12, true);
}

void DiceLayer::reveal(int d1, int d2, int d3, bool withSize, bool live) {
    if (m_panel17) {
        auto* cup = dynamic_cast<engine::Timeline*>(m_panel17->getActionByTag(kCupActionTag));
        if (cup && live)
            cup->pause();
        else if (cup)
            m_panel17->stopActionByTag(kCupActionTag);
    }
    for (engine::Sprite* d : m_cupDice)
        if (d)
            d->setVisible(true);
    for (engine::Node* n : m_cupPictures) n->setVisible(false);
    setFace(m_cupDice[0], d1);
    setFace(m_cupDice[1], d2);
    setFace(m_cupDice[2], d3);
    if (!m_cupTotal)
        return;
    m_cupTotal->setVisible(true);
    const int64_t total = totalOf(d1, d2, d3);
    m_cupTotal->setString(withSize ? number(total) + "  " + DiceRules::sizeText(total) : number(total));
}

// ---- results ------------------------------------------------------------------------------------

void DiceLayer::ResultLayerNotice(const char* body, int length, int result, void*) {
    logic_msg::DiceResult r;
    if (result != 0 || !readBody(body, length, r))
        return;
    m_result.Swap(&r);
}

void DiceLayer::popIn(engine::Node* panel) {
    panel->setScale(0.1f);
    panel->runAction(
        engine::Sequence::create(engine::SkewTo::create(1.f, 0, 2), engine::SkewTo::create(1.f, 0, 0)));
    panel->runAction(
        engine::Sequence::create(engine::RotateTo::create(1.f, 61), engine::RotateTo::create(1.f, 0)));
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(1.f, -0.44f, 0.47f),
                                              engine::ScaleTo::create(1.f, 1, 1)));
}

void DiceLayer::updateResultLayer() {
    if (!m_result.has_did())
        return;
    engine::Audio::getInstance()->playBackgroundMusic(kResultMusic, true);
    if (m_panel15)
        m_panel15->setVisible(true);
    if (m_panel17)
        m_panel17->setVisible(false);
    if (m_panel10) {
        m_panel10->setVisible(true);
        popIn(m_panel10);
    }
    m_resultCountdown = kResultFrom;
    schedule(&DiceLayer::updateResultTime, 1.f);
    const int r1 = m_result.result_1(), r2 = m_result.result_2(), r3 = m_result.result_3();
    const int64_t total = totalOf(r1, r2, r3);
    if (m_totalText)
        m_totalText->setString(number(total));
    if (m_sizeText)
        m_sizeText->setString(DiceRules::sizeText(total));
    setFace(m_resultDice[0], r1);
    setFace(m_resultDice[1], r2);
    setFace(m_resultDice[2], r3);
    if (m_myWinText)
        m_myWinText->setString(number(m_result.my_win()));
    if (m_result.my_win() > 0) {
        removeChildByTag(TAG_COIN_OVERLAY);
        ScreenArgs args;
        args.caption = number(m_result.my_win()) + DiceRules::kCoins;
        if (engine::Node* coins = ScreenFactory::create(ScreenKind::CoinOverlay, args)) {
            coins->setPosition(0, 0);
            addChild(coins, Z_COIN_OVERLAY, TAG_COIN_OVERLAY);
        }
    }
    fillWinners();
    fillOwnRows();
    m_result.clear_did();
}

void DiceLayer::fillWinners() {
    if (!m_panel14)
        return;
    m_panel14->removeAllChildren();
    int k = 0;
    for (const logic_msg::DiceWin& w : m_result.list().list()) {
        const float y = DiceRules::winnerRowY(k++);
        if (engine::Label* name = label(w.name(), 22)) {
            name->setPosition(80, y);
            m_panel14->addChild(name);
        }
        if (engine::Label* coin = label(DiceRules::winnerCoinText(w.coin()), 22)) {
            coin->setPosition(180, y);
            m_panel14->addChild(coin);
        }
    }
}

void DiceLayer::fillOwnRows() {
    if (!m_panel13)
        return;
    m_panel13->removeAllChildren();
    int k = 0;
    for (const logic_msg::DiceInfo& row : m_result.list_my().list()) {
        if (row.win() <= 0)
            continue;
        const float y = DiceRules::ownRowY(k++);
        const std::string cells[4] = {
            DiceRules::areaLabel(row.id(), m_result.result_1(), m_result.result_2(), m_result.result_3()),
            number(row.odds()), number(row.zhu()),
            DiceRules::payoutText(DiceRules::payout(row.win(), row.odds(), row.zhu()))};
        const float xs[4] = {40, 110, 180, 250};
        for (int c = 0; c < 4; ++c) {
            if (engine::Label* l = label(cells[c], 16)) {
                l->setPosition(xs[c], y);
                m_panel13->addChild(l);
            }
        }
    }
}

void DiceLayer::updateResultTime(float) {
    m_resultCountdown -= 1;
    if (m_resultCountdown < 0) {
        unschedule(&DiceLayer::updateResultTime);
        return;
    }
    if (m_resultTime)
        m_resultTime->setString(number(m_resultCountdown));
}

// ---- trend --------------------------------------------------------------------------------------

void DiceLayer::QuShiResp(const char* body, int length, int result, void*) {
    logic_msg::DiceRecord rec;
    if (result != 0 || !readBody(body, length, rec))
        return;
    m_record.Swap(&rec);
    updateRecord();
}

void DiceLayer::updateRecord() {
    if (!m_panel4)
        return;
    m_panel4->removeAllChildren();
    m_panel4->setVisible(true);
    const auto& list = m_record.list().list();
    const int shown = DiceRules::trendRowsShown(list.size(), m_historyRows);
    float y = 0;
    for (int k = 0; k < shown; ++k) {
        const logic_msg::DicePointRecord& rec = list.Get(list.size() - 1 - k);
        const int faces[3] = {rec.result_1(), rec.result_2(), rec.result_3()};
        float x = 0, lastWidth = 0, rowHeight = 0;
        for (int i = 0; i < 3; ++i) {
            engine::Sprite* die =
                validFace(faces[i]) ? engine::Sprite::create(picture(kTrendDie, faces[i])) : nullptr;
            const engine::Size s = die ? die->getContentSize() : engine::Size();
            if (i == 0) {
                rowHeight = s.height;
                if (k == 0)
                    y = s.height / 2;
            }
            x = i == 0 ? s.width / 2 + 15 : x + 10 + lastWidth;
            lastWidth = s.width;
            if (die) {
                die->setPosition(x, y);
                m_panel4->addChild(die);
            }
        }
        const int64_t total = totalOf(faces[0], faces[1], faces[2]);
        const float totalX = x + 10 + lastWidth;
        if (engine::Label* t = label(number(total), 12)) {
            t->setTextColor(kYellow);
            t->setAnchorPoint(engine::Vec2(0, 0.5f));
            t->setPosition(totalX, y);
            m_panel4->addChild(t);
        }
        if (engine::Label* size = label(DiceRules::sizeText(total), 12)) {
            size->setTextColor(kRed);
            size->setAnchorPoint(engine::Vec2(0, 0.5f));
            size->setPosition(totalX + 40, y);
            m_panel4->addChild(size);
        }
        y -= rowHeight;
    }
    if (m_historyRows == kExpandedRows) {
        if (engine::NineSliceSprite* back = engine::NineSliceSprite::create(kHistoryBack)) {
            back->setAnchorPoint(engine::Vec2(0, 1));
            back->setPosition(0, 30);
            back->setContentSize(engine::Size(200, DiceRules::trendBackgroundHeight(m_historyRows)));
            m_panel4->addChild(back, -1, TAG_DICE_HISTORY_BACK);
        }
    } else {
        m_panel4->removeChildByTag(TAG_DICE_HISTORY_BACK);
    }
}

void DiceLayer::TouchRecord(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    m_historyExpanded = !m_historyExpanded;
    m_historyRows = m_historyExpanded ? kExpandedRows : kShortRows;
    updateRecord();
}

// ---- leaving ------------------------------------------------------------------------------------

void DiceLayer::onKeyReleased(engine::KeyCode code) {
    if (!isBackKey(code))
        return;
    engine::Node* room = lobby();
    if (room && (room->getChildByTag(TAG_FRIENDS) || room->getChildByTag(TAG_STORE)))
        return;
    // The recharge dialog opens on this screen, not on the lobby.
    if (getChildByTag(TAG_STORE))
        return;
    openLeaveBox();
}

void DiceLayer::TouchClose(engine::Ref*, TouchType type) {
    if (ended(type))
        openLeaveBox();
}

void DiceLayer::openLeaveBox() {
    TipsTwo* box = openChild<TipsTwo>(TAG_DICE_LEAVE_CONFIRM, Z_CONFIRM_BOX);
    if (!box)
        return;
    box->setTiptext(DiceRules::kLeaveText, 0, 0);
    box->SetCallBack(this, &DiceLayer::Exit_OK, &DiceLayer::Exit_Cancel);
}

void DiceLayer::sendEnter(int value) {
    base::Int32IDValue msg;
    msg.set_id(ownAccount());
    msg.set_value(value);
    CClientFunctions::getInstance()->sendMsg(game_cmd::DICE_ENTER, &msg);
}

void DiceLayer::Exit_OK() {
    sendEnter(kLeaveValue);
    closeSelf();
}

void DiceLayer::Exit_Cancel() {
    removeChildByTag(TAG_DICE_LEAVE_CONFIRM);
}
