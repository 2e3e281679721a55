/*
 * Holds the state of the dice screen and declares the touches, server handlers and one-second
 * schedules that work on it. Own bets are kept twice, as a sum and per area, and the two have to
 * change together. The figures of the round are plain copies of what messages brought, while the
 * stack list is only borrowed during a handler. The widget pointers start as null and are filled
 * when bindWidgets runs.
 */
#pragma once
// The dice game (lobby child 171): the table with its 29 bet areas, chips and the table's stacks, the
// round phases with the betting bar, the cup and its reveal, the result panel and the trend of throws.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "DiceRules.h"
#include "LogicMsg.pb.h"
#include "ScreenBase.h"
#include "Tags.h"

namespace base {
class Int32IDValueArray;
}
namespace engine {
class Button;
class LoadingBar;
class Sprite;
class Text;
class Timeline;
}  // namespace engine

// Methods take area numbers from 1 to kAreaCount, while the arrays are indexed from 0, so area 5
// is at index 4.
class DiceLayer : public ScreenBase {
    SCREEN_CREATE(DiceLayer)

    // Phases of a round.
    enum Phase { kBetting = 0, kClosed = 1 };
    // Above the own marker at 1 and the stack chips, whose order is their position in the stack.
    static constexpr int kStakeLabelZ = 100;
    // An area's stack from TAG_DICE_STACK (+ position; the first also the own-stake marker): a new
    // round sweeps the tags up to this one.
    static constexpr int kSweepLastTag = TAG_DICE_STACK + 69;
    // Children of "Panel_1".
    static constexpr int kBannerZ = 200;
    // Lower than kBannerZ, so a banner covers a chip in flight.
    static constexpr int kFlyingChipZ = 100;
    // Action tag of the cup animation on "Panel_17".
    static constexpr int kCupActionTag = 100;

    static constexpr const char* kLayout = "shaizi.csb";

    DiceLayer();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Touches.
    void TouchOdd(engine::Ref* sender, TouchType type);
    void TouchOddByMoney(engine::Ref* sender, TouchType type);
    void TouchClean(engine::Ref* sender, TouchType type);
    void TouchFriend(engine::Ref* sender, TouchType type);
    void TouchShop(engine::Ref* sender, TouchType type);
    void TouchGuize(engine::Ref* sender, TouchType type);
    void TouchCloseGuiZe(engine::Ref* sender, TouchType type);
    void TouchRecord(engine::Ref* sender, TouchType type);
    void TouchClose(engine::Ref* sender, TouchType type);

    // Handlers.
    void EnterResp(const char* body, int length, int result, void* target);
    void QuShiResp(const char* body, int length, int result, void* target);
    void OddResp(const char* body, int length, int result, void* target);
    void TableInfoNotice(const char* body, int length, int result, void* target);
    void CleanResp(const char* body, int length, int result, void* target);
    void ResultPointNotice(const char* body, int length, int result, void* target);
    void ResultLayerNotice(const char* body, int length, int result, void* target);
    void PhaseNotice(const char* body, int length, int result, void* target);

    // Schedules (one second).
    void updateTime(float dt);
    void updateJiDongTime(float dt);
    void updateResultTime(float dt);

    // Adds up the per-area stakes, not m_ownTotal, and clamps to the int range; TouchClean uses it
    // to see whether there is something to clear.
    int GetOddCoin() const;
    // Gives the duration of a chip's flight; both points have to be in the coordinates of
    // "Panel_1".
    float GetMoveTime(const engine::Vec2& from, const engine::Vec2& to) const;
    void updateInfo();
    // Mode 1 only sweeps the stacks; to have new ones drawn, m_stackList must be set before the
    // call.
    void updateOddInfo(int mode);
    void callJiDong();
    void InitInfo();
    void stopReveal();
    void updateResultLayer();
    void updateRecord();
    void onKeyReleased(engine::KeyCode code);
    void Exit_OK();
    void Exit_Cancel();

