/*
 * Describes the pieces of a rich text as reference-counted objects. The base carries a type, tag,
 * colour and opacity; the type tells a reader which subclass to cast to for the text and font or
 * for the node.
 */
#pragma once
// Elements of a rich text: a run of text, or a node shown inline.
#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace engine {

class RichElement : public Ref {
public:
    enum class Type { TEXT, CUSTOM };
    Type getType() const { return type_; }
    int getTag() const { return tag_; }
    const Color3& getColor() const { return color_; }
    uint8_t getOpacity() const { return opacity_; }

protected:
    // Protected, so only subclasses set the type, and both below pass the one that matches them.
    RichElement(Type t, int tag, const Color3& c, uint8_t o) : type_(t), tag_(tag), color_(c), opacity_(o) {}
    Type type_;
    int tag_;
    Color3 color_;
    uint8_t opacity_;
};

class RichElementText : public RichElement {
public:
    static RichElementText* create(int tag, const Color3& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize);
    const std::string& getText() const { return text_; }
    const std::string& getFontName() const { return font_; }
    float getFontSize() const { return size_; }

private:
    // Private: create() is the way in, as it also fills the text and font and autoreleases.
    RichElementText(int tag, const Color3& c, uint8_t o) : RichElement(Type::TEXT, tag, c, o) {}
    std::string text_, font_;
    float size_ = 0;
};

class RichElementCustomNode : public RichElement {
public:
    static RichElementCustomNode* create(int tag, const Color3& color, uint8_t opacity, Node* node);
    ~RichElementCustomNode() override;
    Node* getCustomNode() const { return node_; }

private:
    RichElementCustomNode(int tag, const Color3& c, uint8_t o) : RichElement(Type::CUSTOM, tag, c, o) {}
    // Retained by create() and released by the destructor; may be null.
    Node* node_ = nullptr;
};

}  // namespace engine
