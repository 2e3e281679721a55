#pragma once
// One running horse of the race: its lane, layout node and timeline, its speed on the 1/60-s running
// steps, the props the server gave it and their effects, the start dash and the sprint by rank.
#include "Tags.h"
#include "engine/core/Node.h"

namespace engine {
class Timeline;
}

class Horse : public engine::Node {
public:
    static constexpr float kBaseSpeed = 0.4f;
    static constexpr float kObstacleSpeed = -0.4f;
    static constexpr float kLockSpeed = -0.8f;
    static constexpr float kStepSeconds = 1.f / 60.f;
    static constexpr float kChangeSeconds = 2.f;
    static constexpr float kEffectSeconds = 2.f;
    static constexpr float kMoveSeconds = 1.5f;
    static constexpr float kStopX = 750.f;    // no more running steps beyond
    static constexpr float kSteadyX = 450.f;  // no more random changes beyond
    static constexpr int kBubbleZ = 10;       // the bubble at TAG_HORSE_BUBBLE on the horse's node
    static constexpr int kRunFrom = 0, kRunTo = 25, kDashFrom = 31, kDashTo = 37;

    static Horse* create(int lane, engine::Node* horseNode, engine::Timeline* timeline);
    const char* getTypeName() const override { return "Horse"; }
    ~Horse() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void SetBGNode(engine::Node* track) { m_track = track; }
    void SetRunInfo(int rank, int pro1, int pro2, int pro3);
    void SetProNode(float x1, float x2, float x3);
    void InitAfterEnd();
    void HorseStop();
    void HorseActiveRun();
    void HorseRun();
    void HorseBeginRun();
    void JiaSu();
    void TouchSuo();
    void TouchZhangAi();
    void ChongCi();
    void ChangeSpeed(float dt);
    void updateHorse(float dt);
    void ActivePro(int kind);

    // The sprint speed of a server rank.
    static float sprintSpeed(int rank);
    // The speed a horse runs at when no prop holds it.
    float runSpeed() const;
    // The track's tag of prop k (1 to 3) of a lane.
    static int propTag(int lane, int k) { return TAG_HORSE_PROP + 10 * (lane - 1) + k - 1; }
    // Distance within which prop k (1 to 3) is met.
    static int meetDistance(int k) { return k == 1 ? 50 : 75; }

    int lane() const { return m_lane; }
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    int rank() const { return m_rank; }
    int proType(int k) const { return k >= 1 && k <= 3 ? m_proType[k - 1] : 0; }
    float proX(int k) const { return k >= 1 && k <= 3 ? m_proX[k - 1] : 0.f; }
    bool isBlocked() const { return m_blocked; }
    bool isLocked() const { return m_locked; }
    bool isSprinting() const { return m_sprinting; }
    engine::Node* horseNode() const { return m_node; }
    engine::Timeline* timeline() const { return m_timeline; }

private:
    bool initWith(int lane, engine::Node* horseNode, engine::Timeline* timeline);
    void applyProp(int type);
    void bubble(const char* picture);
    void dashBy(float dx, bool dropBubble);

    int m_lane = 0;
    engine::Node* m_node = nullptr;
    engine::Timeline* m_timeline = nullptr;  // retained
    bool m_blocked = false;
    bool m_locked = false;
    bool m_sprinting = false;
    float m_speed = kBaseSpeed;
    int m_rank = 0;
    int m_proType[3] = {0, 0, 0};
    float m_proX[3] = {0.f, 0.f, 0.f};
    engine::Node* m_track = nullptr;
};
