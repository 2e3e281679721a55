#include "HorseLayer.h"

#include <cstdio>
#include <string>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "Horse.h"
#include "HorseBg.h"
#include "MoneyText.h"
#include "ScreenFactory.h"
#include "SideGameMusic.h"
#include "Tags.h"
#include "TipsTwo.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LineNode.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/Timeline.h"

namespace {

using WidgetKit::ownAccount;
using WidgetKit::ownMoney;
using WidgetKit::sendIdValue;

const char* const kLeaveText = "离开游戏，所有下注不可追回！";
const char* const kNoMoneyText = "钱币不够";
const char* const kOverLimitText = "超过投注最大额度100万！";
const char* const kBetFailedText = "投注失败！";
const char* const kCoinsWord = "金币";
const char* const kRaceMusic = "audio/horsebg.mp3";
const char* const kFireworks = "audio/lihua.mp3";
const char* const kResultMusic = "audio/bgplay.mp3";
const char* const kLinePicture = "horse/line.png";
const char* const kTilePicture = "horse/horse_bg11.png";
constexpr int kOverLimit = -10;
constexpr int kVipAuraLevel = 20;
constexpr int kVipAuraZ = 5;
constexpr float kAvatarWidth = 110.f;
const int kChipValues[HorseLayer::kChips] = {500, 1000, 5000, 10000, 100000};
const float kPropY[HorseLayer::kHorses] = {265.f, 212.f, 159.f, 106.f, 53.f};
const float kPropBase[3] = {1140.f, 2100.f, 3060.f};
constexpr int kPropSpread = 380;
const char* const kBgNames[3] = {"horse-runbg3", "horse-runbg2", "horse-runbg4"};

std::string decimal(long long v) {
    return std::to_string(v);
}

engine::Node* lobbyNode() {
    engine::Node* root = CoreUi::rootLayer();
    return root ? root->getChildByTag(TAG_LOBBY) : nullptr;
}

}  // namespace

HorseLayer::~HorseLayer() = default;

std::string HorseLayer::formatA(long long amount) {
    return amount > 10000 ? MoneyText::tenThousandsDecimals(amount, 1) : decimal(amount);
}

std::string HorseLayer::formatB(long long amount) {
    return amount > 10000 ? MoneyText::tenThousandsDecimals(amount, 2) : decimal(amount);
}

const char* HorseLayer::chipPicture(int chipValue) {
    switch (chipValue) {
        case 500:
            return "horse/chips500_1.png";
        case 1000:
            return "horse/chips1000_1.png";
        case 5000:
            return "horse/chips5000_1.png";
        case 10000:
            return "horse/chips1w_1.png";
        case 100000:
            return "horse/chips10w_1.png";
        default:
            return nullptr;
    }
}

bool HorseLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout("horse.csb");
    commands<HorseLayer>(Moment::Creation, {{game_cmd::HORSE_PHASE, &HorseLayer::PhaseNotice},
                                            {game_cmd::HORSE_ODD_RESP, &HorseLayer::OddResp},
                                            {game_cmd::HORSE_CLEAN_RESP, &HorseLayer::CleanResp},
                                            {game_cmd::HORSE_ENTER_RESP, &HorseLayer::EnterResp},
                                            {game_cmd::HORSE_NOTICE_RESULT, &HorseLayer::ResultNotice},
                                            {game_cmd::HORSE_QUSHI_RESP, &HorseLayer::HorsequshiResp},
                                            {game_cmd::HORSE_NOTICE, &HorseLayer::HorseOddNotice}});
    listenKeys([this](engine::KeyCode code) {
        if (!isBackKey(code))
            return;
        engine::Node* lobby = lobbyNode();
        if ((lobby && (lobby->getChildByTag(TAG_FRIENDS) || lobby->getChildByTag(TAG_STORE))) ||
            getChildByTag(kRechargeTag))
            return;
        openLeaveBox();
    });
    scheduleUpdate();
    return true;
}

