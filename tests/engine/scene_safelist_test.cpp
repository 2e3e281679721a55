// The mutation-safe list: what a walk's callbacks remove is not called again, what they add is called
// from the next walk on, in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SafeList.h"

namespace {

using engine::SafeList;

TEST(SafeListTest, RemovedDuringAWalkAreSkippedAddedJoinTheNextWalk) {
    SafeList<int> list;
    for (int v : {1, 2, 3}) list.add(v);
    std::vector<int> seen;
    list.forEach([&](int v) {
        seen.push_back(v);
        if (v == 1) {
            list.removeIf([](int x) { return x == 2; });  // later in this walk: skipped
            list.add(4);                                  // waits for the next walk
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(list.size(), 3u);
    seen.clear();
    list.forEach([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4}));
}

TEST(SafeListTest, NestedWalksAndRemovalOfTheWalkedEntry) {
    SafeList<std::string> list;
    for (const char* v : {"a", "b", "c"}) list.add(v);
    std::vector<std::string> seen;
    list.forEach([&](const std::string& v) {
        seen.push_back(v);
        if (v == "a") {
            list.removeFirst([](const std::string& x) { return x == "a"; });
            // An inner walk sees the outer walk's state: "a" gone.
            list.forEach([&](const std::string& w) { seen.push_back("in:" + w); });
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "in:b", "in:c", "b", "c"}));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.find([](const std::string& x) { return x == "a"; }), nullptr);
}

TEST(SafeListTest, AnOrderedListKeepsArrivalOrderAmongEquals) {
    struct ByFirst {
        bool operator()(const std::pair<int, char>& a, const std::pair<int, char>& b) const {
            return a.first < b.first;
        }
    };
    SafeList<std::pair<int, char>, ByFirst> list;
    list.add({2, 'a'});
    list.add({1, 'b'});
    list.add({2, 'c'});
    std::string order;
    list.forEach([&](const std::pair<int, char>& e) {
        order += e.second;
        if (e.second == 'b')
            list.add({0, 'd'});  // joins after the walk, in its place
    });
    EXPECT_EQ(order, "bac");
    order.clear();
    list.forEach([&](const std::pair<int, char>& e) { order += e.second; });
    EXPECT_EQ(order, "dbac");
}

// Removal by a growing key, out of order, during a walk and after marked entries were left in place.
TEST(SafeListTest, SortedRemovalFindsTheLiveEntryWhateverWasRemovedBefore) {
    using Entry = std::pair<int, char>;  // plain values: marked entries may wait
    SafeList<Entry> list;
    const auto key = [](const Entry& e) { return e.first; };
    for (int k = 1; k <= 10; ++k) list.add({k, char('a' + k - 1)});
    for (int k : {3, 7, 1, 10}) EXPECT_TRUE(list.removeSorted(k, key)) << k;
    EXPECT_FALSE(list.removeSorted(3, key)) << "already gone";
    EXPECT_FALSE(list.removeSorted(42, key));
    std::string seen;
    list.forEach([&](const Entry& e) {
        seen += e.second;
        if (e.second == 'b') {
            EXPECT_TRUE(list.removeSorted(5, key));  // later in this walk: skipped
            list.add({11, 'k'});                     // waits for the next walk
        }
    });
    EXPECT_EQ(seen, "bdfhi");
    EXPECT_TRUE(list.removeSorted(11, key)) << "an entry added during a walk is found too";
    seen.clear();
    list.forEach([&](const Entry& e) { seen += e.second; });
    EXPECT_EQ(seen, "bdfhi");
    EXPECT_EQ(list.size(), 5u);
    for (int k : {2, 4, 6, 8, 9}) EXPECT_TRUE(list.removeSorted(k, key));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.find([](const Entry&) { return true; }), nullptr);
}

// Entries whose destruction has effects go as soon as no walk runs; a lazy list may keep them longer.
TEST(SafeListTest, RemovedEntriesThatOwnSomethingAreDestroyedAtOnce) {
    auto owned = std::make_shared<int>(1);
    std::weak_ptr<int> watch = owned;
    SafeList<std::shared_ptr<int>> list;
    list.add(std::move(owned));
    list.add(std::make_shared<int>(2));
    list.add(std::make_shared<int>(3));
    list.removeFirst([](const std::shared_ptr<int>& p) { return *p == 1; });
    EXPECT_TRUE(watch.expired());

    SafeList<std::shared_ptr<int>> lazy(true);
    auto held = std::make_shared<int>(1);
    watch = held;
    lazy.add(std::move(held));
    lazy.add(std::make_shared<int>(2));
    lazy.add(std::make_shared<int>(3));
    lazy.removeFirst([](const std::shared_ptr<int>& p) { return *p == 1; });
    EXPECT_EQ(lazy.size(), 2u);
    EXPECT_EQ(lazy.countIf([](const std::shared_ptr<int>& p) { return *p == 1; }), 0u);
    lazy.removeFirst([](const std::shared_ptr<int>& p) { return *p == 2; });
    EXPECT_TRUE(watch.expired()) << "dropped once the marked are a good share of the list";
}

}  // namespace
