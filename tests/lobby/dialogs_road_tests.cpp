// The web-service dialogs end to end against the stand-in web service on loopback: mail between two
// accounts, the money tree on the server's clock, the egg board from real smashes, the rankings of
// the accounts the service knows.
#include <atomic>

#include "CoreUi.h"
#include "DropCoin.h"
#include "FullInfoLayer.h"
#include "LobbyFixture.h"
#include "Tags.h"
#include "TreeLayer.h"
#include "cardLayer.h"
#include "danLayer.h"
#include "mailLayer.h"
#include "rankLayer.h"
#include "support/PeersFixture.h"
#include "xinLayer.h"

namespace lobbytest {
namespace {

const char* const kThreeBytes = "\xe4\xbd\xa0";  // one three-byte character

class DialogsRoadTest : public pelorin::test::PeersFixture<LobbyTest> {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        pelorin::test::PeerOptions peers;
        peers.web = true;
        peers.webOptions.clock = [this] { return serverTime.load(); };
        ASSERT_NO_FATAL_FAILURE(startPeers(peers));
        // The screens open without a login: the web host the login would have taken, at once.
        engine::Settings::getInstance()->setStringForKey("jsonhost", web->baseUrl());
    }

    int account(const std::string& name, int vip, int64_t money = 20000) {
        webservice::NewAccount a;
        a.name = name;
        a.password = "pw-" + name;
        a.nickname = name;
        a.vip = vip;
        a.money = money;
        return web->addAccount(a);
    }
    // The client as that account: its settings, its secret and its record in the player model.
    void become(int gid, int vip) {
        engine::Settings::getInstance()->setIntegerForKey("accountId", gid);
        SecureSettings::setSecret("usertoken", web->userToken(gid));
        login(gid, web->account(gid)->money, vip);
    }
    template <class T>
    T* open(engine::Node* parent, int tag, int z = Z_SCREEN) {
        T* screen = T::create();
        if (!screen)
            return nullptr;
        parent->addChild(screen, z, tag);
        settleHttp();
        return screen;
    }
    // The lobby the answers of the tree and the egg board go through, its notices closed.
    roomLayer* lobbyWithoutNotices() {
        roomLayer* lobby = openLobby();
        if (lobby)
            lobby->removeChildByTag(TAG_ACTIVITIES);
        hideBox();
        return lobby;
    }
    // The parameter of the last request to the path; "" when absent.
    std::string lastParam(const std::string& path, const std::string& key) const {
        std::string value;
        for (const auto& r : web->requests())
            if (r.path == path)
                if (const std::string* v = webservice::findParam(r.params, key))
                    value = *v;
        return value;
    }
    size_t requestsTo(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : web->requests()) n += r.path == path;
        return n;
    }
    static engine::Node* at(engine::Node* from, const std::string& path) {
        return engine::LayoutLoader::findByPath(from, path);
    }

    std::atomic<int64_t> serverTime{1767225600};  // 2026-01-01 00:00:00
};

TEST_F(DialogsRoadTest, AMailSentByOneAccountReachesTheOtherAndItsReadMarkSticks) {
    const int sender = account("寄信人", 19);
    const int receiver = account("收信人", 0);
    ASSERT_TRUE(sender && receiver);
    become(sender, 19);
    mailLayer* box = open<mailLayer>(root, TAG_MAIL);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(tap(box->widget("Panel_1/Button_4")));

    // The target-id range: only ids from 100000 to 1000000000 reach the service.
    const struct {
        std::string id;
        size_t sent;
    } targets[] = {{"99999", 0}, {"100000", 1}, {"1000000000", 1}, {"1000000001", 0}, {"abcdef", 0}};
    for (const auto& t : targets) {
        const size_t before = requestsTo("/mails/send");
        hideBox();
        box->targetBox()->setText(t.id);
        box->textBox()->setText("hi");
        ASSERT_TRUE(tap(box->widget("Panel_1/Panel_2/Button_5")));
        settleHttp();
        EXPECT_EQ(requestsTo("/mails/send") - before, t.sent) << t.id;
        if (t.sent == 0) {
            EXPECT_EQ(boxText(), "请输入5-10位UID") << t.id;
        }
    }
    hideBox();
    CoreUi::setBusy(false);

    // 250 three-byte characters go whole.
    std::string letter;
    for (int i = 0; i < 250; ++i) letter += kThreeBytes;
    box->targetBox()->setText("");
    box->textBox()->setText("");
    typeInto(box->targetBox(), std::to_string(receiver));
    typeInto(box->textBox(), letter);
    EXPECT_TRUE(box->textBox()->getText() == letter) << box->textBox()->getText().size();
    ASSERT_TRUE(tap(box->widget("Panel_1/Panel_2/Button_5")));
    settleHttp();
    std::vector<webservice::Mail> got = web->mails(receiver);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].content == letter) << got[0].content.size();
    EXPECT_EQ(got[0].fromId, sender);
    EXPECT_EQ(got[0].status, 0);
    box->removeFromParent();

    // The receiver sees it in the players' tab and reads it.
    become(receiver, 0);
    box = open<mailLayer>(root, TAG_MAIL);
    ASSERT_TRUE(tap(box->widget("Panel_1/Button_2")));
    auto* list = dynamic_cast<engine::ListView*>(box->widget("Panel_1/ListView_1"));
    ASSERT_EQ(list->getItemCount(), 1u);
    EXPECT_EQ(text(at(list->getItem(0), "Text_3")), "寄信人");
    list->selectItem(0);
    settleHttp();
    EXPECT_TRUE(text(box->widget("Panel_1/Panel_huodong/Text_content")) == letter);
    EXPECT_EQ(web->mails(receiver)[0].status, 1);
    EXPECT_EQ(requestsTo("/mails/read"), 1u);
    EXPECT_EQ(requestsTo("/mails/count"), 1u);  // the read asks for the count again
    box->removeFromParent();

    // Opened again, the list still carries the mark.
    box = open<mailLayer>(root, TAG_MAIL);
    ASSERT_TRUE(tap(box->widget("Panel_1/Button_2")));
    ASSERT_EQ(CPlayer::getInstance()->GetMailInfo(1).size(), 1u);
    EXPECT_EQ(CPlayer::getInstance()->GetMailInfo(1)[0].status, 1);
    // The sender's own box holds nothing from players.
    EXPECT_TRUE(web->mails(sender).empty());
}

