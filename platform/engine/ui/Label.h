/*
 * Declares a text widget whose font is either a named one or a bitmap font file. Most setters only
 * forward to the shared text base under other names, and the one field added here is the bitmap
 * font path, which also decides which of the two kinds the label is.
 */
#pragma once
// Labels created in code.
#include "engine/ui/Text.h"

namespace engine {

// A label created in code with a system font or a bitmap font; dimensions fix the wrap width.
class Label : public TextBase {
public:
    ENGINE_CREATE(Label)
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       const Size& dimensions = Size(),
                                       TextHAlignment h = TextHAlignment::LEFT,
                                       TextVAlignment v = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                const Size& dimensions = Size());
    // Null when the font is not in the manifest.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment h = TextHAlignment::LEFT, float maxLineWidth = 0);
    const char* getTypeName() const override { return "Label"; }

    // Width and height replace the text area as a pair; there is no way here to change just one of
    // them.
    void setDimensions(float width, float height) { setTextAreaSize(Size(width, height)); }
    Size getDimensions() const { return getTextAreaSize(); }
    void setSystemFontSize(float s) { setFontSize(s); }
    float getSystemFontSize() const { return getFontSize(); }
    void setSystemFontName(const std::string& n) { setFontName(n); }
    // Passes a height of 0, so it also replaces a height given earlier: after setDimensions(200,
    // 50), setMaxLineWidth(300) passes Size(300, 0).
    void setMaxLineWidth(float w) { setTextAreaSize(Size(w, 0)); }
    void setAlignment(TextHAlignment h) { setTextHorizontalAlignment(h); }
    // Unlike createWithBMFont, this does not check the manifest.
    void setBMFontFilePath(const std::string& f) { fnt_ = f; }
    const std::string& getBMFontFilePath() const { return fnt_; }
    // Follows from the path alone, so setting an empty path turns the label back into a named-font
    // one.
    bool isBitmapFont() const { return !fnt_.empty(); }

protected:
    Widget* createCloneInstance() const override { return Label::create(); }
    void copySpecialProperties(const Widget* model) override;
    std::string fnt_;
};

}  // namespace engine