    // What the screen holds, for its callers and tests.
    int chipValue() const { return m_chipValue; }
    int state() const { return m_state; }
    int ownTotal() const { return m_ownTotal; }
    // Gives 0 for an area out of range, the same as for an area without a bet.
    int ownStake(int area) const;
    int limit() const { return m_maxcoin; }
    int roundId() const { return m_did; }
    int phaseLength() const { return m_ntimeZong; }
    int elapsed() const { return m_ntime; }
    int historyRows() const { return m_historyRows; }
    // There is no separate flag: a result counts as fresh while its did field is set, so clearing
    // the message also resets this.
    bool resultFresh() const { return m_result.has_did(); }
    int shakeCountdown() const { return m_shakeCountdown; }
    int resultCountdown() const { return m_resultCountdown; }
    const std::string& lastChipImage() const { return m_lastChipImage; }
    engine::Node* areaSprite(int area) const;

protected:
    void bindWidgets() override;

private:
    // Turns a member function into a touch callback. It holds the bare this pointer, so the
    // callback must not be called after the screen is gone.
    std::function<void(engine::Ref*, TouchType)> touch(void (DiceLayer::*fn)(engine::Ref*, TouchType)) {
        return [this, fn](engine::Ref* sender, TouchType type) { (this->*fn)(sender, type); };
    }
    void bindBar();
    void bindTable();
    void bindRound();
    void showBlinkBanner(const char* picture);
    void runBanner(const char* picture, bool betsClosed);
    // Starts the flight; chipArrived ends it, looking up the stake at that moment and not at the
    // start.
    void flyChip(int area, int amount);
    void chipArrived(int area);
    void drawStack(engine::Node* sprite, int stake);
    void sweepArea(engine::Node* sprite, bool withLabel);
    // Takes five ints in a row, so swapped arguments would compile unnoticed; pzhu and pcoin come
    // before pnum.
    void copyTable(int pzhu, int pcoin, int pnum, int ntimeZong, int ntime);
    void showCup();
    void runCupAnimation();
    void reveal(int d1, int d2, int d3, bool withSize, bool live);
    void popIn(engine::Node* panel);
    void fillWinners();
    void fillOwnRows();
    void openLeaveBox();
    void sendEnter(int value);
    engine::Node* lobby() const;

    bool m_historyExpanded = false;
    logic_msg::DiceRecord m_record;
    int m_historyRows = 4;
    // Replaced by the first chip's value on the first entry, then by the tag of each tapped chip.
    int m_chipValue = 500;
    int m_pzhu = 0, m_pcoin = 0, m_pnum = 0;
    int m_ntimeZong = 60;
    int m_ntime = 0;
    int m_state = 0;
    int m_maxcoin = 0;
    // Sent with each bet and each clearing request to name the round.
    int m_did = 0;
    // Grows with each accepted bet and is compared with m_maxcoin before the next one; CleanResp
    // sets it to 0 together with m_ownStakes.
    int m_ownTotal = 0;
    std::array<int, DiceRules::kAreaCount> m_ownStakes{};
    // Set when a flight starts and used for the marker on landing; while it is empty, no marker is
    // drawn.
    std::string m_lastChipImage;
    logic_msg::DiceResult m_result;
    int m_resultCountdown = 0;
    int m_shakeCountdown = 3;
    std::array<int, 3> m_points{};
    // The stack list of the message being handled; null outside its handler.
    const base::Int32IDValueArray* m_stackList = nullptr;

    // From here on the pointers refer to nodes of the layout. A node the layout lacks leaves its
    // pointer null, hence the checks before use.
    engine::Node* m_panel1 = nullptr;
    engine::Node* m_panel50 = nullptr;
    engine::Button* m_clean = nullptr;
    // Same order as DiceRules::chip, so an index is valid for both.
    engine::Button* m_chips[DiceRules::kChipCount] = {};
    engine::Text* m_limitText = nullptr;
    engine::Text* m_ownText = nullptr;
    engine::Text* m_coinsText = nullptr;
    engine::LoadingBar* m_bar = nullptr;
    engine::Node* m_barFrame = nullptr;
    engine::Node* m_panel4 = nullptr;
    engine::Node* m_areas[DiceRules::kAreaCount] = {};
    engine::Node* m_panel15 = nullptr;
    // Shows pnum, pzhu and pcoin, in this order.
    engine::Text* m_tableTexts[3] = {};
    engine::Node* m_panel16 = nullptr;
    engine::Node* m_panel17 = nullptr;
    engine::Sprite* m_cupDice[3] = {};
    engine::Text* m_cupTotal = nullptr;
    // One place for each name in kCupPictures, in the same order.
    engine::Node* m_cupPictures[5] = {};
    engine::Node* m_panel18 = nullptr;
    engine::Text* m_shakeText = nullptr;
    engine::Node* m_panel10 = nullptr;
    engine::Text* m_resultTime = nullptr;
    engine::Text* m_myWinText = nullptr;
    engine::Text* m_totalText = nullptr;
    engine::Text* m_sizeText = nullptr;
    engine::Sprite* m_resultDice[3] = {};
    engine::Node* m_panel13 = nullptr;
    engine::Node* m_panel14 = nullptr;
    engine::Timeline* m_cup = nullptr;
};
