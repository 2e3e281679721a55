/*
 * Lays out the items of a menu and turns touches into item activations. onTouchBegan() picks the
 * item under the touch through itemAt() and holds it in active_; moves switch its selected state,
 * and the end or cancel of the touch lets it go.
 */
#include "engine/ui/Menu.h"

#include "engine/core/Director.h"

namespace engine {

Menu::Menu() {
    touchEnabled_ = true;
    setAnchorPoint(Vec2());
}

bool Menu::init() {
    // A menu covers the screen; its position is the centre by convention.
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

Menu* Menu::createWithItems(const std::vector<ImageMenuItem*>& items) {
    Menu* m = create();
    for (auto* item : items)
        if (item)
            m->addChild(item);
    return m;
}

// Stacks the children downwards, centred on y = 0. Heights 20 and 30 with padding 5 total 55: the
// centres land at 17.5 and -12.5.
void Menu::alignItemsVertically(float padding) {
    // Starts one padding short, as n items have n - 1 gaps.
    float total = -padding;
    for (Node* c : getChildren()) total += c->getContentSize().height * c->getScaleY() + padding;
    float y = total / 2;
    for (Node* c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float total = -padding;
    for (Node* c : getChildren()) total += c->getContentSize().width * c->getScaleX() + padding;
    float x = -total / 2;
    for (Node* c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

// Goes from the last child to the first, so where items overlap the later one wins.
ImageMenuItem* Menu::itemAt(const Vec2& world) const {
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<ImageMenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || !touchEnabled_ || !isVisibleInTree())
        return false;
    active_ = itemAt(touch->getLocation());
    if (!active_)
        return false;
    active_->retain();  // a callback may remove the item while it is held
    active_->setSelected(true);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    ImageMenuItem* now = itemAt(touch->getLocation());
    if (active_ && now != active_)
        active_->setSelected(false);
    if (now == active_ && active_)
        active_->setSelected(true);
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    ImageMenuItem* item = active_;
    // Cleared before activate(), so the callback runs with no item held; from here on the local
    // pointer carries the retained reference.
    active_ = nullptr;
    if (!item)
        return;
    item->setSelected(false);
    // Tested again, so sliding off, hiding or disabling the item during the touch stops its
    // callback.
    if (itemAt(touch->getLocation()) == item)
        item->activate();
    item->release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (active_) {
        active_->setSelected(false);
        active_->release();
    }
    active_ = nullptr;
}

}  // namespace engine
