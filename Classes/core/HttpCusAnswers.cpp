// Completions of the web client: failures, service errors, answers by tag, orders and avatars.
#include <cstdlib>
#include <ctime>
#include <unordered_map>

#include "CPlayer.h"
#include "CoreUi.h"
#include "HttpCusClient.h"
#include "JsonRead.h"
#include "Pay.h"
#include "ScreenReceivers.h"
#include "SecureSettings.h"
#include "SocialUtils.h"
#include "TMSystem.h"
#include "Tips.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/HttpClient.h"
#include "engine/ui/HttpRequest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Settings.h"
#include "engine/ui/TextureCache.h"
#include "loginLayer.h"
#include "webviewLayer.h"

using namespace JsonRead;

namespace {

const char* const kNetFailText = "网络连接失败";

engine::Settings* settings() {
    return engine::Settings::getInstance();
}

bool silentTag(const std::string& tag) {
    return tag == "requireWarSeat" || tag == "sendRankWARranks";
}

const char* const kLoginTags[] = {"sendLoginPhone", "sendLoginPhoneWithToken",
                                  "sendLoginWx",    "sendLoginWechatWithOpenid",
                                  "NormalLogin",    "QuickLogin"};

bool loginTag(const std::string& tag) {
    for (const char* t : kLoginTags)
        if (tag == t)
            return true;
    return false;
}

// A login that failed on the web leaves the login buttons usable for the next try.
void loginButtonsBack(const std::string& tag) {
    if (!loginTag(tag))
        return;
    if (loginLayer* login = TMSystem::getLoginLayer())
        login->setQuickBtn(true);
}

int ownAccountId() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->account_id() : -1;
}

// Parses a body; anything that is not JSON, or nested deeper than any answer, becomes an empty object.
// The parse is iterative so that no nesting reaches the stack.
void parseBody(rapidjson::Document& doc, const char* body, size_t length) {
    if (!body || !JsonRead::withinDepth(body, length, JsonRead::kMaxDepth)) {
        doc.SetObject();
        return;
    }
    doc.Parse<rapidjson::kParseIterativeFlag>(body, length);
    if (doc.HasParseError())
        doc.SetObject();
}

bool decimalText(const Value* obj, const char* key, long long& out) {
    std::string text;
    return getString(obj, key, text) && parseDecimal(text, out);
}

// Every lottery that is open under the lobby: table, card-swap table, private room's table.
template <class Fn>
void forEachLottery(Fn fn) {
    if (auto* l = CoreUi::find<LotteryReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_TABLE, TAG_TABLE_LOTTERY}))
        fn(l);
    if (auto* l =
            CoreUi::find<LotteryReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_SWAP_TABLE, TAG_TABLE_LOTTERY}))
        fn(l);
    if (auto* l = CoreUi::find<LotteryReceiver>(
            {TAG_ROOT_LAYER, TAG_LOBBY, TAG_PRIVATE_ROOMS, TAG_TABLE, TAG_TABLE_LOTTERY}))
        fn(l);
}

// Every screen that shows players' pictures, by its tag path below the lobby, in the order they hear.
struct AvatarPath {
    int depth;
    int tags[3];
};
constexpr AvatarPath kAvatarPaths[] = {
    {1, {TAG_OWN_PROFILE}},
    {0, {}},
    {1, {TAG_TABLE}},
    {2, {TAG_TABLE, TAG_TABLE_FRIENDS}},
    {2, {TAG_TABLE, TAG_TABLE_LOTTERY}},
    {1, {TAG_MATCH_TABLE}},
    {1, {TAG_FRIENDS}},
    {2, {TAG_PRIVATE_ROOMS, TAG_TABLE}},
    {1, {TAG_SWAP_TABLE}},
    {1, {TAG_HUNDRED_TABLE}},
    {2, {TAG_SWAP_TABLE, TAG_TABLE_LOTTERY}},
};