void HorseLayer::onEnter() {
    // The horn bar goes in before the layout is added, as the screen builds it.
    removeChildByTag(kHornTag);
    if (engine::Node* horn = ScreenFactory::create(ScreenKind::HornBar)) {
        horn->setPosition(0, 25);
        addChild(horn, kHornZ, kHornTag);
    }
    ScreenBase::onEnter();
    sendIdValue(game_cmd::HORSE_ENTER, ownAccount(), 0);
}

void HorseLayer::onExit() {
    ScreenBase::onExit();
    engine::Audio::getInstance()->stopBackgroundMusic();
    SideGameMusic::restoreLobby();
    unschedule(&HorseLayer::updateBG);
    unschedule(&HorseLayer::updateOddTime);
    unschedule(&HorseLayer::updateResultTime);
    unschedule(&HorseLayer::updateHorseTime);
}

void HorseLayer::bindWidgets() {
    m_panel1 = widget("Panel_1");
    if (!m_panel1)
        return;
    AddBG();
    for (int i = 1; i <= kHorses; ++i) {
        engine::Node* node = widget("Panel_1/horse" + std::to_string(i));
        m_horseNodes[i - 1] = node;
        if (!node)
            continue;
        node->setLocalZOrder(kHorseZ);
        engine::Timeline* timeline =
            engine::LayoutLoader::createTimeline("horse-" + std::to_string(i) + ".csb");
        if (!timeline)
            continue;
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(Horse::kRunFrom, Horse::kRunTo, true);
        Horse* horse = Horse::create(i, node, timeline);
        if (!horse)
            continue;
        node->addChild(horse);
        horse->SetBGNode(m_track);
        m_horses[i - 1] = horse;
    }
    if (engine::Node* hidden = widget("Panel_1/horse-runbg1"))
        hidden->setVisible(false);
    const int bgIndex[3] = {3, 2, 4};
    const int bgEnd[3] = {45, 35, 55};
    for (int k = 0; k < 3; ++k) {
        engine::Node* node = widget(std::string("Panel_1/") + kBgNames[k]);
        if (!node)
            continue;
        engine::Timeline* timeline = engine::LayoutLoader::createTimeline(std::string(kBgNames[k]) + ".csb");
        if (!timeline)
            continue;
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, bgEnd[k], true);
        HorseBg* bg = HorseBg::create(bgIndex[k], node, timeline);
        if (!bg)
            continue;
        node->addChild(bg);
        m_bgs[k] = bg;
    }

    onRelease("Panel_1/Button_31", [this] { TouchClose(); });
    onRelease("Panel_1/Button_back", [this] { TouchClose(); });
    onRelease("Panel_1/Button_38", [this] { TouchShop(); });
    onRelease("Panel_1/Button_coin", [this] { TouchShop(); });
    onRelease("Panel_1/Button_40", [this] { TouchFriend(); });
    onRelease("Panel_1/Button_guize", [this] { TouchGuize(); });
    if (auto* b = onRelease("Panel_1/Button_qushi", [this] { TouchQushi(); }))
        b->setLocalZOrder(120);
    onRelease("Panel_1/Button_qushitu", [this] { TouchQushi(); });
    if (auto* b = widget<engine::Button>("Panel_1/Button_31"))
        b->setLocalZOrder(300);

    m_rules = widget("Panel_50");
    if (auto* b = onRelease("Panel_50/Button_close", [this] { TouchCloseGuiZe(); }))
        b->setLocalZOrder(300);
    m_trendPanel = widget("Panel_qushitu");
    onRelease("Panel_qushitu/Button_close", [this] {
        if (m_trendPanel)
            m_trendPanel->setVisible(false);
    });
    m_top = widget("Panel_top");
    m_yazhu = widget("Panel_yazhu");
    m_resultPanel = widget("Panel_result");
    m_panel45 = widget("Panel_result/Panel_45");
    for (int k = 0; k < kChips; ++k) {
        const int value = kChipValues[k];
        m_chipButtons[k] = onRelease("Panel_yazhu/Button_chip" + std::to_string(k + 1),
                                     [this, value] { TouchSelectChip(value); });
    }
    for (int h = 1; h <= kHorses; ++h)
        onRelease("Panel_yazhu/Panel_horse" + std::to_string(h) + "/Button_bet", [this, h] { TouchOdd(h); });
    m_clean = onRelease("Panel_yazhu/Button_6", [this] { TouchClean(); });

    if (m_rules)
        m_rules->setVisible(false);
    if (m_top)
        m_top->setVisible(false);
    updateIcon();
    dim(m_chipButtons[0], true);
    for (engine::Node* panel : {m_yazhu, m_trendPanel, m_resultPanel})
        if (panel)
            panel->setLocalZOrder(kPanelZ);
}

