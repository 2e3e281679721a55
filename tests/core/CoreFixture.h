#pragma once
// A clean core per test on top of the engine fixture: fresh player model state, no connection, no
// remembered secrets, and helpers to build the root scene and feed frames.
#include <google/protobuf/message.h>

#include <string>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "ClientScreens.h"
#include "EventManger.h"
#include "HelloWorld.h"
#include "SecureSettings.h"
#include "TMSystem.h"
#include "Tags.h"
#include "Tips.h"
#include "support/EngineTest.h"

namespace coretest {

class CoreTest : public pelorin::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SecureSettings::resetCache();
        CServerMsg::getInstance()->disConnect();
        CPlayer::getInstance()->clearState();
        ClientScreens::install();
        engine::HttpClient::getInstance()->setTimeoutForConnect(2);
        engine::HttpClient::getInstance()->setTimeoutForRead(5);
    }
    void TearDown() override {
        CServerMsg::getInstance()->disConnect();
        // The completions run too: the web client keeps what is underway until its answer lands.
        engine::HttpClient::getInstance()->waitForWorkers();
        step();
        CPlayer::getInstance()->clearState();
        EngineTest::TearDown();
    }

    // Runs a fresh root scene and lets it enter.
    void startRoot() {
        engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
        step();
    }
    // Lets every web request finish and its completion run.
    void settleHttp() {
        engine::HttpClient::getInstance()->waitForWorkers();
        step();
        step();
    }
    Tips* box() const {
        return scene() ? dynamic_cast<Tips*>(scene()->getChildByTag(TAG_MESSAGE_BOX)) : nullptr;
    }
    std::string boxText() const;
    bool boxShowing() const { return box() && box()->isVisible(); }

    static void feed(int command, const google::protobuf::Message* body, int result = 0) {
        std::string bytes;
        if (body)
            body->SerializePartialToString(&bytes);
        EventManger::getInstance()->executeCEvent(command, bytes.data(), int(bytes.size()), result);
    }
    static base::PlayerInfo* login(int accountId, int64_t money = 100) {
        auto* info = new base::PlayerInfo();
        info->set_account_id(accountId);
        info->set_money(money);
        CPlayer::getInstance()->set_playerInfo(info);
        return info;
    }
};

inline std::string CoreTest::boxText() const {
    Tips* b = box();
    return b && b->getRichText() ? b->getRichText()->getDumpText() : std::string();
}

}  // namespace coretest
