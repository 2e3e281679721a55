#pragma once
// The one contract between the server and its game areas: an area gets the account of a logged-in
// connection and the frame it sent, and hears when that account leaves the server.
#include <string>

#include "Frame.h"

namespace gameserver {

class GameModule {
public:
    virtual ~GameModule() = default;
    // True when the command is one of this area's (handled, answered or refused); false leaves it to the
    // next area.
    virtual bool handle(int accountId, const Frame& frame) = 0;
    // The account logged out or its connection ended.
    virtual void loggedOut(int /*accountId*/) {}

    // For callers that hold the command and the body apart.
    bool handle(int accountId, int command, const std::string& body) {
        Frame f;
        f.command = command;
        f.body = body;
        return handle(accountId, f);
    }
};

}  // namespace gameserver
