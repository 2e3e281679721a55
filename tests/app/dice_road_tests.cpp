// The dice road run as a real process against its embedded servers: it enters the dice game from the
// lobby, bets across a round and exits 0 only when the client's figures match the server's.
#include <gtest/gtest.h>

#include "ProgramRun.h"

namespace {

TEST(DiceRoad, BetsAcrossARoundAndMatchesTheServer) {
    const pelorin::test::ProgramRun r =
        pelorin::test::runProgram({"--game", "dice", "--rounds", "1", "--seed", "3"}, {}, 150);
    const std::string& transcript = r.out;
    EXPECT_EQ(r.status, 0) << transcript << r.err;
    EXPECT_NE(transcript.find("roll "), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("new purse"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("result: ok"), std::string::npos) << transcript;
}

}  // namespace
