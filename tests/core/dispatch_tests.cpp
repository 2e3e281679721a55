// Handler registry: order, removal during dispatch, duplicates, registrant ids.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EventID.h"
#include "EventManger.h"

namespace {

std::vector<std::string> g_calls;

class Screen : public engine::Ref, public EventID {
public:
    explicit Screen(std::string name) : name(std::move(name)) {}
    ~Screen() override { unRegisterAllCmdEvents(); }
    void onFrame(const char* body, int length, int result, void*) {
        g_calls.push_back(name + ":" + std::string(body, size_t(length)) + ":" + std::to_string(result));
        if (onCall)
            onCall();
    }
    std::string name;
    std::function<void()> onCall;
};

constexpr int kCmd = 424242;

class CoreDispatchTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    bool fire(const char* body = "b", int result = 0) {
        return EventManger::getInstance()->executeCEvent(kCmd, body, int(std::strlen(body)), result);
    }
};

TEST_F(CoreDispatchTest, HandlersRunInRegistrationOrderWithBodyAndResult) {
    Screen a("a"), b("b");
    a.registerCmdEvent(kCmd, &Screen::onFrame);
    b.registerCmdEvent(kCmd, &Screen::onFrame);
    EXPECT_TRUE(fire("xy", -3));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:xy:-3", "b:xy:-3"}));
}

TEST_F(CoreDispatchTest, SelfRemovalDoesNotSkipTheNextHandler) {
    Screen a("a"), b("b");
    a.registerCmdEvent(kCmd, &Screen::onFrame);
    b.registerCmdEvent(kCmd, &Screen::onFrame);
    a.onCall = [&] { a.unRegisterAllCmdEvents(); };
    fire();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:b:0", "b:b:0"}));
    g_calls.clear();
    fire();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:b:0"}));
}

TEST_F(CoreDispatchTest, HandlerClosedByAnEarlierOneIsNotCalled) {
    Screen a("a");
    auto* b = new Screen("b");
    a.registerCmdEvent(kCmd, &Screen::onFrame);
    b->registerCmdEvent(kCmd, &Screen::onFrame);
    a.onCall = [&] {
        delete b;  // closing the later screen removes its records
        b = nullptr;
    };
    fire();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:b:0"}));
}

TEST_F(CoreDispatchTest, RegisteredDuringDispatchTakesEffectNextFrame) {
    Screen a("a"), late("late");
    a.registerCmdEvent(kCmd, &Screen::onFrame);
    a.onCall = [&] {
        if (late.registeredCommands().empty())
            late.registerCmdEvent(kCmd, &Screen::onFrame);
    };
    fire();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:b:0"}));
    g_calls.clear();
    fire();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:b:0", "late:b:0"}));
}

TEST_F(CoreDispatchTest, DuplicatesAreCalledTwiceAndRemovedTogether) {
    Screen a("a");
    a.registerCmdEvent(kCmd, &Screen::onFrame);
    a.registerCmdEvent(kCmd, &Screen::onFrame);
    fire();
    EXPECT_EQ(g_calls.size(), 2u);
    a.unRegisterAllCmdEvents();
    EXPECT_FALSE(fire());
    EXPECT_EQ(EventManger::getInstance()->handlerCount(kCmd), 0u);
}

TEST_F(CoreDispatchTest, SameClassInstancesHaveTheirOwnIds) {
    Screen a("a"), b("b");
    EXPECT_LT(a.getEventID(), b.getEventID());
    a.registerCmdEvent(kCmd, &Screen::onFrame);
    b.registerCmdEvent(kCmd, &Screen::onFrame);
    a.unRegisterAllCmdEvents();
    fire();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:b:0"}));
    EventManger::getInstance()->unRegMsgParser(kCmd + 1, b.getEventID());  // absent command: no effect
}

TEST_F(CoreDispatchTest, LongHandlerListsAreWalkedCompletely) {
    std::vector<std::unique_ptr<Screen>> screens;
    for (int i = 0; i < 40; ++i) {
        screens.emplace_back(new Screen(std::to_string(i)));
        screens.back()->registerCmdEvent(kCmd, &Screen::onFrame);
    }
    fire();
    ASSERT_EQ(g_calls.size(), 40u);
    EXPECT_EQ(g_calls.back(), "39:b:0");
}

}  // namespace
