#pragma once
// Horse race (lobby child 175): the betting panel with chips and the five horses, the race on the track
// with the props the server placed, the result panel with the first two horses, the own win and the
// round's winners, and the trend chart of past winners.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Base.pb.h"
#include "LogicMsg.pb.h"
#include "ScreenBase.h"

class Horse;
class HorseBg;
namespace engine {
class Button;
class ImageView;
class Panel;
class Text;
}  // namespace engine

class HorseLayer : public ScreenBase {
    SCREEN_CREATE(HorseLayer)

    static constexpr int kHorses = 5;
    static constexpr int kChips = 5;
    static constexpr int kBetSeconds = 20;
    static constexpr int kWinnerRows = 10;
    static constexpr int kChipValues[kChips] = {500, 1000, 5000, 10000, 100000};
    // z-orders of the screen's children (their tags are in Tags.h), of the race panel, the track and the
    // betting panel.
    static constexpr int kStartCountZ = 100;
    static constexpr int kRechargeZ = 30;
    static constexpr int kFriendsZ = 30;
    static constexpr int kDropCoinZ = 101;
    static constexpr int kTrackZ = 50;
    static constexpr int kLineZ = 60;
    static constexpr int kTiles = 6;
    static constexpr int kPropZ = 61;
    static constexpr int kHorseZ = 100;
    static constexpr int kChipZ = 100;
    static constexpr int kPanelZ = 200;
    // Track motion.
    static constexpr float kScrollSeconds = 1.f / 30.f;
    static constexpr float kScrollStep = 7.6666665f;
    static constexpr float kTrackEnd = -4420.f;
    static constexpr float kSprintX = 450.f;

    enum State { kBetting = 0, kRacing = 1, kResults = 2 };

    ~HorseLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Handlers.
    void PhaseNotice(const char* body, int length, int result, void*);
    void OddResp(const char* body, int length, int result, void*);
    void CleanResp(const char* body, int length, int result, void*);
    void EnterResp(const char* body, int length, int result, void*);
    void ResultNotice(const char* body, int length, int result, void*);
    void HorsequshiResp(const char* body, int length, int result, void*);
    void HorseOddNotice(const char* body, int length, int result, void*);

    // Controls.
    void TouchSelectChip(int chipValue);
    void TouchOdd(int horse);
    void TouchClean();
    void TouchQushi();
    void Get_qushi();
    void TouchGuize();
    void TouchCloseGuiZe();
    void TouchFriend();
    void TouchShop();
    void TouchClose();
    void Exit_OK();
    void Exit_Cancel();

    // Race (track, props, start, scrolling).
    void AddBG();
    void InitBG();
    void AddPro();
    void takePlaces();
    void BeginGame();
    void updateBG(float dt);
    void HandPro() {}
    void CheckProAndHorse() {}
    void EndGame() {}
    void OddBtnInit() {}

    int GetOddCoin() const;
    void updateOddInfo();
    void updateTop();
    void updateMyCoin();
    void updateIcon();
    void updateResultlayer(int mode);
    void updateOddTime(float dt);
    void updateHorseTime(float dt);
    void updateResultTime(float dt);

    // Amounts: A up to 10000 as "%d", else one decimal of ten-thousands and "万"; B the same with two.
    static std::string formatA(long long amount);
    static std::string formatB(long long amount);
    static const char* chipPicture(int chipValue);
    // The timeline files of a horse's run (1..kHorses) and of a running background (0..2); timelines()
    // lists them all.
    static std::string horseTimeline(int horse);
    static std::string backgroundTimeline(int k);
    static std::vector<std::string> timelines();

