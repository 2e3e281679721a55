/*
 * Turns a stake into a server-drawn spin and plays it out as a chain of timed callbacks. GetPrize
 * sends the bet and locks the machine; GetPrizeResp checks and stores the answer, then rolls the
 * cells. Their landings lead through action_line_1 to evaluate, which flags winning cells and
 * times call_line_1 and setBtnGet. After that either the bonus round starts or EndHandle frees the
 * buttons, starts the coin roll-up and lets auto-play spin again. The steps share m_answer,
 * m_cellFlags, m_lineFlags and m_lineDelay, so they must run in that order.
 */
#include "SlotLayer.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "ScreenFactory.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/ui/Audio.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {

using namespace WidgetKit;

const char* const kNoCoinsText = "金币不足";
const char* const kStartSound = "audio/shuihu/start.mp3";
const char* const kClickSound = "audio/btn2.mp3";
const char* const kWinFont = "slot/rnum.fnt";
const char* const kAutoOnPicture = "slot/ui/btn_buguaji.png";
const char* const kAutoOffPicture = "slot/ui/btn_guaji.png";
const char* const kSoundOffPicture = "slot/ui/btn_yinxiao_2.png";
const char* const kSoundOnPicture = "slot/ui/btn_yinxiao_1.png";
// The idle frames cycle through the first three pictures; the fourth is kept for the cells of a
// winning line.
const char* const kBorderPictures[4] = {"slot/ui/border_1.png", "slot/ui/border_2.png",
                                        "slot/ui/border_3.png", "slot/ui/border_4.png"};
// The result code for which refused() shows the no-coins tip; other failures end the spin without
// a message.
constexpr int kNoCoins = -1;
// Last frame of both the cell roll and the symbol actions, so the layouts of both must fit this
// range.
constexpr int kRollEnd = 40;
constexpr float kRollSpeed = 3.f;
// Applied again at the second play of an action, so the plays run at 1.5 and then 2.25 times the
// file's speed.
constexpr float kSpinActionSpeed = 1.5f;
// Line ids above the nine paylines. They stand for full-board prizes and must never index
// ary_int_line or the per-line arrays.
constexpr int kFullWeapons = 10, kFullPersons = 11, kFullBoard = 12;

// The hour is not padded but the minute is, so five past nine in the morning reads 9:05.
std::string localTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", parts.tm_hour, parts.tm_min);
    return buf;
}

// A null button is skipped, so callers need not check whether the layout supplied it.
void setButton(engine::Button* b, bool on) {
    if (!b)
        return;
    b->setTouchEnabled(on);
    b->setBright(on);
    b->setEnabled(on);
}

}  // namespace

const int SlotLayer::ary_int_line[kLines][kReels] = {
    {6, 7, 8, 9, 10}, {1, 2, 3, 4, 5},     {11, 12, 13, 14, 15}, {1, 7, 13, 9, 5}, {11, 7, 3, 9, 15},
    {1, 2, 8, 4, 5},  {11, 12, 8, 14, 15}, {6, 12, 13, 14, 10},  {6, 2, 3, 4, 10},
};

// Positions count from 1 to 24. A symbol with fewer than three stops repeats one to fill its row,
// as symbol 8 does with 4, 4, 4.
const int SlotLayer::ary_mari_id[kSymbols][3] = {
    {5, 11, 16}, {3, 10, 21},  {6, 15, 23}, {2, 9, 17}, {14, 20, 20},
    {8, 18, 18}, {12, 24, 12}, {4, 4, 4},   {1, 7, 13},
};

int SlotLayer::betOfTag(int tag) {
    static const int kBets[6] = {100, 500, 1000, 2000, 5000, 10000};
    return tag >= 1 && tag <= 6 ? kBets[tag - 1] : kBets[0];
}

const char* SlotLayer::fullBoardName(int symbol) {
    static const char* const kNames[kSymbols] = {"全盘铁斧",     "全盘银枪",   "全盘金刀",
                                                 "全盘鲁智深",   "全盘林冲",   "全盘松江",
                                                 "全盘替天行道", "全盘忠义堂", "全盘水浒传"};
    return symbol >= 1 && symbol <= kSymbols ? kNames[symbol - 1] : "";
}

