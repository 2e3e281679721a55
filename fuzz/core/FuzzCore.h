#pragma once
// One running root scene for the fuzzers: player model and login screen handlers registered, web
// requests pointed at a closed loopback port.
#include "ClientScreens.h"
#include "CoreConfig.h"
#include "HelloWorld.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/FileSystem.h"
#include "engine/ui/HttpClient.h"
#include "engine/ui/Settings.h"

namespace fuzzcore {

inline void startOnce() {
    static bool started = false;
    if (started)
        return;
    started = true;
    engine::setLogSink([](const std::string&) {});
    ClientScreens::install();
    auto* files = engine::FileSystem::getInstance();
    files->setWritablePath("/tmp/pelorin-core-fuzz");
    auto* settings = engine::Settings::getInstance();
    settings->setStringForKey(CoreConfig::kRouteHostKey, "127.0.0.1:1");
    settings->setStringForKey(CoreConfig::kWebHostKey, "http://127.0.0.1:1");
    engine::HttpClient::getInstance()->setTimeoutForConnect(1);
    engine::Director::getInstance()->runWithScene(HelloWorld::createScene());
    engine::Director::getInstance()->step(1.f / 60);
}

}  // namespace fuzzcore
