#pragma once
// The prize match's table (lobby child 566): waits for the match, rolls the prize on six slots, shows the
// five seats with their cards, marks the two winners and shows the ranking; signs up again or leaves.
// It shows the lottery's countdown and opens the lottery on itself.
#include <string>
#include <vector>

#include "LogicMsg.pb.h"
#include "ScreenBase.h"
#include "ScreenReceivers.h"
#include "Tags.h"
#include "engine/core/Ref.h"
#include "engine/ui/Timeline.h"

namespace engine {
class Texture;
}

class BjGameLayer : public ScreenBase, public AvatarReceiver {
    SCREEN_CREATE(BjGameLayer)

    static constexpr int kSeats = 5;
    static constexpr int kRanks = 5;
    static constexpr int kLotteryZ = 400;
    static constexpr int kSpinZ = 10;
    static constexpr int kBadgeZ = 100;
    static constexpr int kAvatarZ = 10;
    static constexpr int kCardZ = 1;  // the cards at TAG_FACE_CARD + card index on the seat
    static constexpr const char* kLayout = "bj_Game.csb";

    BjGameLayer();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Fee, label and level chosen on the sign-up screen.
    void setParam(long long fee, const std::string& label, int level);
    // The seat holding that account id gets the picture; nothing changes when no seat matches.
    void updateIcon(int accountId, engine::Texture* texture);
    void receiveAvatar(int accountId, engine::Texture* texture) override { updateIcon(accountId, texture); }

    void waitLy();
    void startLy();
    void endLy();
    void updateInfo();
    void actionPrize(long long amount, int ratio);
    void updateTime(float);

    void TouchClose(int tag);
    void TouchClose2();
    void TouchApply();
    void enableApply(bool on);
    void touchSSL();
    void Exit_OK();
    void Exit_Cancel();

    void StartNotify(const char* body, int length, int result, void* target);
    void EndNotify(const char* body, int length, int result, void* target);
    void TableMoneyChangeNotify(const char* body, int length, int result, void* target);
    void SSLGetResp(const char* body, int length, int result, void* target);
    void SSLnotice(const char* body, int length, int result, void* target);
    void ApplyResp(const char* body, int length, int result, void* target);

    long long fee() const { return m_fee; }
    const std::string& label() const { return m_label; }
    int level() const { return m_level; }
    int ownSeat() const { return m_ownSeat; }
    int countdown() const { return m_countdown; }
    int seatAccount(int seat) const { return seat >= 1 && seat <= kSeats ? m_seatAccounts[seat - 1] : 0; }
    // The seat widget of a seat id, null when the seat is not in the ring.
    engine::Node* seatNode(int seat) const;
    bool applyRegistered() const { return m_applyRegistered; }
    const logic_msg::BJendInfo& endInfo() const { return m_end; }

protected:
    void bindWidgets() override;

private:
    // The ring's seat widgets (Image_seat_0, 1, 3, 4, 5) by ring index: the roots bound by two ranges, the
    // other parts found under them.
    struct SeatPart {
        engine::Node* low[2] = {};   // Image_seat_0, 1
        engine::Node* high[3] = {};  // Image_seat_3 .. 5
        engine::Node* operator[](int i) const { return i < 2 ? low[i] : high[i - 2]; }
        engine::Node*& at(int i) { return i < 2 ? low[i] : high[i - 2]; }
    };
    enum SeatParts { kRoot, kVip, kBanker, kName, kMoney, kIcon, kCard, kSeatParts };
    // The ranking's rows by rank, one array per part.
    struct RankRows {
        engine::Node* root[kRanks] = {};
        engine::Node *icon[kRanks] = {}, *name[kRanks] = {}, *coin[kRanks] = {}, *type[kRanks] = {};
        engine::Node* cards[3][kRanks] = {};
    };
    // The part of the seat with that id on the ring, null when the seat is not there.
    engine::Node* seatPart(int seat, SeatParts part) const;
    void bindPanels();
    void bindSeatsAndRows();
    void seatInit();
    void badge(int seat, const char* picture);
    void fitAvatar(engine::Node* host, engine::Texture* texture, bool replace);
    static const std::string& clockKey();
    engine::Action* rollSteps();
    // A part of a seat or row: its child of that name, else the first of that name below it.
    static engine::Node* partOf(engine::Node* parent, const char* name);

    long long m_fee = 0;
    std::string m_label;
    int m_level = 0;
    logic_msg::BJstartInfo m_start, m_nextStart;
    logic_msg::BJendInfo m_end, m_nextEnd;
    int m_ownSeat = 0;
    int m_ring[kSeats] = {-1, -1, -1, -1, -1};  // ring index of each seat id, -1 when not placed
    SeatPart m_seats[kSeatParts];
    RankRows m_rows;
    engine::Node* m_clock[5] = {};
    engine::Node* m_slots[6] = {};
    engine::RefPtr<engine::Node> m_spins[6];  // one per slot, kept between rolls with its timeline
    engine::RefPtr<engine::Timeline> m_spinTimelines[6];
    // The roll's timed steps, kept between rolls; they read the latest roll's figures.
    engine::RefPtr<engine::Action> m_roll;
    int m_rollDigits[6] = {};
    int m_rollRatio = 0;
    engine::Node *m_status = nullptr, *m_prizePanel = nullptr, *m_ratio = nullptr, *m_seatPanel = nullptr;
    engine::Node *m_resultPanel = nullptr, *m_ownRank = nullptr;
    engine::Node *m_applyPanel = nullptr, *m_applyFee = nullptr, *m_applyLabel = nullptr;
    engine::Button* m_apply = nullptr;
    int m_seatAccounts[kSeats] = {};
    bool m_applyRegistered = false;
    int m_countdown = 0;
};