Tips* rewardBox(int tag) {
    engine::Node* scene = CoreUi::runningScene();
    if (!scene)
        return nullptr;
    Tips* box = dynamic_cast<Tips*>(scene->getChildByTag(tag));
    if (!box) {
        box = Tips::create();
        if (!box)
            return nullptr;
        scene->addChild(box, Z_MESSAGE_BOX, tag);
    }
    return box;
}

}  // namespace

// ---- avatars requests --------------------------------------------------------------------------

void HttpCusClient::imgOtherHttpRequest(int accountId) {
    std::string key = std::to_string(accountId);
    if (engine::TextureCache::getInstance()->getTextureForKey(key) && accountId != ownAccountId())
        return;
    if (!m_avatarsInFlight.insert(key).second)
        return;
    sendRequest(m_nApiUrl + "/images/avatars/" + key + ".jpg", key,
                &HttpCusClient::onHttpRequestOtherImageCompleted);
}

void HttpCusClient::imgRkHttpRequest(int accountId) {
    std::string key = std::to_string(accountId);
    if (engine::Texture* t = engine::TextureCache::getInstance()->getTextureForKey(key)) {
        if (auto* rank = CoreUi::find<RankingReceiver>({TAG_ROOT_LAYER, TAG_RANKING}))
            rank->updateAvatars(accountId, t);
        return;
    }
    sendRequest(m_nApiUrl + "/images/avatars/" + key + ".jpg", key,
                &HttpCusClient::onHttpRequestRkImageCompleted);
}

void HttpCusClient::imgWARHttpRequest(int accountId) {
    std::string key = std::to_string(accountId);
    if (engine::Texture* t = engine::TextureCache::getInstance()->getTextureForKey(key)) {
        if (auto* war = CoreUi::find<HundredTableReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_HUNDRED_TABLE}))
            war->updateAvatars(accountId, t);
        return;
    }
    sendRequest(m_nApiUrl + "/images/avatars/" + key + ".jpg", key,
                &HttpCusClient::onHttpRequestWARImageCompleted);
}

// ---- general completion ------------------------------------------------------------------------

void HttpCusClient::onHttpCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response)
        return;
    const std::string tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : std::string();
    const auto& body = response->getResponseBody();
    handleAnswer(tag, response->isSucceed(), response->getResponseCode(), body.data(), body.size(),
                 response->getErrorBuffer());
}