// The later steps index arrays with these numbers unchecked, so this is the gate that keeps them
// in range: a symbol of 10 would run past m_soundPlayed, and a count of 6 past a payline's five
// reels. Cells beyond the fifteenth are ignored.
bool SlotLayer::validAnswer(const logic_msg::SlotPrizeInfo& answer) {
    if (!answer.has_infolist() || answer.infolist().list_size() < kCells)
        return false;
    for (int i = 0; i < kCells; ++i) {
        const int s = answer.infolist().list(i).card_id();
        if (s < 1 || s > kSymbols)
            return false;
    }
    // An answer without a prize list is a plain losing spin, not an error; evaluate then loops
    // over an empty list.
    if (!answer.has_list())
        return true;
    for (const logic_msg::SlotPrizeLine& line : answer.list().list()) {
        if (line.line_id() < 1 || line.line_id() > kFullBoard)
            return false;
        if (line.nleft() < 0 || line.nleft() > kReels || line.nright() < 0 || line.nright() > kReels)
            return false;
    }
    return true;
}

// The "_sel" file is the dimmed picture and "_nor" the lit one: iconPicture(2, true) gives
// slot/icon/icon_2_sel.png.
std::string SlotLayer::iconPicture(int symbol, bool dimmed) {
    return "slot/icon/icon_" + std::to_string(symbol) + (dimmed ? "_sel.png" : "_nor.png");
}

std::string SlotLayer::actionSound(int symbol) {
    return "audio/shuihu/act" + std::to_string(symbol) + ".mp3";
}

std::string SlotLayer::actionFile(int symbol) {
    return "slotactions/act_" + std::to_string(symbol) + ".csb";
}

// A timeline file newly played by this screen has to be added here as well, or the list is no
// longer complete.
std::vector<std::string> SlotLayer::timelines() {
    std::vector<std::string> files = {kLayoutFile, kRollFile};
    for (int symbol = 1; symbol <= kSymbols; ++symbol) files.push_back(actionFile(symbol));
    return files;
}

SlotLayer::SlotLayer() = default;
SlotLayer::~SlotLayer() = default;

bool SlotLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayoutFile);
    commands<SlotLayer>(Moment::Creation, {{game_cmd::SLOT_GET_RESP, &SlotLayer::GetPrizeResp},
                                           {game_cmd::MONEY_CHANGE_NOTIFY, &SlotLayer::MoneyChangeNotify},
                                           {game_cmd::SLOTMARI_GET_RESP, &SlotLayer::MariGetResp}});
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("slot/action/grid_1.plist",
                                                                     "slot/action/grid_1.png");
    return true;
}

// The prize log lasts for one visit: it is emptied on entering, before the base class runs.
// Background music is paused here and resumed in onExit, so the two must stay paired.
void SlotLayer::onEnter() {
    m_prizes.clear();
    ScreenBase::onEnter();
    engine::Audio::getInstance()->pauseBackgroundMusic();
}

void SlotLayer::onExit() {
    ScreenBase::onExit();
    engine::Audio::getInstance()->resumeBackgroundMusic();
}

// Cell numbers start at 1 while the tags start at TAG_SLOT_FRAME for cell 1. The result is null
// before InitLayer has built the frames or for a number outside 1 to 15.
engine::Node* SlotLayer::frame(int n) const {
    return m_frames && n >= 1 && n <= kCells ? m_frames->getChildByTag(TAG_SLOT_FRAME + n - 1) : nullptr;
}

// The order matters: InitLayer builds the grid from the bound m_frames and m_cells[0], and
// updateCoin writes to the bound coin label.
void SlotLayer::bindWidgets() {
    bindMachine();
    bindBonus();
    InitLayer();
    updateCoin(0);
    openScreen(this, ScreenKind::HornBar, Z_HORN_BAR, TAG_HORN_BAR, engine::Vec2(-35, 18));
}

