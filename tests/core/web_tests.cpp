// Requests as the web service receives them, and avatar downloads into the open screens.
#include "HttpCusClient.h"
#include "PeersFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureCache.h"
#include "gameLayer.h"
#include "rankLayer.h"
#include "roomLayer.h"
#include "webviewLayer.h"

namespace coretest {
namespace {

// Checks requests from the receiving side: the client sends, settleHttp() lets the exchange
// finish, and the service's own log shows what arrived. SetUp logs in through the quick button,
// waits for the lobby and clears the log last, so counts start from zero for each test. The tests
// with avatars and rankings go on to check that the replies reach the open screens.
class CoreWebTest : public PeersTest {
protected:
    void SetUp() override {
        PeersTest::SetUp();
        enterLogin();
        ASSERT_TRUE(tap(button("Panel_2", "Button_6")));
        ASSERT_TRUE(waitLobby());
        settleHttp();
        web->clearRequests();
        // Login has stored the account id by now; read earlier, it might not be the id of this
        // session.
        gid = engine::Settings::getInstance()->getIntegerForKey("accountId");
    }
    HttpCusClient* client() { return HttpCusClient::getInstance(); }
    // Returns copies in the order of arrival, matched on the path alone, since the query is a
    // separate field.
    std::vector<webservice::LoggedRequest> requestsTo(const std::string& path) {
        std::vector<webservice::LoggedRequest> out;
        for (auto& r : web->requests())
            if (r.path == path)
                out.push_back(r);
        return out;
    }
    int gid = 0;
};

TEST_F(CoreWebTest, MailTextTravelsEncodedInTheBodyOnly) {
    client()->sendMailNormal(gid, "a b");
    // The overlay covers the time from sending to the reply, so it is checked before settling and
    // again at the end.
    EXPECT_TRUE(CoreUi::isBusy());
    settleHttp();
    auto sent = requestsTo("/mails/send");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].body, "a%20b");
    // rfind with position 0 matches only at the start, which makes this a prefix test. It stops at
    // "usertoken=" because the token's value differs between sessions.
    EXPECT_EQ(
        sent[0].query.rfind("toid=" + std::to_string(gid) + "&gid=" + std::to_string(gid) + "&usertoken=", 0),
        0u);
    EXPECT_EQ(sent[0].query.find("a%20b"), std::string::npos);
    EXPECT_FALSE(CoreUi::isBusy());
}

TEST_F(CoreWebTest, PhoneValuesAreEncodedExceptTheCachedLogin) {
    client()->sendLoginPhone("+8613800000000", "+12");
    client()->sendLoginPhoneWithToken("+8613800000000", "tok");
    settleHttp();
    auto sent = requestsTo("/auth/login/2");
    ASSERT_EQ(sent.size(), 2u);
    // Both logins use one path and may arrive in either order, so they are told apart by content.
    // Looking for "phone=" is not enough, as "authphone=" contains it too; the absence of
    // "authphone" decides.
    std::string coded = sent[0].query.find("phone=") != std::string::npos &&
                                sent[0].query.find("authphone") == std::string::npos
                            ? sent[0].query
                            : sent[1].query;
    std::string cached = coded == sent[0].query ? sent[1].query : sent[0].query;
    // A bare plus sign in a query is commonly read as a space, so typed values carry it as %2B.
    // The cached login below keeps its plus as it is.
    EXPECT_NE(coded.find("&phone=%2B8613800000000&vercode=%2B12&channel="), std::string::npos);
    EXPECT_NE(cached.find("&authphone=+8613800000000&authtoken=tok&channel="), std::string::npos);
}

TEST_F(CoreWebTest, RankTypeNamesPathAndTagAndReachesTheDialog) {
    rankLayer* rank = rankLayer::create();
    CoreUi::rootLayer()->addChild(rank, 30, TAG_RANKING);
    // Entering, the dialog asks for its three rankings itself.
    settleHttp();
    web->clearRequests();
    client()->getRank("Rich");
    settleHttp();
    EXPECT_EQ(requestsTo("/rank/Rich").size(), 1u);
    EXPECT_FALSE(rank->richRows().empty());
}

