#include "WebServiceFixture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <map>
#include <random>

using namespace webservice;
using namespace webtest;

namespace {

void expectLogin(const rapidjson::Document& d, int gid) {
    ASSERT_EQ(codeOf(d), 0);
    const auto& info = d["info"];
    EXPECT_EQ(num(info, "gid"), gid);
    // The game server checks this token: md5(secret + ":" + gid).
    EXPECT_EQ(str(info, "token"), md5Hex("pelorin-dev-secret:" + std::to_string(gid)));
    EXPECT_EQ(str(info, "servip"), "127.0.0.1");
    EXPECT_EQ(str(info, "servport"), "9000");
    EXPECT_EQ(num(info, "servid"), 3);
}

int gidOf(const rapidjson::Document& d) {
    return codeOf(d) == 0 ? static_cast<int>(num(d["info"], "gid")) : -1;
}

std::string base64(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (uint8_t)in[i] << 16 | (uint8_t)in[i + 1] << 8 | (uint8_t)in[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += abc[(v >> s) & 63];
    }
    if (i + 1 == in.size()) {
        unsigned v = (uint8_t)in[i] << 16;
        out += std::string{abc[(v >> 18) & 63], abc[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        unsigned v = (uint8_t)in[i] << 16 | (uint8_t)in[i + 1] << 8;
        out += std::string{abc[(v >> 18) & 63], abc[(v >> 12) & 63], abc[(v >> 6) & 63], '='};
    }
    return out;
}

std::string noisyPng(int w, int h) {
    std::mt19937 rng(7);
    std::vector<unsigned char> px(w * h * 3);
    for (auto& p : px) p = static_cast<unsigned char>(rng());
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int n) { static_cast<std::string*>(ctx)->append((char*)data, n); }, &out, w,
        h, 3, px.data(), w * 3);
    return out;
}

}  // namespace

using WebService_ = WebServiceFixture;

TEST_F(WebService_, SignatureIsCheckedOnTheQueryAsSent) {
    const std::string own = "buildcode=1&vercode=1";
    std::string good = signedQuery(own);
    std::string tampered = good;
    tampered.replace(tampered.find("vercode=1"), 9, "vercode=2");
    std::string plain = good.substr(0, good.rfind("&sign="));
    std::string upper = good;
    for (size_t i = upper.rfind("=") + 1; i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(upper[i]));
    // Well signed, but the token is not md5(product code + ts).
    std::string q =
        own + "&channel=test&ts=1767225600&v=1_._m_._l&ident=&d=a_._b_._c&token=" + md5Hex("plr1767225601");
    std::string staleToken = q + "&sign=" + md5Hex(q);

    struct Case {
        const char* name;
        std::string query;
        int code;
    } cases[] = {
        {"as the client sends it", good, 0},
        {"a byte changed after signing", tampered, kBadSign},
        {"another product code", signedQuery(own, "abc"), kBadSign},
        {"token of another ts", staleToken, kBadSign},
        {"no sign", plain, kBadSign},
        {"upper-case sign", upper, kBadSign},
        {"parameter after the sign", good + "&x=1", kBadSign},
        {"empty", "", kBadSign},
        {"garbage", "%%%&&&=&sign=%zz", kBadSign},
    };
    for (const auto& c : cases) {
        auto res = client->Get("/auth/register/1?" + c.query);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, 200) << c.name;
        EXPECT_EQ(codeOf(parse(res->body)), c.code) << c.name;
    }
}

TEST_F(WebService_, PasswordLoginTakesTheProductCodeDigest) {
    int gid = addPlayer("alice", "s3cret");
    auto digest = md5Hex("plrs3cret");
    expectLogin(get("/auth/login/0", "vercode=1&name=alice&pwd=" + digest), gid);
    EXPECT_EQ(codeOf(get("/auth/login/0", "vercode=1&name=alice&pwd=s3cret")), kBadLogin);
    EXPECT_EQ(codeOf(get("/auth/login/0", "vercode=1&name=alice&pwd=" + md5Hex("plrwrong"))), kBadLogin);
    EXPECT_EQ(codeOf(get("/auth/login/0", "vercode=1&name=bob&pwd=" + digest)), kBadLogin);
    EXPECT_EQ(codeOf(get("/auth/login/0", "vercode=1&name=&pwd=")), kBadLogin);
}