// The reels and lines, the bet chooser, the spin, auto-play, sound, recharge, rules, leaving and the log.
void SlotLayer::bindMachine() {
    // Kept in a vector rather than passed on directly, so that the six bet buttons can be appended
    // in a loop.
    std::vector<WidgetRow> rows = {
        fill("Panel_ret", m_retPanel),
        fill("Panel_1", m_panel1),
        fill("Panel_1/Image_2/Image_1", m_frames),
        fill("Panel_1/Image_coin/Text_3", m_coinLabel),
        fill("Panel_1/Image_bet/Text_1", m_totalLabel),
        fill("Panel_1/Text_ret", m_lineLabel),
        fill("Panel_1/Panel_icon/Image_icon_1", m_cells[0]),
        tapFill("Panel_1/Button_get", m_spin, [this] { TouchGetPrize(); }),
        tapFill("Panel_1/Button_gua", m_autoButton, [this] { TouchGua(); }),
        tap("Panel_1/Button_ret", [this] { TouchRet(); }),
        tap("Panel_1/Button_recharge", [this] { TouchRecharge(); }),
        tapFill("Panel_1/Button_sound", m_soundButton, [this] { TouchSound(); }),
        fill("Panel_info", m_info),
        tap("Panel_1/Button_info", [this] { show(m_info, true); }),
        tap("Panel_info/Button_3", [this] { show(m_info, false); }),
        fill("Panel_exit", m_exit),
        tap("Panel_1/Button_close", [this] { show(m_exit, true); }),
        tap("Panel_exit/Button_6", [this] { show(m_exit, false); }),
        tap("Panel_exit/Button_7", [this] { TouchClose(); }),
        fill("Panel_record", m_record),
        tap("Panel_1/Button_record",
            [this] {
                show(m_record, true);
                updatePrizeLayer();
            }),
        tap("Panel_record/Panel_2/Button_12", [this] { show(m_record, false); }),
        fill("Panel_record/Panel_2/ListView_1", m_logList),
        fill("Panel_line_left/num_{1-9}", m_numLeft),
        fill("Panel_line_right/num_{1-9}", m_numRight),
        at("Panel_line").shown(true),
        fill("Panel_line/Image_{1-9}", m_linePictures).shown(false),
    };
    // The tag is captured by value, so each button keeps its own number after the loop has moved
    // on.
    for (int tag = 1; tag <= 6; ++tag)
        rows.push_back(tap(format("Panel_ret/Button_%d", tag), [this, tag] { TouchSelectRet(tag); }));
    widgets(std::move(rows));
}

// The bonus ring: the centre cells, the lights round them, the marks, the flags and the figures.
void SlotLayer::bindBonus() {
    widgets({
        fill("Panel_mali", m_mali),
        fill("Panel_mali/icon_{1-4}", m_centre),
        fill("Panel_mali/outside_{1-24}", m_lights),
        fill("Panel_mali/x2_{1-8}", m_marks),
        fill("Panel_mali/flag_2_31", m_flag2),
        fill("Panel_mali/flag_1_29", m_flag1),
        fill("Panel_mali/Text_6", m_bonusCoins),
        fill("Panel_mali/Text_7", m_bonusWinLabel),
        fill("Panel_mali/Text_8", m_bonusBet),
        fill("Panel_mali/Text_2", m_bonusLeftLabel),
    });
}

// The layout holds just the first cell; the other fourteen are created and placed relative to it,
// and all fifteen frames are created here. Without the frame parent or the first cell nothing is
// built, and the remaining cells stay null, which is why later loops test them.
void SlotLayer::InitLayer() {
    if (!m_frames || !m_cells[0])
        return;
    const engine::Vec2 first = m_cells[0]->getPosition();
    engine::Node* cellParent = m_cells[0]->getParent();
    for (int i = 0; i < kCells; ++i) {
        // Splits the index into reel and row: i = 7 gives c = 2 and r = 1, the middle cell of the
        // board, numbered 8.
        const int c = i % kReels, r = i / kReels;
        engine::ImageView* border = engine::ImageView::create(kBorderPictures[0]);
        if (border) {
            const engine::Size s = border->getContentSize();
            // Anchored at the top left corner, so the offsets below measure from that corner:
            // columns are a picture width plus 5 apart, rows one picture height.
            border->setAnchorPoint(engine::Vec2(0, 1));
            border->setPosition(static_cast<float>(c) * (s.width + 5), 8 - static_cast<float>(r) * s.height);
            m_frames->addChild(border, kFrameZ, TAG_SLOT_FRAME + i);
            engine::RefPtr<engine::ImageView> b(border);
            auto take = [b](int k) {
                return engine::CallFunction::create([b, k] { b->loadTexture(kBorderPictures[k]); });
            };
            // Idle attraction: three blinks in a second, then the next picture, without end.
            // GetPrize stops it at the first spin, and nothing here starts it again.
            border->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::Blink::create(1.f, 3), take(1), engine::Blink::create(1.f, 3), take(2),
                engine::Blink::create(1.f, 3), take(0))));
        }
        // Cell 1 comes from the layout and needs its frame only.
        if (i == 0 || !cellParent)
            continue;
        engine::ImageView* icon = engine::ImageView::create(iconPicture(2, false));
        if (!icon)
            continue;
        const engine::Size s = icon->getContentSize();
        icon->setPosition(first.x + static_cast<float>(c) * (s.width + 5),
                          first.y + 5 - static_cast<float>(r) * s.height - static_cast<float>(r) * 20);
        // Tags start at the second cell, so cell 2 carries TAG_SLOT_ICON itself.
        cellParent->addChild(icon, 1, TAG_SLOT_ICON + i - 1);
        m_cells[i] = icon;
    }
}

