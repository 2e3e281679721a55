// A paid recharge order reaches the purse the lobby shows: the game server's, with its notice, once.
#include "WebServiceFixture.h"

#include "GameCmd.pb.h"
#include "GameServer.h"
#include "TestClient.h"

using namespace webtest;

namespace {

class Recharge : public WebServiceFixture {
protected:
    void configure(webservice::WebServiceOptions& o) override {
        gameserver::ServerOptions g;
        g.clock = std::make_shared<gameserver::ManualClock>();
        g.log = [](const std::string&) {};
        game = std::make_unique<gameserver::GameServer>(g);
        ASSERT_TRUE(game->start());
        o.creditCoins = [this](int gid, int64_t coins) { return game->creditRecharge(gid, coins); };
    }
    void TearDown() override { game->stop(); }
    std::unique_ptr<gameserver::GameServer> game;
};

TEST_F(Recharge, APaidOrderIsCreditedOnTheGameServerOnce) {
    webservice::NewAccount n;
    n.name = "payer";
    n.password = "secret1";
    const int gid = service->addAccount(n);
    ASSERT_GT(gid, 0);
    ASSERT_TRUE(game->addPlayer(gid, "付款人", 1000));
    const int64_t world = game->ledger().total();
    gameserver::test::TestClient lobby;
    ASSERT_NO_FATAL_FAILURE(gameserver::test::logIn(lobby, game->port(), gid));

    auto order =
        get("/genorder", "gid=" + std::to_string(gid) +
                             "&paytype=1&product=hkpay_price298&usertoken=" + service->userToken(gid));
    ASSERT_EQ(codeOf(order), 0);
    const std::string id = str(order["info"], "orderid");
    ASSERT_TRUE(service->completeOrder(id));
    EXPECT_FALSE(service->completeOrder(id));
    base::Int32ValueChange notice;
    ASSERT_TRUE(lobby.expect(game_cmd::MONEY_CHANGE_NOTIFY, notice));
    EXPECT_EQ(notice.changed(), 29800);
    EXPECT_EQ(notice.current(), 1000 + 29800);
    EXPECT_EQ(game->player(gid)->money, 1000 + 29800);
    EXPECT_EQ(service->account(gid)->money, n.money);  // not a second time on the service's record
    // The house sold the coins: the server's money is still whole.
    EXPECT_EQ(game->ledger().total(), world);

    // A paid hammer: its coins and the egg's prize land in the same purse.
    order = get("/genorder", "gid=" + std::to_string(gid) +
                                 "&paytype=1&product=qpt.dandan_6&usertoken=" + service->userToken(gid));
    ASSERT_EQ(codeOf(order), 0);
    ASSERT_TRUE(service->completeOrder(str(order["info"], "orderid")));
    ASSERT_TRUE(lobby.expect(game_cmd::MONEY_CHANGE_NOTIFY, notice));
    EXPECT_GT(notice.changed(), 60000);
    EXPECT_EQ(game->player(gid)->money, notice.current());
    EXPECT_EQ(service->account(gid)->money, n.money);
}

// Paid before the player was made on the game server: the coins wait for him.
TEST_F(Recharge, CoinsPaidBeforeThePlayerWasMadeWaitForHim) {
    EXPECT_TRUE(game->creditRecharge(4242, 5000));
    EXPECT_FALSE(game->creditRecharge(4242, 0));
    gameserver::test::TestClient c;
    ASSERT_TRUE(c.connect(game->port()));
    ASSERT_TRUE(c.send(gameserver::cmd::LOGIN, gameserver::test::loginRequest(4242)));
    gameserver::Frame f;
    ASSERT_TRUE(c.expect(gameserver::cmd::LOGIN_RESP, f));
    agent_msg::CreatePlayer create;
    create.set_account("4242");
    create.set_name("新人");
    create.set_sex(1);
    ASSERT_TRUE(c.send(gameserver::cmd::CREATE_PLAYER, create));
    ASSERT_TRUE(c.expect(gameserver::cmd::CREATE_PLAYER_RESP, f));
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(game->player(4242)->money, gameserver::ServerOptions{}.startMoney + 5000);
}

}  // namespace