TEST_F(WebService_, PhoneLoginWithCodeThenWithCachedToken) {
    auto first = get("/auth/login/2", "buildcode=1&phone=13800138000&vercode=123456");
    int gid = gidOf(first);
    expectLogin(first, gid);
    EXPECT_EQ(str(first["info"], "phone"), "13800138000");  // the client caches phone and token from here
    EXPECT_EQ(str(first["info"], "myPhone"), "13800138000");
    EXPECT_EQ(gidOf(get("/auth/login/2", "buildcode=1&phone=13800138000&vercode=123456")), gid);

    std::string token = str(first["info"], "token");
    expectLogin(get("/auth/login/2", "buildcode=1&authphone=13800138000&authtoken=" + token), gid);

    EXPECT_EQ(codeOf(get("/auth/login/2", "buildcode=1&authphone=13800138000&authtoken=" + md5Hex("x"))),
              kAuthExpired);
    EXPECT_EQ(codeOf(get("/auth/login/2", "buildcode=1&authphone=13900000000&authtoken=" + token)),
              kAuthExpired);
    EXPECT_EQ(codeOf(get("/auth/login/2", "buildcode=1&phone=13800138000&vercode=654321")), kBadSmsCode);
    EXPECT_EQ(codeOf(get("/auth/login/2", "buildcode=1&phone=23800138000&vercode=123456")), kBadParam);
}

TEST_F(WebService_, WechatLoginWithCodeThenWithOpenid) {
    service->addWechatCode("code-1", "openid-1", "小明");
    auto first = get("/auth/register/6", "buildcode=1&authcode=code-1&channel=test&ident=");
    int gid = gidOf(first);
    expectLogin(first, gid);
    const auto& wx = first["info"]["wechatInfo"];
    EXPECT_EQ(str(wx, "openid"), "openid-1");
    EXPECT_EQ(str(wx, "nickname"), "小明");
    EXPECT_EQ(str(wx, "expired"), std::to_string(kStart + 7 * 86400));

    // A code is good once; the open id logs in until it expires.
    EXPECT_EQ(codeOf(get("/auth/register/6", "buildcode=1&authcode=code-1")), kAuthExpired);
    expectLogin(get("/auth/register/6", "buildcode=1&openid=openid-1"), gid);
    EXPECT_EQ(codeOf(get("/auth/register/6", "buildcode=1&openid=unknown")), kAuthExpired);
    advance(7 * 86400);
    EXPECT_EQ(codeOf(get("/auth/register/6", "buildcode=1&openid=openid-1")), kAuthExpired);

    // An unregistered code still logs in, as a new WeChat account.
    auto other = get("/auth/register/6", "buildcode=1&authcode=code-2");
    EXPECT_NE(gidOf(other), gid);
    EXPECT_NE(str(other["info"]["wechatInfo"], "openid"), "<absent>");
}

TEST_F(WebService_, QuickLoginMakesANewAccountEachTime) {
    auto a = get("/auth/register/1", "buildcode=1&vercode=1");
    auto b = get("/auth/register/1", "buildcode=1&vercode=1");
    expectLogin(a, gidOf(a));
    expectLogin(b, gidOf(b));
    EXPECT_EQ(gidOf(a), AccountStore::kFirstGid);
    EXPECT_NE(gidOf(a), gidOf(b));
    EXPECT_FALSE(a["info"].HasMember("isBindphone"));
    EXPECT_FALSE(a["info"].HasMember("wechatInfo"));
}

TEST_F(WebService_, AccountRequestsNeedTheAccountsOwnUserToken) {
    int me = addPlayer("alice", "pw");
    int other = addPlayer("bob", "pw");
    const std::string mine = "&usertoken=" + service->userToken(me);
    for (const char* path :
         {"/tree/get", "/mails/list", "/card/check", "/gmnotice", "/rank/Rich", "/genorder"}) {
        EXPECT_EQ(codeOf(get(path, user(me))), std::string(path) == "/genorder" ? kNoSuchOrder : 0) << path;
        EXPECT_EQ(codeOf(get(path, "gid=" + std::to_string(other) + mine)), kBadUserToken) << path;
        EXPECT_EQ(codeOf(get(path, "gid=" + std::to_string(me) + "&usertoken=")), kBadUserToken) << path;
        EXPECT_EQ(codeOf(get(path, "gid=999999" + mine)), kBadUserToken) << path;
    }
    EXPECT_EQ(codeOf(get("/no/such/path", user(me))), kUnknownPath);
}

