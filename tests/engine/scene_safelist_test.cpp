// The mutation-safe list: what a walk's callbacks remove is not called again, what they add is called
// from the next walk on, in order.
#include <gtest/gtest.h>

#include <string>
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

}  // namespace
