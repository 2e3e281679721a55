// The horn bar's broadcast frame as the loopback game server receives it, and the coin overlay's sound.
#include <memory>

#include "DaLayer.h"
#include "DropCoin.h"
#include "LobbyFixture.h"
#include "support/PeersFixture.h"

namespace lobbytest {
namespace {

class HornSendTest : public pelorin::test::PeersFixture<LobbyTest> {
protected:
    // The server and the client connection come before the bar, so a send has somewhere to go from
    // the start. A fatal failure inside startPeers would end just that helper, so the macro is
    // needed to stop SetUp as well.
    void SetUp() override {
        LobbyTest::SetUp();
        pelorin::test::PeerOptions peers;
        peers.game.log = [](const std::string&) {};
        ASSERT_NO_FATAL_FAILURE(startPeers(peers));
        ASSERT_TRUE(connectClient());
        bar = DaLayer::create();
        root->addChild(bar, 20, 28);
    }
    // Rebuilds the list from every frame received so far, so the counts the test waits for are
    // running totals (1, 2, then 4). The entry is added before parsing, so a body that fails to
    // parse still counts and is reported.
    std::vector<logic_msg::ChatSendMsg> sent() const {
        std::vector<logic_msg::ChatSendMsg> out;
        for (const auto& r : game->received())
            if (r.frame.command == game_cmd::CHAT_SEND_MSG) {
                out.emplace_back();
                EXPECT_TRUE(out.back().ParseFromString(r.frame.body));
            }
        return out;
    }
    DaLayer* bar = nullptr;
};

TEST_F(HornSendTest, OnlyTheKeyboardMarksTheBroadcast) {
    ASSERT_TRUE(tap("root/Button_1"));
    typeInto(bar->editBox(), "大家好");
    ASSERT_TRUE(tap("root/Panel_2/Button_2"));
    // Waiting for each frame before the next input fixes the arrival order that the marked table
    // is indexed by.
    ASSERT_TRUE(pumpUntil([&] { return sent().size() == 1; }));
    pressReturn(bar->editBox());
    ASSERT_TRUE(pumpUntil([&] { return sent().size() == 2; }));
    for (engine::KeyCode key : {engine::KeyCode::Enter, engine::KeyCode::DpadDown}) pressKey(key);
    ASSERT_TRUE(pumpUntil([&] { return sent().size() == 4; }));
    const auto frames = sent();
    const bool marked[] = {false, false, true, true};  // button, edit box return, enter, d-pad down
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].channel(), 2);
        EXPECT_EQ(frames[i].msg(), "大家好");  // the edit box keeps its text
        // aid_to must be written into the frame even though its value is 0; reading the value
        // alone could not tell 0 from an unset field.
        EXPECT_TRUE(frames[i].has_aid_to());
        EXPECT_EQ(frames[i].aid_to(), 0);
        EXPECT_EQ(frames[i].has_mark(), marked[i]) << i;
        EXPECT_EQ(frames[i].mark(), marked[i] ? 1 : 0) << i;
    }
    EXPECT_FALSE(boxShowing());
}

TEST_F(LobbyTest, CoinOverlaySoundsAtTheStoredEffectVolume) {
    // The volume is stored before the overlay is created, so it is in place whenever the overlay
    // reads it.
    engine::Settings::getInstance()->setFloatForKey("effect_radio", 0.25f);
    engine::Audio::getInstance()->reset();
    DropCoin* overlay = DropCoin::create();
    ASSERT_NE(overlay, nullptr);
    overlay->settext("700金币");
    root->addChild(overlay, 101, 559);
    step();
    unsigned id = 0;
    float volume = -1;
    // A volume call counts when it follows the coin sound and carries that sound's id. An id of 0
    // means the sound has not been found yet.
    for (const auto& c : engine::Audio::getInstance()->calls()) {
        if (c.op == "playEffect" && c.file == "audio/sound_coin.mp3")
            id = c.id;
        if (c.op == "effectVolume" && id != 0 && c.id == id)
            volume = c.volume;
    }
    ASSERT_NE(id, 0u);
    EXPECT_FLOAT_EQ(volume, 0.25f);
    EXPECT_FLOAT_EQ(engine::Audio::getInstance()->getEffectVolume(id), 0.25f);
}

}  // namespace
}  // namespace lobbytest