TEST_F(WebService_, PasswordResetGrantIsItsOwnAndUsedOnce) {
    int gid = addPlayer("alice", "old");
    EXPECT_EQ(codeOf(get("/auth/resetpasswd/check", "name=alice&pwdq=2&pwda=dad")), kBadReset);
    EXPECT_EQ(codeOf(get("/auth/resetpasswd/check", "name=alice&pwdq=1&pwda=mum")), kBadReset);
    auto check = get("/auth/resetpasswd/check", "name=alice&pwdq=2&pwda=mum");
    ASSERT_EQ(codeOf(check), 0);
    EXPECT_EQ(num(check["info"], "gid"), gid);
    std::string grant = str(check["info"], "usertoken");
    EXPECT_NE(grant, service->userToken(gid));

    EXPECT_EQ(codeOf(get("/auth/resetpasswd/reset", "gid=" + std::to_string(gid) + "&usertoken=" +
                                                        service->userToken(gid) + "&pwd=new")),
              kBadReset);
    auto reset =
        get("/auth/resetpasswd/reset", "gid=" + std::to_string(gid) + "&usertoken=" + grant + "&pwd=new");
    EXPECT_EQ(codeOf(reset), 0);
    EXPECT_EQ(str(reset, "msg"), "密码重置成功");
    EXPECT_EQ(codeOf(get("/auth/resetpasswd/reset",
                         "gid=" + std::to_string(gid) + "&usertoken=" + grant + "&pwd=x")),
              kBadReset);
    expectLogin(get("/auth/login/0", "vercode=1&name=alice&pwd=" + md5Hex("plrnew")), gid);
    EXPECT_EQ(codeOf(get("/auth/login/0", "vercode=1&name=alice&pwd=" + md5Hex("plrold"))), kBadLogin);
}

TEST_F(WebService_, PhoneBindingChecksCodeAndOwner) {
    int me = addPlayer("alice", "pw");
    int other = addPlayer("bob", "pw");
    EXPECT_EQ(codeOf(get("/auth/bind", user(me) + "&buildcode=1&phone=13800138000&vercode=1")), kBadSmsCode);
    auto bound = get("/auth/bind", user(me) + "&buildcode=1&phone=13800138000&vercode=123456");
    ASSERT_EQ(codeOf(bound), 0);
    EXPECT_TRUE(bound["info"].HasMember("isBindphone"));
    EXPECT_EQ(str(bound["info"], "myPhone"), "13800138000");
    EXPECT_EQ(codeOf(get("/auth/bind", user(other) + "&buildcode=1&phone=13800138000&vercode=123456")),
              kPhoneTaken);
    EXPECT_EQ(str(get("/auth/login/0", "vercode=1&name=alice&pwd=" + md5Hex("plrpw"))["info"], "myPhone"),
              "13800138000");
}

TEST_F(WebService_, MailIsSentReadAndCounted) {
    int alice = addPlayer("alice", "pw");
    int bob = addPlayer("bob", "pw");
    service->addSystemMail(bob, "欢迎", "系统邮件");
    // The text travels URL-encoded as the whole body, outside the signature.
    ASSERT_EQ(
        codeOf(post("/mails/send", "toid=" + std::to_string(bob) + "&" + user(alice), "a%20b%E4%B8%AD")), 0);
    EXPECT_EQ(codeOf(post("/mails/send", "toid=99999&" + user(alice), "x")), kNoSuchAccount);
    EXPECT_EQ(codeOf(post("/mails/send", "toid=" + std::to_string(bob) + "&" + user(alice), "")), kBadParam);

    EXPECT_EQ(str(get("/mails/count", user(bob)), "count"), "2");
    auto list = get("/mails/list", user(bob));
    ASSERT_EQ(codeOf(list), 0);
    const auto& lists = list["lists"];
    EXPECT_EQ(num(lists, "csys"), 1);
    EXPECT_EQ(num(lists, "cUser"), 1);
    const auto& mail = lists["userList"][0];
    EXPECT_EQ(str(mail, "content"), "a b中");
    EXPECT_EQ(num(mail, "from_id"), alice);
    EXPECT_EQ(str(mail, "from_name"), "玩家" + std::to_string(alice));
    EXPECT_EQ(num(mail, "gid"), bob);
    EXPECT_EQ(num(mail, "status"), 0);
    EXPECT_EQ(str(mail, "ctime"), "2026-01-01 00:00:00");
    int mailId = static_cast<int>(num(mail, "id"));

    EXPECT_EQ(codeOf(get("/mails/read", "mailid=" + std::to_string(mailId) + "&" + user(alice))), kBadParam);
    EXPECT_EQ(codeOf(get("/mails/read", "mailid=" + std::to_string(mailId) + "&" + user(bob))), 0);
    EXPECT_EQ(str(get("/mails/count", user(bob)), "count"), "1");
    EXPECT_EQ(str(get("/mails/count", user(alice)), "count"), "0");
}