void HttpCusClient::handleAnswer(const std::string& tag, bool transportOk, long status, const char* body,
                                 size_t length, const std::string& errorText) {
    // However the route lookup ends, the login screen's waiting automatic login goes after it.
    struct RouteSettled {
        bool route;
        ~RouteSettled() {
            if (loginLayer* login = route ? TMSystem::getLoginLayer() : nullptr)
                login->routeSettled();
        }
    } settled{tag == "checkhost"};
    engine::log("response code: %ld", status);
    if (!transportOk && !silentTag(tag)) {
        engine::log("response failed");
        engine::log("error buffer: %s", errorText.c_str());
        CoreUi::setBusy(false);
        CoreUi::showTip(kNetFailText, 0);
        loginButtonsBack(tag);
        return;
    }
    CoreUi::setBusy(false);
    rapidjson::Document doc;
    parseBody(doc, body, length);
    if (status != 200) {
        if (!silentTag(tag)) {
            engine::log("the request failed with error code %ld", status);
            CoreUi::setBusy(false);
            CoreUi::showTip(kNetFailText, 0);
        }
        loginButtonsBack(tag);
        return;
    }
    if (!transportOk)
        return;
    engine::log("http request success");
    const Value* root = &doc;
    int code = 0;
    if (getInt(root, "code", code) && code != 0) {
        std::string msg = stringOr(root, "msg");
        engine::log("the api error:code:%d, msg :%s", code, msg.c_str());
        CoreUi::setBusy(false);
        loginButtonsBack(tag);
        if (tag == "sendLoginWechatWithOpenid") {
            SocialUtils::getInstance()->sendAuthRequest();
            return;
        }
        CoreUi::showTip(msg, 0);
        return;
    }

    const Value* info = member(root, "info");
    using Answer =
        void (*)(HttpCusClient & self, const std::string& tag, const Value* root, const Value* info);
    static const std::unordered_map<std::string, Answer> kAnswers = [] {
        std::unordered_map<std::string, Answer> t;
        auto login = [](HttpCusClient& self, const std::string& tag, const Value*, const Value* info) {
            self.loginAnswer(tag, info);
        };
        for (const char* tag : kLoginTags) t[tag] = login;
        t["sendBindPhone"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            CoreUi::setBusy(false);
            engine::log("sendBindPhone callback");
            if (!info || !info->IsObject())
                return;
            CPlayer* player = CPlayer::getInstance();
            std::string msg;
            if (getString(info, "msg", msg))
                CoreUi::showTip(msg, 0);
            if (has(info, "isBindphone")) {
                player->setPhoneBind(true);
                std::string phone;
                if (getString(info, "myPhone", phone))
                    player->setPhoneNo(phone);
                CoreUi::showTip("绑定成功", 0);
                if (auto* p = CoreUi::find<ProfileReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_OWN_PROFILE}))
                    p->FreshBindInfo();
            } else {
                player->setPhoneBind(false);
            }
        };
        auto tree = [](HttpCusClient&, const std::string& tag, const Value*, const Value* info) {
            int coin, nexttime, speed, maxcoin;
            if (!getInt(info, "coin", coin) || !getInt(info, "nexttime", nexttime) ||
                !getInt(info, "speed", speed) || !getInt(info, "maxcoin", maxcoin))
                return;
            engine::log("Tree get result: %d , %d, %d , %d", coin, nexttime, speed, maxcoin);
            LobbyReceiver* lobby = CoreUi::lobby<LobbyReceiver>();
            if (!lobby)
                return;
            if (tag == "treeGet")
                lobby->TreeGetBack(coin, nexttime, speed, maxcoin);
            else
                lobby->TreeDoBack(coin, nexttime, speed, maxcoin, intOr(info, "getcoin", 0));
        };
        t["treeGet"] = tree;
        t["treeDo"] = tree;
        t["checkupdate"] = [](HttpCusClient& self, const std::string&, const Value*, const Value* info) {
            self.versionCheck(info);
        };
        t["checkhost"] = [](HttpCusClient& self, const std::string&, const Value* root, const Value*) {
            std::string host;
            if (!getString(root, "host", host))
                return;
            engine::log("host content  : %s ", host.c_str());
            settings()->setStringForKey("jsonhost", host);
            self.m_nApiUrl = host;
        };
        t["resetpasswdCheck"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            int gid;
            std::string token;
            if (!getInt(info, "gid", gid) || !getString(info, "usertoken", token))
                return;
            settings()->setIntegerForKey("resetaccid", gid);
            SecureSettings::setSecret("resetusertoken", token);
            if (loginLayer* login = TMSystem::getLoginLayer())
                login->checkResetSuccess();
        };
        t["resetpasswdSet"] = [](HttpCusClient&, const std::string&, const Value* root, const Value*) {
            CoreUi::showTip(stringOr(root, "msg"), 0);
            if (loginLayer* login = TMSystem::getLoginLayer())
                login->ResetSuccess();
        };
        t["requireOrder"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            if (!info)
                return;
            engine::log(
                "the requireOrder callback require  product order returned price: %s orderid: %s,productid: "
                "%s,product name: %s",
                stringOr(info, "price").c_str(), stringOr(info, "orderid").c_str(),
                stringOr(info, "productid").c_str(), stringOr(info, "product_name").c_str());
        };
        t["sendRankWARranks"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            if (info)
                CPlayer::getInstance()->setWarRank(*info);
        };
        t["requireZadanRank"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            if (info)
                CPlayer::getInstance()->setZadanRank(*info);
        };
        t["requireZadanMsglist"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            if (info)
                CPlayer::getInstance()->setZadanMsg(*info);
        };
        t["sendRankCharm"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            if (info)
                CPlayer::getInstance()->setTimeTop(*info, 0);
        };
        t["sendRankRich"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            if (info)
                CPlayer::getInstance()->setRichTop(*info, 0);
        };
        t["sendRankMax"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            if (info)
                CPlayer::getInstance()->setMaxTop(*info, 0);
        };
        t["requireSslextInfo"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            if (info)
                CPlayer::getInstance()->setSslExtraInfos(*info);
        };
        t["sendRankSsl"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            if (info && info->IsArray())
                forEachLottery([info](LotteryReceiver* l) { l->setRankRich(*info); });
        };
        t["requireNotice"] = [](HttpCusClient&, const std::string&, const Value* root, const Value*) {
            CPlayer* player = CPlayer::getInstance();
            if (const Value* g = member(root, "gonggao"))
                player->setNotice(*g);
            if (const Value* h = member(root, "huodong"))
                player->setActive(*h);
        };
        t["requireMail"] = [](HttpCusClient&, const std::string&, const Value* root, const Value*) {
            const Value* lists = object(root, "lists");
            if (!lists)
                return;
            CPlayer* player = CPlayer::getInstance();
            if (has(lists, "csys")) {
                if (const Value* sys = member(lists, "sysList"))
                    player->setMail(*sys, 0);
            }
            if (has(lists, "cUser")) {
                if (const Value* user = member(lists, "userList"))
                    player->setMail(*user, 1);
            }
        };
        t["sendMailNormal"] = [](HttpCusClient&, const std::string&, const Value*, const Value*) {
            engine::log("send mail success");
        };
        t["requireMailCount"] = [](HttpCusClient&, const std::string&, const Value* root, const Value*) {
            std::string count;
            if (!getString(root, "count", count))
                return;
            if (LobbyReceiver* lobby = CoreUi::lobby<LobbyReceiver>())
                lobby->updateNewMail(count.c_str());
        };
        t["requireMailRead"] = [](HttpCusClient& self, const std::string&, const Value*, const Value*) {
            self.requireMailCount();
        };
        t["uploadimg"] = [](HttpCusClient& self, const std::string&, const Value*, const Value*) {
            self.imgOtherHttpRequest(ownAccountId());
        };
        t["requireWarSeat"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            if (!info)
                return;
            if (auto* war =
                    CoreUi::find<HundredTableReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_HUNDRED_TABLE}))
                war->updateSeatInfoTp(*info);
        };
        t["cardCheck"] = [](HttpCusClient& self, const std::string&, const Value*, const Value* info) {
            self.cardCheck(info);
        };
        t["cardGet"] = [](HttpCusClient& self, const std::string&, const Value*, const Value* info) {
            self.cardGet(info);
        };
        t["requireWechatPrepay"] = [](HttpCusClient&, const std::string&, const Value*, const Value* info) {
            if (!info || !info->IsObject())
                return;
            std::string partnerid, prepayid, noncestr, package, timestamp, sign;
            if (!getString(info, "partnerid", partnerid) || !getString(info, "prepayid", prepayid) ||
                !getString(info, "noncestr", noncestr) || !getString(info, "package", package) ||
                !getString(info, "timestamp", timestamp) || !getString(info, "sign", sign))
                return;
            Pay::getInstance()->WechatCZ(partnerid.c_str(), prepayid.c_str(), noncestr.c_str(),
                                         package.c_str(), timestamp.c_str(), sign.c_str());
        };
        return t;
    }();
    auto answer = kAnswers.find(tag);
    if (answer == kAnswers.end()) {
        engine::log("answer under an unknown tag \"%s\" ignored", tag.c_str());
        return;
    }
    answer->second(*this, tag, root, info);
}