// The stake covers all nine lines: button 3 gives 1000 a line and 9000 in total. A change during a
// spin leaves the request already sent as it was and applies to the next one.
void SlotLayer::TouchSelectRet(int tag) {
    m_bet = betOfTag(tag);
    m_total = 9 * m_bet;
    if (m_retPanel)
        m_retPanel->setVisible(false);
    if (m_lineLabel)
        m_lineLabel->setString(std::to_string(m_bet));
    if (m_totalLabel)
        m_totalLabel->setString(std::to_string(m_total));
}

void SlotLayer::TouchRet() {
    if (m_retPanel)
        m_retPanel->setVisible(!m_retPanel->isVisible());
}

// Reads the leading number of the label. Text with no digits at the start, including an empty
// label, gives 0, so a roll-up then counts from 0.
long long SlotLayer::parseShown(const std::string& text) {
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    return end && end != text.c_str() ? v : 0;
}

// The roll-up counts from what the label shows up to the model's balance, whatever order the stake's
// and the win's notices came in: it never shows more than the balance and ends on it.
void SlotLayer::updateCoin(int mode) {
    const long long balance = ownMoney();
    const long long shown = m_coinLabel ? parseShown(m_coinLabel->getString()) : balance;
    unschedule(&SlotLayer::updateRoll);
    if (mode == 1 && shown < balance) {
        m_rollCurrent = shown;
        m_rollBase = m_win > 0 ? m_win : balance - shown;  // the step follows the win
        m_rollTarget = balance;
        m_ticks = 0;
        schedule(&SlotLayer::updateRoll, kTickSeconds);
        return;
    }
    if (m_coinLabel)
        m_coinLabel->setString(std::to_string(balance));
}

// Adds 10 a tick, or 100 when the base is above 1500, for at most 100 ticks of 0.01 seconds. A win
// of 900 takes 90 ticks; a win of 20000 has reached 9900 after 99 ticks, and the hundredth jumps
// to the balance. The target is read anew each tick, so a late money notice is still taken in.
void SlotLayer::updateRoll(float) {
    ++m_ticks;
    m_rollTarget = ownMoney();
    if (m_ticks >= kTicks) {
        updateCoin(0);
        return;
    }
    m_rollCurrent = std::min(m_rollCurrent + (m_rollBase > 1500 ? 100 : 10), m_rollTarget);
    if (m_coinLabel)
        m_coinLabel->setString(std::to_string(m_rollCurrent));
    if (m_rollCurrent >= m_rollTarget)
        updateCoin(0);
}

// Between request and answer the label follows the balance directly, which lets the stake come off
// at once. After the answer it is left alone, so that a credited win is not shown before the
// roll-up.
void SlotLayer::MoneyChangeNotify(const char*, int, int result, void*) {
    if (result == 0 && m_waiting == 1)
        updateCoin(0);
}

void SlotLayer::enableSpin(bool on) {
    setButton(m_spin, on);
}

void SlotLayer::enableAuto() {
    setButton(m_autoButton, true);
}

// A tap by hand clears the cancel mark left by stopping auto-play; without that GetPrize would
// return at once.
void SlotLayer::TouchGetPrize() {
    if (ownMoney() < m_total) {
        CoreUi::showTip(kNoCoinsText, 0);
        return;
    }
    m_autoCancelled = 0;
    GetPrize();
}

