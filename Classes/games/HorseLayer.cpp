/*
 * Runs the horse race screen: it binds the layout, builds a scrolling track and puts five horses
 * and three backgrounds on their timelines. AddPro() turns the stored result into props and gives
 * each horse its rank, then BeginGame() starts the dashes, the backgrounds and the scroll timer.
 * From there updateBG() moves the track left while update() waits for a leader to pass kSprintX
 * and then sends all horses into the sprint. InitBG() puts track and horses back to the start.
 * Widgets the layout lacks stay null, so the methods test them before use.
 */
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

using namespace WidgetKit;

const char* const kLeaveText = "离开游戏，所有下注不可追回！";
const char* const kRaceMusic = "audio/horsebg.mp3";
const char* const kLinePicture = "horse/line.png";
const char* const kTilePicture = "horse/horse_bg11.png";
// Indexed by horse number minus one; neighbouring lanes are 53 apart, the same step Horse uses for
// its bubbles.
const float kPropY[HorseLayer::kHorses] = {265.f, 212.f, 159.f, 106.f, 53.f};
const float kPropBase[3] = {1140.f, 2100.f, 3060.f};
// Each prop lands up to 379 beyond its base, so the three ranges 1140-1519, 2100-2479 and
// 3060-3439 stay apart and props keep their order.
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

// The limit itself is still written in full: 10000 stays "10000", and shortening begins at 10001.
// formatB() differs only in asking for two decimals.
std::string HorseLayer::formatA(long long amount) {
    return amount > 10000 ? MoneyText::tenThousandsDecimals(amount, 1) : decimal(amount);
}

std::string HorseLayer::formatB(long long amount) {
    return amount > 10000 ? MoneyText::tenThousandsDecimals(amount, 2) : decimal(amount);
}

// Gives null for a value without a picture, so callers must check before creating a sprite.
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
        // The back key must not open the leave box over another screen. Friends opens on the
        // lobby, while the shop may sit on the lobby or on this layer, so both parents are
        // checked.
        if ((lobby && (lobby->getChildByTag(TAG_FRIENDS) || lobby->getChildByTag(TAG_STORE))) ||
            getChildByTag(TAG_STORE))
            return;
        openLeaveBox();
    });
    scheduleUpdate();
    return true;
}

void HorseLayer::onEnter() {
    // The horn bar goes in before the layout is added, as the screen builds it.
    openScreen(this, ScreenKind::HornBar, Z_HORN_BAR, TAG_HORN_BAR, engine::Vec2(0, 25));
    ScreenBase::onEnter();
    // Value 0 goes out on entering; Exit_OK() sends the same command with 1.
    sendIdValue(game_cmd::HORSE_ENTER, ownAccount(), 0);
}

void HorseLayer::onExit() {
    ScreenBase::onExit();
    // The race music stops before the lobby's is restored; the other way round, this call would
    // stop the restored music.
    engine::Audio::getInstance()->stopBackgroundMusic();
    SideGameMusic::restoreLobby();
    unschedule(&HorseLayer::updateBG);
    unschedule(&HorseLayer::updateOddTime);
    unschedule(&HorseLayer::updateResultTime);
    unschedule(&HorseLayer::updateHorseTime);
}

void HorseLayer::bindWidgets() {
    // Comes first because it fills m_panel1. Without that panel the remaining widgets are not
    // bound at all.
    bindRace();
    if (!m_panel1)
        return;
    bindButtons();
    bindBetting();
    bindResult();
    updateIcon();
    dim(m_chipButtons[0], true);
    for (engine::Node* panel : {m_yazhu, m_trendPanel, m_resultPanel})
        if (panel)
            panel->setLocalZOrder(kPanelZ);
}

// The race panel: the track the screen lays, the five horses on their timelines, the three running
// backgrounds.
void HorseLayer::bindRace() {
    engine::Node* bgNodes[3] = {};
    widgets({
        fill("Panel_1", m_panel1),
        fill("Panel_1/horse{1-5}", m_horseNodes),
        at("Panel_1/horse-runbg1").shown(false),
        fill(std::string("Panel_1/") + kBgNames[0], bgNodes[0]),
        fill(std::string("Panel_1/") + kBgNames[1], bgNodes[1]),
        fill(std::string("Panel_1/") + kBgNames[2], bgNodes[2]),
    });
    if (!m_panel1)
        return;
    // The track must exist before runHorses(), which hands m_track to each horse for its prop
    // test.
    AddBG();
    runHorses();
    runBackgrounds(bgNodes);
}

