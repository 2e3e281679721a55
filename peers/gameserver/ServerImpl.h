#pragma once
// Inside the game server, by role: Connections carries the sockets and the loop; the login-and-rooms side
// (Rooms.cpp) binds accounts to connections and seats them at tables; the routing side (Routing.cpp) is
// what the game areas see of the server, and hands each frame of a logged-in account to the area whose
// command it is. Everything runs under the connections' mutex.
#include <map>
#include <memory>
#include <vector>

#include "Connections.h"
#include "GameServer.h"
#include "Module.h"
#include "Private.h"
#include "Slot.h"
#include "Table.h"
#include "TableCommands.h"
#include "Timers.h"

namespace gameserver {

struct GameServer::Impl : public PrivateHost, public Connections::Handler {
    explicit Impl(ServerOptions o);
    ~Impl() override;

    // ---- what the game areas get (Routing.cpp)
    void log(const std::string& line) override;
    Player* player(int accountId) override { return players.find(accountId); }
    Player* newBot(int64_t money) override;
    // A bot goes and the house takes its purse.
    void dropBot(int accountId);
    Timers& timers() override { return timerQueue; }
    Rng& rng() override { return random; }
    void send(int accountId, int command, int result, const google::protobuf::Message* body) override;
    void moneyChanged(int accountId, int64_t delta) override;
    void pointChanged(int accountId, int64_t delta) override;
    bool online(int accountId) const override { return accountSession.count(accountId) != 0; }
    void broadcast(int command, int result, const google::protobuf::Message* body) override;
    ProfileRecord& recordOf(int accountId) override { return profiles.record(accountId); }
    void handPlayed(int accountId, const Hand& cards, int64_t gain) override;
    bool nameTaken(const std::string& name) const override { return players.nameTaken(name); }
    // ---- routing (Routing.cpp)
    void onFrame(Session& s, const Frame& f) override;
    void onClosed(Session& s) override { logout(s); }

    // ---- login and rooms (Rooms.cpp)
    void onLogin(Session& s, const Frame& f);
    void onCreatePlayer(Session& s, const Frame& f);
    void bind(Session& s, int accountId);
    void logout(Session& s);
    // PLAYER_FLAG_GET, PLAYER_ENTER_ROOM, TABLE_HUANZHUO, TABLE_QUIT; false for any other command.
    bool roomCommand(int accountId, const Frame& f);
    void onEnterRoom(int accountId, const Frame& f);
    void onChangeTable(int accountId);
    void seatAt(int accountId, Table* t, int answerCommand);
    Table* tableOf(int accountId) override;
    Table* tableById(int tableId) override;
    void leaveTable(int accountId);
    void removeFromTable(int accountId) override { leaveTable(accountId); }
    Table* findOrCreateTable(int roomId, int preferTable, int avoidTable);
    int openPrivateTable(int32_t di) override;
    void closeTable(int tableId) override;
    int privateOwner(int tableId) const override { return privateRooms.ownerOfTable(tableId); }
    void fillBaseInfo(base::PlayerInfo& info, const Player& p) const override { fillPlayerInfo(info, p); }
    void fillBaseFlag(base::PlayerFlag& flag, const Player& p) const override { fillPlayerFlag(flag, p); }
    void fillPlayerInfo(base::PlayerInfo& info, const Player& p) const;
    void fillPlayerFlag(base::PlayerFlag& flag, const Player& p) const;
    int64_t nowSeconds() const { return (timerQueue.nowMicros() - startMicros) / 1000000; }
    void creditRecharge(Player& p, int64_t coins);
    MoneyLedger ledger();

    ServerOptions opt;
    std::shared_ptr<Clock> clock;
    Timers timerQueue;
    Rng random;
    PlayerStore players;
    Lottery lottery;
    Match match;
    Profiles profiles;
    Economy economy;
    Missions missions;
    Dice dice;
    Social social;
    PrivateRooms privateRooms;
    TableCommands tableCommands{*this};
    std::map<int, int64_t> pendingRecharge;  // paid before the player was made

    Connections net;
    int64_t startMicros = 0;
    std::map<int, int> accountSession;  // account -> session id
    std::map<int, std::unique_ptr<Table>> tables;
    std::map<int, int> accountTable;  // account -> table id
    int nextTable = 1;
    std::unique_ptr<HorseRace> horse;
    std::unique_ptr<SlotMachine> slot;
    std::unique_ptr<Hundred> hundred;  // last: its timers go before the queue
    // The areas a logged-in account's frame is offered to, in this order; the first that knows the
    // command takes it.
    std::vector<GameModule*> modules;
};

}  // namespace gameserver