// Entered from a tap or from auto-play's delayed callback. The cancel mark stops a callback still
// pending when auto-play is switched off, and m_spinning stops a second request while a round is
// running.
void SlotLayer::GetPrize() {
    if (m_autoCancelled == 1 || m_spinning == 1)
        return;
    m_soundPlayed = {};
    updateCoin(0);
    unschedule(&SlotLayer::updateRoll);
    // The win figure of the previous spin stays on the board until this point.
    removeChildByTag(TAG_SLOT_WIN_LABEL);
    for (int i = 0; i < kLines; ++i) {
        const std::string dimmed = "slot/num/n" + std::to_string(i + 1) + "_g.png";
        if (m_numLeft[i])
            m_numLeft[i]->loadTexture(dimmed);
        if (m_numRight[i])
            m_numRight[i]->loadTexture(dimmed);
        if (m_linePictures[i])
            m_linePictures[i]->setVisible(false);
    }
    m_lineFlags = {};
    enableSpin(false);
    for (int n = 1; n <= kCells; ++n)
        if (engine::Node* f = frame(n)) {
            // Blinking toggles visibility, so it is stopped before visibility is set. The flags
            // are still those of the last spin: its winning frames remain until the answer
            // arrives, and before the first spin all frames are hidden.
            f->stopAllActions();
            f->setVisible(m_cellFlags[n - 1] == 1);
        }
    // Undoes the dimming of the last result, so that the reels start from lit pictures.
    if (m_hasAnswer)
        for (int i = 0; i < kCells; ++i)
            if (m_cells[i])
                m_cells[i]->loadTexture(iconPicture(m_answer.infolist().list(i).card_id(), false));
    if (m_sound)
        engine::Audio::getInstance()->playEffect(kStartSound);
    logic_msg::SlotGetPrize msg;
    msg.set_aid(ownAccount());
    msg.set_bet(m_bet);
    msg.set_coin(m_total);
    CClientFunctions::getInstance()->sendMsg(game_cmd::SLOT_GET, &msg, true);
    // Opens the window in which MoneyChangeNotify may write the label; GetPrizeResp closes it.
    m_waiting = 1;
    m_spinning = 1;
}

void SlotLayer::refused(int result) {
    if (result == kNoCoins)
        CoreUi::showTip(kNoCoinsText, 0);
    // A refused spin is over: the machine takes a new one. Auto-play stops, so the spin button is free
    // again rather than left dimmed with nothing spinning.
    m_spinning = 0;
    if (m_auto) {
        m_auto = false;
        m_autoCancelled = 1;
        if (m_autoButton)
            m_autoButton->loadTextureNormal(kAutoOffPicture);
    }
    enableSpin(true);
    enableAuto();
}

// Shows the roll over a cell after wait seconds, lets it loop for roll seconds, then swaps the
// picture, removes the roll and calls then. A missing effect still leads to the swap and the call,
// so the landing count holds; a null cell makes no call.
void SlotLayer::rollEffect(engine::Node* cellNode, float wait, float roll, const std::string& picture,
                           void (SlotLayer::*then)()) {
    if (!cellNode)
        return;
    // Clears a roll left from an earlier spin, so that two never lie over the same cell.
    cellNode->removeChildByTag(TAG_SLOT_ROLL);
    engine::Node* effect = engine::LayoutLoader::createNode(kRollFile);
    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(kRollFile);
    if (effect) {
        effect->setPosition(0, 0);
        effect->setVisible(false);
        cellNode->addChild(effect, kRollZ, TAG_SLOT_ROLL);
        if (timeline) {
            effect->runAction(timeline);
            timeline->setTimeSpeed(timeline->getTimeSpeed() * kRollSpeed);
            timeline->gotoFrameAndPlay(0, kRollEnd, true);
        }
    }
    // These references keep the layer and nodes alive until the delayed callbacks have run, even
    // if the screen is closed meanwhile.
    engine::RefPtr<SlotLayer> self(this);
    engine::RefPtr<engine::Node> cellRef(cellNode);
    engine::RefPtr<engine::Node> effectRef(effect);
    cellNode->runAction(engine::Sequence::create(
        engine::Delay::create(wait), engine::CallFunction::create([effectRef] {
            if (effectRef)
                effectRef->setVisible(true);
        }),
        engine::Delay::create(roll), engine::CallFunction::create([cellRef, effectRef, picture] {
            if (auto* image = dynamic_cast<engine::ImageView*>(cellRef.get()))
                image->loadTexture(picture);
            if (effectRef) {
                effectRef->stopAllActions();
                effectRef->removeFromParent();
            }
        }),
        engine::CallFunction::create([self, then] { (self.get()->*then)(); })));
}

