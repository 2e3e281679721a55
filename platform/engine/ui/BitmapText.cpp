/*
 * Builds text from a string and a font file name, and carries that name over to clones after
 * TextBase has copied its share.
 */
#include "engine/ui/BitmapText.h"

namespace engine {

BitmapText* BitmapText::create(const std::string& text, const std::string& fntFile) {
    BitmapText* t = create();
    t->fnt_ = fntFile;
    t->setString(text);
    return t;
}

void BitmapText::copySpecialProperties(const Widget* model) {
    TextBase::copySpecialProperties(model);
    if (auto* m = dynamic_cast<const BitmapText*>(model))
        fnt_ = m->fnt_;
}

}  // namespace engine
