#pragma once
// Text widgets, all measured by the deterministic metrics of TextMetrics.h.
#include <string>

#include "engine/ui/TextMetrics.h"
#include "engine/ui/Widget.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Shared text state. The content size follows the text unless a fixed area was set.
class TextBase : public Widget {
public:
    virtual void setString(const std::string& s);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& n) { fontName_ = n; }
    const std::string& getFontName() const { return fontName_; }
    void setTextColor(const Color3& c) { textColor_ = c; }
    const Color3& getTextColor() const { return textColor_; }
    void setTextHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getTextVerticalAlignment() const { return vAlign_; }

    // Fixed area: text wraps at its width; a zero height grows with the lines.
    void setTextAreaSize(const Size& s);
    const Size& getTextAreaSize() const { return area_; }
    // true: the size follows the text; false: the current content size stays fixed (text wraps at its width).
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return adaptive_; }
    // The measured size of the text (wrapped at the fixed width when there is one).
    Size getAutoRenderSize() const;
    std::string getDumpText() const override { return text_; }

    void enableShadow(const Color3& c, const Vec2& offset) {
        shadow_ = true;
        shadowColor_ = c;
        shadowOffset_ = offset;
    }
    bool hasShadow() const { return shadow_; }
    const Color3& getShadowColor() const { return shadowColor_; }
    const Vec2& getShadowOffset() const { return shadowOffset_; }
    void enableOutline(const Color3& c, int width) {
        outlineColor_ = c;
        outline_ = width;
    }

protected:
    TextBase();
    void copySpecialProperties(const Widget* model) override;
    void relayout();
    float wrapWidth() const;

    std::string text_;
    float fontSize_ = 20;
    std::string fontName_;
    Color3 textColor_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Size area_;
    bool adaptive_ = true;
    bool shadow_ = false;
    Color3 shadowColor_;
    Vec2 shadowOffset_;
    Color3 outlineColor_;
    int outline_ = 0;
};

// The text widget of layouts.
class Text : public TextBase {
public:
    ENGINE_CREATE(Text)
    static Text* create(const std::string& text, const std::string& font, float size);
    const char* getTypeName() const override { return "Text"; }

protected:
    Widget* createCloneInstance() const override { return Text::create(); }
};

}  // namespace engine