TEST_F(DialogsRoadTest, TheTreeGrowsWithServerTimeAndPaysOnCollection) {
    const int gid = account("种树人", 2, 20000);
    become(gid, 2);
    roomLayer* lobby = lobbyWithoutNotices();
    ASSERT_NE(lobby, nullptr);
    TreeLayer* tree = open<TreeLayer>(lobby, TAG_MONEY_TREE, Z_SIDE_SCREEN);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->stateAnswers(), 1);
    EXPECT_EQ(tree->state().coin, 0);
    EXPECT_EQ(tree->state().speed, 2000);
    EXPECT_EQ(tree->state().nexttime, 3600);
    EXPECT_FALSE(tree->collectButton()->isEnabled());
    tree->removeFromParent();

    serverTime += 2 * 3600 + 10;
    tree = open<TreeLayer>(lobby, TAG_MONEY_TREE, Z_SIDE_SCREEN);
    EXPECT_EQ(tree->state().coin, 4000);
    EXPECT_EQ(tree->state().nexttime, 3590);
    EXPECT_EQ(text(tree->widget("Panel_1/Panel_2/Panel_3/Text_8")), "4000/48000");
    ASSERT_TRUE(tree->collectButton()->isEnabled());
    advance(1.0f);
    EXPECT_EQ(text(tree->widget("Panel_1/Panel_2/Text_1")), "00:59:49");

    ASSERT_TRUE(tap(tree->collectButton()));
    settleHttp();
    ASSERT_EQ(tree->harvestAnswers(), 1);
    EXPECT_EQ(tree->state().getcoin, 4000);
    EXPECT_EQ(tree->state().coin, 0);
    EXPECT_FALSE(tree->collectButton()->isEnabled());
    auto* overlay = tree->getChildByTagAs<DropCoin>(TAG_COIN_OVERLAY);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getCaption(), "4000金币");
    EXPECT_EQ(web->account(gid)->money, 24000);
    // Collected once: a second press pays nothing more.
    tap(tree->collectButton());
    settleHttp();
    EXPECT_EQ(web->account(gid)->money, 24000);
}

TEST_F(DialogsRoadTest, TheEggBoardShowsTheSmashesOfPaidHammers) {
    const int gid = account("砸蛋人", 1);
    become(gid, 1);
    roomLayer* lobby = lobbyWithoutNotices();
    ASSERT_NE(lobby, nullptr);
    danLayer* eggs = open<danLayer>(lobby, TAG_OFFER_SCREEN, Z_SIDE_SCREEN);
    ASSERT_NE(eggs, nullptr);
    ASSERT_EQ(eggs->rankRows(), 1u);  // the board the service starts with
    EXPECT_EQ(eggs->ranks()[0].name, "幸运星");
    ASSERT_TRUE(tap(eggs->widget("Panel_1/Button_1")));
    settleHttp();
    ASSERT_EQ(requestsTo("/genorder"), 1u);
    // The order's payment arrives at the service: the hammer smashes an egg.
    const std::string orderId = std::to_string(serverTime.load()) + "1000001";
    ASSERT_TRUE(web->completeOrder(orderId));
    eggs->removeFromParent();
    eggs = open<danLayer>(lobby, TAG_OFFER_SCREEN, Z_SIDE_SCREEN);
    ASSERT_EQ(eggs->rankRows(), 2u);
    ASSERT_FALSE(eggs->messageList().empty());
    EXPECT_EQ(eggs->messageList()[0].rfind("砸蛋人砸出", 0), 0u);
    bool ranked = false;
    for (const RankBei& r : eggs->ranks()) ranked = ranked || r.name == "砸蛋人";
    EXPECT_TRUE(ranked);
    EXPECT_GT(web->account(gid)->money, 20000 + 60000);
}

