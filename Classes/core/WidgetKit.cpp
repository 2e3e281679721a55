/*
 * Holds the small widget operations the screens share, built so that a missing node makes a call
 * do nothing or return a neutral value. Callers can therefore pass lookup results straight in. The
 * larger helpers build on layouts, timelines and the screen factory: they make a node, attach it
 * under a tag and return it, or null when a piece is absent. The account helpers read the player
 * info held by CPlayer at each call.
 */
#include "WidgetKit.h"

#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreLayout.h"
#include "TextItem.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Timeline.h"

namespace WidgetKit {

// The cast gives null for a null node as well as for one that is no text, and both read as an
// empty string.
std::string textOf(const engine::Node* n) {
    auto* t = dynamic_cast<const engine::TextBase*>(n);
    return t ? t->getString() : std::string();
}

void setTextColor(engine::Node* n, const engine::Color3& c) {
    if (auto* t = dynamic_cast<engine::TextBase*>(n))
        t->setTextColor(c);
}

// The result is cut to 95 characters, and f must take exactly one int.
std::string format(const char* f, int a) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

std::string format(const char* f, int a, int b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

void setPicture(engine::Node* n, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ImageView*>(n))
        image->loadTexture(file);
    else if (auto* sprite = dynamic_cast<engine::Sprite*>(n))
        sprite->setTexture(file);
    else if (auto* button = dynamic_cast<engine::Button*>(n))
        button->loadTextures(file, file);
}

// Suit 2 and value 11 give "card/card_2_11.png".
std::string cardPicture(int type, int num) {
    return format("card/card_%d_%d.png", type, num);
}

void setOn(engine::Widget* w, bool on) {
    if (!w)
        return;
    w->setBright(on);
    w->setEnabled(on);
}

void pressedZoom(engine::Button* b, bool zoom) {
    if (!b)
        return;
    b->setPressedActionEnabled(true);
    if (zoom)
        b->setZoomScale(-0.1f);
}

// Both ends are included: 3 to 5 covers tags 3, 4 and 5, and a first above last removes nothing.
void removeChildTags(engine::Node* n, int first, int last) {
    if (!n)
        return;
    for (int tag = first; tag <= last; ++tag) n->removeChildByTag(tag);
}

// The point is in the node's own coordinates, the ones its children are placed in.
engine::Vec2 centerOf(const engine::Node* n) {
    if (!n)
        return {};
    return {n->getContentSize().width / 2, n->getContentSize().height / 2};
}

int ownAccount() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->account_id() : 0;
}

long long ownMoney() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? static_cast<long long>(info->money()) : 0;
}

void sendIdValue(int command, int id, int value) {
    base::Int32IDValue msg;
    msg.set_id(id);
    msg.set_value(value);
    CClientFunctions::getInstance()->sendMsg(command, &msg);
}

// --- timelines of other layout files ---

engine::Timeline* runTimeline(engine::Node* node, const std::string& file, int from, int to, bool loop,
                              float factor, int tag, std::function<void()> lastFrame) {
    engine::Timeline* tl = CoreLayout::run(node, file, from, to, loop, factor);
    if (!tl)
        return nullptr;
    tl->setTag(tag);
    // lastFrame runs before the stop and must not free the timeline, because tl is used after it.
    // A looping run ignores lastFrame.
    if (!loop)
        tl->setLastFrameCallFunc([tl, fn = std::move(lastFrame)] {
            if (fn)
                fn();
            tl->stopPlaying();
        });
    return tl;
}

// --- tags, stretched pictures and screens opened by kind ---

void setTags(std::initializer_list<std::pair<engine::Node*, int>> tagged) {
    for (const auto& t : tagged)
        if (t.first)
            t.first->setTag(t.second);
}

engine::Sprite* stretchInto(engine::Node* holder, engine::Texture* texture) {
    engine::Sprite* s = holder && texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!s)
        return nullptr;
    // Width and height scale separately: a 100 x 100 picture in a 200 x 50 holder gets 2 and 0.5.
    // A picture with an empty side keeps its scale, which avoids a division by zero.
    const engine::Size box = holder->getContentSize(), own = s->getContentSize();
    if (own.width > 0 && own.height > 0)
        s->setScale(box.width / own.width, box.height / own.height);
    s->setAnchorPoint(engine::Vec2(0, 0));
    holder->addChild(s);
    return s;
}

