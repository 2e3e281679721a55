#pragma once
// Nine-slice picture.
#include "engine/ui/Widget.h"

namespace engine {

// A picture stretched by its nine slices to any content size.
class NineSliceSprite : public Widget {
public:
    ENGINE_CREATE(NineSliceSprite)
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
    const char* getTypeName() const override { return "NineSliceSprite"; }
    void setPreferredSize(const Size& s) { setContentSize(s); }
    void setCapInsets(const Rect& r) { insets_ = r; }
    const Rect& getCapInsets() const { return insets_; }

protected:
    Widget* createCloneInstance() const override { return NineSliceSprite::create(); }
    void copySpecialProperties(const Widget* model) override;
    Rect insets_;
};

}  // namespace engine