TEST_F(WebService_, OrdersPrepayAndCards) {
    int alice = addPlayer("alice", "pw");
    int bob = addPlayer("bob", "pw");
    EXPECT_EQ(codeOf(get("/genorder", "buildcode=1&gid=" + std::to_string(alice) +
                                          "&product=nothing&usertoken=" + service->userToken(alice))),
              kNoSuchOrder);
    auto order = get("/genorder", "gid=" + std::to_string(alice) +
                                      "&paytype=9&product=card_week&usertoken=" + service->userToken(alice));
    ASSERT_EQ(codeOf(order), 0);
    const auto& info = order["info"];
    EXPECT_EQ(str(info, "productid"), "card_week");
    EXPECT_EQ(str(info, "price"), "6.00");
    EXPECT_EQ(str(info, "product_name"), "周卡");
    std::string id = str(info, "orderid");
    ASSERT_EQ(service->order(id)->payType, 9);

    auto prepay = get("/auth/" + id + "/wxprepay", user(alice));
    ASSERT_EQ(codeOf(prepay), 0);
    for (const char* m : {"partnerid", "prepayid", "noncestr", "package", "timestamp", "sign"}) {
        EXPECT_NE(str(prepay["info"], m), "<absent>") << m;
    }
    EXPECT_EQ(codeOf(get("/auth/" + id + "/wxprepay", user(bob))), kNoSuchOrder);
    EXPECT_EQ(codeOf(get("/auth/123/wxprepay", user(alice))), kNoSuchOrder);

    // No card before the payment arrives; the client's own word (smsnotice) credits nothing.
    EXPECT_EQ(codeOf(get("/smsnotice", user(alice) + "&orderid=" + id + "&product=card_week")), 0);
    EXPECT_EQ(num(get("/card/check", user(alice))["info"], "weekCardTime"), 0);
    ASSERT_TRUE(service->completeOrder(id));
    EXPECT_FALSE(service->completeOrder(id));

    auto check = get("/card/check", user(alice));
    EXPECT_EQ(num(check["info"], "canGetWeekToday"), 1);
    EXPECT_EQ(num(check["info"], "canGetMonthToday"), 0);
    EXPECT_EQ(num(check["info"], "weekCardTime"), 7 * 86400);
    int64_t money = service->account(alice)->money;
    auto got = get("/card/get", user(alice));
    EXPECT_EQ(num(got["info"], "isGetWeekToday"), 1);
    EXPECT_EQ(num(got["info"], "isGetMonthToday"), 0);
    EXPECT_EQ(str(got["info"], "weekreward"), "周卡每日奖励：20000金币");
    EXPECT_EQ(service->account(alice)->money, money + 20000);
    EXPECT_EQ(num(get("/card/get", user(alice))["info"], "isGetWeekToday"), 0);  // once a day
    advance(86400);
    EXPECT_EQ(num(get("/card/check", user(alice))["info"], "canGetWeekToday"), 1);
    EXPECT_EQ(codeOf(get("/auth/" + id + "/wxprepay", user(alice))), kNoSuchOrder);  // paid already
}

