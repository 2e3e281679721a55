#pragma once
// The lottery (child 4 at z 400 of the three-card table, the card-swap table and the match table): bets on
// the hand type of the next draw, the countdown, the pool and the bettors, the own bets and stake, the
// last draw and the draw's cards; the trend chart, the top winners and the last big win.
#include <rapidjson/document.h>

#include <array>
#include <string>
#include <vector>

#include "ScreenBase.h"
#include "ScreenReceivers.h"
#include "Tags.h"

namespace engine {
class ListView;
class Texture;
}  // namespace engine

class sslLayer : public ScreenBase, public LotteryReceiver, public AvatarReceiver {
    SCREEN_CREATE(sslLayer)

    static constexpr int kZ = 400;
    // The drawn cards on the card backs (TAG_LOTTERY_DRAWN_CARD + index) and the chart's dots.
    static constexpr int kDrawnCardZ = 10;
    static constexpr int kChartDotZ = 101;
    static constexpr const char* kLayout = "ssl.csb";

    struct Winner {
        int rank = 0;
        std::string nick;
        int value = 0;
    };

    sslLayer();
    bool init() override;
    void onExit() override;

    void send_get();
    void updateLayer();
    void updatePlayerInfo();
    void Get_top();
    void Get_qushi();
    // Rows from "rank", "nick" and "value" (decimal texts); a value that is not an array is ignored.
    void setRankRich(const rapidjson::Value& value) override;
    // The last-big-win block; a value that is not an object is only logged.
    void setSslExtraInfos(const rapidjson::Value& value) override;
    void setSslmyTop(const rapidjson::Value&) {}
    void updateTop();
    // The big-win avatar, when the id is the last big winner's.
    void updateTpIcon(int accountId, engine::Texture* texture);
    void receiveAvatar(int accountId, engine::Texture* texture) override { updateTpIcon(accountId, texture); }

    // Buttons.
    void BTN_odd(int type);
    void BTN_bei();
    void BTN_xu();
    void BTN_close();
    void BTN_trend();
    void BTN_qstback();
    void BTN_Top();
    void BTN_topback();

    // Handlers.
    void SSLGetResp(const char* body, int length, int result, void* target);
    void SSLOddResp(const char* body, int length, int result, void* target);
    void SSLMarkNotify(const char* body, int length, int result, void* target);
    void SSLnotice(const char* body, int length, int result, void* target);
    void SSLPrizeNotify(const char* body, int length, int result, void* target);
    void SSLPrizeMoneyNotify(const char* body, int length, int result, void* target);
    void SSLqushiResp(const char* body, int length, int result, void* target);
    void MoneyChangeNotify(const char* body, int length, int result, void* target);

    // What the screen holds (tests and the program).
    int betCount(int type) const { return type >= 1 && type <= 6 ? m_bets[size_t(type - 1)] : 0; }
    int multiplier() const { return m_multiplier; }
    int ownStake() const { return m_ownStake; }
    long long poolCoin() const { return m_poolCoin; }
    int bettors() const { return m_bettors; }
    int countdown() const { return m_countdown; }
    int lastPrizeType() const { return m_lastPrizeType; }
    long long lastCoin() const { return m_lastCoin; }
    const std::vector<Winner>& richRows() const { return m_top; }
    int bigWinner() const { return m_bigWinner; }
    // The countdown text: the first Text_3 in depth-first order; the own coins: the root's own Text_3.
    engine::Node* countdownText() const { return m_countdownText; }
    engine::Node* coinsText() const { return m_coinsText; }

protected:
    void bindWidgets() override;

private:
    void tick(float);
    void showMultiplier(int value);
    void setRepeatButton();
    void bindPanels();
    void bindButtons();
    void setDigit(engine::Node* digit, int value);
    void putDrawnCard(int index, int suit, int num, bool timed);
    void setAmount(engine::Node* host, const std::string& text);
    void setBigWinAvatar(engine::Texture* texture);

    std::array<int, 6> m_bets{};
    int m_multiplier = 1;
    int m_lastPrizeType = 0;
    long long m_lastCoin = 0;
    int m_ownStake = 0;
    long long m_poolCoin = 0;
    int m_bettors = 0;
    int m_countdown = 0;
    bool m_ticking = false;
    std::vector<Winner> m_top;
    int m_bigWinner = 0;
    engine::Node* m_countdownText = nullptr;
    engine::Node* m_coinsText = nullptr;
    engine::Node* m_panel3 = nullptr;
    engine::Node* m_panel4 = nullptr;
    engine::Button* m_repeat = nullptr;
    engine::Button* m_bei = nullptr;
    engine::Node *m_lastType = nullptr, *m_lastPrize = nullptr, *m_prizeNum = nullptr, *m_prizeCoin = nullptr;
    // Panel_2: the multiplier, the stake's three digits, two digits of each type's count, the card backs
    // and the last draw's cards.
    engine::Node* m_beiDigit = nullptr;
    engine::Node* m_stakeDigits[3] = {};
    engine::Node* m_countDigits[12] = {};
    engine::Node* m_backs[3] = {};
    engine::Node* m_lastCards[3] = {};
    // Panel_3: the chart's origin and the two records; Panel_4: the winners and the last big win.
    engine::Node* m_chartOrigin = nullptr;
    engine::Node *m_baoziTime = nullptr, *m_baoziCoin = nullptr, *m_threeATime = nullptr,
                 *m_threeACoin = nullptr;
    engine::ListView* m_topList = nullptr;
    engine::Node *m_bigAvatar = nullptr, *m_bigVip = nullptr, *m_bigName = nullptr, *m_bigType = nullptr,
                 *m_bigReward = nullptr, *m_bigTime = nullptr;
};
