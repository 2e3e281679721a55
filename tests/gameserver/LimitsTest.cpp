// Which connection makes room for a newcomer at the connection bounds.
#include <gtest/gtest.h>

#include "Limits.h"

using namespace gameserver;

// Calls admitConnection directly on hand-built lists and checks both parts of its answer: whether
// the newcomer gets in and the id of the connection closed for it, 0 for none.
TEST(GameServerAdmission, OldestWithoutLoginMakesRoomAndLoggedInStay) {
    constexpr uint32_t A = 0x7f000001, B = 0x7f000002;
    ConnectionLimits limits;
    limits.maxConnections = 4;
    limits.maxPerAddress = 2;
    struct Case {
        const char* what;
        std::vector<OpenConnection> open;
        uint32_t from;
        Admission want;
    };
    // Row two: A holds connections 1 and 3, its full share of two. Connection 2 is older than 3
    // and has no login, but closing it would not free a place for A, so 3 goes.
    const Case cases[] = {
        {"room left", {{1, A, false}}, A, {true, 0}},
        {"address full: its oldest without login goes",
         {{1, A, true}, {2, B, false}, {3, A, false}},
         A,
         {true, 3}},
        {"address full of logins: refused", {{1, A, true}, {2, A, true}}, A, {false, 0}},
        {"another address is not held up by a full one", {{1, A, true}, {2, A, true}}, B, {true, 0}},
        {"all full: the oldest without login of any address goes",
         {{1, A, true}, {2, B, false}, {3, 0x7f000003, false}, {4, 0x7f000004, true}},
         A,
         {true, 2}},
        {"all full of logins: refused",
         {{1, A, true}, {2, B, true}, {3, 0x7f000003, true}, {4, 0x7f000004, true}},
         0x7f000005,
         {false, 0}},
    };
    for (const Case& c : cases) {
        Admission got = admitConnection(limits, c.open, c.from);
        EXPECT_EQ(got.admit, c.want.admit) << c.what;
        EXPECT_EQ(got.evict, c.want.evict) << c.what;
    }
    // Zero means no bound, so 1000 connections from one address still admit another.
    ConnectionLimits unbounded{0, 0, 0, 0};
    std::vector<OpenConnection> many(1000, OpenConnection{1, A, false});
    EXPECT_TRUE(admitConnection(unbounded, many, A).admit);
}
