/*
 * Lays child widgets out in a row or column and reports selection by touch or by call. Items are
 * not stored apart: each query filters the child list, so an index counts widgets only. Changes to
 * content, margin or gravity end in refreshView(), which measures and places everything, except
 * that an append may take the shorter path through canAppend() and appendItem(). Both paths share
 * cursor_, itemsLength_ and the laid_ record, which must stay in step. Touch handlers turn a
 * position or a sender into an index, keep it in selected_ and fire the callback.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {

ListView::ListView() = default;

ListView::~ListView() {
    if (model_)
        model_->release();
}

// Retains the new model before releasing the old one, so setting the same model again cannot
// destroy it in between. Null clears the model, after which the default-item calls do nothing.
void ListView::setItemModel(Widget* model) {
    if (model)
        model->retain();
    if (model_)
        model_->release();
    model_ = model;
}

// Builds a new vector on each call, so loops should fetch it once rather than call getItem() per
// index.
std::vector<Widget*> ListView::getItems() const {
    std::vector<Widget*> out;
    for (Node* n : getChildren())
        if (auto* w = dynamic_cast<Widget*>(n))
            out.push_back(w);
    return out;
}

size_t ListView::getItemCount() const {
    return getItems().size();
}

Widget* ListView::getItem(ssize_t index) const {
    auto items = getItems();
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return nullptr;
    return items[static_cast<size_t>(index)];
}

ssize_t ListView::getIndex(const Widget* item) const {
    auto items = getItems();
    auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : static_cast<ssize_t>(it - items.begin());
}

void ListView::pushBackDefaultItem() {
    if (!model_)
        return;
    pushBackCustomItem(model_->clone());
}

void ListView::insertDefaultItem(ssize_t index) {
    if (!model_)
        return;
    insertCustomItem(model_->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) {
    if (!item)
        return;
    // Items keep arrival order: one z for all.
    addChild(item, 0, item->getTag());
    // An item that lands last moves none of the others: it alone is placed, so a long list is built in
    // time that grows with its length, not with its square.
    if (canAppend(item)) {
        appendItem(item);
        return;
    }
    refreshView();
}

// A negative index, or one at or past the end, appends instead. Otherwise children with equal z
// keep arrival order, so the tail has to be added again: inserting X at 1 into A, B, C detaches B
// and C, adds X, then returns them, giving A, X, B, C.
void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item)
        return;
    auto items = getItems();
    if (index < 0 || static_cast<size_t>(index) >= items.size()) {
        pushBackCustomItem(item);
        return;
    }
    // Rebuild the order: detach the tail, add the new item, put the tail back.
    std::vector<Widget*> tail(items.begin() + index, items.end());
    for (Widget* w : tail) {
        // Holds the widget while it has no parent; the release after addChild balances it.
        w->retain();
        removeChild(w, false);
    }
    addChild(item, 0, item->getTag());
    for (Widget* w : tail) {
        addChild(w, 0, w->getTag());
        w->release();
    }
    refreshView();
}

void ListView::removeItem(ssize_t index) {
    if (Widget* w = getItem(index)) {
        removeChild(w, true);
        // The count is taken after the removal: with three items and selected_ at 2, removing one
        // leaves two, and 2 >= 2 clears the selection.
        if (selected_ >= static_cast<ssize_t>(getItemCount()))
            selected_ = -1;
        refreshView();
    }
}

// On an empty list the index becomes -1, which getItem() rejects, so nothing happens.
void ListView::removeLastItem() {
    removeItem(static_cast<ssize_t>(getItemCount()) - 1);
}

void ListView::removeAllItems() {
    removeAllChildrenWithCleanup(true);
    selected_ = -1;
    refreshView();
}

void ListView::setItemsMargin(float m) {
    margin_ = m;
    refreshView();
}

void ListView::setGravity(Gravity g) {
    gravity_ = g;
    refreshView();
}

// Measures first, because the offset's bound depends on the inner size, then places items from
// cursor 0. Margins count only between items: three of length 100 with margin 10 total 320, while
// the cursor ends at 330, where the next append starts.
void ListView::refreshView() {
    const Size view = getContentSize();
    auto items = getItems();
    const bool horizontal = direction_ == Direction::HORIZONTAL;
    float total = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Size s = items[i]->getContentSize();
        total +=
            (horizontal ? s.width : s.height) * (horizontal ? items[i]->getScaleX() : items[i]->getScaleY());
        if (i + 1 < items.size())
            total += margin_;
    }
    if (horizontal)
        inner_ = Size(std::max(total, view.width), view.height);
    else
        inner_ = Size(view.width, std::max(total, view.height));
    offset_ = std::min(offset_, maxOffset());

    cursor_ = 0;
    for (Widget* w : items) placeItem(w);
    // Kept apart from inner_, which is stretched to at least the view's size; an append has to add
    // to the true length.
    itemsLength_ = total;
    rememberLayout(items.empty() ? nullptr : items.back(), items.size() == getChildrenCount());
}

// The record is valid only if every child is an item, since canAppend() looks at raw children. It
// compares the last pointer but never follows it.
void ListView::rememberLayout(const Widget* last, bool onlyItems) {
    laid_.valid = onlyItems;
    laid_.children = getChildrenCount();
    laid_.view = getContentSize();
    laid_.direction = direction_;
    laid_.last = last;
    laid_.lastSize = last ? last->getContentSize() : Size();
    laid_.lastScale = last ? Vec2(last->getScaleX(), last->getScaleY()) : Vec2();
}

// Only when nothing but the append changed since the last layout: every child an item, the view's
// size and direction, and the last item as it was placed.
bool ListView::canAppend(const Widget* item) const {
    // Margin and gravity need no check, as their setters lay out again at once. An empty list
    // passes with both the previous child and the recorded last item null.
    const auto& children = getChildren();
    if (!laid_.valid || children.empty() || children.back() != item || children.size() != laid_.children + 1)
        return false;
    const Size view = getContentSize();
    if (view.width != laid_.view.width || view.height != laid_.view.height || direction_ != laid_.direction)
        return false;
    const Node* before = children.size() > 1 ? children[children.size() - 2] : nullptr;
    if (before != laid_.last)
        return false;
    if (!before)
        return true;
    const Size s = before->getContentSize();
    return s.width == laid_.lastSize.width && s.height == laid_.lastSize.height &&
           before->getScaleX() == laid_.lastScale.x && before->getScaleY() == laid_.lastScale.y;
}

// Uses scaled sizes and corrects for the anchor, then moves cursor_ on, so call order decides
// position. Gravity acts across the list's direction; a value that doesn't fit that direction
// centres the item.
void ListView::placeItem(Widget* w) {
    const Size view = getContentSize();
    const bool horizontal = direction_ == Direction::HORIZONTAL;
    const Size s(w->getContentSize().width * w->getScaleX(), w->getContentSize().height * w->getScaleY());
    const Vec2 a = w->getAnchorPoint();
    if (horizontal) {
        float y = gravity_ == Gravity::TOP      ? view.height - s.height * (1 - a.y)
                  : gravity_ == Gravity::BOTTOM ? s.height * a.y
                                                : view.height * 0.5f + s.height * (a.y - 0.5f);
        w->setPosition(cursor_ + s.width * a.x, y);
        cursor_ += s.width + margin_;
    } else {
        float x = gravity_ == Gravity::LEFT    ? s.width * a.x
                  : gravity_ == Gravity::RIGHT ? view.width - s.width * (1 - a.x)
                                               : view.width * 0.5f + s.width * (a.x - 0.5f);
        // Vertical lists run downwards from the view's top while y grows upwards. With a view
        // height of 300, cursor 110 and offset 0, the top is 190; an item 100 high with anchor 0.5
        // gets y = 140.
        float top = view.height - cursor_ + offset_;
        w->setPosition(x, top - s.height * (1 - a.y));
        cursor_ += s.height + margin_;
    }
}

// The list as refreshView would leave it with the item appended: the inner size grows, the offset
// (never above its bound, which only grows) stays, and the item goes where the cursor stands.
void ListView::appendItem(Widget* w) {
    const Size view = getContentSize();
    const bool horizontal = direction_ == Direction::HORIZONTAL;
    const Size s = w->getContentSize();
    const float length = (horizontal ? s.width : s.height) * (horizontal ? w->getScaleX() : w->getScaleY());
    // The new item is already a child, so a count above 1 means it has a neighbour and needs a
    // margin.
    itemsLength_ += (getChildrenCount() > 1 ? margin_ : 0) + length;
    if (horizontal)
        inner_ = Size(std::max(itemsLength_, view.width), view.height);
    else
        inner_ = Size(view.width, std::max(itemsLength_, view.height));
    offset_ = std::min(offset_, maxOffset());
    placeItem(w);
    rememberLayout(w, true);
}

ssize_t ListView::itemIndexAt(const Vec2& world) const {
    auto items = getItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->isVisible() && items[i]->hitTest(world))
            return static_cast<ssize_t>(i);
    return -1;
}

// Climbs from a nested widget to the direct child of this list that holds it. Gives -1 when the
// climb runs out of parents or that child is no Widget.
ssize_t ListView::itemIndexOf(Widget* descendant) const {
    Node* n = descendant;
    while (n && n->getParent() != this) n = n->getParent();
    return n ? getIndex(dynamic_cast<Widget*>(n)) : -1;
}

// The callback may drop the list's last outside reference or replace callback_, so the list is
// retained and a copy of the callback is called.
void ListView::fireSelection(EventType type) {
    retain();
    if (auto cb = callback_)
        cb(this, type);
    release();
}

// Fires start and end together, as a complete tap would; an index out of range changes nothing.
void ListView::selectItem(ssize_t index) {
    if (!getItem(index))
        return;
    selected_ = index;
    fireSelection(EventType::ON_SELECTED_ITEM_START);
    fireSelection(EventType::ON_SELECTED_ITEM_END);
}

bool ListView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event))
        return false;
    ssize_t i = itemIndexAt(touch->getLocation());
    if (i >= 0) {
        selected_ = i;
        fireSelection(EventType::ON_SELECTED_ITEM_START);
    }
    return true;
}

void ListView::onTouchEnded(Touch* touch, Event* event) {
    ScrollView::onTouchEnded(touch, event);
    ssize_t i = itemIndexAt(touch->getLocation());
    // The end event needs the touch to lift over the selected item: pressing item 2 and lifting
    // over item 3 fires none.
    if (i >= 0 && i == selected_)
        fireSelection(EventType::ON_SELECTED_ITEM_END);
}

// Here the item comes from the sender's place in the tree, not from the touch position.
void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    ScrollView::interceptTouchEvent(type, sender, touch);
    ssize_t i = itemIndexOf(sender);
    if (i < 0)
        return;
    if (type == TouchEventType::BEGAN) {
        selected_ = i;
        fireSelection(EventType::ON_SELECTED_ITEM_START);
    } else if (type == TouchEventType::ENDED && i == selected_) {
        fireSelection(EventType::ON_SELECTED_ITEM_END);
    }
}

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    if (auto* m = dynamic_cast<const ListView*>(model)) {
        // The copy shares the same model object and holds its own reference to it.
        setItemModel(m->model_);
        margin_ = m->margin_;
        gravity_ = m->gravity_;
        callback_ = m->callback_;
    }
}

// Layout must follow the base call, because it measures the children present at that moment and
// sets the cursor and record that later appends rely on.
void ListView::copyClonedChildren(const Widget* model) {
    Widget::copyClonedChildren(model);
    refreshView();
}

}  // namespace engine
