// Paths as a person at the terminal uses them: each step a child of the named parent before any deeper
// namesake, the dump's path of every visible widget leading back to it, and every dialog the tour
// opens closed by the path the dump printed for its close button.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Client.h"
#include "CoreUi.h"
#include "HttpCusClient.h"
#include "Options.h"
#include "Peers.h"
#include "Screen.h"
#include "Tags.h"
#include "WebSession.h"
#include "engine/engine.h"
#include "loginLayer.h"
#include "rankLayer.h"
#include "roomLayer.h"
#include "setLayer.h"
#include "support/GuestClient.h"

namespace {

engine::Node* named(engine::Node* parent, const std::string& name) {
    engine::Node* n = engine::Node::create();
    n->setName(name);
    parent->addChild(n);
    return n;
}

// Every path="..." of a dump.
std::vector<std::string> dumpedPaths(const std::string& dump) {
    std::vector<std::string> out;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.rfind(" path=\"");
        if (at != std::string::npos && line.back() == '"')
            out.push_back(line.substr(at + 7, line.size() - at - 8));
    }
    return out;
}

TEST(AppPaths, AChildOfTheNamedParentComesBeforeADeeperNamesake) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::Node* dialog = named(root.get(), "Dialog");
    // The dialog's own close button, then a deeper one in a bar added after it (drawn on top).
    engine::Node* close = named(dialog, "Button_1");
    engine::Node* bar = named(dialog, "Bar");
    engine::Node* barButton = named(bar, "Button_1");
    named(bar, "Text");
    engine::Node* hidden = named(dialog, "Hidden");
    named(hidden, "Button_1");
    hidden->setVisible(false);
    // Two namesakes side by side at one level: the last is on top, [k] picks by order.
    engine::Node* first = named(root.get(), "Row");
    engine::Node* second = named(root.get(), "Row");

    struct Case {
        const char* path;
        engine::Node* want;
    } cases[] = {{"Dialog/Button_1", close},
                 {"Dialog/Bar/Button_1", barButton},
                 {"Bar/Button_1", barButton},
                 {"Row", second},
                 {"Row[1]", first},
                 {"Row[2]", second},
                 {"Row[3]", nullptr},
                 {"Row[0]", nullptr},
                 {"Dialog/Hidden", nullptr},
                 {"Nothing", nullptr},
                 {"", nullptr}};
    for (const Case& c : cases) EXPECT_EQ(app::findVisible(root.get(), c.path), c.want) << c.path;

    EXPECT_EQ(app::pathTo(root.get(), close), "Dialog/Button_1");
    EXPECT_EQ(app::pathTo(root.get(), barButton), "Dialog/Bar/Button_1");
    // A path through an unnamed node names it by its type where a nearer namesake would be taken.
    engine::Node* plain = engine::Node::create();
    dialog->addChild(plain);
    engine::Node* deep = named(plain, "Bar");
    engine::Node* deepButton = named(deep, "Button_1");
    EXPECT_EQ(app::findVisible(root.get(), app::pathTo(root.get(), deepButton)), deepButton)
        << app::pathTo(root.get(), deepButton);
    EXPECT_EQ(app::pathTo(root.get(), first), "Row[1]");
    EXPECT_EQ(app::pathTo(root.get(), second), "Row");
    EXPECT_EQ(app::pathTo(root.get(), hidden), "");
    // Every line of the dump carries the path that leads back to its node.
    const std::vector<std::string> paths = dumpedPaths(app::dumpVisible(root.get()));
    EXPECT_EQ(paths.size(), 9u) << app::dumpVisible(root.get());
    for (const std::string& p : paths) EXPECT_NE(app::findVisible(root.get(), p), nullptr) << p;
}

// The lobby's dialogs as the tour opens them; each closed by its close button's dumped path.
struct Dialog {
    const char* name;
    std::vector<const char*> openers;            // lobby layout paths, tapped in turn
    std::function<engine::Node*()> closeButton;  // null until the dialog shows
    std::function<bool()> gone;
};

