/*
 * Declares a two-state widget whose picture follows its selection. The background lives in the
 * base widget's picture_, while the mark's name is kept here.
 */
#pragma once
// Check box: a release on it toggles and fires; a programmatic set fires nothing.
#include <functional>

#include "engine/ui/Widget.h"

namespace engine {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE(CheckBox)
    static CheckBox* create(const std::string& background, const std::string& cross);
    const char* getTypeName() const override { return "CheckBox"; }

    // Stores the state only; user releases go through releaseUpEvent(), which also calls the
    // listener.
    void setSelected(bool s) { selected_ = s; }
    bool isSelected() const { return selected_; }
    // Holds one listener: a second call replaces the first.
    void addEventListener(Callback cb) { callback_ = std::move(cb); }
    void loadTextures(const std::string& background, const std::string& cross);
    std::string getPictureName() const override {
        // The cross picture replaces the background instead of being added to it. With no cross
        // name, both states show the background.
        return selected_ && !cross_.empty() ? cross_ : picture_.get();
    }

protected:
    CheckBox();
    Widget* createCloneInstance() const override { return CheckBox::create(); }
    void copySpecialProperties(const Widget* model) override;
    void releaseUpEvent() override;

    bool selected_ = false;
    std::string cross_;
    Callback callback_;
};

}  // namespace engine
