#pragma once
// The prize match's table (lobby child 566): waits for the match, rolls the prize on six slots, shows the
// five seats with their cards, marks the two winners and shows the ranking; signs up again or leaves.
// It shows the lottery's countdown and opens the lottery on itself.
#include <map>
#include <string>
#include <vector>

#include "LogicMsg.pb.h"
#include "ScreenBase.h"
#include "ScreenReceivers.h"
#include "Tags.h"

namespace engine {
class Texture;
}

class BjGameLayer : public ScreenBase, public AvatarReceiver {
    SCREEN_CREATE(BjGameLayer)

    static constexpr int kSeats = 5;
    static constexpr int kTag = TAG_MATCH_TABLE;
    static constexpr int kLeaveBoxTag = 120;
    static constexpr int kLotteryTag = TAG_TABLE_LOTTERY;
    static constexpr int kLotteryZ = 400;
    static constexpr int kSpinTag = 100;
    static constexpr int kSpinZ = 10;
    static constexpr int kBadgeTag = 110;
    static constexpr int kBadgeZ = 100;
    static constexpr int kAvatarZ = 10;
    static constexpr int kCardTag = TAG_FACE_CARD;  // 9600 + card index on the seat
    static constexpr int kCardZ = 1;
    static constexpr const char* kLayout = "bj_Game.csb";
    static const std::vector<std::string>& layoutNames();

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
    void seatInit();
    void badge(int seat, const char* picture);
    void fitAvatar(engine::Node* host, engine::Texture* texture, bool replace);

    long long m_fee = 0;
    std::string m_label;
    int m_level = 0;
    logic_msg::BJstartInfo m_start;
    logic_msg::BJendInfo m_end;
    int m_ownSeat = 0;
    std::map<int, engine::Node*> m_seatMap;
    int m_seatAccounts[kSeats] = {};
    bool m_applyRegistered = false;
    int m_countdown = 0;
};
