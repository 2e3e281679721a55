#pragma once
// A list that its own callbacks may change while it is being walked: entries removed during a walk are
// not called again, entries added during a walk join at its end and are called from the next walk on.
// Removal only marks an entry; the list drops marked entries when no walk is running (in a lazy list,
// by default one of plain values, they wait until they are a good share of it, so that removing many
// one by one stays cheap).
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Entries in arrival order.
struct ArrivalOrder {
    template <class T>
    bool operator()(const T&, const T&) const {
        return false;
    }
};

// Order(a, b): a goes before b; equal entries keep their arrival order.
template <class T, class Order = ArrivalOrder>
class SafeList {
public:
    // dropLazily: marked entries may wait (their destruction has no effect that must come at once).
    explicit SafeList(bool dropLazily = std::is_trivially_destructible<T>::value) : lazy_(dropLazily) {}

    // Placed by the order (joins after the running walk when one runs).
    void add(T value) {
        ++live_;
        if (walking_) {
            pending_.push_back(Slot{std::move(value), false});
            dirty_ = true;
        } else {
            place(Slot{std::move(value), false});
        }
    }

    // Marks every live entry that matches; returns how many.
    template <class Pred>
    size_t removeIf(Pred pred) {
        size_t n = 0;
        for (Slot& s : items_) n += mark(s, pred);
        for (Slot& s : pending_) n += mark(s, pred);
        tidy();
        return n;
    }
    // Marks the first live entry that matches (walked entries first, then those waiting).
    template <class Pred>
    bool removeFirst(Pred pred) {
        for (auto* list : {&items_, &pending_})
            for (Slot& s : *list)
                if (mark(s, pred)) {
                    tidy();
                    return true;
                }
        return false;
    }
    // For a list whose entries stay sorted by keyOf(entry) (an unordered list fed growing keys): marks
    // the live entry with that key, found by halving instead of a walk over the whole list.
    template <class K, class KeyOf>
    bool removeSorted(const K& key, KeyOf keyOf) {
        for (auto* list : {&items_, &pending_}) {
            auto it = std::lower_bound(list->begin(), list->end(), key,
                                       [&](const Slot& s, const K& k) { return keyOf(s.value) < k; });
            for (; it != list->end() && !(key < keyOf(it->value)); ++it)
                if (!it->dead) {
                    it->dead = true;
                    dirty_ = true;
                    ++dead_;
                    --live_;
                    tidy();
                    return true;
                }
        }
        return false;
    }
    void clear() {
        removeIf([](const T&) { return true; });
    }

    // Calls fn(entry) for each live entry present when the walk began, in order.
    // The entries stay where they are during a walk (additions wait, removals only mark), so the walk
    // holds their addresses.
    template <class Fn>
    void forEach(Fn fn) {
        ++walking_;
        Slot* s = items_.data();
        const size_t n = items_.size();
        if (n == 1) {  // the usual case of many lists: no loop to keep across the call
            if (!s->dead)
                fn(s->value);
        } else {
            for (Slot* const end = s + n; s != end; ++s)
                if (!s->dead)
                    fn(s->value);
        }
        if (--walking_ == 0 && dirty_)
            tidy();
    }
    // The same with a stop: fn returns false to end the walk.
    template <class Fn>
    void forEachWhile(Fn fn) {
        ++walking_;
        for (Slot *s = items_.data(), *const end = s + items_.size(); s != end; ++s)
            if (!s->dead && !fn(s->value))
                break;
        if (--walking_ == 0 && dirty_)
            tidy();
    }

    // Every live entry, walked or waiting, outside the walk order (for changes that are no call).
    template <class Fn>
    void forAll(Fn fn) {
        for (auto* list : {&items_, &pending_})
            for (Slot& s : *list)
                if (!s.dead)
                    fn(s.value);
    }
    template <class Fn>
    void forAll(Fn fn) const {
        for (const auto* list : {&items_, &pending_})
            for (const Slot& s : *list)
                if (!s.dead)
                    fn(s.value);
    }
    // Treats the span between the two calls as one walk: what is added there joins at its end, what is
    // removed there goes at its end (a frame that walks several lists one after another).
    void holdChanges() { ++walking_; }
    void releaseChanges() {
        --walking_;
        tidy();
    }

    // The first live entry that matches, walked or waiting; null when none.
    template <class Pred>
    T* find(Pred pred) {
        for (auto* list : {&items_, &pending_})
            for (Slot& s : *list)
                if (!s.dead && pred(s.value))
                    return &s.value;
        return nullptr;
    }
    template <class Pred>
    const T* find(Pred pred) const {
        return const_cast<SafeList*>(this)->find(pred);
    }
    template <class Pred>
    size_t countIf(Pred pred) const {
        size_t n = 0;
        for (const auto* list : {&items_, &pending_})
            for (const Slot& s : *list) n += (!s.dead && pred(s.value)) ? 1 : 0;
        return n;
    }
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    bool walking() const { return walking_ > 0; }

private:
    struct Slot {
        T value;
        bool dead;
    };
    template <class Pred>
    size_t mark(Slot& s, Pred& pred) {
        if (s.dead || !pred(s.value))
            return 0;
        s.dead = true;
        dirty_ = true;
        ++dead_;
        --live_;
        return 1;
    }
    void place(Slot slot) {
        size_t at = items_.size();
        // From the back: equal entries stay in arrival order, an unordered list only appends.
        while (at > 0 && Order()(slot.value, items_[at - 1].value)) --at;
        items_.insert(items_.begin() + long(at), std::move(slot));
    }
    // Outside walks: drops marked entries and lets the waiting ones join.
    void tidy() {
        if (walking_ || !dirty_)
            return;
        // Marked entries are skipped by every walk and lookup: in a lazy list they may stay a while.
        if (lazy_ && pending_.empty() && dead_ * 2 < items_.size())
            return;
        tidyNow();
    }
    void tidyNow() {
        dirty_ = false;
        // Dropped entries are destroyed last, when the list is whole again: their destructors may call back.
        // Plain values have no destructor to wait for, and the others are counted: one block at most.
        std::vector<Slot> gone;
        if (!std::is_trivially_destructible<T>::value)
            gone.reserve(dead_);
        dead_ = 0;
        size_t out = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].dead) {
                if (!std::is_trivially_destructible<T>::value)
                    gone.push_back(std::move(items_[i]));
                continue;
            }
            if (out != i)
                items_[out] = std::move(items_[i]);
            ++out;
        }
        items_.erase(items_.begin() + long(out), items_.end());
        if (!pending_.empty()) {
            std::vector<Slot> waiting;
            waiting.swap(pending_);
            for (Slot& s : waiting) {
                if (!s.dead)
                    place(std::move(s));
                else if (!std::is_trivially_destructible<T>::value)
                    gone.push_back(std::move(s));
            }
            // The buffer stays for the next walk's additions.
            waiting.clear();
            if (pending_.empty())
                pending_.swap(waiting);
        }
    }

    std::vector<Slot> items_;
    std::vector<Slot> pending_;
    size_t live_ = 0;
    size_t dead_ = 0;  // marked entries not yet dropped
    bool lazy_;
    int walking_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
