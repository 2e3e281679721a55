// `pelorin --game lottery` and `pelorin --game match` run as real processes against their embedded servers;
// each exits 0 only when the client's figures match the server's.
#include <gtest/gtest.h>

#include "ProgramRun.h"

namespace {

pelorin::test::ProgramRun runRoad(const char* game, int boundSeconds) {
    return pelorin::test::runProgram({"--game", game, "--seed", "3"}, {}, boundSeconds);
}

TEST(LotteryRoad, BetsAcrossADrawAndMatchesTheServer) {
    const pelorin::test::ProgramRun r = runRoad("lottery", 200);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("drawn: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("own payout "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("top winners:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("result: ok"), std::string::npos) << r.out;
}

TEST(MatchRoad, SignsUpPlaysToTheEndAndMatchesTheServer) {
    const pelorin::test::ProgramRun r = runRoad("match", 150);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("match formed: prize "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ranking (winners: seats "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("result: ok"), std::string::npos) << r.out;
}

}  // namespace
