#pragma once
// The stand-in game server, web service and route server inside the program, on free loopback ports.
#include <cstdint>
#include <memory>
#include <string>

namespace gameserver {
class GameServer;
}
namespace webservice {
class WebService;
class RouteServer;
}  // namespace webservice

namespace app {

struct PeerTiming {
    double thinkSeconds = 0.3;  // quicker bots than the server's default: a session is watched live
    double readySeconds = 2;
    double pauseSeconds = 2;
    uint64_t seed = 1;
    int lotterySeconds = 0;  // betting time of a lottery round; 0: the server's
    bool verbose = false;    // request lines of the web service
    int64_t startMoney = 0;  // coins of a new player; 0: the game server's own default
};

class EmbeddedPeers {
public:
    EmbeddedPeers();
    ~EmbeddedPeers();
    // False with a reason when a server cannot start.
    bool start(const PeerTiming& timing, std::string& error);
    void stop();

    std::string routeUrl() const;  // https://127.0.0.1:P
    std::string webUrl() const;    // http://127.0.0.1:P
    std::string caFile() const { return caFile_; }
    // The embedded game server, for comparing the client's figures with the server's.
    gameserver::GameServer* game() const { return game_.get(); }

private:
    std::unique_ptr<gameserver::GameServer> game_;
    std::unique_ptr<webservice::WebService> web_;
    std::unique_ptr<webservice::RouteServer> route_;
    std::string dir_;
    std::string caFile_;
};

// A fresh private directory under $TMPDIR (or /tmp); empty on failure. removeTree deletes it with its
// content.
std::string makeTempDir(const char* prefix);
void removeTree(const std::string& dir);

}  // namespace app
