/*
 * Loads pictures into an image widget through the texture cache and resizes the widget to them
 * where its settings allow.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/TextureCache.h"

namespace engine {

ImageView* ImageView::create(const std::string& file) {
    ImageView* v = create();
    if (v && !file.empty())
        v->loadTexture(file);
    return v;
}

bool ImageView::loadTexture(const std::string& file) {
    Texture* t = TextureCache::getInstance()->addImage(file);
    // Returning before any change keeps the present picture and size.
    if (!t)
        return false;
    setPictureName(file, t);
    // Scale-nine pictures are stretched to the widget's size, so that size must not follow the
    // texture.
    if (adaptive_ && !scale9_)
        setContentSize(t->getContentSize());
    return true;
}

void ImageView::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const ImageView*>(model)) {
        scale9_ = m->scale9_;
        adaptive_ = m->adaptive_;
        insets_ = m->insets_;
    }
}

}  // namespace engine