TEST_F(WebService_, MoneyTreeGrowsWithVipAndIsHarvested) {
    int gid = addPlayer("alice", "pw", 2);
    auto fresh = get("/tree/get", user(gid));
    EXPECT_EQ(num(fresh["info"], "coin"), 0);
    EXPECT_EQ(num(fresh["info"], "speed"), 2000);
    EXPECT_EQ(num(fresh["info"], "maxcoin"), 48000);
    EXPECT_EQ(num(fresh["info"], "nexttime"), 3600);
    EXPECT_FALSE(fresh["info"].HasMember("getcoin"));

    advance(2 * 3600 + 100);
    EXPECT_EQ(num(get("/tree/get", user(gid))["info"], "coin"), 4000);
    int64_t money = service->account(gid)->money;
    auto harvest = get("/tree/do", user(gid));
    EXPECT_EQ(num(harvest["info"], "getcoin"), 4000);
    EXPECT_EQ(num(harvest["info"], "coin"), 0);
    EXPECT_EQ(service->account(gid)->money, money + 4000);
    EXPECT_EQ(num(get("/tree/do", user(gid))["info"], "getcoin"), 0);

    advance(100 * 3600);
    EXPECT_EQ(num(get("/tree/get", user(gid))["info"], "coin"), 48000);  // capped
}

TEST_F(WebService_, RankingsAndBoardsCarryTheirMembers) {
    webservice::NewAccount rich;
    rich.name = "rich";
    rich.nickname = "富\"豪\\\n\x01";  // escaped in the answer, whole after parsing
    rich.money = 9000000;
    rich.vip = 5;
    int richGid = service->addAccount(rich);
    int me = addPlayer("alice", "pw");

    auto r = get("/rank/Rich", user(me));
    ASSERT_TRUE(r["info"].IsArray());
    ASSERT_EQ(r["info"].Size(), 2u);
    const auto& top = r["info"][0];
    EXPECT_EQ(str(top, "gid"), std::to_string(richGid));
    EXPECT_EQ(str(top, "rank"), "1");
    EXPECT_EQ(str(top, "viplevel"), "5");
    EXPECT_EQ(str(top, "value"), "9000000");
    EXPECT_EQ(str(top, "nick"), "富\"豪\\\n\x01");
    EXPECT_EQ(str(top, "avatar"), "/images/avatars/" + std::to_string(richGid) + ".jpg");
    for (const char* type : {"Charm", "Max", "Ssl"}) {
        EXPECT_TRUE(get(std::string("/rank/") + type, user(me))["info"].IsArray()) << type;
    }
    EXPECT_EQ(codeOf(get("/rank/Other", user(me))), kBadParam);

    auto war = get("/game/warrank", user(me));
    ASSERT_TRUE(war["info"].IsObject());
    // The five boards under the keys the table reads, each row's figure under its board's key.
    const std::pair<const char*, const char*> boards[] = {{"tdbet", "totalwin"},
                                                          {"tdbanker", "totalwin"},
                                                          {"yesbet", "totalwin"},
                                                          {"yesbanker", "totalwin"},
                                                          {"tdhongbao", "totalcost"}};
    for (const auto& [tab, value] : boards) {
        ASSERT_TRUE(war["info"].HasMember(tab)) << tab;
        const auto& board = war["info"][tab];
        EXPECT_NE(str(board, "my"), "<absent>");
        ASSERT_TRUE(board["ranks"].IsArray());
        EXPECT_EQ(str(board["ranks"][0], value), "0") << tab;
        EXPECT_EQ(str(board["ranks"][0], "value"), "<absent>") << tab;
    }
    EXPECT_FALSE(war["info"].HasMember("1"));
    auto seats = get("/game/warseat", user(me));
    EXPECT_EQ(num(seats["info"]["hao"], "gid"), richGid);
    EXPECT_EQ(num(seats["info"]["hao"], "vip"), 5);
    EXPECT_EQ(str(seats["info"]["hao"], "money"), "9000000");
    EXPECT_TRUE(seats["info"].HasMember("lucky"));

    auto extra = get("/game/sslext", user(me));
    for (const char* m : {"xLastBigtime", "xLastBignick", "xLastBigtype", "xLastBigreward", "xLastBigvip",
                          "xLastBiggid", "vTimeBaozi", "vBaoziCoin", "vTime3A", "V3Acoin"}) {
        EXPECT_NE(str(extra["info"], m), "<absent>") << m;
    }
    auto egg = get("/game/zadanrank", user(me));
    EXPECT_EQ(str(egg["info"][0], "name"), "幸运星");
    EXPECT_TRUE(get("/game/zadanmsg", user(me))["info"][0].IsString());
}

