/*
 * Keeps a label's content size in line with its text. Setters that affect the layout store their
 * value and call relayout(), which measures the text and picks a fixed or a measured size.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/ui/Manifest.h"

namespace engine {

TextBase::TextBase() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void TextBase::setString(const std::string& s) {
    text_ = s;
    relayout();
}

void TextBase::setFontSize(float size) {
    fontSize_ = size > 0 ? size : 0;
    relayout();
}

void TextBase::setTextAreaSize(const Size& s) {
    area_ = s;
    relayout();
}

void TextBase::ignoreContentAdaptWithSize(bool ignore) {
    adaptive_ = ignore;
    // With no fixed width yet, the current size becomes the area, so text set later wraps inside
    // it.
    if (!ignore && area_.width <= 0)
        area_ = getContentSize();
    relayout();
}

float TextBase::wrapWidth() const {
    return area_.width > 0 ? area_.width : 0;
}

Size TextBase::getAutoRenderSize() const {
    TextSize s = text::measure(text_, fontSize_, wrapWidth());
    return Size(s.width, s.height);
}

void TextBase::relayout() {
    Size measured = getAutoRenderSize();
    // Area 100 x 0, font size 20 and 12 ASCII letters: ten letters of width 10 fit on a line, so 2
    // lines of height 25 give 100 x 50.
    if (area_.width > 0) {
        // Fixed width; a zero height grows with the wrapped lines.
        setContentSize(Size(area_.width, area_.height > 0 ? area_.height : measured.height));
    } else if (adaptive_) {
        setContentSize(measured);
    }
}

void TextBase::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const TextBase*>(model);
    if (!m)
        return;
    text_ = m->text_;
    fontSize_ = m->fontSize_;
    fontName_ = m->fontName_;
    textColor_ = m->textColor_;
    hAlign_ = m->hAlign_;
    vAlign_ = m->vAlign_;
    area_ = m->area_;
    adaptive_ = m->adaptive_;
    shadow_ = m->shadow_;
    shadowColor_ = m->shadowColor_;
    shadowOffset_ = m->shadowOffset_;
    outlineColor_ = m->outlineColor_;
    outline_ = m->outline_;
    setContentSize(m->getContentSize());
}

Text* Text::create(const std::string& text, const std::string& font, float size) {
    Text* t = create();
    t->fontName_ = font;
    t->fontSize_ = size;
    // Comes last because setString() runs the layout, which needs the font size.
    t->setString(text);
    return t;
}

}  // namespace engine
