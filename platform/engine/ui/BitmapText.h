#pragma once
// Text in a bitmap font.
#include "engine/ui/Text.h"

namespace engine {

// Text in a bitmap font (".fnt"); measured like system text at its font size.
class BitmapText : public TextBase {
public:
    ENGINE_CREATE(BitmapText)
    static BitmapText* create(const std::string& text, const std::string& fntFile);
    const char* getTypeName() const override { return "BitmapText"; }
    void setFntFile(const std::string& f) { fnt_ = f; }
    const std::string& getFntFile() const { return fnt_; }

protected:
    Widget* createCloneInstance() const override { return BitmapText::create(); }
    void copySpecialProperties(const Widget* model) override;
    std::string fnt_;
};

}  // namespace engine