std::string HorseLayer::horseTimeline(int horse) {
    return format("horse-%d.csb", horse);
}

std::string HorseLayer::backgroundTimeline(int k) {
    return std::string(kBgNames[k]) + ".csb";
}

// Lists the five horse files, then the three background files. It uses the same name helpers as
// the code that loads them, so a renamed file needs changing in one place.
std::vector<std::string> HorseLayer::timelines() {
    std::vector<std::string> files;
    for (int i = 1; i <= kHorses; ++i) files.push_back(horseTimeline(i));
    for (int k = 0; k < 3; ++k) files.push_back(backgroundTimeline(k));
    return files;
}

// Each horse on its running timeline, held by a Horse that moves it over the track.
void HorseLayer::runHorses() {
    for (int i = 1; i <= kHorses; ++i) {
        engine::Node* node = m_horseNodes[i - 1];
        // A horse whose node or timeline is missing leaves its m_horses entry unset, which is why
        // the loops over the horses test each one.
        if (!node)
            continue;
        node->setLocalZOrder(kHorseZ);
        engine::Timeline* timeline = engine::LayoutLoader::createTimeline(horseTimeline(i));
        if (!timeline)
            continue;
        // Started before Horse::create(), so initWith() finds the node as the timeline's target
        // and does not run it again.
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(Horse::kRunFrom, Horse::kRunTo, true);
        Horse* horse = Horse::create(i, node, timeline);
        if (!horse)
            continue;
        // The Horse becomes a child of the very node it moves, so it enters and leaves the scene
        // with that node and its timers follow.
        node->addChild(horse);
        horse->SetBGNode(m_track);
        m_horses[i - 1] = horse;
    }
}

// The running backgrounds on their timelines, slowed by HorseBg.
void HorseLayer::runBackgrounds(engine::Node* const (&bgNodes)[3]) {
    // Both arrays run parallel to kBgNames: entry 0 is horse-runbg3, with index 3 and a loop over
    // frames 0 to 45.
    const int bgIndex[3] = {3, 2, 4};
    const int bgEnd[3] = {45, 35, 55};
    for (int k = 0; k < 3; ++k) {
        // A missing node gives a null timeline, so one test covers both failures.
        engine::Timeline* timeline =
            bgNodes[k] ? engine::LayoutLoader::createTimeline(backgroundTimeline(k)) : nullptr;
        if (!timeline)
            continue;
        bgNodes[k]->runAction(timeline);
        timeline->gotoFrameAndPlay(0, bgEnd[k], true);
        HorseBg* bg = HorseBg::create(bgIndex[k], bgNodes[k], timeline);
        if (!bg)
            continue;
        bgNodes[k]->addChild(bg);
        m_bgs[k] = bg;
    }
}

// Leaving, the shop, friends, the rules and the trend.
void HorseLayer::bindButtons() {
    // Filled by the widgets() call, so their drawing order can be set only after it; a button the
    // layout lacks stays null.
    engine::Button *close = nullptr, *trend = nullptr, *rulesClose = nullptr;
    widgets({
        tapFill("Panel_1/Button_31", close, [this] { TouchClose(); }),
        tap("Panel_1/Button_back", [this] { TouchClose(); }),
        tap("Panel_1/Button_38", [this] { TouchShop(); }),
        tap("Panel_1/Button_coin", [this] { TouchShop(); }),
        tap("Panel_1/Button_40", [this] { TouchFriend(); }),
        tap("Panel_1/Button_guize", [this] { TouchGuize(); }),
        tapFill("Panel_1/Button_qushi", trend, [this] { TouchQushi(); }),
        tap("Panel_1/Button_qushitu", [this] { TouchQushi(); }),
        fill("Panel_1/Text_coin", m_coinText),
        fill("Panel_50", m_rules).shown(false),
        tapFill("Panel_50/Button_close", rulesClose, [this] { TouchCloseGuiZe(); }),
        fill("Panel_qushitu", m_trendPanel),
        fill("Panel_qushitu/ssl_yellow", m_trendOrigin),
        tap("Panel_qushitu/Button_close", [this] { show(m_trendPanel, false); }),
        fill("Panel_top", m_top).shown(false),
        fill("Panel_top/Text_{1-5}", m_topTexts),
    });
    if (trend)
        trend->setLocalZOrder(120);
    for (engine::Button* b : {close, rulesClose})
        if (b)
            b->setLocalZOrder(300);
}

