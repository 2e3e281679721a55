// The HTTP client against servers started here on 127.0.0.1 (plain and TLS with a throwaway CA).
#include <httplib.h>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "support/EngineTest.h"

namespace {

using namespace engine;
using pelorin::test::EngineTest;

// Filled by the callback that request() installs. The defaults mark a callback that has not run:
// code starts at -1, while the refused connection below reports 0, so the two cases stay distinct.
struct Result {
    bool done = false;
    bool succeed = false;
    long code = -1;
    std::string body, error, tag;
    // A default-constructed id belongs to no thread, so comparing it with the current thread fails
    // until the callback has stored a real one.
    std::thread::id thread;
};

// A test puts its server into servers_ first and then passes the raw pointer to start(). The
// listening thread uses that pointer, so the fixture has to own the server until TearDown() has
// joined the thread.
class HttpTest : public EngineTest {
protected:
    void TearDown() override {
        // Stopping comes before joining because listen_after_bind() blocks its thread until the
        // server stops; joining first would hang. The join cannot be left out either, since
        // destroying a joinable std::thread terminates the process.
        for (auto& s : servers_) s->stop();
        for (auto& t : threads_) t.join();
        EngineTest::TearDown();
    }

    // Starts a server on an ephemeral loopback port and returns the port.
    int start(httplib::Server* server) {
        server->Get("/ok", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hello", "text/plain");
        });
        server->Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("no such page", "text/plain");
        });
        server->Get("/fail", [](const httplib::Request&, httplib::Response& r) {
            r.status = 500;
            r.set_content("boom", "text/plain");
        });
        server->Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
            // Replies with the body, a bar and a word telling whether X-Extra arrived: posting
            // "a=1&b=2" without that header gives "a=1&b=2|plain".
            r.set_content(q.body + "|" + (q.has_header("X-Extra") ? "extra" : "plain"), "text/plain");
        });
        // The routes are registered before the bind and the listening thread, so no request can
        // arrive while they are still being added.
        int port = server->bind_to_any_port("127.0.0.1");
        EXPECT_GT(port, 0);
        threads_.emplace_back([server] { server->listen_after_bind(); });
        // Bounded: a failed bind never starts the server.
        for (int i = 0; i < 5000 && !server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and would not
        // compile in a function that returns int.
        EXPECT_TRUE(server->is_running());
        return port;
    }

    // Builds an autoreleased request whose callback copies what the tests check into out. The
    // callback holds the bare pointer, so the Result has to stay in place until the completion is
    // delivered or dropped.
    HttpRequest* request(const std::string& url, Result* out,
                         HttpRequest::Type type = HttpRequest::Type::GET) {
        auto* req = new HttpRequest();
        req->autorelease();
        req->setUrl(url);
        req->setRequestType(type);
        req->setTag("tag:" + url);
        req->setResponseCallback([out](HttpClient*, HttpResponse* r) {
            out->done = true;
            out->succeed = r->isSucceed();
            out->code = r->getResponseCode();
            out->body.assign(r->getResponseBody().begin(), r->getResponseBody().end());
            out->error = r->getErrorBuffer();
            out->tag = r->getHttpRequest()->getTag();
            out->thread = std::this_thread::get_id();
        });
        return req;
    }

    Result fetch(const std::string& url) {
        Result r;
        // Sending alone never fills r: completions are delivered at a frame, so the pump that
        // follows runs frames until the callback sets done, for at most 20 seconds.
        HttpClient::getInstance()->send(request(url, &r));
        EXPECT_TRUE(pumpUntil([&] { return r.done; }, 20.0)) << url;
        return r;
    }

    static int closedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed sin_port asks the system to pick a free port. getsockname() then reads the
        // choice back, and as listen() is never called on the socket, a connection to that port is
        // refused.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(fd);  // nothing listens there any more
        // The port is stored in network byte order and must be converted before it goes into a
        // URL.
        return ntohs(a.sin_port);
    }

    // A CA and a server certificate for 127.0.0.1 signed by it, made with the openssl tool.
    void makeCertificates(const std::string& dir, const std::string& ca) {
        const std::string d = dir;
        // One shell chain makes a self-signed CA, a server key with a signing request, and the
        // certificate the CA signs. With ca = "ca" the results include ca.pem, ca-server.key and
        // ca-server.pem. The subjectAltName entry is there because clients match an IP address in
        // the URL against it.
        const std::string cmd =
            "cd '" + d +
            "' && "
            "openssl req -x509 -newkey rsa:2048 -nodes -keyout " +
            ca + ".key -out " + ca +
            ".pem -days 2 "
            "-subj '/CN=Pelorin test " +
            ca +
            "' -addext basicConstraints=critical,CA:TRUE "
            "-addext keyUsage=critical,keyCertSign,cRLSign && "
            "openssl req -newkey rsa:2048 -nodes -keyout " +
            ca + "-server.key -out " + ca +
            "-server.csr "
            "-subj /CN=127.0.0.1 && "
            "printf 'subjectAltName=IP:127.0.0.1\\nbasicConstraints=CA:FALSE\\n' > ext.cnf && "
            "openssl x509 -req -in " +
            ca + "-server.csr -CA " + ca + ".pem -CAkey " + ca +
            ".key -CAcreateserial "
            "-out " +
            ca + "-server.pem -days 2 -extfile ext.cnf";
        // The steps are joined by &&, so the first failing one ends the chain and gives a non-zero
        // status. The tool's own output is discarded.
        ASSERT_EQ(std::system((cmd + " > /dev/null 2>&1").c_str()), 0);
    }

    // Held by unique_ptr so that a server keeps its address when the vector grows; the listening
    // threads hold raw pointers.
    std::vector<std::unique_ptr<httplib::Server>> servers_;
    std::vector<std::thread> threads_;
};