class WebServiceBoards : public WebServiceFixture {
    void configure(webservice::WebServiceOptions& opt) override { opt.internalKey = kKey; }

protected:
    static constexpr const char* kKey = "boards-key";
    // One account's figures of a settled round, as the game server posts them.
    int round(int gid, int64_t bet, int64_t banker, int64_t bag) {
        const std::string body = "{\"rows\":[{\"gid\":" + std::to_string(gid) +
                                 ",\"bet\":" + std::to_string(bet) + ",\"banker\":" + std::to_string(banker) +
                                 ",\"bag\":" + std::to_string(bag) + "}]}";
        auto res = client->Post("/internal/warround?sig=" + md5Hex(std::string(kKey) + ":" + body), body,
                                "application/json");
        return res ? res->status : 0;
    }
    // Each board's figure for gid ("" when the account has no row there).
    std::map<std::string, std::string> figures(int viewer, int gid) {
        std::map<std::string, std::string> out;
        auto war = get("/game/warrank", user(viewer));
        for (const auto& [tab, value] : {std::pair<const char*, const char*>{"tdbet", "totalwin"},
                                         {"tdbanker", "totalwin"},
                                         {"yesbet", "totalwin"},
                                         {"yesbanker", "totalwin"},
                                         {"tdhongbao", "totalcost"}}) {
            out[tab] = "";
            if (!war["info"].IsObject() || !war["info"].HasMember(tab))
                continue;
            for (const auto& row : war["info"][tab]["ranks"].GetArray())
                if (str(row, "gid") == std::to_string(gid))
                    out[tab] = str(row, value);
        }
        return out;
    }
};

// Yesterday's boards hold the rows of the service's previous day; a day without rounds leaves them empty.
TEST_F(WebServiceBoards, YesterdaysBoardsHoldTheDayBefore) {
    const int me = addPlayer("alice", "pw");
    const int other = addPlayer("bob", "pw");
    ASSERT_EQ(round(me, 500, 70, 800000), 200);
    ASSERT_EQ(round(other, -300, 0, 0), 200);
    using Row = std::map<std::string, std::string>;
    struct Step {
        int64_t advance;  // seconds on the service's clock before looking
        int64_t bet;      // a further round of mine, 0 for none
        Row mine;
        Row others;
    };
    const Step steps[] = {
        // 2026-01-01 23:59:59: still the first day.
        {86399,
         0,
         {{"tdbet", "500"}, {"tdbanker", "70"}, {"yesbet", "0"}, {"yesbanker", "0"}, {"tdhongbao", "800000"}},
         {{"tdbet", "-300"}, {"yesbet", "0"}}},
        // Midnight: the first day's rows move to yesterday's boards.
        {1,
         20,
         {{"tdbet", "20"}, {"tdbanker", "0"}, {"yesbet", "500"}, {"yesbanker", "70"}, {"tdhongbao", "0"}},
         {{"tdbet", "0"}, {"yesbet", "-300"}}},
        // Two days on: yesterday had no round.
        {2 * 86400, 0, {{"tdbet", "0"}, {"yesbet", "0"}, {"yesbanker", "0"}}, {{"yesbet", "0"}}},
    };
    for (const Step& s : steps) {
        advance(s.advance);
        if (s.bet != 0) {
            ASSERT_EQ(round(me, s.bet, 0, 0), 200);
        }
        const Row mine = figures(me, me);
        for (const auto& [tab, value] : s.mine)
            EXPECT_EQ(mine.at(tab), value) << tab << " after " << s.advance;
        const Row theirs = figures(me, other);
        for (const auto& [tab, value] : s.others)
            EXPECT_EQ(theirs.at(tab), value) << tab << " after " << s.advance;
    }
}

