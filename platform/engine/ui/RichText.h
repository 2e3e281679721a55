/*
 * Declares a widget that holds references to its elements in list order; a clone starts as an
 * empty instance and then has the model's list copied into it.
 */
#pragma once
// Rich text: a sequence of text and custom-node elements in a fixed-size box.
#include <string>
#include <vector>

#include "engine/ui/RichElement.h"
#include "engine/ui/Widget.h"

namespace engine {

class RichText : public Widget {
public:
    ENGINE_CREATE(RichText)
    ~RichText() override;
    const char* getTypeName() const override { return "RichText"; }

    void pushBackElement(RichElement* e);
    void insertElement(RichElement* e, int index);
    void removeElement(int index);
    void removeElement(RichElement* e);
    // The pointers are borrowed: an element may be freed once it is removed, so a caller that
    // keeps one must retain it.
    const std::vector<RichElement*>& getElements() const { return elements_; }
    void ignoreContentAdaptWithSize(bool ignore) { adaptive_ = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return adaptive_; }
    void formatText() {}
    // Concatenated text elements.
    std::string getDumpText() const override;

protected:
    Widget* createCloneInstance() const override { return RichText::create(); }
    void copySpecialProperties(const Widget* model) override;
    std::vector<RichElement*> elements_;
    bool adaptive_ = true;
};

}  // namespace engine