void HorseLayer::dim(engine::Button* button, bool dimmed) {
    if (button)
        button->setBright(!dimmed);
}

void HorseLayer::setText(engine::Node* parent, const std::string& path, const std::string& text) {
    if (auto* t = widgetIn<engine::Text>(parent, path))
        t->setString(text);
}

void HorseLayer::showPanels(bool betting, bool top, bool result) {
    if (m_yazhu)
        m_yazhu->setVisible(betting);
    if (m_top)
        m_top->setVisible(top);
    if (m_resultPanel)
        m_resultPanel->setVisible(result);
}

void HorseLayer::stopHorses() {
    for (Horse* h : m_horses)
        if (h)
            h->HorseStop();
}

void HorseLayer::pauseBackgrounds() {
    for (HorseBg* bg : m_bgs)
        if (bg)
            bg->BGPause();
}

void HorseLayer::removeChips() {
    if (m_yazhu)
        for (int i = 0; i < m_chipMarkers; ++i) m_yazhu->removeChildByTag(kChipTag + i);
    m_chipMarkers = 0;
}

void HorseLayer::restartSchedule(void (HorseLayer::*fn)(float), float interval) {
    unschedule(fn);
    schedule(fn, interval);
}

// ---- track and race ---------------------------------------------------------------------------------

void HorseLayer::AddBG() {
    engine::Panel* track = engine::Panel::create();
    if (!track || !m_panel1)
        return;
    track->setContentSize(960, 640);
    track->setPosition(0, 0);
    m_panel1->addChild(track, kTrackZ);
    m_track = track;
    if (auto* start = engine::Sprite::create(kLinePicture)) {
        start->setPosition(160, 150);
        track->addChild(start, kLineZ, kStartLineTag);
    }
    if (auto* finish = engine::Sprite::create(kLinePicture)) {
        finish->setPosition(4600, 150);
        track->addChild(finish, kLineZ, kFinishLineTag);
    }
    for (int i = 0; i < kTiles; ++i) {
        engine::Sprite* tile = engine::Sprite::create(kTilePicture);
        if (!tile)
            continue;
        tile->setAnchorPoint(engine::Vec2(0, 0));
        tile->setPosition(static_cast<float>(i) * tile->getContentSize().width, 0);
        track->addChild(tile, 0, kTileTag + i);
    }
}

void HorseLayer::InitBG() {
    if (m_track)
        for (int h = 1; h <= kHorses; ++h)
            for (int k = 1; k <= 3; ++k) m_track->removeChildByTag(10 * h + k);
    unschedule(&HorseLayer::updateBG);
    if (m_track)
        m_track->setPosition(0, 0);
    for (engine::Node* n : m_horseNodes)
        if (n)
            n->setPosition(0, 0);
}

// The first and the second horse of the stored result.
void HorseLayer::takePlaces() {
    for (const logic_msg::HorseRunInfo& run : m_result.resultlist().list()) {
        if (run.id() < 1 || run.id() > kHorses)
            continue;
        if (run.rank() == 1)
            m_first = run.id();
        if (run.rank() == 2)
            m_second = run.id();
    }
}

