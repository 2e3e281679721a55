#pragma once
// The program's own client booted with a config and logged in as a new guest by the login screen's
// button, as a person would: the login screen, then the lobby with the login screen gone.
#include <gtest/gtest.h>

#include <string>

#include "Client.h"
#include "Screen.h"
#include "engine/engine.h"

namespace pelorin {
namespace test {

inline ::testing::AssertionResult bootAsGuest(app::Client& client, const app::ClientConfig& config) {
    std::string error;
    if (!client.boot(config, error))
        return ::testing::AssertionFailure() << "boot: " << error;
    if (!client.pumpUntil([&] { return client.login() != nullptr; }, 20))
        return ::testing::AssertionFailure() << "no login screen";
    engine::HttpClient::getInstance()->waitForWorkers();
    client.pump(0.2);
    if (!app::tapNode(app::findVisible(client.scene(), "Panel_2/Button_6")))
        return ::testing::AssertionFailure() << "no guest login button";
    if (!client.pumpUntil([&] { return client.lobby() != nullptr && client.login() == nullptr; }, 40))
        return ::testing::AssertionFailure() << "no lobby after the guest login";
    client.pump(0.5);
    return ::testing::AssertionSuccess();
}

}  // namespace test
}  // namespace pelorin