TEST_F(DialogsRoadTest, RankingsListTheServicesPlayersAndOpenTheirProfile) {
    const int poor = account("穷", 0, 100);
    const int rich = account("富", 20, 123456789012LL);
    const int middle = account("中", 3, 25000);
    become(poor, 0);
    rankLayer* rank = open<rankLayer>(root, TAG_RANKING);
    ASSERT_NE(rank, nullptr);
    settleHttp();  // the avatars
    EXPECT_EQ(rank->richRows(), (std::vector<int>{rich, middle, poor}));
    engine::ListView* wealth = rank->list(1);
    ASSERT_EQ(wealth->getItemCount(), 3u);
    EXPECT_EQ(text(at(wealth->getItem(0), "Text_value")), "12345678万");
    EXPECT_EQ(text(at(wealth->getItem(1), "Text_value")), "2万");
    EXPECT_EQ(text(at(wealth->getItem(2), "Text_value")), "100");
    EXPECT_EQ(rank->charmRows().size(), 3u);
    EXPECT_EQ(rank->maxRows().size(), 3u);
    // The pictures came by account id and sit in every list of their account.
    EXPECT_NE(rank->avatarOf(rich), nullptr);
    EXPECT_GE(at(wealth->getItem(0), "Sprite_avatar")->getChildrenCount(), 1u);
    ASSERT_TRUE(tap(rank->widget("Panel_1/Button_Rich")));
    wealth->selectItem(0);
    auto* popup = rank->getChildByTagAs<FullInfoLayer>(rankLayer::kPopupTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->opening().targetAccountId, rich);
    EXPECT_EQ(popup->opening().viewerAccountId, poor);
}

TEST_F(DialogsRoadTest, ABoughtWeekCardCountsDownFromTheServiceAndTheOfferPaysByWechat) {
    const int gid = account("买卡人", 1);
    become(gid, 1);
    roomLayer* lobby = lobbyWithoutNotices();
    ASSERT_NE(lobby, nullptr);
    cardLayer* cards = open<cardLayer>(lobby, TAG_OFFER_SCREEN, Z_SIDE_SCREEN);
    ASSERT_NE(cards, nullptr);
    EXPECT_GE(requestsTo("/card/check"), 1u);
    ASSERT_TRUE(tap(cards->widget("Panel_1/Button_week")));
    ASSERT_TRUE(tap(cards->widget("Panel_3/ScrollView_4/Panel_alipay/Button_pay")));
    settleHttp();
    EXPECT_EQ(lastParam("/genorder", "product"), "card_week");
    EXPECT_EQ(lastParam("/genorder", "paytype"), "1");
    lobby->removeChildByTag(TAG_WEB_PAGE);  // the payment page the order opened
    // Paid: the check every 3 s brings the card's remaining time.
    ASSERT_TRUE(web->completeOrder(std::to_string(serverTime.load()) + "1000001"));
    const size_t checks = requestsTo("/card/check");
    advance(3.0f);
    settleHttp();
    EXPECT_EQ(requestsTo("/card/check"), checks + 1);
    EXPECT_EQ(cards->weekLeft(), 7 * 86400);
    advance(1.0f);
    EXPECT_EQ(text(cards->widget("Panel_1/Text_week")), "6天 23 时 59 分 59 秒");
    EXPECT_TRUE(cards->widget("Panel_1/Text_m")->isVisible());  // no monthly card
    settleHttp();
    hideBox();

    // The first-purchase offer replaces the card screen and orders through WeChat Pay.
    lobby->removeChildByTag(TAG_OFFER_SCREEN);
    xinLayer* offer = open<xinLayer>(lobby, TAG_OFFER_SCREEN, Z_SIDE_SCREEN);
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(tap(offer->widget("Panel_4/Button_week")));
    settleHttp();
    EXPECT_EQ(lastParam("/genorder", "product"), "qpt.first_1");
    EXPECT_EQ(lastParam("/genorder", "paytype"), "9");
    EXPECT_GE(requestsTo("/auth/" + std::to_string(serverTime.load()) + "1000002/wxprepay"), 1u);
}

}  // namespace
}  // namespace lobbytest
