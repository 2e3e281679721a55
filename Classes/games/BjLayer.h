#pragma once
// The prize match's sign-up screen (lobby child 32): the own panel, the five levels with the players
// online at each, the confirmation with the fee; an accepted sign-up opens the match table on the lobby.
#include <string>
#include <vector>

#include "LotteryRules.h"
#include "ScreenBase.h"
#include "Tags.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"

namespace base {
class Int32IDValueArray;
class PlayerInfo;
}  // namespace base
namespace engine {
class Sprite;
class TextBase;
class Texture;
}  // namespace engine

class BjLayer : public ScreenBase {
    SCREEN_CREATE(BjLayer)

    static constexpr float kCloseDelay = 1.f;
    static constexpr const char* kLayout = "bj_main.csb";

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
    void showOwnMoney(const base::PlayerInfo& me);

    int m_level = 1;
    long long m_fee = 0;
    std::string m_label;
    engine::Button* m_apply = nullptr;
    engine::RefPtr<engine::Action> m_close;
    engine::Node* m_applyPanel = nullptr;
    engine::Node* m_applyFee = nullptr;
    engine::Node* m_applyLabel = nullptr;
    // The own panel: name, id, coins, points, avatar holder, vip badge.
    engine::TextBase* m_name = nullptr;
    engine::Node* m_ownId = nullptr;
    engine::Node* m_coins = nullptr;
    engine::Node* m_points = nullptr;
    engine::Node* m_avatar = nullptr;
    engine::Sprite* m_vip = nullptr;
    engine::Node* m_online[MatchRules::kLevels] = {};
};
