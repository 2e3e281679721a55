#include "Token.h"

#include <gtest/gtest.h>

using namespace gameserver;

TEST(GameServerToken, HexMd5OfSecretColonGid) {
    // md5("pelorin-dev-secret:1001"), computed independently with md5sum.
    EXPECT_EQ(loginToken(kDefaultTokenSecret, "1001"), "ac6dd8dd12a368a1848be25ef81211d7");
    EXPECT_TRUE(tokenMatches(kDefaultTokenSecret, "1001", "ac6dd8dd12a368a1848be25ef81211d7"));
    EXPECT_FALSE(tokenMatches("other", "1001", "ac6dd8dd12a368a1848be25ef81211d7"));
    EXPECT_FALSE(tokenMatches(kDefaultTokenSecret, "1002", "ac6dd8dd12a368a1848be25ef81211d7"));
    EXPECT_FALSE(tokenMatches(kDefaultTokenSecret, "1001", ""));
    std::string upper = "ac6dd8dd12a368a1848be25ef81211d7";
    for (char& c : upper) c = static_cast<char>(toupper(c));
    EXPECT_FALSE(tokenMatches(kDefaultTokenSecret, "1001", upper));
}