void HorseLayer::AddPro() {
    if (!m_result.has_resultlist())
        return;
    takePlaces();
    for (const logic_msg::HorseRunInfo& run : m_result.resultlist().list()) {
        const int id = run.id();
        if (id < 1 || id > kHorses)
            continue;
        float x[3];
        for (int k = 0; k < 3; ++k)
            x[k] = kPropBase[k] + static_cast<float>(engine::randomRaw31() % kPropSpread);
        Horse* horse = m_horses[id - 1];
        engine::Node* node = m_horseNodes[id - 1];
        if (horse && node && m_track && m_panel1) {
            horse->SetRunInfo(run.rank(), run.pro1(), run.pro2(), run.pro3());
            float converted[3];
            for (int k = 0; k < 3; ++k) {
                const engine::Vec2 world =
                    m_track->convertToWorldSpace(engine::Vec2(x[k], node->getPositionY()));
                converted[k] = m_panel1->convertToNodeSpace(world).x;
            }
            horse->SetProNode(converted[0], converted[1], converted[2]);
        }
        const int types[3] = {run.pro1(), run.pro2(), run.pro3()};
        for (int k = 0; k < 3; ++k) {
            if (types[k] == 0 || !m_track)
                continue;
            const std::string picture = "horse/pro" + std::to_string(types[k]) + ".png";
            engine::Sprite* prop = engine::Sprite::create(picture);
            if (!prop)
                continue;
            prop->setPosition(x[k], kPropY[id - 1]);
            prop->setName(std::to_string(types[k]));
            m_track->addChild(prop, kPropZ, 10 * id + k + 1);
        }
    }
}

void HorseLayer::BeginGame() {
    engine::Audio::getInstance()->playBackgroundMusic(kRaceMusic, true);
    for (HorseBg* bg : m_bgs)
        if (bg)
            bg->BGRun();
    for (Horse* h : m_horses)
        if (h)
            h->HorseBeginRun();
    restartSchedule(&HorseLayer::updateBG, kScrollSeconds);
}

void HorseLayer::updateBG(float) {
    if (!m_track)
        return;
    if (m_track->getPositionX() <= kTrackEnd) {
        pauseBackgrounds();
        return;
    }
    m_track->setPositionX(m_track->getPositionX() - kScrollStep);
}

void HorseLayer::update(float) {
    if (m_state != kRacing || m_sprint)
        return;
    bool ahead = false;
    for (engine::Node* n : m_horseNodes)
        if (n && n->getPositionX() > kSprintX)
            ahead = true;
    if (!ahead)
        return;
    m_sprint = true;
    for (Horse* h : m_horses)
        if (h)
            h->ChongCi();
}

// ---- handlers ----------------------------------------------------------------------------------------

void HorseLayer::EnterResp(const char* body, int length, int result, void*) {
    logic_msg::HorseTableInfo info;
    if (result != 0 || !readBody(body, length, info))
        return;
    m_ntime = info.ntime();
    m_state = info.state();
    m_hid = info.hid();
    m_result = info.result();
    // Joined during the race or the results: the pictures of the first two come from the stored result.
    takePlaces();
    m_odd = {info.odd_1(), info.odd_2(), info.odd_3(), info.odd_4(), info.odd_5()};
    m_sumOdd = info.sum_odd();
    stopHorses();
    pauseBackgrounds();
    switch (m_state) {
        case kBetting:
            updateOddInfo();
            showPanels(true, false, false);
            updateTop();
            m_oddTime = kBetSeconds - m_ntime;
            restartSchedule(&HorseLayer::updateOddTime, 1.f);
            break;
        case kRacing:
            showPanels(false, false, true);
            updateTop();
            updateResultlayer(1);
            break;
        case kResults:
            showPanels(false, false, true);
            updateTop();
            updateResultlayer(0);
            break;
        default:
            break;
    }
}

void HorseLayer::updateOddTime(float) {
    --m_oddTime;
    if (m_oddTime >= 0 && m_yazhu)
        setText(m_yazhu, "Text_time", std::to_string(m_oddTime));
}

void HorseLayer::TouchSelectChip(int chipValue) {
    m_chip = chipValue;
    for (int k = 0; k < kChips; ++k) dim(m_chipButtons[k], kChipValues[k] == chipValue);
}

void HorseLayer::TouchOdd(int horse) {
    if (ownMoney() < m_chip) {
        CoreUi::showTip(kNoMoneyText, 1);
        return;
    }
    logic_msg::HorseOdd odd;
    odd.set_aid(ownAccount());
    odd.set_hid(horse);
    odd.set_num(m_chip);
    CServerMsg::getInstance()->SendMsg(game_cmd::HORSE_ODD, &odd);
}

