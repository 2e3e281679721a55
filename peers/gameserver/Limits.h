#pragma once
// Bounds that keep a few hostile connections from locking good clients out: how many connections,
// how many from one address, and how long a connection may go without a login or sit on half a frame.
#include <cstdint>
#include <vector>

namespace gameserver {

struct ConnectionLimits {
    int maxConnections = 256;  // all connections; 0: no bound
    int maxPerAddress = 128;   // from one IPv4 address (local clients share one); 0: no bound
    double loginSeconds = 30;  // from connecting (or logging out) to a login; 0: no bound
    double frameSeconds = 10;  // a frame begun and not finished; 0: no bound
};

// An open connection as admission sees it.
struct OpenConnection {
    int id = 0;
    uint32_t address = 0;
    bool loggedIn = false;
};

struct Admission {
    bool admit = false;
    int evict = 0;  // connection to close to make room, 0 for none
};

// A new connection from `address` when `open` (oldest first) are open. At a bound the oldest connection
// without a login (of that address, for the address bound) makes room; logged-in ones are never closed,
// so when only they fill a bound the newcomer is refused.
Admission admitConnection(const ConnectionLimits& limits, const std::vector<OpenConnection>& open,
                          uint32_t address);

}  // namespace gameserver