TEST(AppPaths, EveryDialogOfTheTourClosesByItsDumpedPath) {
    app::EmbeddedPeers peers;
    app::PeerTiming timing;
    std::string error;
    ASSERT_TRUE(peers.start(timing, error)) << error;
    app::ClientConfig config;
    ASSERT_TRUE(app::loopbackHostPort(peers.routeUrl(), "https", config.routeHost));
    config.webHost = peers.webUrl();
    config.caFile = peers.caFile();
    config.quiet = true;
    app::Client client;
    ASSERT_TRUE(pelorin::test::bootAsGuest(client, config));
    roomLayer* lobby = client.lobby();

    auto under = [&](int tag, const char* path) {
        return [&client, tag, path]() -> engine::Node* {
            roomLayer* l = client.lobby();
            engine::Node* node = l ? l->getChildByTag(tag) : nullptr;
            if (auto* screen = dynamic_cast<ScreenBase*>(node))
                return screen->widget(path);
            return node ? engine::LayoutLoader::findByPath(node, path) : nullptr;
        };
    };
    auto closedTag = [&](int tag) { return [&client, tag] { return !client.lobby()->getChildByTag(tag); }; };
    engine::Node* rooms = lobby->findByName("Panel_4");
    const std::vector<Dialog> dialogs = {
        {"the sign-in panel", {}, under(TAG_SIGN_IN, "Panel_1/Button_2"), closedTag(TAG_SIGN_IN)},
        {"the activities", {}, under(TAG_ACTIVITIES, "Panel_1/Button_1"), closedTag(TAG_ACTIVITIES)},
        {"the own profile",
         {"Button_20"},
         under(TAG_OWN_PROFILE, "Panel_1/Button_1"),
         closedTag(TAG_OWN_PROFILE)},
        {"the rooms list",
         {"Button_game"},
         [&]() -> engine::Node* {
             return app::isShown(rooms) ? app::findVisible(rooms, "Panel_3/Button_close") : nullptr;
         },
         [&] { return !app::isShown(rooms); }},
        {"the settings",
         {"Panel_1/Panel_1/Button_6", "Panel_1/Panel_1/Panel_Menu/Button_16"},
         [&]() -> engine::Node* {
             for (engine::Node* n : client.lobby()->getChildren())
                 if (auto* s = dynamic_cast<setLayer*>(n))
                     return s->widget("Panel_1/Panel_2/Button_1");
             return nullptr;
         },
         [&] {
             for (engine::Node* n : client.lobby()->getChildren())
                 if (dynamic_cast<setLayer*>(n))
                     return false;
             return true;
         }},
        {"the mail",
         {"Panel_1/Panel_1/Button_6", "Panel_1/Panel_1/Panel_Menu/Button_22"},
         under(TAG_MAIL, "Panel_1/Button_1"),
         closedTag(TAG_MAIL)},
        {"the notices",
         {"Panel_1/Button_7"},
         under(TAG_ACTIVITIES, "Panel_1/Button_1"),
         closedTag(TAG_ACTIVITIES)},
        {"the rankings",
         {"Panel_1/Panel_1/Button_6", "Panel_1/Panel_1/Panel_Menu/Button_13"},
         []() -> engine::Node* {
             auto* rank =
                 CoreUi::rootLayer() ? CoreUi::rootLayer()->getChildByTagAs<rankLayer>(TAG_RANKING) : nullptr;
             engine::Node* layout = rank ? rank->getChildByTag(rankLayer::kLayoutTag) : nullptr;
             return layout ? engine::LayoutLoader::findByPath(layout, "Panel_1/Button_Close") : nullptr;
         },
         [] { return !CoreUi::rootLayer()->getChildByTag(TAG_RANKING); }},
        {"the money tree",
         {"Panel_1/Button_17"},
         under(TAG_MONEY_TREE, "Panel_1/Panel_2/Button_2"),
         closedTag(TAG_MONEY_TREE)},
        {"the egg board",
         {"Panel_1/Button_26"},
         under(TAG_OFFER_SCREEN, "Panel_1/Button_5"),
         closedTag(TAG_OFFER_SCREEN)},
        {"the recharge dialog",
         {"Panel_1/Button_8"},
         under(TAG_STORE, "Panel_1/Button_3"),
         closedTag(TAG_STORE)},
        {"the VIP dialog", {"Panel_1/Button_11"}, under(TAG_VIP, "Panel_1/Button_1"), closedTag(TAG_VIP)},
        {"the friends", {"Button_friend"}, under(TAG_FRIENDS, "Button_8"), closedTag(TAG_FRIENDS)},
        {"the private rooms",
         {"Button_private"},
         under(TAG_PRIVATE_ROOMS, "Panel_1/Button_1"),
         closedTag(TAG_PRIVATE_ROOMS)},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        for (const char* opener : d.openers) {
            // The opener too by the path the dump gives it.
            engine::Node* n = engine::LayoutLoader::findByPath(lobby->rootNode(), opener);
            const std::string path = app::pathTo(client.scene(), n);
            ASSERT_FALSE(path.empty()) << opener;
            ASSERT_TRUE(app::tapNode(app::findVisible(client.scene(), path))) << path;
            client.pump(0.3);
        }
        // The sign-in panel shows on an unclaimed day only.
        if (d.openers.empty() && !client.pumpUntil([&] { return d.closeButton() != nullptr; }, 3))
            continue;
        ASSERT_TRUE(client.pumpUntil([&] { return d.closeButton() && app::isShown(d.closeButton()); }, 10));
        client.pump(0.2);
        engine::Node* close = d.closeButton();
        const std::string dump = app::dumpVisible(client.scene());
        const std::string path = app::pathTo(client.scene(), close);
        ASSERT_FALSE(path.empty());
        ASSERT_NE(dump.find(" path=\"" + path + "\""), std::string::npos) << path << "\n" << dump;
        ASSERT_EQ(app::findVisible(client.scene(), path), close) << path;
        EXPECT_TRUE(app::tapNode(app::findVisible(client.scene(), path))) << path;
        EXPECT_TRUE(client.pumpUntil(d.gone, 5)) << path;
        client.pump(0.2);
    }
    // The tour's second web session signs as the client does: the client's channel and groups.
    app::WebSession other(client);
    const std::string url = other.signedUrl("/mails/list?", {{"gid", "1"}});
    char vgroup[HttpSign::kGroupRoom] = {0};
    char dgroup[HttpSign::kGroupRoom] = {0};
    HttpCusClient::getInstance()->getVparam(vgroup);
    HttpCusClient::getInstance()->getDparam(dgroup);
    EXPECT_EQ(std::string(vgroup).rfind("v=", 0), 0u) << vgroup;
    EXPECT_EQ(std::string(dgroup).rfind("d=", 0), 0u) << dgroup;
    EXPECT_NE(url.find("&channel=" + HttpCusClient::getInstance()->getChannel() + "&"), std::string::npos)
        << url;
    EXPECT_NE(url.find("&" + std::string(vgroup) + "&" + std::string(dgroup) + "&token="), std::string::npos)
        << url;
    client.shutdown();
    peers.stop();
}

// Every road prints a card the same way, rank then suit; a value out of range prints as "?".
TEST(AppTranscript, EveryRoadPrintsACardTheSameWay) {
    const struct {
        int suit, rank;
        const char* text;
    } cases[] = {{4, 14, "A♠"}, {3, 10, "10♥"}, {2, 2, "2♣"}, {1, 13, "K♦"}, {0, 5, "5?"}, {5, 15, "??"}};
    for (const auto& c : cases) EXPECT_EQ(app::cardText(c.suit, c.rank), c.text) << c.suit << "/" << c.rank;
}

}  // namespace
