// The leave boxes of the side games on a real loopback connection: cancel removes only the box, confirm
// sends the leave request and removes the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "Base.pb.h"
#include "BjGameLayer.h"
#include "CPlayer.h"
#include "CServerMsg.h"
#include "DiceLayer.h"
#include "GameCmd.pb.h"
#include "WarLayer.h"
#include "engine/engine.h"
#include "support/PeersFixture.h"

namespace {

constexpr int kOwnAccount = 4321;

class GameLeave : public pelorin::test::PeersFixture<pelorin::test::EngineTest> {
protected:
    GameLeave() : server(makeGame()) {}
    void SetUp() override {
        EngineTest::SetUp();
        CPlayer::getInstance()->clearState();
        auto* info = new base::PlayerInfo();
        info->set_account_id(kOwnAccount);
        CPlayer::getInstance()->set_playerInfo(info);
        ASSERT_NO_FATAL_FAILURE(startPeers());
        ASSERT_TRUE(connectClient());
        parent = engine::Layer::create();
        scene()->addChild(parent);
    }
    void TearDown() override {
        stopPeers();
        CPlayer::getInstance()->clearState();
        EngineTest::TearDown();
    }
    gameserver::GameServer& server;  // the peers' game server
    engine::Node* parent = nullptr;
};

template <class T>
void cancel(engine::Layer* screen) {
    static_cast<T*>(screen)->Exit_Cancel();
}
template <class T>
void confirm(engine::Layer* screen) {
    static_cast<T*>(screen)->Exit_OK();
}

TEST_F(GameLeave, CancelKeepsTheScreenConfirmSendsTheLeaveAndRemovesIt) {
    BjGameLayer* match = BjGameLayer::create();
    ASSERT_NE(match, nullptr);
    match->setParam(5000, "场", 3);  // the match leaves by its level
    struct Case {
        const char* name;
        engine::Layer* screen;
        void (*cancel)(engine::Layer*);
        void (*confirm)(engine::Layer*);
        int boxTag, command, id, value;
        int sentOnEntering;  // the last command the screen sends when it enters (0: none)
    };
    const Case cases[] = {
        {"war", WarLayer::create(), cancel<WarLayer>, confirm<WarLayer>, WarLayer::kLeaveBoxTag,
         game_cmd::WAR_ENTER, kOwnAccount, 1, 0},
        {"dice", DiceLayer::create(), cancel<DiceLayer>, confirm<DiceLayer>, TAG_DICE_LEAVE_CONFIRM,
         game_cmd::DICE_ENTER, kOwnAccount, 1, game_cmd::DICE_QUSHI},
        {"match", match, cancel<BjGameLayer>, confirm<BjGameLayer>, TAG_MATCH_LEAVE_CONFIRM,
         game_cmd::BAOJI_LEAVE, 3, kOwnAccount, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Layer* screen = c.screen;
        ASSERT_NE(screen, nullptr);
        const size_t before = server.receivedCount();
        parent->addChild(screen);
        if (c.sentOnEntering) {
            ASSERT_TRUE(server.waitForCommand(c.sentOnEntering, 2000, nullptr, before));
        }
        screen->addChild(engine::Layer::create(), 1, c.boxTag);
        const size_t skip = server.receivedCount();
        c.cancel(screen);
        EXPECT_EQ(screen->getChildByTag(c.boxTag), nullptr);
        EXPECT_EQ(screen->getParent(), parent);

        screen->addChild(engine::Layer::create(), 1, c.boxTag);
        c.confirm(screen);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        gameserver::ReceivedFrame got;
        ASSERT_TRUE(server.waitForCommand(c.command, 2000, &got, skip));
        // A screen that asks to enter when it enters sends the same command first, maybe arriving after
        // the count above: the leave request is the frame with the leave values.
        bool left = false;
        for (int i = 0; i < 100 && !left; ++i) {
            const std::vector<gameserver::ReceivedFrame> frames = server.received();
            for (const gameserver::ReceivedFrame& f : frames) {
                base::Int32IDValue body;
                if (f.frame.command == c.command && body.ParseFromString(f.frame.body) && body.id() == c.id &&
                    body.value() == c.value)
                    left = true;
            }
            if (!left)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(left);
    }
}

}  // namespace
