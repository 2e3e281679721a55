#pragma once
// Small null-safe widget helpers the table code shares.
#include <string>

#include "CoreLayout.h"
#include "CoreUi.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace TableUi {

// Direct child by name as T.
template <class T = engine::Node>
T* child(engine::Node* parent, const char* name) {
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}
// Direct child by name, else the first depth-first match below, as T.
template <class T = engine::Node>
T* seek(engine::Node* parent, const char* name) {
    return CoreLayout::child<T>(parent, name);
}

inline void show(engine::Node* n, bool visible) {
    if (n)
        n->setVisible(visible);
}
inline bool visible(const engine::Node* n) {
    return n && n->isVisible();
}

using CoreUi::setText;
inline std::string textOf(const engine::Node* n) {
    auto* t = dynamic_cast<const engine::TextBase*>(n);
    return t ? t->getString() : std::string();
}
inline void setTextColor(engine::Node* n, const engine::Color3& c) {
    if (auto* t = dynamic_cast<engine::TextBase*>(n))
        t->setTextColor(c);
}

// Puts a picture into an image view, sprite or button.
inline void setPicture(engine::Node* n, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ImageView*>(n))
        image->loadTexture(file);
    else if (auto* sprite = dynamic_cast<engine::Sprite*>(n))
        sprite->setTexture(file);
    else if (auto* button = dynamic_cast<engine::Button*>(n))
        button->loadTextures(file, file);
}

// "On": bright and enabled; "off": dimmed and disabled.
inline void setOn(engine::Widget* w, bool on) {
    if (!w)
        return;
    w->setBright(on);
    w->setEnabled(on);
}

inline void removeChildTags(engine::Node* n, int first, int last) {
    if (!n)
        return;
    for (int tag = first; tag <= last; ++tag) n->removeChildByTag(tag);
}

inline void pressedZoom(engine::Button* b, bool zoom) {
    if (!b)
        return;
    b->setPressedActionEnabled(true);
    if (zoom)
        b->setZoomScale(-0.1f);
}

inline engine::Vec2 centerOf(const engine::Node* n) {
    if (!n)
        return {};
    return {n->getContentSize().width / 2, n->getContentSize().height / 2};
}

}  // namespace TableUi
