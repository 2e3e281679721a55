#pragma once
// One animated background layer of the horse race: a layout node and its timeline, slowed to a quarter.
#include "engine/core/Node.h"

namespace engine {
class Timeline;
}

class HorseBg : public engine::Node {
public:
    static HorseBg* create(int index, engine::Node* background, engine::Timeline* timeline);
    const char* getTypeName() const override { return "HorseBg"; }
    ~HorseBg() override;

    void BGRun();
    void BGPause();
    void BGPlay() {}
    void update(float) override {}

    int index() const { return m_index; }
    engine::Timeline* timeline() const { return m_timeline; }

private:
    bool initWith(int index, engine::Node* background, engine::Timeline* timeline);

    int m_index = 0;
    engine::Node* m_background = nullptr;
    engine::Timeline* m_timeline = nullptr;  // retained
};