void HttpCusClient::loginAnswer(const std::string& tag, const Value* info) {
    engine::log("get quick login info");
    int gid = 0, servid = 0;
    std::string token, servip, servport;
    long long port = 0;
    if (!info || !info->IsObject() || !getInt(info, "gid", gid) || !getString(info, "token", token) ||
        !getString(info, "servip", servip) || !getString(info, "servport", servport) ||
        !parseDecimal(servport, port) || port <= 0 || port > 65535 || !getInt(info, "servid", servid)) {
        // Nothing to connect to: said as a failed connection, and the player may try again.
        engine::log("login answer without a usable server address");
        CoreUi::showTip(kNetFailText, 0);
        loginButtonsBack(tag);
        return;
    }
    CPlayer* player = CPlayer::getInstance();
    if (has(info, "isBindphone")) {
        player->setPhoneBind(true);
        std::string phone;
        if (getString(info, "myPhone", phone))
            player->setPhoneNo(phone);
    } else {
        player->setPhoneBind(false);
    }
    long long jackpot = 0;
    if (decimalText(info, "isjackpotopen", jackpot)) {
        player->setJackPotopen(jackpot >= 1);
        if (jackpot >= 1 && jackpot <= 0x7fffffff)
            player->m_jackpotValue = int(jackpot);
    }
    if (const Value* ippay = member(info, "ippayparam"))
        player->setIppayParams(*ippay);
    if (const Value* wx = object(info, "wechatInfo")) {
        std::string nick, openid;
        if (getString(wx, "nickname", nick))
            player->setWechatNick(nick);
        long long expired = 0;
        if (getString(wx, "openid", openid) && decimalText(wx, "expired", expired))
            player->setWechatToken(openid, long(expired));
    }
    int payMethod = intOr(info, "pay_method", 0);

    if (tag == "sendLoginWx" || tag == "sendLoginWechatWithOpenid") {
        settings()->setIntegerForKey("autologin", 2);
    } else if (tag == "sendLoginPhone" || tag == "sendLoginPhoneWithToken") {
        std::string phone;
        if (getString(info, "phone", phone)) {
            settings()->setIntegerForKey("autologin", 1);
            settings()->setStringForKey("PhoneTokenCachePhone", phone);
            SecureSettings::setSecret("PhoneTokenCacheToken", token);
            settings()->setDoubleForKey("PhoneTokenCacheExpire", double(std::time(nullptr)) + 864000.0);
        }
    }
    // The account and token are stored first: the notice and update requests carry them, and with
    // the values of an earlier login (none on a first start) the web service refuses them.
    settings()->setIntegerForKey("accountId", gid);
    SecureSettings::setSecret("usertoken", token);
    requireNotice();
    CheckUpdate();
    player->setPaychange(payMethod);
    if (loginLayer* login = TMSystem::getLoginLayer())
        login->send_Login(gid, token.c_str(), servip.c_str(), int(port), servid);
}

