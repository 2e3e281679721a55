/*
 * Declares a widget that holds two picture names and a callback, and reports which picture to show
 * from its highlighted state. setSelected only switches that state; activate is what runs the
 * callback.
 */
#pragma once
// A menu entry shown by a normal and a selected picture.
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class ImageMenuItem : public Widget {
public:
    using Callback = std::function<void(Ref* sender)>;
    ENGINE_CREATE(ImageMenuItem)
    static ImageMenuItem* create(const std::string& normal, const std::string& selected,
                                 Callback cb = nullptr);
    const char* getTypeName() const override { return "ImageMenuItem"; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    const std::string& getNormalImageName() const { return normal_; }
    const std::string& getSelectedImageName() const { return selected_; }
    std::string getPictureName() const override {
        // An item without a selected picture keeps showing the normal one while highlighted.
        return highlighted_ && !selected_.empty() ? selected_ : normal_;
    }
    void setSelected(bool s) { highlighted_ = s; }
    void activate();

protected:
    ImageMenuItem();
    Widget* createCloneInstance() const override { return ImageMenuItem::create(); }
    // Cloning starts from an empty item, so a field added to this class must also be copied here
    // or clones will lack it.
    void copySpecialProperties(const Widget* model) override;
    std::string normal_, selected_;
    Callback callback_;
};

}  // namespace engine