// A bad body is handled like a refusal, before any stored state changes. As its result code is 0,
// it brings no tip.
void SlotLayer::GetPrizeResp(const char* body, int length, int result, void*) {
    m_waiting = 0;
    if (result != 0) {
        refused(result);
        return;
    }
    logic_msg::SlotPrizeInfo answer;
    if (!readBody(body, length, answer) || !validAnswer(answer)) {
        refused(result);
        return;
    }
    // Stored before the rolls start, since evaluate and the picture changes read it long after
    // this handler has returned.
    m_answer = answer;
    m_hasAnswer = true;
    m_win = answer.coin();
    m_mari = answer.mari();
    // Cleared here and not in GetPrize, which still uses the old flags to keep the last winning
    // frames in view.
    m_cellFlags = {};
    for (int n = 1; n <= kCells; ++n)
        if (engine::Node* f = frame(n))
            f->setVisible(false);
    m_landings = 1;
    m_lineDelay = 0.f;
    for (int i = 0; i < kCells; ++i) {
        // Staggers the start by 0.2 seconds a reel and 0.1 a row: cell 1 begins at 0.01 seconds
        // and cell 15 at 0.8 + 0.01 + 0.2 = 1.01.
        const float wait =
            static_cast<float>(i % kReels) * 0.2f + 0.01f + static_cast<float>(i / kReels) * 0.1f;
        rollEffect(m_cells[i], wait, kRollSeconds, iconPicture(m_answer.infolist().list(i).card_id(), false),
                   &SlotLayer::action_line_1);
    }
}

// Counts landings from 1, so the fourteenth call starts the evaluation. With all cells present
// that is cell 10 at about 1.91 seconds; cell 15 lands 0.1 later, well inside the half-second
// delay. Changing the stagger or the delay must keep that margin.
void SlotLayer::action_line_1() {
    const int before = m_landings++;
    if (before != 14)
        return;
    engine::RefPtr<SlotLayer> self(this);
    runAction(engine::Sequence::create(engine::Delay::create(kEvaluateDelay),
                                       engine::CallFunction::create([self] { self->evaluate(); })));
}

void SlotLayer::showLineWin(int line, int reelFrom, int reelTo, float delay) {
    const int step = reelFrom <= reelTo ? 1 : -1;
    std::vector<int> cells;
    for (int reel = reelFrom;; reel += step) {
        const int cellNumber = ary_int_line[line - 1][reel - 1];
        m_cellFlags[cellNumber - 1] = 1;
        cells.push_back(cellNumber);
        if (reel == reelTo)
            break;
    }
    const std::string lit = "slot/num/n" + std::to_string(line) + ".png";
    if (m_numLeft[line - 1])
        m_numLeft[line - 1]->loadTexture(lit);
    if (m_numRight[line - 1])
        m_numRight[line - 1]->loadTexture(lit);
    m_lineFlags[line - 1] = 1;
    engine::Node* picture = m_linePictures[line - 1];
    if (!picture)
        return;
    engine::RefPtr<SlotLayer> self(this);
    picture->runAction(engine::Sequence::create(
        engine::Delay::create(delay), engine::Show::create(), engine::CallFunction::create([self, cells] {
            for (int c : cells)
                if (auto* f = dynamic_cast<engine::ImageView*>(self->frame(c))) {
                    f->loadTexture(kBorderPictures[3]);
                    f->setVisible(true);
                }
        })));
}

