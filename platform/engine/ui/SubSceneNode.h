#pragma once
// A node of a layout that embeds another layout file; that file's timeline runs on it, tagged with
// the node's own tag.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class SubSceneNode : public Widget {
public:
    ENGINE_CREATE(SubSceneNode)
    SubSceneNode() { setAnchorPoint(Vec2()); }
    const char* getTypeName() const override { return "SubScene"; }
    void setFile(const std::string& f) { file_ = f; }
    const std::string& getFile() const { return file_; }
    std::string getDumpText() const override { return file_; }

protected:
    Widget* createCloneInstance() const override { return SubSceneNode::create(); }
    void copySpecialProperties(const Widget* model) override {
        if (auto* m = dynamic_cast<const SubSceneNode*>(model))
            file_ = m->file_;
    }
    std::string file_;
};

}  // namespace engine
