/*
 * Creates menu items sized to their normal picture and runs their callback on activation.
 */
#include "engine/ui/ImageMenuItem.h"

#include "engine/ui/TextureCache.h"

namespace engine {

ImageMenuItem::ImageMenuItem() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

ImageMenuItem* ImageMenuItem::create(const std::string& normal, const std::string& selected, Callback cb) {
    ImageMenuItem* item = create();
    item->normal_ = normal;
    item->selected_ = selected;
    item->callback_ = std::move(cb);
    if (Texture* t = TextureCache::getInstance()->addImage(normal))
        item->setContentSize(t->getContentSize());
    return item;
}

void ImageMenuItem::activate() {
    // The callback may drop the last outside reference to this item; this one keeps it alive until
    // the call has returned.
    retain();
    // The call goes through a copy, so the callback may replace callback_ while it runs.
    if (auto cb = callback_)
        cb(this);
    release();
}

void ImageMenuItem::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const ImageMenuItem*>(model)) {
        normal_ = m->normal_;
        selected_ = m->selected_;
        callback_ = m->callback_;
    }
}

}  // namespace engine