// Each winning side of a line gets its own time slot, k counting the slots. Two wins start at 0
// and 0.2 seconds, so m_lineDelay ends as 0.3 and setBtnGet follows 1.8 later, at 2.1. Full-board
// prizes go into the log and take no slot.
void SlotLayer::evaluate() {
    int k = 0;
    bool timeTaken = false;
    std::string time;
    for (const logic_msg::SlotPrizeLine& line : m_answer.list().list()) {
        const int id = line.line_id();
        if (id >= 1 && id <= kLines) {
            if (line.nleftcoin() > 0 && line.nleft() > 2) {
                const float g = static_cast<float>(k) * kLineGap;
                m_lineDelay = g + 0.1f;
                ++k;
                showLineWin(id, 1, line.nleft(), g);
            }
            // A line can pay from both ends. Three from the right run from reel 5 to 5 + 1 - 3 =
            // 3.
            if (line.nrightcoin() > 0 && line.nright() > 2) {
                const float g = static_cast<float>(k) * kLineGap;
                m_lineDelay = g + 0.1f;
                ++k;
                showLineWin(id, kReels, kReels + 1 - line.nright(), g);
            }
            continue;
        }
        std::string name;
        bool entered = false;
        if (id == kFullWeapons && line.allw() == 1) {
            name = "全盘武器";
            entered = true;
        } else if (id == kFullPersons && line.allp() == 1) {
            name = "全盘人物";
            entered = true;
        } else if (id == kFullBoard && line.all() == 1 && m_answer.infolist().list_size() > 0) {
            // On a full board of one symbol the first cell is enough to name it.
            name = fullBoardName(m_answer.infolist().list(0).card_id());
            entered = true;
        }
        if (!entered)
            continue;
        // The clock is read once, so several prizes of one spin carry the same time.
        if (!timeTaken) {
            time = localTimeText();
            timeTaken = true;
        }
        m_prizes.push_back({time, name, m_win});
    }
    if (k > 0) {
        m_resultWait = kWinWait;
    } else {
        // With nothing to show the wait shrinks to 0.2 + 0.2 = 0.4 seconds before the round ends.
        m_lineDelay = kNoWinWait;
        m_resultWait = kNoWinWait;
    }
    engine::RefPtr<SlotLayer> self(this);
    runAction(engine::Sequence::create(
        engine::Delay::create(m_lineDelay), engine::CallFunction::create([self] { self->call_line_1(); }),
        engine::Delay::create(m_resultWait), engine::CallFunction::create([self] { self->setBtnGet(); })));
    // The win figure is added hidden and appears with m_lineDelay, the same moment at which the
    // losing cells are dimmed.
    if (m_win > 0) {
        engine::BitmapText* label = engine::BitmapText::create(std::to_string(m_win), kWinFont);
        if (label) {
            const engine::Size v = getContentSize();
            label->setPosition(v.width / 2, v.height / 2);
            label->setVisible(false);
            addChild(label, kWinLabelZ, TAG_SLOT_WIN_LABEL);
            label->runAction(
                engine::Sequence::create(engine::Delay::create(m_lineDelay), engine::Show::create()));
        }
    }
}

// Runs 0.1 seconds after the last line has appeared. The line pictures are hidden to leave the
// symbol actions in view; EndHandle shows the winning ones again.
void SlotLayer::call_line_1() {
    for (int i = 0; i < kCells; ++i)
        if (m_cellFlags[i] == 0 && m_cells[i])
            m_cells[i]->loadTexture(iconPicture(m_answer.infolist().list(i).card_id(), true));
    for (engine::Node* p : m_linePictures)
        if (p)
            p->setVisible(false);
    for (int i = 0; i < kCells; ++i)
        if (m_cellFlags[i] == 1)
            ShowAction(i + 1);
}

// Plays the symbol's action twice over the cell, then removes it and calls ended if one was given.
// When the node or its timeline cannot be loaded, ended is not called.
void SlotLayer::playSymbolAction(engine::Node* cellNode, int symbol, float speedFactor,
                                 std::function<void()> ended) {
    engine::Node* node = engine::LayoutLoader::createNode(actionFile(symbol));
    if (!node || !cellNode)
        return;
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size s = cellNode->getContentSize();
    node->setPosition(s.width / 2, s.height / 2);
    cellNode->addChild(node, kActionZ, TAG_SLOT_ACTION);
    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(actionFile(symbol));
    if (!timeline)
        return;
    node->runAction(timeline);
    timeline->setTimeSpeed(timeline->getTimeSpeed() * speedFactor);
    timeline->gotoFrameAndPlay(0, kRollEnd, false);
    engine::RefPtr<engine::Node> nodeRef(node);
    // The count is shared because the callback may be copied; a plain captured number would differ
    // between copies.
    auto plays = std::make_shared<int>(0);
    timeline->setLastFrameCallFunc([nodeRef, timeline, speedFactor, plays, ended] {
        if (++*plays == 1) {
            // Once more at the factor again, then the node goes.
            timeline->setTimeSpeed(timeline->getTimeSpeed() * speedFactor);
            timeline->gotoFrameAndPlay(0, kRollEnd, false);
            return;
        }
        if (*plays > 2)
            return;
        nodeRef->runAction(engine::RemoveSelf::create());
        if (ended)
            ended();
    });
}

