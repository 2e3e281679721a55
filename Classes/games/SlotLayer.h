#pragma once
// Slot machine: five reels of three rows, nine lines at a chosen bet per line, spins the server draws and
// pays, the winning lines and cells, the coin roll-up, auto-play, the bonus ring round the server grants
// and the log of full-board prizes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LogicMsg.pb.h"
#include "ScreenBase.h"

namespace engine {
class Button;
class ImageView;
class ListView;
class Text;
}  // namespace engine

struct _SlotPrize {
    std::string time;
    std::string name;
    long long coins = 0;
};

class SlotLayer : public ScreenBase {
    SCREEN_CREATE(SlotLayer)

    // Nothing in the client opens the machine; the main program and the tests put it on the lobby at
    // TAG_SLOT_MACHINE.
    static constexpr int kCells = 15;
    static constexpr int kReels = 5;
    static constexpr int kLines = 9;
    static constexpr int kSymbols = 9;
    static constexpr int kRing = 24;
    static constexpr int kCentreCells = 4;
    static constexpr int kMarks = 8;
    // z-orders of the children (their tags are in Tags.h).
    static constexpr int kWinLabelZ = 900;
    static constexpr int kRechargeZ = 30;
    static constexpr int kRollZ = 10;
    static constexpr int kActionZ = 999;
    static constexpr int kFrameZ = 100;
    // The machine's layout, the roll over a cell and each symbol's action (1..kSymbols): the files whose
    // timelines it plays, all listed by timelines().
    static constexpr const char* kLayoutFile = "SlotMachines.csb";
    static constexpr const char* kRollFile = "slot_run.csb";
    static std::string actionFile(int symbol);
    static std::vector<std::string> timelines();
    // A row of the prize log: the item layout, its model panel and the texts of time, name and coins.
    static constexpr const char* kLogItemFile = "itemSlotList.csb";
    static constexpr const char* kLogRowModel = "Panel_1";
    static constexpr const char* kLogRowTexts[3] = {"Text_1", "Text_3", "Text_4"};
    // Timings (seconds).
    static constexpr float kRollSeconds = 1.0f;
    static constexpr float kEvaluateDelay = 0.5f;
    static constexpr float kLineGap = 0.2f;
    static constexpr float kWinWait = 1.8f;
    static constexpr float kNoWinWait = 0.2f;
    static constexpr float kAutoDelay = 1.8f;
    static constexpr float kTickSeconds = 0.01f;
    static constexpr int kTicks = 100;
    static constexpr float kRingStepSeconds = 0.05f;

    // Paylines: the cell (1 to 15) of each reel, left to right.
    static const int ary_int_line[kLines][kReels];
    // Ring stop positions by bonus symbol.
    static const int ary_mari_id[kSymbols][3];
    // The per-line bet of bet button tag 1 to 6 (100 for any other tag).
    static int betOfTag(int tag);
    // Full-board prize names by the symbol of cell 1 (empty for any other).
    static const char* fullBoardName(int symbol);
    // True when the answer keeps the limits: 15 cells of symbols 1 to 9, lines 1 to 12, counts 0 to 5.
    static bool validAnswer(const logic_msg::SlotPrizeInfo& answer);
    // The picture of a symbol, lit or dimmed, and the sound of its action.
    static std::string iconPicture(int symbol, bool dimmed);
    static std::string actionSound(int symbol);

    SlotLayer();
    ~SlotLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Handlers.
    void GetPrizeResp(const char* body, int length, int result, void*);
    void MoneyChangeNotify(const char* body, int length, int result, void*);
    void MariGetResp(const char* body, int length, int result, void*);

    // Reels, lines and auto-play.
    void InitLayer();
    void TouchGetPrize();
    void GetPrize();
    void TouchGua();
    void TouchRet();
    void TouchSelectRet(int tag);
    void TouchSound();
    void TouchRecharge();
    void TouchClose();
    void updateCoin(int mode);
    void updateRoll(float dt);
    void action_line_1();
    void evaluate();
    void call_line_1();
    void ShowAction(int cell);
    void setBtnGet();
    void EndHandle();
    void GuaJiHandle();
    void Exit_OK();
    void Exit_Cancel();
    void setIconBright();
    void call_set_grid() {}

    // Bonus ring round and prize log.
    void Mari_Enter();
    void Mari_Get();
    void Mari_ShowOut();
    void Mari_ShowCenterAction();
    void Mari_EndHand(int mode);
    void Mari_ShowWinCoin();
    void Mari_End() { Mari_Init(); }
    void Mari_Init();
    void Mari_UpdateInfo(int mode);
    void Mari_OutInit();
    void updatePrizeLayer();

