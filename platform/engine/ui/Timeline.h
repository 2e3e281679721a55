#pragma once
// A layout's timeline, run as an action on a node (it dies with the node). Frames advance at 60 per
// second times the time speed on the director's clock; nothing else is animated headless.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Action.h"

namespace engine {

class Timeline : public Action {
public:
    static constexpr float kFramesPerSecond = 60.0f;

    // Autoreleased; duration in frames.
    static Timeline* create(int durationFrames);

    int getDuration() const { return duration_; }
    void setDuration(int frames) { duration_ = frames > 0 ? frames : 0; }

    // From start to the end of the timeline, looping.
    void gotoFrameAndPlay(int start) { gotoFrameAndPlay(start, duration_, true); }
    void gotoFrameAndPlay(int start, bool loop) { gotoFrameAndPlay(start, duration_, loop); }
    void gotoFrameAndPlay(int start, int end, bool loop) { gotoFrameAndPlay(start, end, start, loop); }
    // Frames outside 0..duration are clamped; end below start plays nothing but the last-frame callback.
    void gotoFrameAndPlay(int start, int end, int current, bool loop);
    void gotoFrameAndPause(int frame);
    // Plays a named range; false when the name is unknown.
    bool play(const std::string& animation, bool loop);

    void pause() { playing_ = false; }
    void resume() {
        if (!finished_)
            playing_ = true;
    }
    bool isPlaying() const { return playing_; }
    // Drops the timeline from its node at the next step.
    void stopPlaying() {
        playing_ = false;
        stopped_ = true;
    }

    // Factor on the 60 frames per second; negative counts as 0.
    void setTimeSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
    float getTimeSpeed() const { return speed_; }

    int getCurrentFrame() const;
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    bool isLooping() const { return loop_; }

    // Runs each time the end frame is reached (once per loop).
    void setLastFrameCallFunc(std::function<void()> fn) { lastFrame_ = std::move(fn); }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }

    void addAnimationInfo(const std::string& name, int start, int end) { animations_[name] = {start, end}; }
    bool hasAnimation(const std::string& name) const { return animations_.count(name) != 0; }
    void removeAnimationInfo(const std::string& name) { animations_.erase(name); }

    // Copy with the same duration, ranges and speed (not playing).
    Timeline* clone() const;

    bool isDone() const override { return stopped_; }
    void step(float dt) override;

private:
    Timeline() = default;
    int clampFrame(int f) const;

    int duration_ = 0;
    int start_ = 0;
    int end_ = 0;
    double position_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool finished_ = false;
    bool stopped_ = false;
    float speed_ = 1.0f;
    unsigned generation_ = 0;
    std::function<void()> lastFrame_;
    std::map<std::string, std::pair<int, int>> animations_;
};

}  // namespace engine