TEST_F(HttpTest, StatusBodyAndTagReachTheMainThread) {
    servers_.push_back(std::make_unique<httplib::Server>());
    const std::string base = "http://127.0.0.1:" + std::to_string(start(servers_.back().get()));
    struct Case {
        const char* path;
        long code;
        const char* body;
    };
    const Case cases[] = {{"/ok", 200, "hello"}, {"/missing", 404, "no such page"}, {"/fail", 500, "boom"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Result r = fetch(base + c.path);
        EXPECT_TRUE(r.succeed);  // the exchange itself worked; the status tells the rest
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.tag, "tag:" + base + c.path);
        // The callback must run on the thread that pumps the frames, not on a worker.
        EXPECT_EQ(r.thread, std::this_thread::get_id());
    }
}

TEST_F(HttpTest, PostSendsTheRawBodyAndSeveralRunAtOnce) {
    servers_.push_back(std::make_unique<httplib::Server>());
    const std::string base = "http://127.0.0.1:" + std::to_string(start(servers_.back().get()));
    // A fixed array, so the addresses given to the callbacks stay valid while all three requests
    // are outstanding.
    Result results[3];
    const std::string big(5000, 'b');  // past the size where a continue handshake would be asked for
    const std::string bodies[3] = {"a=1&b=2", "", big};
    for (int i = 0; i < 3; ++i) {
        HttpRequest* req = request(base + "/echo", &results[i], HttpRequest::Type::POST);
        // The length is passed explicitly, which also covers the empty body; its echo is just
        // "|plain".
        req->setRequestData(bodies[i].data(), bodies[i].size());
        HttpClient::getInstance()->send(req);
    }
    EXPECT_TRUE(pumpUntil([&] { return results[0].done && results[1].done && results[2].done; }, 20.0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(results[i].code, 200);
        EXPECT_EQ(results[i].body, bodies[i] + "|plain");
    }
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0);
}