    // Read by tests and the main program.
    int state() const { return m_state; }
    int roundId() const { return m_hid; }
    int chipValue() const { return m_chip; }
    int ownStake(int horse) const { return horse >= 1 && horse <= kHorses ? m_myOdd[horse - 1] : 0; }
    int tableStake(int horse) const { return horse >= 1 && horse <= kHorses ? m_odd[horse - 1] : 0; }
    int ownTotal() const { return m_myTotal; }
    int tableTotal() const { return m_sumOdd; }
    int betCountdown() const { return m_oddTime; }
    int resultCountdown() const { return m_resultTime; }
    int firstHorse() const { return m_first; }
    int secondHorse() const { return m_second; }
    int chipMarkers() const { return m_chipMarkers; }
    bool sprintStarted() const { return m_sprint; }
    const logic_msg::HorseResult& storedResult() const { return m_result; }
    const base::Int32Array& trend() const { return m_trend; }
    // The winners of the result panel's rows: name and coins.
    const std::vector<std::pair<std::string, int>>& winners() const { return m_winners; }
    Horse* horse(int n) const { return n >= 1 && n <= kHorses ? m_horses[n - 1] : nullptr; }
    HorseBg* background(int i) const { return i >= 0 && i < 3 ? m_bgs[i] : nullptr; }
    engine::Node* track() const { return m_track; }
    engine::Node* horseNode(int n) const { return n >= 1 && n <= kHorses ? m_horseNodes[n - 1] : nullptr; }

protected:
    void bindWidgets() override;

private:
    void bindRace();
    void runHorses();
    void runBackgrounds(engine::Node* const (&bgNodes)[3]);
    void bindButtons();
    void bindBetting();
    void bindResult();
    void showPanels(bool betting, bool top, bool result);
    void stopHorses();
    void pauseBackgrounds();
    void removeChips();
    void restartSchedule(void (HorseLayer::*fn)(float), float interval);
    void openLeaveBox();
    static void dim(engine::Button* button, bool dimmed);

    int m_myTotal = 0;
    int m_sumOdd = 0;
    std::array<int, kHorses> m_odd{};
    int m_oddTime = 0;
    int m_first = 0;
    int m_second = 0;
    base::Int32Array m_trend;
    bool m_sprint = false;
    int m_startCount = 0;
    std::array<int, kHorses> m_myOdd{};
    int m_ntime = 1;
    int m_state = kBetting;
    int m_hid = 0;
    int m_resultTime = 0;
    int m_chip = 500;
    int m_chipMarkers = 0;
    logic_msg::HorseResult m_result;
    std::vector<std::pair<std::string, int>> m_winners;

    engine::Node* m_panel1 = nullptr;
    engine::Text* m_coinText = nullptr;
    engine::Node* m_track = nullptr;
    engine::Node* m_horseNodes[kHorses] = {};
    std::array<Horse*, kHorses> m_horses{};
    std::array<HorseBg*, 3> m_bgs{};
    engine::Node* m_rules = nullptr;
    engine::Node* m_trendPanel = nullptr;
    engine::Node* m_trendOrigin = nullptr;
    engine::Node* m_top = nullptr;
    engine::Text* m_topTexts[kHorses] = {};
    // The betting panel: totals, time, own panel, chips, clearing and each horse's bet button and texts.
    struct HorseBets {
        engine::Text *own = nullptr, *all = nullptr;
        engine::Node* chipPlace = nullptr;
    };
    engine::Node* m_yazhu = nullptr;
    engine::Text *m_ownBet = nullptr, *m_allBet = nullptr, *m_betTime = nullptr, *m_betCoins = nullptr;
    engine::Text* m_ownName = nullptr;
    engine::ImageView* m_ownVip = nullptr;
    engine::ImageView* m_ownAvatar = nullptr;
    engine::Button* m_chipButtons[kChips] = {};
    engine::Button* m_clean = nullptr;
    HorseBets m_horseBets[kHorses];
    // The result panel: the first two horses, the own win, the time, the two rows and the winners' rows.
    engine::Node* m_resultPanel = nullptr;
    engine::Node* m_panel45 = nullptr;
    engine::ImageView *m_firstPicture = nullptr, *m_secondPicture = nullptr;
    engine::ImageView *m_firstTop = nullptr, *m_secondTop = nullptr;
    engine::Text *m_winText = nullptr, *m_resultTimeText = nullptr;
    engine::Text* m_resultRows[2][2] = {};
    engine::Text* m_winnerNames[kWinnerRows] = {};
    engine::Text* m_winnerCoins[kWinnerRows] = {};
};