TEST_F(WebService_, NoticesAndVersionCheck) {
    int me = addPlayer("alice", "pw");
    auto n = get("/gmnotice", user(me));
    ASSERT_TRUE(n["gonggao"].IsArray());
    ASSERT_TRUE(n["huodong"].IsArray());
    const auto& first = n["gonggao"][0];
    for (const char* m : {"id", "tag", "type", "status"}) EXPECT_NE(num(first, m), -999) << m;
    for (const char* m : {"name", "title", "content", "content_time", "tips"})
        EXPECT_NE(str(first, m), "<absent>") << m;

    // Without a newer version the answer has no "force", so the client shows nothing.
    auto none = get("/checkupdate", "verCode=5");
    ASSERT_EQ(codeOf(none), 0);
    EXPECT_FALSE(none["info"].HasMember("force"));
}

class WebServiceUpdate : public WebServiceFixture {
    void configure(webservice::WebServiceOptions& opt) override {
        opt.latestVerCode = 10;
        opt.minVerCode = 5;
        opt.updateUrl = "http://127.0.0.1/app.apk";
        opt.changelog = "修复";
    }
};

TEST_F(WebServiceUpdate, OlderClientsAreToldToUpdate) {
    struct Case {
        const char* ver;
        int64_t force;  // -999 = no "force"
    } cases[] = {{"4", 1}, {"5", 0}, {"9", 0}, {"10", -999}, {"", 1}};
    for (const auto& c : cases) {
        auto d = get("/checkupdate", std::string("verCode=") + c.ver);
        EXPECT_EQ(num(d["info"], "force"), c.force) << c.ver;
        if (c.force != -999) {
            EXPECT_EQ(str(d["info"], "updateurl"), "http://127.0.0.1/app.apk");
            EXPECT_EQ(str(d["info"], "changelog"), "修复");
        }
    }
}

TEST_F(WebService_, AvatarsAreRealJpegsAndUploadsReplaceThem) {
    int me = addPlayer("alice", "pw");
    auto pic = client->Get("/images/avatars/" + std::to_string(me) + ".jpg");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->status, 200);
    EXPECT_EQ(pic->get_header_value("Content-Type"), "image/jpeg");
    int w = 0, h = 0, n = 0;
    ASSERT_EQ(pic->body.compare(0, 3, "\xFF\xD8\xFF"), 0);
    ASSERT_TRUE(
        stbi_info_from_memory((const unsigned char*)pic->body.data(), (int)pic->body.size(), &w, &h, &n));

    for (const char* missing :
         {"/images/avatars/999999.jpg", "/images/avatars/0.jpg", "/images/avatars/x.jpg"}) {
        auto res = client->Get(missing);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << missing;
    }

    // A picture bigger than a form body is usually allowed to be, posted as the client does.
    std::string png = noisyPng(120, 90);
    std::string body = base64(png);
    ASSERT_GT(body.size(), 16384u);
    ASSERT_EQ(codeOf(post("/iosupload", user(me), body)), 0);
    auto after = client->Get("/images/avatars/" + std::to_string(me) + ".jpg");
    ASSERT_TRUE(after);
    ASSERT_EQ(after->body.compare(0, 3, "\xFF\xD8\xFF"), 0);
    ASSERT_TRUE(
        stbi_info_from_memory((const unsigned char*)after->body.data(), (int)after->body.size(), &w, &h, &n));
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 90);

    EXPECT_EQ(codeOf(post("/iosupload", user(me), "not base64!")), kBadPicture);
    EXPECT_EQ(codeOf(post("/iosupload", user(me), base64("plain text, not a picture"))), kBadPicture);
    EXPECT_EQ(codeOf(post("/iosupload", user(me), base64(png.substr(0, 100)))), kBadPicture);
}

TEST_F(WebService_, RequestLogHoldsPathParamsAndBody) {
    int alice = addPlayer("alice", "pw");
    service->clearRequests();
    post("/mails/send", "toid=" + std::to_string(alice) + "&" + user(alice), "hi%20there");
    get("/tree/get", user(alice));
    auto log = service->requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].path, "/mails/send");
    EXPECT_EQ(log[0].body, "hi%20there");
    EXPECT_EQ(*findParam(log[0].params, "toid"), std::to_string(alice));
    EXPECT_EQ(log[1].path, "/tree/get");
    EXPECT_EQ(log[1].query.substr(0, 4), "gid=");
    EXPECT_EQ(*findParam(log[1].params, "channel"), "test");
}