    // Read by tests and the main program.
    int perLineBet() const { return m_bet; }
    int totalBet() const { return m_total; }
    bool autoPlay() const { return m_auto; }
    int autoCancelled() const { return m_autoCancelled; }
    int spinning() const { return m_spinning; }
    int waiting() const { return m_waiting; }
    bool soundOn() const { return m_sound; }
    long long win() const { return m_win; }
    int bonusRoundsLeft() const { return m_mari; }
    int cellFlag(int cell) const { return cell >= 1 && cell <= kCells ? m_cellFlags[cell - 1] : 0; }
    int lineFlag(int line) const { return line >= 1 && line <= kLines ? m_lineFlags[line - 1] : 0; }
    float lineDelay() const { return m_lineDelay; }
    float resultWait() const { return m_resultWait; }
    int ringTarget() const { return m_ringTarget; }
    int ringSteps() const { return m_ringSteps; }
    int bonusSymbol() const { return m_bonusSymbol; }
    int bonusWin() const { return m_bonusWin; }
    const std::vector<_SlotPrize>& prizeLog() const { return m_prizes; }
    const logic_msg::SlotPrizeInfo& lastAnswer() const { return m_answer; }
    bool hasAnswer() const { return m_hasAnswer; }
    engine::ImageView* cell(int n) const { return n >= 1 && n <= kCells ? m_cells[n - 1] : nullptr; }
    engine::Node* frame(int n) const;
    engine::Node* light(int n) const { return n >= 1 && n <= kRing ? m_lights[n - 1] : nullptr; }
    engine::Button* spinButton() const { return m_spin; }
    engine::Button* autoButton() const { return m_autoButton; }
    engine::Text* coinLabel() const { return m_coinLabel; }
    bool rollingUp() const { return isScheduled(&SlotLayer::updateRoll); }

protected:
    void bindWidgets() override;

private:
    void bindMachine();
    void bindBonus();
    void refused(int result);
    void enableSpin(bool on);
    void enableAuto();
    void rollEffect(engine::Node* cellNode, float wait, float roll, const std::string& picture,
                    void (SlotLayer::*then)());
    void playSymbolAction(engine::Node* cellNode, int symbol, float speedFactor, std::function<void()> ended);
    void showLineWin(int line, int reelFrom, int reelTo, float delay);
    static long long parseShown(const std::string& text);

    int m_bet = 100;
    int m_total = 900;
    engine::Node* m_panel1 = nullptr;
    engine::Button* m_spin = nullptr;
    engine::Button* m_autoButton = nullptr;
    engine::Button* m_soundButton = nullptr;
    engine::Node* m_retPanel = nullptr;
    std::array<engine::ImageView*, kCells> m_cells{};
    engine::Node* m_frames = nullptr;
    engine::Node* m_linePictures[kLines] = {};
    engine::ImageView* m_numLeft[kLines] = {};
    engine::ImageView* m_numRight[kLines] = {};
    engine::Node* m_info = nullptr;
    engine::Node* m_exit = nullptr;
    engine::Text* m_coinLabel = nullptr;
    engine::Text* m_totalLabel = nullptr;
    engine::Text* m_lineLabel = nullptr;
    std::array<int, kCells> m_cellFlags{};
    std::array<int, kLines> m_lineFlags{};
    int m_landings = 0;
    logic_msg::SlotPrizeInfo m_answer;
    bool m_hasAnswer = false;
    long long m_win = 0;
    int m_mari = 0;
    float m_lineDelay = 0.f;
    float m_resultWait = 0.f;
    bool m_auto = false;
    int m_autoCancelled = 0;
    int m_spinning = 0;
    int m_waiting = 0;
    int m_ticks = 0;
    long long m_rollCurrent = 0;
    long long m_rollBase = 0;
    long long m_rollTarget = 0;
    std::array<int, kSymbols> m_soundPlayed{};
    bool m_sound = true;

    engine::Node* m_mali = nullptr;
    engine::ImageView* m_centre[kCentreCells] = {};
    engine::Node* m_lights[kRing] = {};
    engine::Node* m_marks[kMarks] = {};
    engine::Node* m_flag2 = nullptr;
    engine::Node* m_flag1 = nullptr;
    engine::Text* m_bonusCoins = nullptr;
    engine::Text* m_bonusWinLabel = nullptr;
    engine::Text* m_bonusBet = nullptr;
    engine::Text* m_bonusLeftLabel = nullptr;
    std::array<int, kCentreCells> m_cards{};
    int m_bonusSymbol = 0;
    int m_ringTarget = 0;
    int m_centreLandings = 0;
    int m_ringSteps = 0;
    int m_bonusWin = 0;
    std::vector<_SlotPrize> m_prizes;
    engine::ListView* m_logList = nullptr;
    engine::Node* m_record = nullptr;
};
