/*
 * Advances a frame position by elapsed time and handles reaching the end of the played range.
 * Starting a range or pausing at a frame changes a generation counter, which lets a running step
 * notice that its callback moved the timeline. A range that does not loop stops on its end frame,
 * while the action itself is done once it has been stopped explicitly.
 */
#include "engine/ui/Timeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Float steps of 1/60 s drift; a frame reached within this margin counts as reached.
constexpr double kFrameEpsilon = 1e-4;
}  // namespace

Timeline* Timeline::create(int durationFrames) {
    auto* t = new Timeline();
    t->setDuration(durationFrames);
    t->end_ = t->duration_;
    t->autorelease();
    return t;
}

int Timeline::clampFrame(int f) const {
    return std::max(0, std::min(f, duration_));
}

void Timeline::gotoFrameAndPlay(int start, int end, int current, bool loop) {
    start_ = clampFrame(start);
    end_ = std::max(start_, clampFrame(end));
    position_ = std::max(start_, std::min(clampFrame(current), end_));
    loop_ = loop;
    playing_ = true;
    finished_ = false;
    stopped_ = false;
    ++generation_;
}

void Timeline::gotoFrameAndPause(int frame) {
    position_ = clampFrame(frame);
    playing_ = false;
    ++generation_;
}

bool Timeline::play(const std::string& animation, bool loop) {
    auto it = animations_.find(animation);
    if (it == animations_.end())
        return false;
    gotoFrameAndPlay(it->second.first, it->second.second, loop);
    return true;
}

int Timeline::getCurrentFrame() const {
    // Position 9.99995 reads as frame 10, not 9.
    return static_cast<int>(std::floor(position_ + kFrameEpsilon));
}

void Timeline::step(float dt) {
    if (!playing_ || stopped_ || !(dt > 0))
        return;
    position_ += static_cast<double>(dt) * kFramesPerSecond * speed_;
    // One wrap per reached end; the callback may restart, pause or stop the timeline.
    for (int guard = 0; guard < 1000 && playing_ && position_ + kFrameEpsilon >= end_; ++guard) {
        const unsigned gen = generation_;
        const double span = end_ - start_;
        const double over = position_ - end_;
        if (loop_ && span > 0) {
            // Overshoot carries into the next round: in range 0 to 10, position 12 becomes 2.
            // Position 25 leaves 15, still past the end, so the remainder 5 is used.
            position_ = start_ + std::max(0.0, over);
            if (position_ + kFrameEpsilon >= end_)
                position_ = start_ + std::fmod(std::max(0.0, over), span);
        } else {
            position_ = end_;
            playing_ = false;
            finished_ = true;
        }
        retain();
        // Runs a copy, since the callback may set or clear lastFrame_.
        if (auto fn = lastFrame_)
            fn();
        release();
        // The callback chose a new position, so the span and overshoot taken before it no longer
        // apply.
        if (gen != generation_)
            break;
        if (loop_ && span <= 0)
            break;  // a zero-length loop reports once per step
    }
}

Timeline* Timeline::clone() const {
    Timeline* t = create(duration_);
    t->animations_ = animations_;
    t->speed_ = speed_;
    t->setTag(getTag());
    return t;
}

}  // namespace engine
