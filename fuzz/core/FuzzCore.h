#pragma once
// One running root scene for the fuzzers: the player model, the login screen and the lobby, with the
// screens of one group (or of all) and their handlers registered; web requests fail at once. Each input
// starts from the same state: the model cleared, the connection dropped, and the screens made anew when
// an input's frames removed them.
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "ClientScreens.h"
#include "CoreConfig.h"
#include "CoreUi.h"
#include "DiceLayer.h"
#include "EventManger.h"
#include "FuzzHundred.h"
#include "FuzzLottery.h"
#include "FuzzProfiles.h"
#include "FuzzRewards.h"
#include "FuzzSocial.h"
#include "FuzzTags.h"
#include "GameCmd.pb.h"
#include "HelloWorld.h"
#include "HorseLayer.h"
#include "KingLayer.h"
#include "SlotLayer.h"
#include "Tags.h"
#include "TigerLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/FileSystem.h"
#include "engine/ui/HttpClient.h"
#include "engine/ui/Settings.h"
#include "gameLayer.h"
#include "roomLayer.h"

namespace fuzzcore {

// The player the screens expect after a login.
inline void loginPlayer() {
    auto* info = new base::PlayerInfo();
    info->set_account_id(4321);
    info->set_name("fuzz");
    info->set_money(150000);
    CPlayer::getInstance()->set_playerInfo(info);
}

// Which screens the scene keeps beside the login screen and the lobby. A frame reaches every handler
// registered for its command, so a scene with every screen spends most of each input on handlers of
// other screens: each frames target keeps one group, the answers target keeps them all.
enum class Screens { All, Tables, Lobby, Games };

inline Screens& keptScreens() {
    static Screens kept = Screens::All;
    return kept;
}

inline bool keeps(Screens group) {
    return keptScreens() == Screens::All || keptScreens() == group;
}

// The two card tables and the hundred-player table on the lobby.
inline void keepTables(roomLayer* lobby) {
    if (!lobby->getChildByTag(TAG_TABLE)) {
        if (gameLayer* t = gameLayer::create()) {
            t->openRoom(1);
            lobby->addChild(t, Z_TABLE, TAG_TABLE);
        }
    }
    if (!lobby->getChildByTag(TAG_SWAP_TABLE)) {
        if (KingLayer* k = KingLayer::create()) {
            k->openRoom(120);
            lobby->addChild(k, Z_TABLE, TAG_SWAP_TABLE);
        }
    }
    keepHundredTable(lobby);
}

// The side games on the running scene.
inline void keepSideGames() {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    const struct {
        int tag;
        engine::Node* (*make)();
    } games[] = {
        {kDiceTag, [] { return static_cast<engine::Node*>(DiceLayer::create()); }},
        {kHorseTag, [] { return static_cast<engine::Node*>(HorseLayer::create()); }},
        {kSlotTag, [] { return static_cast<engine::Node*>(SlotLayer::create()); }},
        {kTigerTag, [] { return static_cast<engine::Node*>(TigerLayer::create()); }},
    };
    for (const auto& g : games)
        if (!scene->getChildByTag(g.tag))
            if (engine::Node* screen = g.make())
                scene->addChild(screen, 1, g.tag);
}

// The lobby on the root layer and the kept screens, each made when it is missing.
inline void ensureScreens() {
    engine::Node* root = CoreUi::rootLayer();
    if (!root)
        return;
    roomLayer* lobby = CoreUi::find<roomLayer>({TAG_ROOT_LAYER, TAG_LOBBY});
    if (!lobby) {
        lobby = roomLayer::create();
        if (!lobby)
            return;
        root->addChild(lobby, Z_LOBBY, TAG_LOBBY);
    }
    if (keeps(Screens::Tables))
        keepTables(lobby);
    if (keeps(Screens::Lobby)) {
        keepProfileScreens();
        keepRewardScreens();
        keepSocialScreens();
    }
    if (keeps(Screens::Games)) {
        keepLotteryScreens();
        keepSideGames();
    }
}

inline void startOnce(Screens group) {
    static bool started = false;
    if (started)
        return;
    started = true;
    keptScreens() = group;
    engine::setLogSink([](const std::string&) {});
    // The message library's own warnings (a string field that is not UTF-8, checked in this build) went
    // to standard error one write per field: most of an input's system time.
    google::protobuf::SetLogHandler(nullptr);
    ClientScreens::install();
    auto* files = engine::FileSystem::getInstance();
    files->setWritablePath("/tmp/pelorin-core-fuzz");
    auto* settings = engine::Settings::getInstance();
    settings->setStringForKey(CoreConfig::kRouteHostKey, "127.0.0.1:1");
    settings->setStringForKey(CoreConfig::kWebHostKey, "http://127.0.0.1:1");
    settings->setStringForKey("jsonhost", "http://127.0.0.1:1");
    // Web requests fail at once, as against a closed port, but without a thread and a connection each.
    engine::HttpClient::getInstance()->setOffline(true);
    engine::Director::getInstance()->runWithScene(HelloWorld::createScene());
    engine::Director::getInstance()->step(1.f / 60);
    loginPlayer();
    ensureScreens();
    engine::Director::getInstance()->step(1.f / 60);
}

// Every command that has a handler now, in number order, each once (the enum has aliases).
inline std::vector<int> registeredCommands() {
    std::set<int> found;
    const auto* d = game_cmd::GameCmd_descriptor();
    for (int i = 0; i < d->value_count(); ++i)
        if (EventManger::getInstance()->handlerCount(d->value(i)->number()) > 0)
            found.insert(d->value(i)->number());
    return std::vector<int>(found.begin(), found.end());
}

// One input in eight, chosen by its own bytes (so an input run alone does what it did in the run).
inline bool oneInEight(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h % 8 == 0;
}

// Back to the start state after an input. The one frame stepped here also runs what the input's
// frames started: a second frame per input would double the time spent on every screen's schedules.
// The frame is half a second long: what inputs started (delays, timeouts, result banners) ends within a
// few stepped inputs and its end runs, where sixtieths of a second left it pending and its actions piled
// up on the screens kept across inputs (hundreds, each stepped on every frame).
// Without the step only the release pool is drained: what the input dropped is freed at once, and what
// it started runs at a later input's step.
inline void resetAfterInput(bool stepFrame = true) {
    CServerMsg* connection = CServerMsg::getInstance();
    connection->disConnect();
    connection->discardBuffered();
    if (stepFrame)
        engine::Director::getInstance()->step(0.5f);
    else
        engine::ReleasePool::instance().drain();
    CPlayer::getInstance()->clearState();
    loginPlayer();
    ensureScreens();
}

}  // namespace fuzzcore