void HorseLayer::bindBetting() {
    std::vector<WidgetRow> rows = {
        fill("Panel_yazhu", m_yazhu),
        fill("Panel_yazhu/Text_mybet", m_ownBet),
        fill("Panel_yazhu/Text_allbet", m_allBet),
        fill("Panel_yazhu/Text_time", m_betTime),
        tapFill("Panel_yazhu/Button_6", m_clean, [this] { TouchClean(); }),
        fill("Panel_yazhu/textname", m_ownName),
        fill("Panel_yazhu/bigvip", m_ownVip),
        fill("Panel_yazhu/touxiang", m_ownAvatar),
        fill("Panel_yazhu/Text_coin", m_betCoins),
    };
    for (int k = 0; k < kChips; ++k) {
        // Copied into the handler, since the tap comes long after this loop has ended.
        const int value = HorseLayer::kChipValues[k];
        rows.push_back(tapFill(format("Panel_yazhu/Button_chip%d", k + 1), m_chipButtons[k],
                               [this, value] { TouchSelectChip(value); }));
    }
    for (int h = 1; h <= kHorses; ++h) {
        // Horses count from 1 in the layout and from 0 in the arrays: h = 3 binds the widgets of
        // Panel_horse3 to m_horseBets[2].
        const std::string panel = format("Panel_yazhu/Panel_horse%d/", h);
        HorseBets& bets = m_horseBets[h - 1];
        rows.push_back(tap(panel + "Button_bet", [this, h] { TouchOdd(h); }));
        rows.push_back(fill(panel + "Text_mybet", bets.own));
        rows.push_back(fill(panel + "Text_allbet", bets.all));
        rows.push_back(fill(panel + "pos_chouma", bets.chipPlace));
    }
    widgets(std::move(rows));
}

void HorseLayer::bindResult() {
    widgets({
        fill("Panel_result", m_resultPanel),
        fill("Panel_result/Panel_45", m_panel45),
        fill("Panel_result/Panel_45/horse1", m_firstPicture),
        fill("Panel_result/Panel_45/horse2", m_secondPicture),
        fill("Panel_result/Panel_45/top_horse1", m_firstTop),
        fill("Panel_result/Panel_45/top_horse2", m_secondTop),
        fill("Panel_result/Panel_45/Text_coin", m_winText),
        fill("Panel_result/Panel_45/Text_time", m_resultTimeText),
        fill("Panel_result/Panel_45/text1_1", m_resultRows[0][0]),
        fill("Panel_result/Panel_45/text1_2", m_resultRows[0][1]),
        fill("Panel_result/Panel_45/text2_1", m_resultRows[1][0]),
        fill("Panel_result/Panel_45/text2_2", m_resultRows[1][1]),
        fill("Panel_result/Panel_45/top_{1-10}_1", m_winnerNames),
        fill("Panel_result/Panel_45/top_{1-10}_2", m_winnerCoins),
    });
}

void HorseLayer::dim(engine::Button* button, bool dimmed) {
    if (button)
        button->setBright(!dimmed);
}

// Sets all three panels on each call, so a phase states its whole picture and a panel left over
// from the previous one is hidden.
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

// Markers carry consecutive tags from TAG_HORSE_CHIP_MARKER, so a count of 3 removes offsets 0, 1
// and 2. The count returns to 0 so that numbering starts over.
void HorseLayer::removeChips() {
    if (m_yazhu)
        for (int i = 0; i < m_chipMarkers; ++i) m_yazhu->removeChildByTag(TAG_HORSE_CHIP_MARKER + i);
    m_chipMarkers = 0;
}

