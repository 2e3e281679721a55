/*
 * Counts the open connections against the address bound first and the overall bound second, so an
 * address at its own bound displaces only its own connections.
 */
#include "Limits.h"

#include <cstddef>

namespace gameserver {

namespace {

int oldestWithoutLogin(const std::vector<OpenConnection>& open, bool sameAddress, uint32_t address) {
    for (const OpenConnection& c : open)
        if (!c.loggedIn && (!sameAddress || c.address == address))
            return c.id;
    // Zero doubles as "none found", so a connection id must never be 0; admitConnection turns it
    // into a refusal.
    return 0;
}

}  // namespace

Admission admitConnection(const ConnectionLimits& limits, const std::vector<OpenConnection>& open,
                          uint32_t address) {
    size_t fromAddress = 0;
    for (const OpenConnection& c : open)
        if (c.address == address)
            ++fromAddress;
    Admission a;
    if (limits.maxPerAddress > 0 && fromAddress >= static_cast<size_t>(limits.maxPerAddress))
        a.evict = oldestWithoutLogin(open, true, address);
    else if (limits.maxConnections > 0 && open.size() >= static_cast<size_t>(limits.maxConnections))
        a.evict = oldestWithoutLogin(open, false, address);
    else
        return Admission{true, 0};
    a.admit = a.evict != 0;
    return a;
}

}  // namespace gameserver