void HorseLayer::OddResp(const char* body, int length, int result, void*) {
    if (result == kOverLimit) {
        CoreUi::showTip(kOverLimitText, 0);
        return;
    }
    if (result != 0) {
        CoreUi::showTip(kBetFailedText, 0);
        return;
    }
    logic_msg::HorseOdd odd;
    if (!readBody(body, length, odd) || odd.hid() < 1 || odd.hid() > kHorses)
        return;
    m_sumOdd = odd.sum_odd();
    m_odd = {odd.odd_1(), odd.odd_2(), odd.odd_3(), odd.odd_4(), odd.odd_5()};
    // Widened: the stakes are the server's figures, their sum stays within an int only by its limit.
    const long long own = static_cast<long long>(m_myOdd[odd.hid() - 1]) + odd.num();
    const long long total = static_cast<long long>(m_myTotal) + odd.num();
    if (own < INT32_MIN || own > INT32_MAX || total < INT32_MIN || total > INT32_MAX)
        return;
    m_myOdd[odd.hid() - 1] = static_cast<int>(own);
    m_myTotal = static_cast<int>(total);
    updateTop();
    updateMyCoin();
    updateOddInfo();

    const char* picture = chipPicture(m_chip);
    engine::Button* from = nullptr;
    for (int k = 0; k < kChips; ++k)
        if (kChipValues[k] == m_chip)
            from = m_chipButtons[k];
    engine::Node* target =
        m_yazhu ? widgetIn(m_yazhu, "Panel_horse" + std::to_string(odd.hid()) + "/pos_chouma") : nullptr;
    engine::Sprite* chip = picture ? engine::Sprite::create(picture) : nullptr;
    if (!chip || !from || !target || !m_yazhu)
        return;
    chip->setPosition(from->getPosition());
    m_yazhu->addChild(chip, kChipZ, kChipTag + m_chipMarkers);
    ++m_chipMarkers;
    engine::Vec2 to =
        m_yazhu->convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition()));
    to.y += static_cast<float>(engine::randomRaw31() % 50);
    chip->runAction(engine::MoveTo::create(0.3f, to));
}

void HorseLayer::HorseOddNotice(const char* body, int length, int result, void*) {
    logic_msg::HorseOdd odd;
    if (result != 0 || !readBody(body, length, odd))
        return;
    m_sumOdd = odd.sum_odd();
    m_odd = {odd.odd_1(), odd.odd_2(), odd.odd_3(), odd.odd_4(), odd.odd_5()};
    updateOddInfo();
}

int HorseLayer::GetOddCoin() const {
    long long sum = 0;
    for (int v : m_myOdd) sum += v;
    return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
}

void HorseLayer::TouchClean() {
    if (m_state != kBetting || GetOddCoin() <= 0)
        return;
    if (m_clean) {
        m_clean->setBright(false);
        m_clean->setTouchEnabled(false);
    }
    sendIdValue(game_cmd::HORSE_CLEAN, ownAccount(), m_hid);
}

void HorseLayer::CleanResp(const char*, int, int result, void*) {
    if (m_clean) {
        m_clean->setBright(true);
        m_clean->setTouchEnabled(true);
    }
    if (result != 0)
        return;
    m_myTotal = 0;
    for (int h = 0; h < kHorses; ++h) {
        m_odd[h] -= m_myOdd[h];
        m_myOdd[h] = 0;
    }
    removeChips();
    updateTop();
    updateMyCoin();
    updateOddInfo();
}

void HorseLayer::updateOddInfo() {
    if (!m_yazhu)
        return;
    for (int h = 1; h <= kHorses; ++h) {
        const std::string panel = "Panel_horse" + std::to_string(h);
        setText(m_yazhu, panel + "/Text_allbet", std::to_string(m_odd[h - 1]));
        setText(m_yazhu, panel + "/Text_mybet", std::to_string(m_myOdd[h - 1]));
    }
    setText(m_yazhu, "Text_allbet", std::to_string(m_sumOdd));
    setText(m_yazhu, "Text_mybet", std::to_string(m_myTotal));
}

