// Arbitrary byte streams, cut into 1 to 32-byte reads, through the receive path of the connection,
// with the player model's and the login screen's handlers registered.
#include <cstddef>
#include <cstdint>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "FuzzCore.h"
#ifdef PELORIN_FUZZ_PROFILES
#include "FuzzProfiles.h"
#include "FuzzRewards.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzcore::startOnce();
#ifdef PELORIN_FUZZ_PROFILES
    fuzzcore::keepProfileScreens();
    fuzzcore::keepRewardScreens();
#endif
    CServerMsg* connection = CServerMsg::getInstance();
    // The first byte seeds the read sizes, so one input always cuts the same way.
    uint32_t state = size ? data[0] : 1;
    size_t pos = size ? 1 : 0;
    while (pos < size) {
        state = state * 1103515245u + 12345u;
        size_t chunk = 1 + (state >> 16) % 32;
        if (chunk > size - pos)
            chunk = size - pos;
        connection->feedBytes(reinterpret_cast<const char*>(data + pos), int(chunk));
        pos += chunk;
    }
    // Drop what is left so the next input starts clean.
    connection->disConnect();
    connection->discardBuffered();
    engine::Director::getInstance()->step(1.f / 60);
    return 0;
}
