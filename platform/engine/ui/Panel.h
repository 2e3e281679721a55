#pragma once
// Container widget of layouts (a panel with optional background colour or picture).
#include "engine/ui/Widget.h"

namespace engine {

class Panel : public Widget {
public:
    enum class LayoutType { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };
    ENGINE_CREATE(Panel)
    Panel() { setAnchorPoint(Vec2()); }
    const char* getTypeName() const override { return "Panel"; }

    void setBackGroundColor(const Color3& c) {
        background_ = c;
        hasBackground_ = true;
    }
    const Color3& getBackGroundColor() const { return background_; }
    bool hasBackGroundColor() const { return hasBackground_; }
    // The background colour's own opacity (a dimming panel), apart from the children's.
    void setBackGroundColorOpacity(uint8_t o) { backgroundOpacity_ = o; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }
    void setBackGroundImage(const std::string& n) { setPictureName(n); }
    const std::string& getBackGroundImageName() const { return picture_.get(); }
    void setClippingEnabled(bool c) { clipping_ = c; }
    bool isClippingEnabled() const { return clipping_; }
    void setLayoutType(LayoutType t) { layout_ = t; }
    LayoutType getLayoutType() const { return layout_; }
    // Headless there is nothing to redo; sizes stay as loaded.
    void forceDoLayout() {}

protected:
    Widget* createCloneInstance() const override { return Panel::create(); }
    void copySpecialProperties(const Widget* model) override;
    Color3 background_;
    bool hasBackground_ = false;
    uint8_t backgroundOpacity_ = 255;
    bool clipping_ = false;
    LayoutType layout_ = LayoutType::ABSOLUTE;
};

}  // namespace engine
