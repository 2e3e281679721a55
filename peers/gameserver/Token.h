#pragma once
// Login tokens: the web service issues them, the game server checks LOGIN's sign against them.
#include <string>

namespace gameserver {

constexpr const char* kDefaultTokenSecret = "pelorin-dev-secret";

// Lower-case hex MD5 of (secret + ":" + gid). The web service keeps its own copy of this formula.
std::string loginToken(const std::string& secret, const std::string& gid);
// Compares in time independent of where the texts differ.
bool tokenMatches(const std::string& secret, const std::string& gid, const std::string& sign);

}  // namespace gameserver