void HttpCusClient::versionCheck(const Value* info) {
    int force = 0;
    if (!getInt(info, "force", force))
        return;
    engine::log("force : %d ", force);
    settings()->setIntegerForKey("force", force);
    std::string url;
    if (getString(info, "updateurl", url)) {
        engine::log("updateurl : %s ", url.c_str());
        settings()->setStringForKey("updateurl", url);
    }
    if (force == 1) {
        CoreUi::showTip("发现新版本，请前往下载页面更新。", 6);
    } else if (force == 0) {
        CoreUi::showTip("发现新版本，是否下载? " + stringOr(info, "changelog"), 8);
    }
}

void HttpCusClient::cardCheck(const Value* info) {
    if (!info || !info->IsObject())
        return;
    if (has(info, "canGetMonthToday") || has(info, "canGetWeekToday")) {
        if (intOr(info, "canGetMonthToday", 0) == 1 || intOr(info, "canGetWeekToday", 0) == 1)
            requireCardRewards();
    }
    int month, week;
    if (getInt(info, "monthCardTime", month) && getInt(info, "weekCardTime", week) &&
        (month != 0 || week != 0)) {
        if (LobbyReceiver* lobby = CoreUi::lobby<LobbyReceiver>())
            lobby->CardGetBack(week, month);
    }
}

