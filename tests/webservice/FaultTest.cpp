/*
 * Puts faults into the running service's table and checks how they change the answers a client
 * gets. A test sets a fault for a path, sends a signed request to it and examines the status, the
 * body or the time taken. An entry lasts until its hits are used up or the table is cleared. The
 * fixture supplies the service, the client and the helpers that sign, send and parse.
 */
#include "WebServiceFixture.h"

#include <chrono>
#include <thread>

using namespace webservice;
using namespace webtest;

using Faults_ = WebServiceFixture;

namespace {
const std::string kLogin = "/auth/register/1";
const std::string kOwn = "buildcode=1&vercode=1";
}  // namespace

TEST_F(Faults_, EachModeShapesTheAnswerOfItsPath) {
    struct Case {
        const char* name;
        Fault fault;
        std::function<void(const httplib::Result&)> check;
    };
    // ASSERT_TRUE leaves only this lambda, not the test, but it stops a failed result from being
    // dereferenced.
    auto normal = [](const httplib::Result& res) {
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(codeOf(parse(res->body)), 0);
    };
    Fault status = Fault::withStatus(503);
    Fault malformed = Fault::malformedJson();
    Fault removed = Fault::removeMember("info.gid");
    Fault retyped = Fault::retypeMember("info.servport");
    Fault retypedNumber = Fault::retypeMember("info.gid");
    Fault dropped = Fault::dropConnection();
    Fault delayed = Fault::delay(300);
    Case cases[] = {
        {"status", status,
         [](const httplib::Result& res) {
             ASSERT_TRUE(res);
             EXPECT_EQ(res->status, 503);
         }},
        {"malformed", malformed,
         [](const httplib::Result& res) {
             ASSERT_TRUE(res);
             EXPECT_EQ(res->status, 200);
             EXPECT_TRUE(parse(res->body).HasParseError());
             // The body is broken but keeps its beginning: the nine characters compared are
             // {"code":0.
             EXPECT_EQ(res->body.compare(0, 9, "{\"code\":0"), 0);
         }},
        {"member removed", removed,
         [](const httplib::Result& res) {
             ASSERT_TRUE(res);
             auto d = parse(res->body);
             ASSERT_EQ(codeOf(d), 0);
             EXPECT_FALSE(d["info"].HasMember("gid"));
             EXPECT_TRUE(d["info"].HasMember("token"));
         }},
        {"text retyped", retyped,
         [](const httplib::Result& res) {
             ASSERT_TRUE(res);
             auto d = parse(res->body);
             ASSERT_TRUE(d["info"]["servport"].IsInt());
             // The port is normally text and becomes a number with the same value, while the
             // numeric gid becomes text. Retyping thus works in both directions.
             EXPECT_EQ(d["info"]["servport"].GetInt(), 9000);
         }},
        {"number retyped", retypedNumber,
         [](const httplib::Result& res) {
             ASSERT_TRUE(res);
             auto d = parse(res->body);
             ASSERT_TRUE(d["info"]["gid"].IsString());
         }},
        {"dropped", dropped, [](const httplib::Result& res) { EXPECT_FALSE(res); }},
        {"delayed", delayed, nullptr},
    };
    // All cases share one path, so each fault is limited to a single hit. The second request shows
    // that it is spent before the next case sets its own.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->faults().set(kLogin, c.fault.hits(1));
        auto begin = std::chrono::steady_clock::now();
        auto res = client->Get(kLogin + "?" + signedQuery(kOwn));
        if (c.check) {
            c.check(res);
        } else {
            // Only the delayed case has no check function. Its answer must be normal, just late,
            // so the time is measured from before the request.
            EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(300));
            normal(res);
        }
        normal(client->Get(kLogin + "?" + signedQuery(kOwn)));  // hit once only
    }
}

TEST_F(Faults_, PathFaultsStayOnTheirPathAndCatchAllHitsTheRest) {
    service->faults().set(kLogin, Fault::withStatus(500));
    int gid = addPlayer("alice", "pw");
    EXPECT_EQ(client->Get(kLogin + "?" + signedQuery(kOwn))->status, 500);
    EXPECT_EQ(client->Get(kLogin + "?" + signedQuery(kOwn))->status, 500);  // until cleared
    EXPECT_EQ(codeOf(get("/tree/get", user(gid))), 0);

    // The catch-all entry is added beside the login entry, which is still set. Paths without an
    // entry now give 404, the avatar image included, while login keeps its 500.
    service->faults().set(kAllPaths, Fault::withStatus(404));
    EXPECT_EQ(client->Get("/tree/get?" + signedQuery(user(gid)))->status, 404);
    EXPECT_EQ(client->Get("/images/avatars/" + std::to_string(gid) + ".jpg")->status, 404);
    EXPECT_EQ(client->Get(kLogin + "?" + signedQuery(kOwn))->status, 500);  // its own entry wins

    service->faults().clear();
    EXPECT_EQ(client->Get(kLogin + "?" + signedQuery(kOwn))->status, 200);
}

TEST_F(Faults_, MemberFaultOnAMissingMemberLeavesTheAnswer) {
    // The path breaks off at "nothing", so there is no member to remove and the answer must arrive
    // unchanged.
    service->faults().set(kLogin, Fault::removeMember("info.nothing.deeper"));
    auto d = get(kLogin, kOwn);
    EXPECT_EQ(codeOf(d), 0);
    EXPECT_TRUE(d["info"].HasMember("gid"));
    // Array members are reached by index.
    int gid = addPlayer("alice", "pw");
    // The 0 picks the first element of the info array, which turns from text into an integer.
    service->faults().set("/rank/Rich", Fault::retypeMember("info.0"));
    EXPECT_TRUE(get("/rank/Rich", user(gid))["info"][0].IsInt());
}

TEST_F(Faults_, DelayIsBoundedAndStopCutsItShort) {
    FaultTable table;
    // The table caps the delay: 60000 comes back as kMaxDelayMs.
    table.set("/x", Fault::delay(60000));
    EXPECT_EQ(table.take("/x")->delayMs, kMaxDelayMs);

    service->faults().set(kLogin, Fault::delay(kMaxDelayMs));
    auto begin = std::chrono::steady_clock::now();
    // The request blocks for the length of the delay, so it runs on its own thread and leaves this
    // one free to call stop(). The 200 ms pause gives it time to reach the service first.
    std::thread caller([this] { client->Get(kLogin + "?" + signedQuery(kOwn)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    service->stop();
    // The thread must be joined before it goes out of scope, since destroying a joinable
    // std::thread ends the program. Joining also makes the measured time include the return of the
    // interrupted request.
    caller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
}