TEST_F(HttpTest, CompletionWaitsForAFrameAndSkipsAGoneOwner) {
    servers_.push_back(std::make_unique<httplib::Server>());
    const std::string url = "http://127.0.0.1:" + std::to_string(start(servers_.back().get())) + "/ok";
    Result r;
    HttpClient::getInstance()->send(request(url, &r));
    // Without frames nothing is delivered, however long the worker has been done.
    for (int i = 0; i < 200 && Director::getInstance()->getPendingTaskCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above waits up to 2 seconds (200 x 10 ms) for the completion to be queued. Being
    // queued must not run the callback; the single step() below does.
    EXPECT_FALSE(r.done);
    step();
    EXPECT_TRUE(r.done);

    bool called = false;
    // The value 1 is irrelevant. What counts is the lifetime: the request is tied to this owner.
    auto owner = std::make_shared<int>(1);
    auto* req = new HttpRequest();
    req->autorelease();
    req->setUrl(url);
    req->setResponseCallback([&](HttpClient*, HttpResponse*) { called = true; }, owner);
    HttpClient::getInstance()->send(req);
    // Released before any frame has run, so the owner is already gone when the completion comes up
    // for delivery.
    owner.reset();
    // Waits on the pending count because the callback is expected not to run and so cannot signal
    // the end.
    EXPECT_TRUE(pumpUntil([] { return HttpClient::getInstance()->pendingCount() == 0; }, 20.0));
    EXPECT_FALSE(called);

    // A completion dropped with the director's queue (reset) is freed, never run.
    Result dropped;
    HttpClient::getInstance()->send(request(url, &dropped));
    for (int i = 0; i < 500 && Director::getInstance()->getPendingTaskCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above lets the completion reach the queue first, so that reset() drops a queued
    // completion rather than one still in flight.
    Director::getInstance()->reset();
    // A dropped completion must still lower the count, or the client would look busy for ever.
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0);
    EXPECT_FALSE(dropped.done);

    HttpRequest tagged;
    // Longer than a tag may be: 300 characters are cut to 255.
    tagged.setTag(std::string(300, 't'));
    EXPECT_EQ(tagged.getTag().size(), 255u);
}

TEST_F(HttpTest, RefusedConnectionIsAnUnsuccessfulResponse) {
    Result r = fetch("http://127.0.0.1:" + std::to_string(closedPort()) + "/ok");
    EXPECT_FALSE(r.succeed);
    // 0 means that the callback ran but no HTTP status was received; -1 would mean it never ran.
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpTest, OfflineFailsAtOnceWithoutReachingTheServerUntilReset) {
    servers_.push_back(std::make_unique<httplib::Server>());
    // Atomic because the handler increments it on a server thread while the test reads it here.
    std::atomic<int> hits{0};
    servers_.back()->Get("/count", [&](const httplib::Request&, httplib::Response& r) {
        ++hits;
        r.set_content("counted", "text/plain");
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(start(servers_.back().get())) + "/count";
    HttpClient* client = HttpClient::getInstance();
    client->setOffline(true);
    Result r;
    client->send(request(url, &r));
    EXPECT_FALSE(r.done);  // still delivered at a frame, like any completion
    // The failure is already queued when send() returns, so no waiting loop is needed and one
    // step() delivers it.
    EXPECT_EQ(Director::getInstance()->getPendingTaskCount(), 1u);
    step();
    ASSERT_TRUE(r.done);
    EXPECT_FALSE(r.succeed);
    EXPECT_EQ(r.error, "offline");
    EXPECT_EQ(r.thread, std::this_thread::get_id());
    EXPECT_EQ(hits.load(), 0);
    EXPECT_EQ(client->pendingCount(), 0);

    client->resetSettings();
    Result online = fetch(url);
    EXPECT_TRUE(online.succeed);
    // Exactly one hit shows that the route does count, which gives the earlier zero its meaning,
    // and that the offline request was not sent later.
    EXPECT_EQ(hits.load(), 1);
}

TEST_F(HttpTest, TlsTrustsOnlyTheConfiguredAuthority) {
    const std::string dir = writableDir();
    makeCertificates(dir, "ca");
    // A second, unrelated authority; the test uses its other.pem and leaves its server certificate
    // alone.
    makeCertificates(dir, "other");
    servers_.push_back(std::make_unique<httplib::SSLServer>((dir + "ca-server.pem").c_str(),
                                                            (dir + "ca-server.key").c_str()));
    // is_valid() is false when the certificate or key could not be loaded, so the test stops here
    // instead of failing later as a refused connection.
    ASSERT_TRUE(servers_.back()->is_valid());
    const std::string url = "https://127.0.0.1:" + std::to_string(start(servers_.back().get())) + "/ok";

    HttpClient::getInstance()->setSslCaFile(dir + "ca.pem");
    Result trusted = fetch(url);
    EXPECT_TRUE(trusted.succeed) << trusted.error;
    EXPECT_EQ(trusted.code, 200);
    EXPECT_EQ(trusted.body, "hello");

    struct Case {
        const char* what;
        std::string ca;
    };
    const Case refused[] = {{"another authority", dir + "other.pem"}, {"the system's authorities", ""}};
    // Server, certificate and URL stay the same as in the successful fetch, so a refusal can come
    // only from the changed CA setting.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        HttpClient::getInstance()->setSslCaFile(c.ca);
        Result r = fetch(url);
        EXPECT_FALSE(r.succeed);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.body.empty());
    }
}

}  // namespace