void HorseLayer::updateTop() {
    if (!m_top)
        return;
    for (int h = 1; h <= kHorses; ++h)
        setText(m_top, "Text_" + std::to_string(h), std::to_string(m_myOdd[h - 1]));
}

void HorseLayer::updateMyCoin() {
    const std::string coins = std::to_string(ownMoney());
    if (m_panel1)
        setText(m_panel1, "Text_coin", coins);
    if (m_yazhu)
        setText(m_yazhu, "Text_coin", coins);
}

void HorseLayer::updateIcon() {
    if (!m_yazhu)
        return;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    setText(m_yazhu, "Text_coin", std::to_string(ownMoney()));
    setText(m_yazhu, "textname", info ? info->name() : std::string());
    const int vip = info ? info->power() : 0;
    if (auto* badge = widgetIn<engine::ImageView>(m_yazhu, "bigvip")) {
        badge->setVisible(vip != 0);
        if (vip != 0)
            badge->loadTexture("bigvip/bigvip" + std::to_string(vip) + ".png");
    }
    auto* avatar = widgetIn<engine::ImageView>(m_yazhu, "touxiang");
    if (!avatar)
        return;
    if (vip == kVipAuraLevel && !avatar->getChildByTag(TAG_VIP_AURA)) {
        engine::Node* aura = engine::LayoutLoader::createNode("vipmove.csb");
        engine::Timeline* timeline = engine::LayoutLoader::createTimeline("vipmove.csb");
        if (aura) {
            const engine::Size s = avatar->getContentSize();
            aura->setPosition(s.width / 2, s.height / 2);
            aura->setScale(s.width / kAvatarWidth);
            avatar->addChild(aura, kVipAuraZ, TAG_VIP_AURA);
            if (timeline) {
                aura->runAction(timeline);
                timeline->setTimeSpeed(timeline->getTimeSpeed() / 3.f);
                timeline->gotoFrameAndPlay(0, 20, true);
            }
        }
    }
    if (engine::Texture* picture =
            engine::TextureCache::getInstance()->getTextureForKey(std::to_string(ownAccount())))
        if (auto* sprite = engine::Sprite::createWithTexture(picture)) {
            avatar->removeChildByName("picture");
            const engine::Size s = avatar->getContentSize();
            sprite->setPosition(s.width / 2, s.height / 2);
            sprite->setName("picture");
            avatar->addChild(sprite);
        }
}

void HorseLayer::ResultNotice(const char* body, int length, int result, void*) {
    logic_msg::HorseResult msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    removeChips();
    m_result = msg;
    m_state = kRacing;
    unschedule(&HorseLayer::updateOddTime);
    InitBG();
    AddPro();
    showPanels(false, true, false);
    if (m_trendPanel)
        m_trendPanel->setVisible(false);
    m_startCount = 3;
    removeChildByTag(kStartCountTag);
    if (auto* count = engine::Sprite::create("horse/3.png")) {
        count->setPosition(480, 320);
        addChild(count, kStartCountZ, kStartCountTag);
    }
    restartSchedule(&HorseLayer::updateHorseTime, 1.f);
}

void HorseLayer::updateHorseTime(float) {
    --m_startCount;
    auto* count = getChildByTagAs<engine::Sprite>(kStartCountTag);
    if (m_startCount >= 1) {
        if (count)
            count->setTexture("horse/" + std::to_string(m_startCount) + ".png");
    } else if (m_startCount == 0) {
        if (count)
            count->setTexture("horse/go.png");
    } else {
        removeChildByTag(kStartCountTag);
        unschedule(&HorseLayer::updateHorseTime);
        BeginGame();
    }
}