void HttpCusClient::cardGet(const Value* info) {
    if (!info || !info->IsObject())
        return;
    std::string month = stringOr(info, "monthreward");
    std::string week = stringOr(info, "weekreward");
    if (intOr(info, "isGetMonthToday", 0) == 1) {
        if (Tips* box = rewardBox(TAG_MONTH_REWARD_BOX)) {
            box->setTiptext(month.c_str(), 0, 0);
            box->setVisible(true);
        }
    }
    if (intOr(info, "isGetWeekToday", 0) == 1) {
        if (Tips* box = rewardBox(TAG_WEEK_REWARD_BOX)) {
            box->setTiptext(week.c_str(), 0, 0);
            box->setVisible(true);
        }
    }
}

// ---- payment orders ----------------------------------------------------------------------------

void HttpCusClient::onAndroidOrderHttpCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response)
        return;
    const std::string tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : std::string();
    const auto& body = response->getResponseBody();
    handleOrderAnswer(tag, response->isSucceed(), response->getResponseCode(), body.data(), body.size(),
                      response->getErrorBuffer());
}

void HttpCusClient::openPaymentPage(const std::string& url) {
    engine::Node* lobby = CoreUi::lobby<engine::Node>();
    if (!lobby)
        return;
    webviewLayer* page = webviewLayer::create();
    if (!page)
        return;
    page->openUrl(url, 1);
    page->setPosition(0, 0);
    lobby->addChild(page, Z_WEB_PAGE, TAG_WEB_PAGE);
}

void HttpCusClient::handleOrderAnswer(const std::string& tag, bool transportOk, long status, const char* body,
                                      size_t length, const std::string& errorText) {
    if (!transportOk) {
        engine::log("response failed");
        engine::log("error buffer: %s", errorText.c_str());
        CoreUi::showTip(kNetFailText, 0);
        return;
    }
    rapidjson::Document doc;
    parseBody(doc, body, length);
    if (status != 200) {
        engine::log("the request failed with error code %ld", status);
        CoreUi::showTip(kNetFailText, 0);
        return;
    }
    const Value* root = &doc;
    int code = intOr(root, "code", 0);
    if (code != 0) {
        std::string msg = stringOr(root, "msg");
        engine::log("the api error:code:%d, msg :%s", code, msg.c_str());
        CoreUi::showTip(msg, 0);
        return;
    }
    long long payType = 0;
    if (!parseDecimal(tag, payType))
        return;
    const Value* info = object(root, "info");
    if (!info)
        return;
    std::string price = stringOr(info, "price"), orderid = stringOr(info, "orderid"),
                productid = stringOr(info, "productid"), name = stringOr(info, "product_name");
    engine::log("the require product order returned price: %s orderid: %s,productid: %s,product name: %s",
                price.c_str(), orderid.c_str(), productid.c_str(), name.c_str());
    int accountId = settings()->getIntegerForKey("accountId");
    auto pageQuery = [&]() {
        // Order fields come from the web service: encode them before they go into the address.
        return "productid=" + URLEncode(productid) + "&price=" + URLEncode(price) +
               "&orderid=" + URLEncode(orderid) + "&gid=" + std::to_string(accountId) +
               "&usertoken=" + URLEncode(SecureSettings::getSecret("usertoken"));
    };
    switch (payType) {
        case 1:
            Pay::payorder(productid.c_str(), name.c_str(), price.c_str(), name.c_str(), orderid.c_str(),
                          accountId, 1);
            break;
        case 2:
            openPaymentPage(m_nApiUrl + "/llpay?" + pageQuery());
            break;
        case 3:
        case 6:
        case 7:
        case 8:
            openPaymentPage(m_nApiUrl + "/yeepay?paytype=" + std::to_string(payType) + "&" + pageQuery());
            break;
        case 4:
            engine::log("andriod order pay startxxxxx, wxpay");
            break;
        case 5:
            engine::log("andriod order pay start, Pay_Smspay");
            Pay::payorder(productid.c_str(), name.c_str(), price.c_str(), name.c_str(), orderid.c_str(),
                          accountId, 5);
            break;
        case 9:
            requireWechatPrepay(orderid);
            engine::log("andriod order pay start, wechat CZprepay");
            break;
        case 10:
            engine::log("andriod order pay start, Pay_SDK");
            break;
        default:
            break;
    }
}