TEST_F(CoreWebTest, CardCheckAsksForRewardsOnce) {
    // Both cards bought through payment pages: both can be claimed today.
    client()->requireAndroidOrder(gid, "card_week", 2);
    client()->requireAndroidOrder(gid, "card_month", 2);
    settleHttp();
    // The payment pages opened as children of the lobby, and each carries its order id in its
    // address.
    for (auto* c : CoreUi::lobby()->getChildren()) {
        if (auto* page = dynamic_cast<webviewLayer*>(c)) {
            std::string url = page->getUrl();
            size_t at = url.find("orderid=");
            ASSERT_NE(at, std::string::npos);
            // The id starts 8 characters after the match, the length of "orderid=", and runs to
            // the next '&'. With "orderid=42&a=1" the length is the distance to '&' minus 8, which
            // is 2. Without a '&' the length is huge and substr stops at the end of the text.
            std::string id = url.substr(at + 8, url.find('&', at) - at - 8);
            EXPECT_TRUE(web->completeOrder(id));
        }
    }
    web->clearRequests();
    client()->requireCardInfos();
    settleHttp();
    // The reward request is sent in answer to the card infos, so a second round lets it, and any
    // unwanted repeat, reach the service.
    settleHttp();
    EXPECT_EQ(requestsTo("/card/get").size(), 1u);
}

TEST_F(CoreWebTest, AvatarsReachTheScreensAndTheCache) {
    gameLayer* table = gameLayer::create();
    CoreUi::lobby()->addChild(table, 30, TAG_TABLE);
    // The stand-in server seats the player; the picture then goes to the own seat.
    ASSERT_TRUE(pumpUntil([&] { return table->state().mySeatId != 0; }, 10));
    int ownSeat = 0;
    for (int i = 0; i < 5; ++i)
        if (table->state().seatAccountIds[i] == gid)
            ownSeat = i + 1;
    ASSERT_NE(ownSeat, 0);
    client()->imgOtherHttpRequest(gid);
    settleHttp();
    // The cache key is the account id as text, the same key a later request is checked against.
    engine::Texture* fetched = engine::TextureCache::getInstance()->getTextureForKey(std::to_string(gid));
    ASSERT_NE(fetched, nullptr);
    auto* avatar = dynamic_cast<engine::Sprite*>(
        CoreUi::lobby()->avatarNode()->getChildByTag(roomLayer::kAvatarSpriteTag));
    ASSERT_NE(avatar, nullptr);
    // Comparing pointers shows that the lobby and the seat share the one cached texture instead of
    // loading their own copies.
    EXPECT_EQ(avatar->getTexture(), fetched);
    auto* seatIcon = dynamic_cast<engine::Sprite*>(
        table->seatPanel(ownSeat)->getChildByName("Image_icon")->getChildByTag(TableTags::TAG_AVATAR));
    ASSERT_NE(seatIcon, nullptr);
    EXPECT_EQ(seatIcon->getTexture(), fetched);

    // Another player's cached picture is not asked again; the own one always is.
    engine::Image picture;
    ASSERT_TRUE(picture.initBlank(2, 2));
    // Puts a small blank picture under another account's key, which is enough to make that account
    // count as cached.
    engine::TextureCache::getInstance()->addImage(&picture, "424242");
    web->clearRequests();
    client()->imgOtherHttpRequest(424242);
    client()->imgOtherHttpRequest(gid);
    settleHttp();
    EXPECT_EQ(web->requests().size(), 1u);
}

TEST_F(CoreWebTest, OneAvatarRequestPerAccountWhileItIsUnderway) {
    // A flood of notices naming the same newcomers: one request each until it completes.
    for (int i = 0; i < 200; ++i) {
        client()->imgOtherHttpRequest(gid);
        client()->imgOtherHttpRequest(777001);
    }
    settleHttp();
    // 200 asks for each account shrink to one request each, because the rest came while the first
    // was still underway.
    EXPECT_EQ(requestsTo("/images/avatars/" + std::to_string(gid) + ".jpg").size(), 1u);
    EXPECT_EQ(requestsTo("/images/avatars/777001.jpg").size(), 1u);
    // Completed, failed or not: the next ask goes out again.
    web->clearRequests();
    // The mark for a running request must be removed on failure as well as success, or that
    // account's avatar could never be asked for again.
    client()->imgOtherHttpRequest(777001);
    client()->imgOtherHttpRequest(gid);
    settleHttp();
    EXPECT_EQ(web->requests().size(), 2u);
}

TEST_F(CoreWebTest, ThePrepayOrderIdIsEncodedIntoThePath) {
    // Unencoded, the space makes a URL that the transfer refuses, and nothing reaches the service.
    client()->requireWechatPrepay("o1 x");
    settleHttp();
    // Must be an assertion that stops the test, since the next line indexes the first request.
    ASSERT_EQ(web->requests().size(), 1u);
    // The service logs the decoded path, so the space reappears here although it travelled
    // encoded.
    EXPECT_EQ(web->requests()[0].path, "/auth/o1 x/wxprepay");
}

}  // namespace
}  // namespace coretest