void HorseLayer::PhaseNotice(const char* body, int length, int result, void*) {
    logic_msg::HorseState msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    m_ntime = msg.ntime();
    m_state = msg.state();
    if (m_state == kBetting) {
        m_sprint = false;
        m_myOdd = {};
        m_odd = {};
        m_myTotal = 0;
        m_sumOdd = 0;
        m_chipMarkers = 0;
        updateOddInfo();
        updateTop();
        InitBG();
        updateMyCoin();
        if (m_top)
            m_top->setVisible(false);
        if (m_resultPanel)
            m_resultPanel->setVisible(false);
        m_oddTime = kBetSeconds - m_ntime;
        restartSchedule(&HorseLayer::updateOddTime, 1.f);
        unschedule(&HorseLayer::updateResultTime);
        for (engine::Node* n : m_horseNodes)
            if (n)
                n->setPositionX(0);
        stopHorses();
        if (m_yazhu)
            m_yazhu->setVisible(true);
    } else if (m_state == kResults) {
        engine::Audio::getInstance()->pauseBackgroundMusic();
        engine::Audio::getInstance()->playEffect(kFireworks);
        showPanels(false, false, true);
        for (Horse* h : m_horses)
            if (h) {
                h->HorseStop();
                h->InitAfterEnd();
            }
        pauseBackgrounds();
        InitBG();
        updateResultlayer(0);
    }
}

void HorseLayer::updateResultlayer(int mode) {
    engine::Node* panel = m_panel45;
    if (panel) {
        if (auto* p = widgetIn<engine::ImageView>(panel, "horse1"))
            p->loadTexture("horse/horse" + std::to_string(m_first) + "_1.png");
        if (auto* p = widgetIn<engine::ImageView>(panel, "horse2"))
            p->loadTexture("horse/horse" + std::to_string(m_second) + "_1.png");
        if (auto* p = widgetIn<engine::ImageView>(panel, "top_horse1"))
            p->loadTexture("horse/top_horse" + std::to_string(m_first) + ".png");
        if (auto* p = widgetIn<engine::ImageView>(panel, "top_horse2"))
            p->loadTexture("horse/top_horse" + std::to_string(m_second) + ".png");
        setText(panel, "Text_coin", formatA(m_result.coin_win()));
    }
    if (m_result.coin_win() > 0) {
        removeChildByTag(kDropCoinTag);
        ScreenArgs args;
        args.caption = std::to_string(m_result.coin_win()) + kCoinsWord;
        if (engine::Node* coins = ScreenFactory::create(ScreenKind::CoinOverlay, args)) {
            coins->setPosition(0, 0);
            addChild(coins, kDropCoinZ, kDropCoinTag);
        }
    }
    if (panel) {
        const char* rows[2][2] = {{"text1_1", "text1_2"}, {"text2_1", "text2_2"}};
        const bool two = m_result.has_list() && m_result.list().array_size() == 2;
        for (int r = 0; r < 2; ++r) {
            auto* a = widgetIn<engine::Text>(panel, rows[r][0]);
            auto* b = widgetIn<engine::Text>(panel, rows[r][1]);
            bool shown = false;
            if (two) {
                const base::Int32IDValue& e = m_result.list().array(r);
                shown = !(e.id() == 0 && e.value() == 0);
                if (a)
                    a->setString(formatA(e.id()));
                if (b)
                    b->setString(formatA(e.value()));
            }
            if (a)
                a->setVisible(shown);
            if (b)
                b->setVisible(shown);
        }
        // The rows shown: at most ten winners are kept, the rest of a longer list is left out.
        m_winners.clear();
        if (m_result.has_winlist())
            for (const logic_msg::HorseWin& w : m_result.winlist().list()) {
                if (m_winners.size() >= static_cast<size_t>(kWinnerRows))
                    break;
                m_winners.push_back({w.name(), w.coin()});
            }
        for (int r = 0; r < kWinnerRows; ++r) {
            const std::string row = "top_" + std::to_string(r + 1) + "_";
            auto* a = widgetIn<engine::Text>(panel, row + "1");
            auto* b = widgetIn<engine::Text>(panel, row + "2");
            const bool shown = static_cast<size_t>(r) < m_winners.size();
            if (shown) {
                if (a)
                    a->setString(m_winners[r].first);
                if (b)
                    b->setString(formatB(m_winners[r].second));
            }
            if (a)
                a->setVisible(shown);
            if (b)
                b->setVisible(shown);
        }
    }
    updateMyCoin();
    m_resultTime = mode == 1 ? 30 : 10;
    restartSchedule(&HorseLayer::updateResultTime, 1.f);
    engine::Audio::getInstance()->playBackgroundMusic(kResultMusic, false);
}

