/*
 * Declares a widget that holds picture items as children and tracks one touched item at a time
 * from touch begin to end or cancel.
 */
#pragma once
// A menu of picture items; a touch that begins and ends on the same enabled item runs its callback.
#include <functional>
#include <vector>

#include "engine/ui/ImageMenuItem.h"

namespace engine {

class Menu : public Widget {
public:
    ENGINE_CREATE(Menu)
    static Menu* createWithItems(const std::vector<ImageMenuItem*>& items);
    // Takes at least one item, which keeps it apart from the create() without arguments; null
    // items are skipped by createWithItems().
    template <class... Items>
    static Menu* create(ImageMenuItem* first, Items*... rest) {
        return createWithItems(std::vector<ImageMenuItem*>{first, rest...});
    }
    bool init() override;
    const char* getTypeName() const override { return "Menu"; }
    void addItem(ImageMenuItem* item) { addChild(item); }
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    Menu();
    Widget* createCloneInstance() const override { return Menu::create(); }
    ImageMenuItem* itemAt(const Vec2& world) const;
    // Retained while set, null between touches; end and cancel each release it.
    ImageMenuItem* active_ = nullptr;
};

}  // namespace engine