void SlotLayer::ShowAction(int cellNumber) {
    if (!m_hasAnswer || cellNumber < 1 || cellNumber > kCells)
        return;
    const int symbol = m_answer.infolist().list(cellNumber - 1).card_id();
    // A symbol's sound plays once a spin, however many winning cells show it. GetPrize clears the
    // marks.
    if (m_sound && m_soundPlayed[symbol - 1] == 0) {
        engine::Audio::getInstance()->playEffect(actionSound(symbol));
        m_soundPlayed[symbol - 1] = 1;
    }
    playSymbolAction(m_cells[cellNumber - 1], symbol, kSpinActionSpeed, nullptr);
}

// A granted bonus round comes before the end of the spin: EndHandle is not called here then, and
// the buttons stay locked.
void SlotLayer::setBtnGet() {
    if (m_mari > 0)
        Mari_Enter();
    else
        EndHandle();
}

// The spin button stays dimmed during auto-play. The roll-up begun here lasts at most about a
// second, shorter than the 1.8 seconds before the next automatic spin, so it can finish first.
void SlotLayer::EndHandle() {
    if (!m_auto)
        enableSpin(true);
    enableAuto();
    for (int i = 0; i < kLines; ++i)
        if (m_lineFlags[i] == 1 && m_linePictures[i])
            m_linePictures[i]->setVisible(true);
    if (m_win > 0)
        updateCoin(1);
    GuaJiHandle();
}

void SlotLayer::GuaJiHandle() {
    enableAuto();
    // Must be cleared before the next spin is scheduled, since GetPrize returns while it is 1.
    m_spinning = 0;
    if (ownMoney() < m_total) {
        CoreUi::showTip(kNoCoinsText, 0);
        return;
    }
    if (!m_auto)
        return;
    engine::RefPtr<SlotLayer> self(this);
    runAction(engine::Sequence::create(engine::Delay::create(kAutoDelay),
                                       engine::CallFunction::create([self] { self->GetPrize(); })));
}

void SlotLayer::TouchGua() {
    // Only switching on needs the coins: switching off must always be possible.
    if (!m_auto && ownMoney() < m_total) {
        CoreUi::showTip(kNoCoinsText, 0);
        return;
    }
    if (!m_auto) {
        m_auto = true;
        m_autoCancelled = 0;
        enableSpin(false);
        if (m_autoButton)
            m_autoButton->loadTextureNormal(kAutoOnPicture);
        // During a running spin auto-play just takes effect at its end, through GuaJiHandle;
        // otherwise the first spin starts here.
        if (m_spinning != 1)
            GetPrize();
    } else {
        m_auto = false;
        // An automatic spin may already be waiting out its delay; this mark makes its GetPrize
        // call return without a request.
        m_autoCancelled = 1;
        if (m_autoButton)
            m_autoButton->loadTextureNormal(kAutoOffPicture);
        // While a spin is running the button stays dimmed, and EndHandle enables it when the round
        // is over.
        if (m_spinning != 1)
            enableSpin(true);
    }
}

void SlotLayer::TouchSound() {
    m_sound = !m_sound;
    if (m_soundButton)
        m_soundButton->loadTextureNormal(m_sound ? kSoundOnPicture : kSoundOffPicture);
}

void SlotLayer::TouchRecharge() {
    if (m_sound)
        engine::Audio::getInstance()->playEffect(kClickSound);
    openScreen(this, ScreenKind::Recharge, kRechargeZ, TAG_SLOT_RECHARGE);
}

void SlotLayer::TouchClose() {
    closeSelf();
}

void SlotLayer::Exit_OK() {
    closeSelf();
}

void SlotLayer::Exit_Cancel() {
    removeChildByTag(TAG_SLOT_LEAVE_CONFIRM);
}

// Puts back the lit pictures of the last answer; before the first answer there is nothing to
// restore.
void SlotLayer::setIconBright() {
    if (!m_hasAnswer)
        return;
    for (int i = 0; i < kCells; ++i)
        if (m_cells[i])
            m_cells[i]->loadTexture(iconPicture(m_answer.infolist().list(i).card_id(), false));
}