// Removes the running timer first, so the function is left with one timer at the new interval.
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
    // Stored before the lines and tiles are made; a picture that fails to load costs only its own
    // sprite, not the track.
    m_track = track;
    if (auto* start = engine::Sprite::create(kLinePicture)) {
        start->setPosition(160, 150);
        track->addChild(start, kLineZ, TAG_HORSE_START_LINE);
    }
    if (auto* finish = engine::Sprite::create(kLinePicture)) {
        // The finish stands 4440 units after the start line at 160, far outside the track's 960
        // width, and comes into view by scrolling.
        finish->setPosition(4600, 150);
        track->addChild(finish, kLineZ, TAG_HORSE_FINISH_LINE);
    }
    for (int i = 0; i < kTiles; ++i) {
        engine::Sprite* tile = engine::Sprite::create(kTilePicture);
        if (!tile)
            continue;
        tile->setAnchorPoint(engine::Vec2(0, 0));
        // Anchored at the lower left, tiles join without gaps: with a width of 500, tile 2 would
        // begin at 1000.
        tile->setPosition(static_cast<float>(i) * tile->getContentSize().width, 0);
        track->addChild(tile, 0, TAG_HORSE_TILE + i);
    }
}

// Prepares the track for another race. Lines and tiles stay; props go, scrolling stops and
// everything returns to 0. The speed and flags of each Horse are not touched here but by
// Horse::InitAfterEnd().
void HorseLayer::InitBG() {
    // Tags are spaced ten per lane, so the props of different lanes cannot clash: lane 2's third
    // prop is TAG_HORSE_PROP + 12.
    if (m_track)
        for (int h = 1; h <= kHorses; ++h)
            for (int k = 1; k <= 3; ++k) m_track->removeChildByTag(Horse::propTag(h, k));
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
        // Ids outside 1 to 5 name no horse here. If no entry has rank 1 or 2, the matching member
        // keeps its earlier value.
        if (run.id() < 1 || run.id() > kHorses)
            continue;
        if (run.rank() == 1)
            m_first = run.id();
        if (run.rank() == 2)
            m_second = run.id();
    }
}

// Lays the props of the stored result and tells each horse what it will meet. Call it with the
// track at its start position and before BeginGame(), since the horses take rank and props from
// here.
void HorseLayer::AddPro() {
    if (!m_result.has_resultlist())
        return;
    takePlaces();
    for (const logic_msg::HorseRunInfo& run : m_result.resultlist().list()) {
        const int id = run.id();
        if (id < 1 || id > kHorses)
            continue;
        // Positions are drawn on this client for each horse and prop: a raw value of 1000 leaves
        // 240, which puts the first prop at 1380.
        float x[3];
        for (int k = 0; k < 3; ++k)
            x[k] = kPropBase[k] + static_cast<float>(engine::randomRaw31() % kPropSpread);
        Horse* horse = m_horses[id - 1];
        engine::Node* node = m_horseNodes[id - 1];
        if (horse && node && m_track && m_panel1) {
            horse->SetRunInfo(run.rank(), run.pro1(), run.pro2(), run.pro3());
            float converted[3];
            for (int k = 0; k < 3; ++k) {
                // The horse receives x in the panel's space, while the sprite below keeps x in the
                // track's. Horse::update() later measures in the track's space, so the two must
                // agree: a track already scrolled to -200 would shift the meeting point by 200.
                const engine::Vec2 world =
                    m_track->convertToWorldSpace(engine::Vec2(x[k], node->getPositionY()));
                converted[k] = m_panel1->convertToNodeSpace(world).x;
            }
            horse->SetProNode(converted[0], converted[1], converted[2]);
        }
        const int types[3] = {run.pro1(), run.pro2(), run.pro3()};
        for (int k = 0; k < 3; ++k) {
            // Type 0 means no prop. No sprite is laid, and Horse::update() skips the tag it cannot
            // find.
            if (types[k] == 0 || !m_track)
                continue;
            // The type number selects the picture: type 2 loads horse/pro2.png.
            const std::string picture = "horse/pro" + std::to_string(types[k]) + ".png";
            engine::Sprite* prop = engine::Sprite::create(picture);
            if (!prop)
                continue;
            prop->setPosition(x[k], kPropY[id - 1]);
            prop->setName(std::to_string(types[k]));
            // Horse::update() looks the sprite up through the same propTag(), so lane and prop
            // number must both count from 1 here.
            m_track->addChild(prop, kPropZ, Horse::propTag(id, k + 1));
        }
    }
}

