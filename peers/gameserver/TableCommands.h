#pragma once
// A seat's commands to its table (ready, bets, look, fold, compare, swap, chat, gifts, the money
// notice): they act on the seat the server has for the account, whatever the body names.
#include "Module.h"

namespace gameserver {

class ProfileHost;

class TableCommands : public GameModule {
public:
    explicit TableCommands(ProfileHost& host) : host_(host) {}
    using GameModule::handle;
    bool handle(int accountId, const Frame& frame) override;

private:
    ProfileHost& host_;
};

}  // namespace gameserver