void HorseLayer::updateResultTime(float) {
    --m_resultTime;
    if (m_resultTime >= 0 && m_panel45)
        setText(m_panel45, "Text_time", std::to_string(m_resultTime));
}

// ---- trend, rules, friends, recharge, leaving ----------------------------------------------------------

void HorseLayer::TouchQushi() {
    if (m_trendPanel)
        m_trendPanel->setVisible(true);
    Get_qushi();
}

void HorseLayer::Get_qushi() {
    CServerMsg::getInstance()->SendMsg(game_cmd::HORSE_QUSHI, nullptr);
}

void HorseLayer::HorsequshiResp(const char* body, int length, int result, void*) {
    if (!m_trendPanel)
        return;
    m_trendPanel->removeChildByTag(kTrendPointsTag);
    engine::Layer* points = engine::Layer::create();
    m_trendPanel->addChild(points, kTrendPointsTag, kTrendPointsTag);
    base::Int32Array trend;
    if (result != 0 || !readBody(body, length, trend))
        return;
    m_trend = trend;
    m_trendPanel->removeChildByTag(kTrendLinesTag);
    engine::Node* origin = m_trendPanel->getChildByName("ssl_yellow");
    if (!origin)
        return;
    engine::LineNode* lines = engine::LineNode::create();
    m_trendPanel->addChild(lines, kTrendLinesTag, kTrendLinesTag);
    const engine::Vec2 o = origin->getPosition();
    engine::Vec2 previous;
    for (int i = 0; i < m_trend.array_size(); ++i) {
        const engine::Vec2 p(o.x + 30.f * static_cast<float>(i),
                             o.y + 38.f * static_cast<float>(m_trend.array(i)));
        if (auto* dot = engine::Sprite::create("ssl/ssl_yellow.png")) {
            dot->setPosition(p);
            points->addChild(dot, 101);
        }
        if (i > 0)
            lines->drawLine(previous, p, engine::Color4(1.f, 1.f, 1.f, 1.f));
        previous = p;
    }
}

void HorseLayer::TouchGuize() {
    if (m_rules)
        m_rules->setVisible(true);
}

void HorseLayer::TouchCloseGuiZe() {
    if (m_rules)
        m_rules->setVisible(false);
}

void HorseLayer::TouchFriend() {
    engine::Node* lobby = lobbyNode();
    if (!lobby)
        return;
    lobby->removeChildByTag(TAG_FRIENDS);
    if (engine::Node* friends = ScreenFactory::create(ScreenKind::Friends)) {
        friends->setPosition(0, 0);
        lobby->addChild(friends, kFriendsZ, TAG_FRIENDS);
    }
}

void HorseLayer::TouchShop() {
    if (engine::Node* lobby = lobbyNode())
        lobby->removeChildByTag(TAG_STORE);
    removeChildByTag(kRechargeTag);
    if (engine::Node* recharge = ScreenFactory::create(ScreenKind::Recharge)) {
        recharge->setPosition(0, 0);
        addChild(recharge, kRechargeZ, kRechargeTag);
    }
}

void HorseLayer::TouchClose() {
    openLeaveBox();
}

void HorseLayer::openLeaveBox() {
    removeChildByTag(kLeaveBoxTag);
    TipsTwo* box = TipsTwo::create();
    if (!box)
        return;
    box->setTiptext(kLeaveText, 0, 0);
    box->SetCallBack(this, &HorseLayer::Exit_OK, &HorseLayer::Exit_Cancel);
    addChild(box, Z_CONFIRM_BOX, kLeaveBoxTag);
}

void HorseLayer::Exit_OK() {
    sendIdValue(game_cmd::HORSE_ENTER, ownAccount(), 1);
    closeSelf();
}

void HorseLayer::Exit_Cancel() {
    removeChildByTag(kLeaveBoxTag);
}
