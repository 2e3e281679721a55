/*
 * Builds labels for system, TTF and bitmap fonts on top of the shared text base. Each factory
 * fills in the font and layout fields directly and sets the string last.
 */
#include "engine/ui/Label.h"

#include "engine/core/Log.h"
#include "engine/ui/Manifest.h"

namespace engine {

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    Label* l = create();
    l->fontName_ = font;
    l->fontSize_ = size;
    l->hAlign_ = h;
    l->vAlign_ = v;
    l->area_ = dimensions;
    l->setString(text);
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                            const Size& dimensions) {
    // The font file takes the place of the font name, and the alignments fall back to the declared
    // defaults, left and top.
    return createWithSystemFont(text, fontFile, size, dimensions);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment h,
                               float maxLineWidth) {
    // Checked before the label is made, so an unlisted font leaves nothing to clean up.
    if (!Manifest::getInstance()->hasFont(fntFile)) {
        log("font %s is not in the manifest", fntFile.c_str());
        return nullptr;
    }
    Label* l = create();
    l->fnt_ = fntFile;
    l->hAlign_ = h;
    // Only the width is limited; the height is passed as 0.
    l->area_ = Size(maxLineWidth, 0);
    l->setString(text);
    return l;
}

void Label::copySpecialProperties(const Widget* model) {
    // The base copies the shared text fields; only the bitmap font path is added here.
    TextBase::copySpecialProperties(model);
    if (auto* m = dynamic_cast<const Label*>(model))
        fnt_ = m->fnt_;
}

}  // namespace engine
