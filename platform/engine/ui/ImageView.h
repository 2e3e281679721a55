#pragma once
// An image widget; loading a picture the manifest does not list keeps the old one (logged).
#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public Widget {
public:
    ENGINE_CREATE(ImageView)
    static ImageView* create(const std::string& file);
    const char* getTypeName() const override { return "ImageView"; }

    // Takes the picture's natural size unless the size is fixed (ignoreContentAdaptWithSize(false)).
    bool loadTexture(const std::string& file);
    void setScale9Enabled(bool e) { scale9_ = e; }
    bool isScale9Enabled() const { return scale9_; }
    void ignoreContentAdaptWithSize(bool ignore) { adaptive_ = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return adaptive_; }
    void setCapInsets(const Rect& r) { insets_ = r; }
    const Rect& getCapInsets() const { return insets_; }

protected:
    Widget* createCloneInstance() const override { return ImageView::create(); }
    void copySpecialProperties(const Widget* model) override;
    bool scale9_ = false;
    bool adaptive_ = true;
    Rect insets_;
};

}  // namespace engine
