/*
 * Creates the two kinds of rich text element and manages the reference a custom element holds on
 * its node.
 */
#include "engine/ui/RichElement.h"

namespace engine {

RichElementText* RichElementText::create(int tag, const Color3& color, uint8_t opacity,
                                         const std::string& text, const std::string& fontName,
                                         float fontSize) {
    auto* e = new RichElementText(tag, color, opacity);
    e->text_ = text;
    e->font_ = fontName;
    e->size_ = fontSize;
    // The autorelease pool holds the new element's reference, so a caller that keeps it must
    // retain it.
    e->autorelease();
    return e;
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3& color, uint8_t opacity,
                                                     Node* node) {
    auto* e = new RichElementCustomNode(tag, color, opacity);
    // Keeps the node alive as long as the element; null is allowed.
    if (node)
        node->retain();
    e->node_ = node;
    e->autorelease();
    return e;
}

RichElementCustomNode::~RichElementCustomNode() {
    if (node_)
        node_->release();
}

}  // namespace engine
