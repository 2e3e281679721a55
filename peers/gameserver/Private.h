#pragma once
// Private rooms: one per owner, listed for everyone, entered with the owner's password (checked here,
// never handed out), seated at the owner's table in room 110; two-seat rooms; closed when their
// hours are up.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "Frame.h"
#include "Module.h"
#include "Social.h"
#include "Timers.h"

namespace gameserver {

class PrivateHost : public SocialHost {
public:
    // A new table of room 110 without bots; its id.
    virtual int openPrivateTable(int32_t di) = 0;
    virtual Table* tableById(int tableId) = 0;
    // Everyone seated leaves; the table goes.
    virtual void closeTable(int tableId) = 0;
};

constexpr int kPrivateRoom = 110;
// PRIVATE_ENTER_ROOM
constexpr int kPrivateNoRoom = -1;
constexpr int kPrivateWrongPassword = -2;
constexpr int kPrivateNoCoins = -3;
constexpr int kPrivateFull = -4;
// PRIVATE_CREATE_ROOM
constexpr int kPrivateOnlyOne = -1;
constexpr int kPrivateBadForm = -5;

class PrivateRooms : public GameModule {
public:
    using GameModule::handle;
    explicit PrivateRooms(PrivateHost& host);
    ~PrivateRooms();

    bool handle(int accountId, const Frame& frame) override;
    // The table a PLAYER_ENTER_ROOM to room 110 may seat him at (the owner's, once entry was granted),
    // 0 when none.
    int tableFor(int accountId, int ownerId);

    struct Room {
        int owner = 0;
        std::string password;
        int hours = 1;
        int32_t minCoin = 0;
        std::string name;
        int twoSeat = 0;
        int tableId = 0;
        Timers::Id end = 0;
        std::set<int> granted;
    };
    const std::map<int, Room>& rooms() const { return rooms_; }
    bool hasRoom(int ownerId) const { return rooms_.count(ownerId) != 0; }
    bool isPrivateTable(int tableId) const;
    // The owner of the room at this table; 0 when it is no private room's.
    int ownerOfTable(int tableId) const;

private:
    void list(int account);
    void create(int account, const Frame& f);
    void enter(int account, const Frame& f);
    void end(int owner);
    int seated(const Room& r);

    PrivateHost& host_;
    std::map<int, Room> rooms_;  // by owner
};

}  // namespace gameserver