// ---- avatar completions ------------------------------------------------------------------------

bool HttpCusClient::decodeAvatar(engine::HttpResponse* response, bool logFailures, int& id, void*& texture) {
    if (!response)
        return false;
    if (response->getResponseCode() != 200) {
        if (logFailures)
            engine::log("request code %ld", response->getResponseCode());
        return false;
    }
    const std::string tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : std::string();
    if (logFailures && !tag.empty())
        engine::log("%s completed", tag.c_str());
    if (!response->isSucceed()) {
        if (logFailures)
            engine::log("error buffer: %s", response->getErrorBuffer().c_str());
        return false;
    }
    long long parsed = 0;
    if (!parseDecimal(tag, parsed) || parsed < -2147483647LL || parsed > 2147483647LL)
        return false;
    const auto& body = response->getResponseBody();
    engine::Image image;
    if (body.empty() ||
        !image.initWithImageData(reinterpret_cast<const unsigned char*>(body.data()), body.size())) {
        if (logFailures)
            engine::log("unsupport img format!");
        return false;
    }
    if (logFailures)
        engine::log("request tag is  %s", tag.c_str());
    auto* cache = engine::TextureCache::getInstance();
    cache->removeTextureForKey(tag);
    engine::Texture* t = cache->addImage(&image, tag);
    if (!t) {
        if (logFailures)
            engine::log("Texture2D init failed!");
        return false;
    }
    id = int(parsed);
    texture = t;
    return true;
}

void HttpCusClient::onHttpRequestOtherImageCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (response && response->getHttpRequest())
        m_avatarsInFlight.erase(response->getHttpRequest()->getTag());
    int id = 0;
    void* raw = nullptr;
    if (!decodeAvatar(response, true, id, raw))
        return;
    engine::Texture* t = static_cast<engine::Texture*>(raw);
    engine::Node* lobby = CoreUi::lobby<engine::Node>();
    if (!lobby)
        return;
    for (const AvatarPath& path : kAvatarPaths) {
        engine::Node* node = lobby;
        for (int i = 0; node && i < path.depth; ++i) node = node->getChildByTag(path.tags[i]);
        if (auto* receiver = dynamic_cast<AvatarReceiver*>(node))
            receiver->receiveAvatar(id, t);
    }
}

void HttpCusClient::onHttpRequestRkImageCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    int id = 0;
    void* raw = nullptr;
    if (!decodeAvatar(response, false, id, raw))
        return;
    if (auto* rank = CoreUi::find<RankingReceiver>({TAG_ROOT_LAYER, TAG_RANKING}))
        rank->updateAvatars(id, static_cast<engine::Texture*>(raw));
}

void HttpCusClient::onHttpRequestWARImageCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    int id = 0;
    void* raw = nullptr;
    if (!decodeAvatar(response, false, id, raw))
        return;
    if (auto* war = CoreUi::find<HundredTableReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_HUNDRED_TABLE}))
        war->updateAvatars(id, static_cast<engine::Texture*>(raw));
}
