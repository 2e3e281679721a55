/*
 * Both draw calls only append a record to one list, in call order, and getLines() hands that list
 * out for reading. Cloning copies the list whole, so the clone can then grow or be cleared on its
 * own.
 */
#pragma once
// Vector drawing node: remembers the lines it was asked to draw.
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

struct DrawnLine {
    Vec2 from, to;
    Color4 color;
    float width = 1;
};

class LineNode : public Widget {
public:
    ENGINE_CREATE(LineNode)
    LineNode() { setAnchorPoint(Vec2()); }
    const char* getTypeName() const override { return "LineNode"; }
    void drawLine(const Vec2& from, const Vec2& to, const Color4& color) {
        lines_.push_back({from, to, color, 1});
    }
    // The radius is half the thickness: a radius of 3 is stored as a width of 6.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4& color) {
        lines_.push_back({from, to, color, radius * 2});
    }
    void clear() { lines_.clear(); }
    // This refers to the live list, so a later draw call or clear() changes it and can invalidate
    // iterators held on it.
    const std::vector<DrawnLine>& getLines() const { return lines_; }

protected:
    Widget* createCloneInstance() const override { return LineNode::create(); }
    void copySpecialProperties(const Widget* model) override {
        if (auto* m = dynamic_cast<const LineNode*>(model))
            lines_ = m->lines_;
    }
    std::vector<DrawnLine> lines_;
};

}  // namespace engine
