#pragma once
// The stand-in game server: TCP on 127.0.0.1, one server thread, accounts and the login road,
// rooms with bot-filled three-card tables, and a scripting interface for tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "Dice.h"
#include "Economy.h"
#include "Frame.h"
#include "Horse.h"
#include "Hundred.h"
#include "Limits.h"
#include "Lottery.h"
#include "Match.h"
#include "Missions.h"
#include "Players.h"
#include "Profiles.h"
#include "Social.h"
#include "Token.h"

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

namespace gameserver {

struct ServerOptions {
    uint16_t port = 0;           // 0: an ephemeral port, read it back with port()
    double thinkSeconds = 1.0;   // bots act this long after their turn comes
    double readySeconds = 5.0;   // countdown from two ready seats to the deal
    double turnSeconds = 20.0;   // a person's turn; then he folds
    double pauseSeconds = 6.0;   // after a hand, before the bots ready again
    int lotterySeconds = 300;    // period of the lottery draw
    int botsPerTable = 4;        // bots seated at a new table (of five seats)
    int64_t startMoney = 50000;  // coins of a newly created player
    uint64_t seed = 1;           // deck shuffles, dealer draw and bot choices
    std::string tokenSecret = kDefaultTokenSecret;
    std::vector<std::string> takenNames;          // CREATE_PLAYER refuses these (code 6) like names in use
    HundredRules hundred;                         // the hundred-player table
    ConnectionLimits limits;                      // times on the server's clock
    ProfileRules profiles;                        // safe box, inventory, gifts, kicks
    SocialRules social;                           // friends, chat, the horn
    std::shared_ptr<Clock> clock;                 // null: the steady clock
    std::function<void(const std::string&)> log;  // null: standard error
    DiceOptions dice;
    LotteryOptions lottery;  // its betting time is lotterySeconds
    MatchOptions match;
    HorseRules horse;  // the horse race's round lengths and payout
};

// Every coin the server knows of: money only moves between these.
struct MoneyLedger {
    int64_t people = 0;  // purses and safe boxes of persons
    int64_t bots = 0;
    int64_t house = 0;  // what the house has taken less what it has paid (may be below 0)
    // Coins a game holds, by game: stakes not yet settled, pools, banks.
    std::vector<std::pair<std::string, int64_t>> held;
    int64_t total() const;
};

struct ReceivedFrame {
    int connection = 0;
    Frame frame;
};

// What a scripted rule does instead of (or before) the normal handling.
struct ScriptAction {
    enum class Kind { Reply, Raw, Close, Reset };
    Kind kind = Kind::Reply;
    Frame frame;        // Reply: sent as a frame (any command, result code and body)
    std::string bytes;  // Raw: written as they are

    static ScriptAction reply(int32_t command, int32_t result, const std::string& body = {});
    static ScriptAction reply(int32_t command, int32_t result, const google::protobuf::Message& body);
    static ScriptAction raw(std::string bytes);
    static ScriptAction close();
    static ScriptAction reset();
};

// Serialises without the required-field check; false when the body does not fit a frame.
bool serializeBody(const google::protobuf::Message& msg, std::string& out);

class GameServer {
public:
    explicit GameServer(ServerOptions options = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds 127.0.0.1 and starts the server thread; false when the port cannot be had.
    bool start();
    void stop();
    uint16_t port() const;
    Clock& clock();

    // Accounts (any thread).
    bool addPlayer(int accountId, const std::string& name, int64_t money);
    std::optional<Player> player(int accountId) const;
    // The house pays a new player's coins and takes a purse set lower: the ledger stays whole.
    void setMoney(int accountId, int64_t money);
    // A paid recharge order: the house sells the coins and the player hears of them; a player not yet
    // made gets them when he is. False for coins of 0 or less.
    bool creditRecharge(int accountId, int64_t coins);
    MoneyLedger ledger() const;
    void setVip(int accountId, int vip);
    // A copy of the account's profile record (made with the starting values when it had none).
    ProfileRecord profile(int accountId);
    void setProfile(int accountId, const ProfileRecord& record);
    void setPoint(int accountId, int64_t point);
    // Copies of the account's economy and mission records.
    EconomyRecord economy(int accountId);
    MissionRecord missions(int accountId);

    // The hundred-player table's settled rounds go to the web service on 127.0.0.1:port, signed with key
    // (any thread; port 0 stops them).
    void reportHundredRounds(uint16_t port, const std::string& key);
    // Round reports handed to the web service so far (sent or failed).
    size_t hundredReports() const;

    // The lottery and the prize match as the server has them (any thread).
    void fixNextLotteryDraw(const Hand& hand);
    Lottery::Draw lastLotteryDraw() const;
    int lotteryMark() const;
    std::optional<Match::Result> lastMatch(int accountId) const;

    // Scripting (any thread). A rule answers `command` with its actions; times 0 keeps it for good.
    // With alsoHandle the normal handling runs after the actions.
    void onCommand(int32_t command, std::vector<ScriptAction> actions, int times = 0,
                   bool alsoHandle = false);
    void clearScripts();
    std::vector<int> connections() const;
    // Waits for a connection newer than `after`; answers its id, or 0 on time-out.
    int waitForConnection(int after, int timeoutMs);
    bool waitForClosed(int connection, int timeoutMs);
    // connection 0: every connection.
    void push(int connection, const Frame& frame);
    void push(int connection, int32_t command, int32_t result, const google::protobuf::Message& body);
    void sendRaw(int connection, const std::string& bytes);
    // Writes each chunk on its own, gapSeconds of server time apart (the first at once).
    void sendChunks(int connection, std::vector<std::string> chunks, double gapSeconds);
    void closeConnection(int connection);
    void resetConnection(int connection);

    // Frames received from clients, oldest first (the last few thousand).
    std::vector<ReceivedFrame> received() const;
    // Those after the first `skip` frames ever received (skip as receivedCount() answered it).
    std::vector<ReceivedFrame> received(size_t skip) const;
    // Waits for a frame of `command` received after the first `skip` frames of the log.
    bool waitForCommand(int32_t command, int timeoutMs, ReceivedFrame* out = nullptr, size_t skip = 0);
    size_t receivedCount() const;
    // Frame bytes (headers and bodies) the log holds; bounded whether or not the senders logged in.
    size_t receivedBytes() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver
