#pragma once
// A vertical (or horizontal) list of items laid out from the top. Default items are deep clones of
// the item model; a tap on an item reports selection start and end with its index.
#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
public:
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE(ListView)
    ~ListView() override;
    const char* getTypeName() const override { return "ListView"; }

    // The model is kept (retained) and cloned deep on every default push.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return model_; }
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    // Null when the index is out of range.
    Widget* getItem(ssize_t index) const;
    std::vector<Widget*> getItems() const;
    ssize_t getIndex(const Widget* item) const;
    size_t getItemCount() const;
    void setItemsMargin(float m);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity g);

    ssize_t getCurSelectedIndex() const { return selected_; }
    void addEventListener(Callback cb) { callback_ = std::move(cb); }
    using ScrollView::addEventListener;
    // Lays the items out again (done after every change; exposed for callers that resize items).
    void refreshView();
    void doLayout() { refreshView(); }

    // Tests: report a selection of the item as a tap would.
    void selectItem(ssize_t index);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    ListView();
    Widget* createCloneInstance() const override { return ListView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedChildren(const Widget* model) override;
    ssize_t itemIndexAt(const Vec2& world) const;
    ssize_t itemIndexOf(Widget* descendant) const;
    void fireSelection(EventType type);
    // Places one item at the layout cursor and moves the cursor past it.
    void placeItem(Widget* w);
    void appendItem(Widget* w);
    void rememberLayout(const Widget* last, bool onlyItems);
    bool canAppend(const Widget* item) const;

    Widget* model_ = nullptr;
    float margin_ = 0;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
    ssize_t selected_ = -1;
    Callback callback_;
    // Kept by refreshView for appends: where the next item goes, the items' length with margins, and
    // what the last layout saw.
    float cursor_ = 0;
    float itemsLength_ = 0;
    struct Laid {
        bool valid = false;
        size_t children = 0;
        Size view;
        Direction direction = Direction::VERTICAL;
        const Node* last = nullptr;
        Size lastSize;
        Vec2 lastScale;
    } laid_;
};

}  // namespace engine
