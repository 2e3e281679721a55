#pragma once
// The prize match's sign-up screen (lobby child 32): the own panel, the five levels with the players
// online at each, the confirmation with the fee; an accepted sign-up opens the match table on the lobby.
#include <string>
#include <vector>

#include "ScreenBase.h"
#include "Tags.h"

namespace base {
class Int32IDValueArray;
}
namespace engine {
class Texture;
}

class BjLayer : public ScreenBase {
    SCREEN_CREATE(BjLayer)

    static constexpr int kTag = TAG_MATCH_SIGNUP;
    static constexpr int kRechargeTag = TAG_STORE;
    static constexpr float kCloseDelay = 1.f;
    static constexpr const char* kLayout = "bj_main.csb";
    static const std::vector<std::string>& layoutNames();

    BjLayer();
    bool init() override;

    void GetInfo();
    void updateInfo(const base::Int32IDValueArray& array);
    void showApply(long long fee);
    void updateAvatar(engine::Texture* texture);

    void TouchXuan(int tag);
    void TouchApply();
    void TouchClose(int tag);
    void BTN_enterRecharge();

    void GetInfoResp(const char* body, int length, int result, void* target);
    void ApplyResp(const char* body, int length, int result, void* target);
    void MoneyChangeNotify(const char* body, int length, int result, void* target);

    int level() const { return m_level; }
    long long fee() const { return m_fee; }
    const std::string& label() const { return m_label; }

protected:
    void bindWidgets() override;

private:
    int m_level = 1;
    long long m_fee = 0;
    std::string m_label;
    engine::Button* m_apply = nullptr;
};