engine::Node* openScreen(engine::Node* parent, ScreenKind kind, int z, int tag, engine::Vec2 pos,
                         const ScreenArgs& args) {
    if (!parent)
        return nullptr;
    // The older screen goes before the new one is made, so it is gone even when the factory
    // returns null.
    parent->removeChildByTag(tag);
    engine::Node* screen = ScreenFactory::create(kind, args);
    if (!screen)
        return nullptr;
    screen->setPosition(pos);
    parent->addChild(screen, z, tag);
    return screen;
}

// --- the chat panels ---

std::string ownName() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->name() : std::string();
}

int ownVip() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->power() : 0;
}

void layChatLines(engine::Node* view, const std::vector<std::pair<std::string, std::string>>& lines) {
    if (!view)
        return;
    view->removeAllChildren();
    float y = view->getContentSize().height;
    // A scroll view's children lie in its inner container, which can be taller than the view, so
    // the top is taken from there.
    if (auto* scroll = dynamic_cast<engine::ScrollView*>(view))
        y = scroll->getInnerContainerSize().height;
    for (const auto& [name, text] : lines) {
        TextItem* row = TextItem::create();
        if (!row)
            continue;
        row->SetFontInfo(24, 580, 26, 0);
        row->SetTextInfo("", name.c_str(), text.c_str(), engine::Color3(0, 0, 255),
                         engine::Color3(255, 147, 31), engine::Color3(255, 255, 255));
        row->LimitOneLine(false);
        row->showText();
        row->setAnchorPoint(engine::Vec2(0, 0));
        row->setPosition(0, y);
        view->addChild(row);
        // Each row moves the next one down by its own height, so wrapped texts do not overlap:
        // from 400, a row 52 high puts the next at 348.
        y -= row->GetHeight();
    }
}

// Both arrays need count entries, though single ones may be null. An index outside the range hides
// all pages and leaves all tabs usable.
void showTab(engine::Button* const* tabs, engine::Node* const* pages, int count, int index) {
    for (int i = 0; i < count; ++i) {
        if (tabs[i]) {
            tabs[i]->setBright(i != index);
            tabs[i]->setTouchEnabled(i != index);
        }
        show(pages[i], i == index);
    }
}

// Children that are not buttons use up a number too: with first 10, an image followed by two
// buttons makes bind get 11 and 12.
void tagInOrder(engine::Node* parent, int first, const std::function<void(engine::Button*, int)>& bind) {
    if (!parent)
        return;
    int tag = first;
    for (engine::Node* n : parent->getChildren()) {
        const int t = tag++;
        n->setTag(t);
        if (auto* b = dynamic_cast<engine::Button*>(n))
            bind(b, t);
    }
}

// --- list rows and tab looks (lobby screens) ---

void setUsable(engine::Widget* w, bool on) {
    if (!w)
        return;
    w->setEnabled(on);
    w->setTouchEnabled(on);
    w->setBright(on);
}

// A failure at one step passes null on to the next, so the single check on row covers the list,
// the layout and the model.
bool useRowModel(engine::ListView* list, const std::string& layout, const std::string& model) {
    engine::Node* root = list ? engine::LayoutLoader::createNode(layout) : nullptr;
    auto* row = root ? ScreenBase::widgetIn<engine::Widget>(root, model) : nullptr;
    if (!row)
        return false;
    list->setItemModel(row);
    return true;
}

// --- the VIP aura ---

engine::Node* vipAura(engine::Node* avatar, int z, int tag, bool centred, int timelineTag) {
    constexpr float kWidthBase = 110.f;
    // A child already at the tag ends the call, so refreshing an avatar does not stack auras.
    if (!avatar || avatar->getChildByTag(tag))
        return nullptr;
    engine::Node* aura = engine::LayoutLoader::createNode(kVipAuraLayout);
    if (!aura)
        return nullptr;
    if (centred)
        aura->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    aura->setPosition(centerOf(avatar));
    // The layout is drawn for an avatar 110 wide, so one of 55 gets a scale of 0.5.
    aura->setScale(avatar->getContentSize().width / kWidthBase);
    avatar->addChild(aura, z, tag);
    // Without a timeline the aura is still returned, just not moving.
    if (engine::Timeline* tl = CoreLayout::run(aura, kVipAuraLayout, 0, 20, true, 1.f / 3))
        tl->setTag(timelineTag);
    return aura;
}

// --- sprites that are never null ---

engine::Sprite* spriteOr(const std::string& file) {
    engine::Sprite* s = engine::Sprite::create(file);
    return s ? s : engine::Sprite::create();
}

engine::Sprite* frameSpriteOr(const std::string& frame) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    return s ? s : engine::Sprite::create();
}

}  // namespace WidgetKit
