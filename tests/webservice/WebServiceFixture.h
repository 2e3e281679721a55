#pragma once
#include "WebService.h"
#include "WebTestClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace webtest {

class WebServiceFixture : public ::testing::Test {
protected:
    static constexpr int64_t kStart = 1767225600;  // 2026-01-01 00:00:00 UTC

    void SetUp() override {
        webservice::WebServiceOptions opt;
        opt.gamePort = 9000;
        opt.serverId = 3;
        opt.clock = [this] { return clock_.load(); };
        configure(opt);
        service = std::make_unique<webservice::WebService>(opt);
        ASSERT_TRUE(service->start());
        client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
        client->set_url_encode(false);
        client->set_read_timeout(5, 0);
    }

    virtual void configure(webservice::WebServiceOptions&) {}

    void advance(int64_t seconds) { clock_ += seconds; }

    // Signed GET like the game client; an answer that did not arrive is an empty document.
    rapidjson::Document get(const std::string& path, const std::string& own) {
        auto res = client->Get(path + "?" + signedQuery(own));
        if (!res)
            return rapidjson::Document();
        return parse(res->body);
    }

    rapidjson::Document post(const std::string& path, const std::string& own, const std::string& body) {
        auto res = client->Post(path + "?" + signedQuery(own), body, "application/x-www-form-urlencoded");
        if (!res)
            return rapidjson::Document();
        return parse(res->body);
    }

    std::string user(int gid) {
        return "gid=" + std::to_string(gid) + "&usertoken=" + service->userToken(gid);
    }

    int addPlayer(const std::string& name, const std::string& password, int vip = 0) {
        webservice::NewAccount a;
        a.name = name;
        a.password = password;
        a.vip = vip;
        a.question = 2;
        a.answer = "mum";
        return service->addAccount(a);
    }

    std::unique_ptr<webservice::WebService> service;
    std::unique_ptr<httplib::Client> client;

private:
    std::atomic<int64_t> clock_{kStart};
};

}  // namespace webtest