// Starts the music, backgrounds, dashes and scrolling together. The horses' own running steps
// begin only when their dash ends.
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
    // Tested before moving, so the track may stop up to one step past kTrackEnd. The timer keeps
    // ticking after that and simply pauses the backgrounds again.
    if (m_track->getPositionX() <= kTrackEnd) {
        pauseBackgrounds();
        return;
    }
    m_track->setPositionX(m_track->getPositionX() - kScrollStep);
}

// Watches for the sprint during the race only; m_sprint makes it start once.
void HorseLayer::update(float) {
    if (m_state != kRacing || m_sprint)
        return;
    bool ahead = false;
    for (engine::Node* n : m_horseNodes)
        if (n && n->getPositionX() > kSprintX)
            ahead = true;
    if (!ahead)
        return;
    // One horse past kSprintX starts the sprint for all, wherever they are, so the server's rank
    // decides the speed rather than the current lead. Rank 1 at 1.6 gains 1.2 units a step on an
    // unplaced horse at 0.4, about 72 a second.
    m_sprint = true;
    for (Horse* h : m_horses)
        if (h)
            h->ChongCi();
}

// ---- trend, rules, friends, recharge, leaving ----------------------------------------------------------

void HorseLayer::TouchQushi() {
    // The panel opens at once with whatever it last showed; HorsequshiResp() redraws it when the
    // reply arrives.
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
    m_trendPanel->removeChildByTag(TAG_HORSE_TREND_POINTS);
    engine::Layer* points = engine::Layer::create();
    // The constant serves as both drawing order and tag, so the next reply can find this layer and
    // replace it.
    m_trendPanel->addChild(points, TAG_HORSE_TREND_POINTS, TAG_HORSE_TREND_POINTS);
    base::Int32Array trend;
    if (result != 0 || !readBody(body, length, trend))
        return;
    m_trend = trend;
    m_trendPanel->removeChildByTag(TAG_HORSE_TREND_LINES);
    engine::Node* origin = m_trendOrigin;
    if (!origin)
        return;
    engine::LineNode* lines = engine::LineNode::create();
    m_trendPanel->addChild(lines, TAG_HORSE_TREND_LINES, TAG_HORSE_TREND_LINES);
    const engine::Vec2 o = origin->getPosition();
    engine::Vec2 previous;
    for (int i = 0; i < m_trend.array_size(); ++i) {
        // Each entry moves 30 to the right and each unit of its value 38 up from the origin mark:
        // a value of 3 at index 2 lies 60 right and 114 up.
        const engine::Vec2 p(o.x + 30.f * static_cast<float>(i),
                             o.y + 38.f * static_cast<float>(m_trend.array(i)));
        if (auto* dot = engine::Sprite::create("ssl/ssl_yellow.png")) {
            dot->setPosition(p);
            points->addChild(dot, 101);
        }
        // The first point has no predecessor, so n points are joined by n - 1 lines.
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
    // Friends is opened as a child of the lobby, not of this layer, so without a lobby the tap
    // does nothing.
    if (!lobby)
        return;
    openScreen(lobby, ScreenKind::Friends, kFriendsZ, TAG_FRIENDS);
}

void HorseLayer::TouchShop() {
    // A shop still open on the lobby is removed first, so it does not remain beside the one opened
    // on this layer.
    if (engine::Node* lobby = lobbyNode())
        lobby->removeChildByTag(TAG_STORE);
    openScreen(this, ScreenKind::Recharge, kRechargeZ, TAG_STORE);
}

void HorseLayer::TouchClose() {
    openLeaveBox();
}

// Shared by the close buttons and the back key. Nothing is sent yet: the box calls Exit_OK() or
// Exit_Cancel() once the player has chosen.
void HorseLayer::openLeaveBox() {
    TipsTwo* box = openChild<TipsTwo>(TAG_HORSE_LEAVE_CONFIRM, Z_CONFIRM_BOX);
    if (!box)
        return;
    box->setTiptext(kLeaveText, 0, 0);
    box->SetCallBack(this, &HorseLayer::Exit_OK, &HorseLayer::Exit_Cancel);
}

void HorseLayer::Exit_OK() {
    // The leave request goes out before the screen closes itself.
    sendIdValue(game_cmd::HORSE_ENTER, ownAccount(), 1);
    closeSelf();
}

void HorseLayer::Exit_Cancel() {
    // Uses the tag the box was opened under; the race goes on underneath untouched.
    removeChildByTag(TAG_HORSE_LEAVE_CONFIRM);
}
