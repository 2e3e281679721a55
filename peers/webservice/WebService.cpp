/*
 * Answers the game client's requests from the accounts, mails, orders and boards the service
 * holds. answer checks the query's signature, takes mutex_ and calls route, which serves the
 * sign-in, reset and update paths directly and takes the other paths from accountRoute as a
 * function, run once user has matched gid and token. The handlers therefore run with mutex_ held
 * and must not call the public methods that lock it, as the mutex is not recursive. The public
 * methods let the program around the service add data and complete orders.
 */
#include "WebService.h"

#include "Pictures.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <ctime>
#include <regex>

namespace webservice {

namespace {

using rapidjson::Value;
using Alloc = rapidjson::Document::AllocatorType;

constexpr int64_t kDay = 86400;
// In seconds, like kDay; the tree grows by whole periods.
constexpr int64_t kTreePeriod = 3600;
constexpr int64_t kWechatLoginDays = 7;
constexpr int64_t kResetGrantSeconds = 600;
constexpr int64_t kWeekCardReward = 20000;
constexpr int64_t kMonthCardReward = 50000;
// Counted in bytes after decoding: in UTF-8, 333 Chinese characters take 999 bytes and fit, 334 do
// not.
constexpr size_t kMaxMailText = 1000;
constexpr int kMaxPictureSide = 2048;
constexpr size_t kRankRows = 20;
const char* const kEggProduct = "qpt.dandan_6";

struct Product {
    const char* id;
    const char* name;
    const char* price;
    int64_t coins;
    int cardDays;  // 0 = coins; 7 week card; 30 month card
};

// Each coin product gives 10000 coins per unit of price, so 2.98 gives 29800. Nothing computes one
// from the other, so a new row must state both. completeOrder takes 7 card days as the week card
// and any other positive number as the month card.
const Product kProducts[] = {
    {"hkpay_price298", "金币礼包", "2.98", 29800, 0},
    {"hkpay_price488", "金币礼包", "4.88", 48800, 0},
    {"hkpay_price968", "金币礼包", "9.68", 96800, 0},
    {"hkpay_price1496", "金币礼包", "14.96", 149600, 0},
    {"hkpay_price2018", "金币礼包", "20.18", 201800, 0},
    {"hkpay_price2998", "金币礼包", "29.98", 299800, 0},
    {"zuanshi_dypay_498", "钻石礼包", "4.98", 49800, 0},
    {"zuanshi_dypay_998", "钻石礼包", "9.98", 99800, 0},
    {"zuanshi_dypay_1998", "钻石礼包", "19.98", 199800, 0},
    {"zuanshi_dypay_2998", "钻石礼包", "29.98", 299800, 0},
    {"zuanshi_dypay_4998", "钻石礼包", "49.98", 499800, 0},
    {"fast_hk_6", "快速充值", "6.00", 60000, 0},
    {"fast_hk_10", "快速充值", "10.00", 100000, 0},
    {"fast_hk_30", "快速充值", "30.00", 300000, 0},
    {"fast_hk_50", "快速充值", "50.00", 500000, 0},
    {"fast_hk_100", "快速充值", "100.00", 1000000, 0},
    {"fast_hk_300", "快速充值", "300.00", 3000000, 0},
    {"zuanshi_android_6", "钻石礼包", "6.00", 60000, 0},
    {"zuanshi_android_10", "钻石礼包", "10.00", 100000, 0},
    {"zuanshi_android_30", "钻石礼包", "30.00", 300000, 0},
    {"zuanshi_android_50", "钻石礼包", "50.00", 500000, 0},
    {"zuanshi_android_100", "钻石礼包", "100.00", 1000000, 0},
    {"zuanshi_android_300", "钻石礼包", "300.00", 3000000, 0},
    {"zuanshi_android_500", "钻石礼包", "500.00", 5000000, 0},
    {"zuanshi_android_1000", "钻石礼包", "1000.00", 10000000, 0},
    {"zuanshi_android_5000", "钻石礼包", "5000.00", 50000000, 0},
    {"zuanshi_android_1w", "钻石礼包", "10000.00", 100000000, 0},
    {"fast_android_6", "快速充值", "6.00", 60000, 0},
    {"fast_android_10", "快速充值", "10.00", 100000, 0},
    {"fast_android_30", "快速充值", "30.00", 300000, 0},
    {"fast_android_50", "快速充值", "50.00", 500000, 0},
    {"fast_android_100", "快速充值", "100.00", 1000000, 0},
    {"fast_android_300", "快速充值", "300.00", 3000000, 0},
    {"card_week", "周卡", "6.00", 0, 7},
    {"card_month", "月卡", "30.00", 0, 30},
    {"qpt.first_1", "首充周卡", "1.00", 0, 7},
    {"qpt.first_8", "首充月卡", "8.00", 0, 30},
    {"qpt.dandan_6", "砸蛋锤子", "6.00", 60000, 0},
};

// The pointer leads into the static table and stays valid. Orders keep just the product id and
// look it up again when completed, so an open order whose row is removed can no longer be
// completed.
const Product* findProduct(const std::string& id) {
    for (const auto& p : kProducts) {
        if (id == p.id)
            return &p;
    }
    return nullptr;
}

// Copies the characters into the document's allocator, because callers pass temporaries such as
// to_string results that are gone before the answer is written.
Value text(const std::string& s, Alloc& a) {
    return Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), a);
}

// The key is stored by reference, so it must be a literal or outlive the document; the value is
// copied.
void addStr(Value& obj, const char* key, const std::string& s, Alloc& a) {
    obj.AddMember(rapidjson::StringRef(key), text(s, a), a);
}
void addNum(Value& obj, const char* key, int64_t n, Alloc& a) {
    obj.AddMember(rapidjson::StringRef(key), Value(static_cast<int64_t>(n)), a);
}

// Compares without stopping at the first differing byte, so the time taken does not tell how much
// of a guess was right. The length test must come first, as the comparison reads x.size() bytes of
// both.
bool equalSecret(const std::string& x, const std::string& y) {
    return x.size() == y.size() && CRYPTO_memcmp(x.data(), y.data(), x.size()) == 0;
}

bool isLowerHex(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The size test comes first, so s[0] exists. phoneLogin relies on the 11 digits when it cuts the
// number at index 7.
bool isPhone(const std::string& s) {
    if (s.size() != 11 || s[0] != '1')
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A missing parameter and an empty one look the same here; callers that must tell them apart use
// findParam.
std::string param(const Params& p, const char* key) {
    const std::string* v = findParam(p, key);
    return v ? *v : std::string();
}

bool intParam(const Params& p, const char* key, int64_t lo, int64_t hi, int64_t& out) {
    const std::string* v = findParam(p, key);
    return v && parseInt64(*v, lo, hi, out);
}

// UTC, whatever the machine's time zone: 0 gives 1970-01-01 00:00:00. gmtime_r fills a local
// struct, so threads share no buffer.
std::string timeText(int64_t t) {
    time_t tt = static_cast<time_t>(t);
    struct tm tmv {};
    gmtime_r(&tt, &tmv);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tmv);
    return buf;
}

std::string avatarPath(int gid) {
    return "/images/avatars/" + std::to_string(gid) + ".jpg";
}

// Each call draws a new salt, so two accounts with the same password store different hashes.
void setSecret(std::string& salt, std::string& hash, const std::string& secret) {
    salt = randomHex(16);
    hash = hashSecret(salt, secret);
}

// An empty hash means that no secret was set, as on guest or phone accounts, and then no input
// matches.
bool checkSecret(const std::string& salt, const std::string& hash, const std::string& secret) {
    return !hash.empty() && equalSecret(hashSecret(salt, secret), hash);
}

}  // namespace

// The base is built before options_, so the log flag and limits are read before options is moved
// from. The lottery texts set here are defaults that recorded wins later replace.
WebService::WebService(WebServiceOptions options)
    : PeerServer("web", options.logToStdout, options.limits), options_(std::move(options)) {
    notices_ = {{1, "系统公告", 1, 1, "欢迎", "欢迎来到牌桌，祝您游戏愉快。", "2026-01-01", "公告", 1}};
    activities_ = {{2, "充值活动", 2, 2, "首充有礼", "首次充值即送周卡。", "2026-01-01", "活动", 1}};
    lotteryBigWin_ = {{"xLastBigtime", "2026-01-01 12:00:00"},
                      {"xLastBignick", "幸运星"},
                      {"xLastBigtype", "豹子"},
                      {"xLastBigreward", "500000"},
                      {"xLastBigvip", "3"},
                      {"xLastBiggid", "0"},
                      {"vTimeBaozi", "2026-01-01 12:00:00"},
                      {"vBaoziCoin", "500000"},
                      {"vTime3A", "2026-01-01 11:00:00"},
                      {"V3Acoin", "1000000"}};
    eggRows_ = {{0, "幸运星", "砸出10万金币", 100000}};
    eggMessages_ = {"幸运星砸出10万金币"};
    eggDraws_.seed(options_.eggSeed);
}

WebService::~WebService() {
    // Ends the workers before the members they use are destroyed.
    stop();
}

bool WebService::start(int port) {
    return startServer(port);
}

std::string WebService::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port());
}

// In seconds. A clock given in the options replaces the system's, so expiries, day changes and
// growth can be driven without waiting.
int64_t WebService::now() const {
    return options_.clock ? options_.clock() : static_cast<int64_t>(std::time(nullptr));
}

// Computed from the gid and the secret and stored nowhere: an account gets the same token at each
// login, and changing tokenSecret ends all of them at once.
std::string WebService::userToken(int gid) const {
    return md5Hex(options_.tokenSecret + ":" + std::to_string(gid));
}

// Returns the new gid, or 0 when the name, phone or openid already belongs to an account, so that
// each of them leads to one account.
int WebService::addAccount(const NewAccount& n) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (accounts_.byName(n.name) || accounts_.byPhone(n.phone) || accounts_.byOpenid(n.openid))
        return 0;
    Account& a = newAccount();
    a.name = n.name;
    // passwordLogin hashes pwd as it arrives, so what is stored here must be built from the same
    // digest, md5 of product code and password. An empty password stores no hash, which closes
    // password login for the account.
    if (!n.password.empty())
        setSecret(a.passwordSalt, a.passwordHash, md5Hex(options_.productCode + n.password));
    a.phone = n.phone;
    a.openid = n.openid;
    if (!n.openid.empty())
        a.openidExpiry = now() + kWechatLoginDays * kDay;
    a.nickname = n.nickname.empty() ? "玩家" + std::to_string(a.gid) : n.nickname;
    a.money = n.money;
    a.vip = n.vip;
    a.question = n.question;
    if (n.question > 0)
        setSecret(a.answerSalt, a.answerHash, n.answer);
    return a.gid;
}

std::optional<Account> WebService::account(int gid) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& all = accounts_.all();
    auto it = all.find(gid);
    if (it == all.end())
        return std::nullopt;
    return it->second;
}

void WebService::addWechatCode(const std::string& code, const std::string& openid,
                               const std::string& nickname) {
    std::lock_guard<std::mutex> lock(mutex_);
    wechatCodes_[code] = {openid, nickname};
}

int WebService::addSystemMail(int gid, const std::string& title, const std::string& content) {
    std::lock_guard<std::mutex> lock(mutex_);
    Mail m;
    m.id = nextMail_++;
    m.gid = gid;
    m.kind = 0;
    m.fromName = "系统";
    m.title = title;
    m.content = content;
    m.ctime = now();
    mails_.push_back(m);
    return m.id;
}

std::vector<Mail> WebService::mails(int gid) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Mail> out;
    for (const auto& m : mails_) {
        if (m.gid == gid)
            out.push_back(m);
    }
    return out;
}

std::vector<Order> WebService::ordersOf(int gid) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Order> out;
    // Collected by a scan over all orders, then sorted by id. Ids begin with the creation second
    // and go on with a counter, so text order is creation order while both parts keep their number
    // of digits.
    for (const auto& kv : orders_)
        if (kv.second.gid == gid)
            out.push_back(kv.second);
    std::sort(out.begin(), out.end(), [](const Order& a, const Order& b) { return a.id < b.id; });
    return out;
}

std::optional<Order> WebService::order(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = orders_.find(id);
    if (it == orders_.end())
        return std::nullopt;
    return it->second;
}

// Marks an order paid and hands out its goods. False means that nothing changed: the order is
// unknown or already paid, or its product or account no longer exists. Once it is marked, the
// result is true even if the game server refuses the coins.
bool WebService::completeOrder(const std::string& id) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = orders_.find(id);
    if (it == orders_.end() || it->second.paid)
        return false;
    const Product* product = findProduct(it->second.product);
    Account* a = accounts_.byGid(it->second.gid);
    if (!product || !a)
        return false;
    it->second.paid = true;
    const int64_t before = a->money;
    a->money += product->coins;
    if (std::string(product->id) == kEggProduct)
        smashEgg(*a);
    if (product->cardDays > 0) {
        int64_t& until = product->cardDays == 7 ? a->weekCardUntil : a->monthCardUntil;
        // An active card is extended from its end, an expired one from now: with 2 days left a
        // week card then runs 9 days, not 7.
        until = std::max(until, now()) + product->cardDays * kDay;
    }
    // Taken as the difference so that coins added by smashEgg are included. A card adds no coins,
    // so its order ends here without a call to creditCoins.
    const int64_t coins = a->money - before;
    if (!options_.creditCoins || coins <= 0)
        return true;
    // The coins (and an egg's prize) belong where the lobby reads them: the game server's purse. Credited
    // without the service's lock; the order is already marked paid, so it is credited once.
    a->money = before;
    // Copied while the lock is held; after the unlock other requests may change the accounts, so a
    // is not used again and the refusal path looks the account up anew.
    const int gid = a->gid;
    lock.unlock();
    if (options_.creditCoins(gid, coins))
        return true;
    std::lock_guard<std::mutex> again(mutex_);
    if (Account* back = accounts_.byGid(gid))
        back->money += coins;  // the game server refused: kept on the service's record
    return true;
}

void WebService::setNotices(std::vector<NoticeEntry> notices, std::vector<NoticeEntry> activities) {
    std::lock_guard<std::mutex> lock(mutex_);
    notices_ = std::move(notices);
    activities_ = std::move(activities);
}

void WebService::setLotteryBigWin(Params members) {
    std::lock_guard<std::mutex> lock(mutex_);
    lotteryBigWin_ = std::move(members);
}

void WebService::recordLotteryWin(const LotteryWin& win) {
    std::lock_guard<std::mutex> lock(mutex_);
    lotteryBoard_.record(win);
    // The board takes the win even if no account has this gid; the running total behind the Ssl
    // ranking needs an account.
    if (Account* a = accounts_.byGid(win.gid); a && win.coins > 0)
        a->lotteryWin += win.coins;
}

void WebService::setEggBoard(std::vector<std::array<std::string, 3>> rank,
                             std::vector<std::string> messages) {
    std::lock_guard<std::mutex> lock(mutex_);
    eggRows_.clear();
    // The first text of each row is not used; the second and third are kept, with 0 for the
    // numbers.
    for (auto& row : rank) eggRows_.push_back({0, std::move(row[1]), std::move(row[2]), 0});
    eggMessages_ = std::move(messages);
}

// The sign is the MD5 of the query exactly as sent up to "&sign="; the token is md5(product code + ts).
bool WebService::signedParams(const std::string& query, Params& out) const {
    // The last "&sign=" counts, so the sign has to end the query: anything after its 32 hex digits
    // fails the size test. For "gid=5&ts=9&token=T&sign=S" the signed part is
    // "gid=5&ts=9&token=T".
    size_t pos = query.rfind("&sign=");
    if (pos == std::string::npos)
        return false;
    std::string signedPart = query.substr(0, pos);
    std::string sign = query.substr(pos + 6);
    if (sign.size() != 32 || !isLowerHex(sign) || !equalSecret(md5Hex(signedPart), sign))
        return false;
    // Parsed from the signed part alone, so the handlers see no parameter that the sign does not
    // cover.
    Params p = parseQuery(signedPart);
    const std::string* ts = findParam(p, "ts");
    const std::string* token = findParam(p, "token");
    int64_t tsValue = 0;
    if (!ts || !token || !parseInt64(*ts, 0, INT64_MAX, tsValue))
        return false;
    if (!equalSecret(*token, md5Hex(options_.productCode + *ts)))
        return false;
    // Filled after the last check; on a refusal the caller's parameters stay as they were.
    out = std::move(p);
    return true;
}

// Returns the account whose gid and token match, or null. The pointer leads into the store, so it
// may be used just while mutex_ is held. A missing token reads as empty and fails on length
// against the 32 digits.
Account* WebService::user(const Params& p) {
    int64_t gid = 0;
    if (!intParam(p, "gid", 1, INT_MAX, gid))
        return nullptr;
    Account* a = accounts_.byGid(static_cast<int>(gid));
    if (!a || !equalSecret(param(p, "usertoken"), userToken(a->gid)))
        return nullptr;
    return a;
}

void WebService::answer(const LoggedRequest& r, Reply& reply) {
    // Pictures are served before the signature check, so a plain link works for them. The warround
    // path comes next with a check of its own, and everything after that needs a signed query.
    if (r.path.rfind("/images/", 0) == 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        avatar(r.path, reply);
        return;
    }
    if (r.path == "/internal/warround") {
        // Only the game server given the key, from this machine: md5(key:body) in "sig".
        const std::string* sig = findParam(r.params, "sig");
        if (r.method != "POST" || (r.address >> 24) != 127 || options_.internalKey.empty() || !sig ||
            !equalSecret(md5Hex(options_.internalKey + ":" + r.body), *sig)) {
            reply.status = 403;
            setError(reply, kBadSign, "forbidden");
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        warRound(r.body, reply);
        return;
    }
    Params p;
    // Done before the lock is taken, as it needs just the query and options_; a bad sign thus does
    // not hold up other requests. The refusal keeps HTTP status 200 and is told by code.
    if (!signedParams(r.query, p)) {
        setError(reply, kBadSign, "签名错误");
        return;
    }
    // Held until the handler has filled reply, so a handler can read and change accounts, mails
    // and orders as one step.
    std::lock_guard<std::mutex> lock(mutex_);
    route(r, p, reply);
}

void WebService::route(const LoggedRequest& r, const Params& p, Reply& reply) {
    const std::string& path = r.path;
    if (path == "/auth/login/0")
        return passwordLogin(p, reply);
    if (path == "/auth/login/2")
        return phoneLogin(p, reply);
    if (path == "/auth/register/6")
        return wechatLogin(p, reply);
    if (path == "/auth/register/1")
        return guestLogin(r.address, reply);
    if (path == "/auth/resetpasswd/check")
        return resetCheck(p, reply);
    if (path == "/auth/resetpasswd/reset")
        return resetPassword(p, reply);
    if (path == "/checkupdate")
        return checkUpdate(p, reply);

    // Looked up before the user is checked, so an unknown path gets 404 whether or not the caller
    // has a valid token.
    std::function<void(Account&)> act = accountRoute(r, p, reply);
    if (!act) {
        reply.status = 404;
        setError(reply, kUnknownPath, "not found");
        return;
    }
    // Everything below acts for an account: its gid and user token must match.
    Account* me = user(p);
    if (!me) {
        setError(reply, kBadUserToken, "登录已失效，请重新登录");
        return;
    }
    act(*me);
}

// The handler of a path that acts for an account, or empty for an unknown path.
std::function<void(Account&)> WebService::accountRoute(const LoggedRequest& r, const Params& p,
                                                       Reply& reply) {
    const std::string& path = r.path;
    // These functions capture r, p and reply by reference, so they must run before route returns,
    // as they do there; keeping one for later would leave it with dangling references.
    if (path == "/auth/bind")
        return [&](Account& a) { bindPhone(a, p, reply); };
    if (path == "/gmnotice")
        return [&](Account&) { notices(reply); };
    if (path == "/genorder")
        return [&](Account& a) { genOrder(a, p, reply); };
    if (path == "/smsnotice")
        return [&](Account& a) { smsNotice(a, p, reply); };
    if (path == "/mails/count")
        return [&](Account& a) { mailCount(a, reply); };
    if (path == "/mails/list")
        return [&](Account& a) { mailList(a, reply); };
    if (path == "/mails/read")
        return [&](Account& a) { mailRead(a, p, reply); };
    if (path == "/mails/send")
        return [&](Account& a) { mailSend(a, p, r.body, reply); };
    if (path == "/tree/get")
        return [&](Account& a) { tree(a, false, reply); };
    if (path == "/tree/do")
        return [&](Account& a) { tree(a, true, reply); };
    if (path == "/card/check")
        return [&](Account& a) { cardCheck(a, reply); };
    if (path == "/card/get")
        return [&](Account& a) { cardGet(a, reply); };
    if (path == "/game/warrank")
        return [&](Account& a) { warRank(a, reply); };
    if (path == "/game/warseat")
        return [&](Account&) { warSeat(reply); };
    if (path == "/game/sslext")
        return [&](Account&) { lotteryExtra(reply); };
    if (path == "/game/zadanrank")
        return [&](Account&) { eggRank(false, reply); };
    if (path == "/game/zadanmsg")
        return [&](Account&) { eggRank(true, reply); };
    if (path == "/iosupload")
        return [&](Account& a) { upload(a, r.body, reply); };
    // Static, so the patterns are compiled once and not for each request.
    static const std::regex prepayRe(R"(/auth/([A-Za-z0-9]{1,40})/wxprepay)");
    static const std::regex rankRe(R"(/rank/([A-Za-z]{1,16}))");
    std::smatch m;
    if (std::regex_match(path, m, prepayRe))
        return [this, &reply, id = m[1].str()](Account& a) { wechatPrepay(a, id, reply); };
    if (std::regex_match(path, m, rankRe))
        return [this, &reply, type = m[1].str()](Account&) { rank(type, reply); };
    return nullptr;
}

// Builds the answer shared by all logins: the token for later requests and the game server's
// address. kind adds the phone or the WeChat block; other kinds add nothing. An account without a
// phone gets no isBindphone member at all.
void WebService::loginAnswer(Reply& reply, Account& a, const std::string& kind) {
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kObjectType);
    addNum(info, "gid", a.gid, al);
    addStr(info, "token", userToken(a.gid), al);
    addStr(info, "servip", options_.gameHost, al);
    addStr(info, "servport", std::to_string(options_.gamePort), al);
    addNum(info, "servid", options_.serverId, al);
    addStr(info, "nickname", a.nickname, al);
    if (!a.phone.empty()) {
        addNum(info, "isBindphone", 1, al);
        addStr(info, "myPhone", a.phone, al);
    }
    addStr(info, "isjackpotopen", "1", al);
    addStr(info, "ippayparam", "", al);
    addNum(info, "pay_method", options_.payMethod, al);
    if (kind == "phone")
        addStr(info, "phone", a.phone, al);
    if (kind == "wechat") {
        Value wx(rapidjson::kObjectType);
        addStr(wx, "nickname", a.nickname, al);
        addStr(wx, "openid", a.openid, al);
        addStr(wx, "expired", std::to_string(a.openidExpiry), al);
        info.AddMember("wechatInfo", wx, al);
    }
    doc.AddMember("info", info, al);
}

// On false the error is already in reply and the caller just returns. On true phone holds 11
// digits and the code matched.
bool WebService::phoneWithCode(const Params& p, std::string& phone, Reply& reply) {
    phone = param(p, "phone");
    if (!isPhone(phone)) {
        setError(reply, kBadParam, "请填写正确的手机号");
        return false;
    }
    if (!equalSecret(param(p, "vercode"), options_.smsCode)) {
        setError(reply, kBadSmsCode, "验证码错误");
        return false;
    }
    return true;
}

Account& WebService::newAccount() {
    Account& a = accounts_.create();
    a.money = kNewAccountMoney;
    // The tree counts from now; from a start of 0 the elapsed time would run from 1970 and fill it
    // at once.
    a.treeSince = now();
    return a;
}

void WebService::passwordLogin(const Params& p, Reply& reply) {
    Account* a = accounts_.byName(param(p, "name"));
    // An unknown name and a wrong password get the same answer, so the reply does not tell which
    // names exist.
    if (!a || !checkSecret(a->passwordSalt, a->passwordHash, param(p, "pwd"))) {
        setError(reply, kBadLogin, "用户名或密码错误");
        return;
    }
    loginAnswer(reply, *a, "password");
}

void WebService::phoneLogin(const Params& p, Reply& reply) {
    // The presence of authphone chooses the way, even when it is empty: a cached login is checked
    // by token and needs no SMS code, and it does not create an account.
    if (findParam(p, "authphone")) {
        // Cached login: the token the last phone login handed out.
        Account* a = accounts_.byPhone(param(p, "authphone"));
        if (!a || !equalSecret(param(p, "authtoken"), userToken(a->gid))) {
            setError(reply, kAuthExpired, "登录已过期，请重新登录");
            return;
        }
        loginAnswer(reply, *a, "phone");
        return;
    }
    std::string phone;
    if (!phoneWithCode(p, phone, reply))
        return;
    Account* a = accounts_.byPhone(phone);
    // The first login with a number registers it. The nickname takes the last four of the 11
    // digits, from index 7 on.
    if (!a) {
        a = &newAccount();
        a->phone = phone;
        a->nickname = "手机用户" + phone.substr(7);
    }
    loginAnswer(reply, *a, "phone");
}

// Two ways in: a fresh authorisation code, which finds or creates the account and renews its seven
// days, or a stored openid, which must belong to an account whose time has not run out. The second
// way does not extend the time.
void WebService::wechatLogin(const Params& p, Reply& reply) {
    Account* a = nullptr;
    if (const std::string* code = findParam(p, "authcode")) {
        // An authorisation code is good for one login, as with the real platform.
        if (code->empty() || usedWechatCodes_.count(*code)) {
            setError(reply, kAuthExpired, "微信授权已失效");
            return;
        }
        usedWechatCodes_[*code] = true;
        // A code that addWechatCode did not announce still works: its openid is "o" and 27 digits
        // of a hash, 28 characters in all. An announced code replaces it with the given openid and
        // nickname.
        std::string openid = "o" + md5Hex("wx:" + *code).substr(0, 27);
        std::string nickname;
        auto known = wechatCodes_.find(*code);
        if (known != wechatCodes_.end()) {
            openid = known->second.openid;
            nickname = known->second.nickname;
        }
        a = accounts_.byOpenid(openid);
        if (!a) {
            a = &newAccount();
            a->openid = openid;
            a->nickname = nickname.empty() ? "微信用户" + std::to_string(a->gid) : nickname;
        }
        a->openidExpiry = now() + kWechatLoginDays * kDay;
    } else {
        a = accounts_.byOpenid(param(p, "openid"));
        // An expiry equal to now already counts as over.
        if (!a || a->openidExpiry <= now()) {
            setError(reply, kAuthExpired, "微信授权已过期");
            return;
        }
    }
    loginAnswer(reply, *a, "wechat");
}

// Each address may make a few guest accounts a minute, so one sender cannot fill the store.
bool WebService::guestAllowed(uint32_t address) {
    if (options_.guestsPerMinute <= 0)
        return true;
    const int64_t t = now();
    // Sweeps every address, not just the caller's, so that addresses gone quiet leave the map. A
    // stamp leaves after 60 seconds: at 160 the one from 100 goes and the one from 101 stays.
    // Stamps later than t come from a clock set back and are dropped too, as they would otherwise
    // block the address until that time returns.
    for (auto it = guestTimes_.begin(); it != guestTimes_.end();) {
        std::deque<int64_t>& times = it->second;
        while (!times.empty() && (times.front() <= t - 60 || times.front() > t)) times.pop_front();
        it = times.empty() ? guestTimes_.erase(it) : std::next(it);
    }
    std::deque<int64_t>& mine = guestTimes_[address];
    // Refused tries are not stamped, so an address that keeps asking is let in again once its
    // older logins are a minute old.
    if (mine.size() >= static_cast<size_t>(options_.guestsPerMinute))
        return false;
    mine.push_back(t);
    return true;
}

void WebService::guestLogin(uint32_t address, Reply& reply) {
    if (!guestAllowed(address)) {
        setError(reply, kBadLogin, "操作过于频繁，请稍后再试");
        return;
    }
    Account& a = newAccount();
    a.nickname = "游客" + std::to_string(a.gid);
    loginAnswer(reply, a, "guest");
}

void WebService::bindPhone(Account& a, const Params& p, Reply& reply) {
    std::string phone;
    if (!phoneWithCode(p, phone, reply))
        return;
    Account* owner = accounts_.byPhone(phone);
    // Binding the number the account already has is allowed and changes nothing; a number owned by
    // another account is refused, as byPhone must lead to one account.
    if (owner && owner != &a) {
        setError(reply, kPhoneTaken, "该手机号已绑定其他账号");
        return;
    }
    a.phone = phone;
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kObjectType);
    addNum(info, "isBindphone", 1, al);
    addStr(info, "myPhone", phone, al);
    doc.AddMember("info", info, al);
}

void WebService::resetCheck(const Params& p, Reply& reply) {
    Account* a = accounts_.byName(param(p, "name"));
    int64_t q = 0;
    // The tests run in order: q is compared after intParam has filled it. Accounts without a
    // question hold 0, which the range 1 to 5 cannot match. All failures share one error, so the
    // reply does not tell which part was wrong.
    if (!a || !intParam(p, "pwdq", 1, 5, q) || q != a->question ||
        !checkSecret(a->answerSalt, a->answerHash, param(p, "pwda"))) {
        setError(reply, kBadReset, "密保问题或答案错误");
        return;
    }
    // A one-time grant of its own: the account's login token is not handed out here.
    std::string grant = randomHex(16);
    // Tied to the gid and good for 600 seconds. It travels under the name usertoken but is looked
    // up in resetGrants_ alone; user compares with another value and does not accept it.
    resetGrants_[grant] = {a->gid, now() + kResetGrantSeconds};
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kObjectType);
    addNum(info, "gid", a->gid, al);
    addStr(info, "usertoken", grant, al);
    doc.AddMember("info", info, al);
}

void WebService::resetPassword(const Params& p, Reply& reply) {
    int64_t gid = 0;
    auto it = resetGrants_.find(param(p, "usertoken"));
    std::string pwd = param(p, "pwd");
    // The end test must come first, since the later ones read through it; intParam then fills gid
    // before it is compared. A grant still works in the very second of its expiry.
    if (it == resetGrants_.end() || !intParam(p, "gid", 1, INT_MAX, gid) || it->second.gid != gid ||
        it->second.expiry < now()) {
        setError(reply, kBadReset, "重置已失效，请重新验证密保");
        return;
    }
    // Checked before the grant is erased, so a user who sends an unfit password can try again with
    // the same grant.
    if (pwd.empty() || pwd.size() > 20) {
        setError(reply, kBadParam, "密码不能为空");
        return;
    }
    Account* a = accounts_.byGid(static_cast<int>(gid));
    // Erased before the password is set, so a grant works once; it is not used after this line.
    resetGrants_.erase(it);
    if (!a) {
        setError(reply, kNoSuchAccount, "账号不存在");
        return;
    }
    // Here the password arrives plain, unlike at login, so the digest with the product code is
    // made first; without it passwordLogin would not match.
    setSecret(a->passwordSalt, a->passwordHash, md5Hex(options_.productCode + pwd));
    setError(reply, 0, "密码重置成功");
}

void WebService::checkUpdate(const Params& p, Reply& reply) {
    int64_t ver = 0;
    intParam(p, "verCode", 0, INT_MAX, ver);
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kObjectType);
    // With latest 12 and minimum 10, version 9 gets force 1, version 11 gets force 0 and version
    // 12 an empty info. A missing verCode leaves ver at 0, older than any positive latest version.
    if (options_.latestVerCode > 0 && ver < options_.latestVerCode) {
        addNum(info, "force", ver < options_.minVerCode ? 1 : 0, al);
        addStr(info, "updateurl", options_.updateUrl, al);
        addStr(info, "changelog", options_.changelog, al);
    }
    doc.AddMember("info", info, al);
}

void WebService::notices(Reply& reply) {
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    // Both lists share one row format. PushBack moves o into the array, which is why each round
    // builds a new object.
    auto list = [&](const std::vector<NoticeEntry>& entries) {
        Value arr(rapidjson::kArrayType);
        for (const auto& n : entries) {
            Value o(rapidjson::kObjectType);
            addNum(o, "id", n.id, al);
            addStr(o, "name", n.name, al);
            addNum(o, "tag", n.tag, al);
            addNum(o, "type", n.type, al);
            addStr(o, "title", n.title, al);
            addStr(o, "content", n.content, al);
            addStr(o, "content_time", n.contentTime, al);
            addStr(o, "tips", n.tips, al);
            addNum(o, "status", n.status, al);
            arr.PushBack(o, al);
        }
        return arr;
    };
    doc.AddMember("gonggao", list(notices_), al);
    doc.AddMember("huodong", list(activities_), al);
}

// Records an unpaid order and returns its id; no coins move here. The price comes from the product
// table, not from the request.
void WebService::genOrder(Account& a, const Params& p, Reply& reply) {
    const Product* product = findProduct(param(p, "product"));
    if (!product) {
        setError(reply, kNoSuchOrder, "商品不存在");
        return;
    }
    int64_t payType = 0;
    // paytype may be left out and then stays 0, but one that is present must be a number from 0 to
    // 99.
    if (findParam(p, "paytype") && !intParam(p, "paytype", 0, 99, payType)) {
        setError(reply, kBadParam, "参数错误");
        return;
    }
    Order o;
    // At second 1700000000 with the counter at 5 the id is 17000000001000005. The counter tells
    // orders of the same second apart, and adding 1000000 keeps its part at seven digits until it
    // passes 8999999.
    o.id = std::to_string(now()) + std::to_string(1000000 + nextOrder_++);
    o.gid = a.gid;
    o.product = product->id;
    o.payType = static_cast<int>(payType);
    orders_[o.id] = o;
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kObjectType);
    addStr(info, "price", product->price, al);
    addStr(info, "orderid", o.id, al);
    addStr(info, "productid", product->id, al);
    addStr(info, "product_name", product->name, al);
    doc.AddMember("info", info, al);
}

void WebService::wechatPrepay(Account& a, const std::string& orderId, Reply& reply) {
    auto it = orders_.find(orderId);
    // A missing order, another account's order and a paid one give the same error, so ids of other
    // players cannot be probed here.
    if (it == orders_.end() || it->second.gid != a.gid || it->second.paid) {
        setError(reply, kNoSuchOrder, "订单不存在");
        return;
    }
    std::string prepayId = "wx" + randomHex(14);
    std::string nonce = randomHex(16);
    std::string package = "Sign=WXPay";
    std::string stamp = std::to_string(now());
    // The fields stand in alphabetical order with the pay key last, and the MD5 goes out in upper
    // case. The reply must carry the same nonce, package and stamp, because the sign covers them;
    // the key itself is not sent.
    std::string signText = "noncestr=" + nonce + "&package=" + package +
                           "&partnerid=" + options_.wechatPartnerId + "&prepayid=" + prepayId +
                           "&timestamp=" + stamp + "&key=" + options_.payKey;
    std::string sign = md5Hex(signText);
    std::transform(sign.begin(), sign.end(), sign.begin(),
                   [](char c) { return static_cast<char>(std::toupper(c)); });
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kObjectType);
    addStr(info, "partnerid", options_.wechatPartnerId, al);
    addStr(info, "prepayid", prepayId, al);
    addStr(info, "noncestr", nonce, al);
    addStr(info, "package", package, al);
    addStr(info, "timestamp", stamp, al);
    addStr(info, "sign", sign, al);
    doc.AddMember("info", info, al);
}

void WebService::smsNotice(Account& a, const Params& p, Reply& reply) {
    // The client's word that it paid: acknowledged, but goods are credited only by completeOrder.
    auto it = orders_.find(param(p, "orderid"));
    if (it == orders_.end() || it->second.gid != a.gid) {
        setError(reply, kNoSuchOrder, "订单不存在");
        return;
    }
    setOk(reply);
}

void WebService::mailCount(Account& a, Reply& reply) {
    int unread = 0;
    // Counts by scanning all mails; status 0 is unread, and mailRead sets it to 1. The count goes
    // out as text, not as a number.
    for (const auto& m : mails_) {
        if (m.gid == a.gid && m.status == 0)
            ++unread;
    }
    auto& doc = setOk(reply);
    addStr(doc, "count", std::to_string(unread), doc.GetAllocator());
}

void WebService::mailList(Account& a, Reply& reply) {
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value sys(rapidjson::kArrayType), usr(rapidjson::kArrayType);
    for (const auto& m : mails_) {
        if (m.gid != a.gid)
            continue;
        Value o(rapidjson::kObjectType);
        addNum(o, "id", m.id, al);
        addNum(o, "gid", m.gid, al);
        addNum(o, "from_id", m.fromId, al);
        addStr(o, "from_name", m.fromName, al);
        addStr(o, "title", m.title, al);
        addStr(o, "content", m.content, al);
        addStr(o, "ctime", timeText(m.ctime), al);
        addNum(o, "status", m.status, al);
        (m.kind == 0 ? sys : usr).PushBack(o, al);
    }
    Value lists(rapidjson::kObjectType);
    // The sizes must be read before the arrays are added: AddMember moves an array into lists and
    // leaves a null value behind, which has no size.
    addNum(lists, "csys", sys.Size(), al);
    lists.AddMember("sysList", sys, al);
    addNum(lists, "cUser", usr.Size(), al);
    lists.AddMember("userList", usr, al);
    doc.AddMember("lists", lists, al);
}

void WebService::mailRead(Account& a, const Params& p, Reply& reply) {
    int64_t id = 0;
    if (intParam(p, "mailid", 1, INT_MAX, id)) {
        for (auto& m : mails_) {
            // The gid must match too, so nobody can mark another account's mail. Reading a mail
            // twice succeeds both times.
            if (m.id == id && m.gid == a.gid) {
                m.status = 1;
                setOk(reply);
                return;
            }
        }
    }
    setError(reply, kBadParam, "邮件不存在");
}

void WebService::mailSend(Account& a, const Params& p, const std::string& body, Reply& reply) {
    int64_t to = 0;
    // The upper bound of the range fits an int, so the cast loses nothing; a missing, malformed or
    // unknown id all end as a null target.
    Account* target =
        intParam(p, "toid", 100000, 1000000000, to) ? accounts_.byGid(static_cast<int>(to)) : nullptr;
    if (!target) {
        setError(reply, kNoSuchAccount, "收件人不存在");
        return;
    }
    std::string content = percentDecode(body);
    if (content.empty() || content.size() > kMaxMailText) {
        setError(reply, kBadParam, "邮件内容不能为空或过长");
        return;
    }
    Mail m;
    m.id = nextMail_++;
    m.gid = target->gid;
    // Kind 1 puts the mail in the recipient's userList, while 0, as set by addSystemMail, means
    // sysList.
    m.kind = 1;
    m.fromId = a.gid;
    m.fromName = a.nickname;
    m.title = "玩家来信";
    m.content = content;
    m.ctime = now();
    mails_.push_back(m);
    setOk(reply);
}

// Works out the tree's coins from the time since treeSince; nothing is stored between calls. With
// vip 3 the speed is 3000 and the cap 72000; after 9000 seconds two whole periods give 6000 coins,
// and the next come in 1800 seconds. With vip 0 all figures are 0.
void WebService::tree(Account& a, bool harvest, Reply& reply) {
    int64_t speed = static_cast<int64_t>(a.vip) * 1000;  // coins per period
    int64_t maxcoin = speed * 24;
    // A clock set back gives 0 and not a negative amount.
    int64_t elapsed = std::max<int64_t>(0, now() - a.treeSince);
    int64_t coin = std::min(maxcoin, elapsed / kTreePeriod * speed);
    int64_t getcoin = 0;
    if (harvest && coin > 0) {
        getcoin = coin;
        a.money += coin;
        // Counting starts over, so the seconds of a begun period are lost at harvest. With nothing
        // ripe this branch is skipped and the begun period goes on.
        a.treeSince = now();
        elapsed = 0;
        coin = 0;
    }
    // 0 means that there is nothing to wait for: the tree does not grow or is already full.
    int64_t nexttime = (speed == 0 || coin >= maxcoin) ? 0 : kTreePeriod - elapsed % kTreePeriod;
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kObjectType);
    addNum(info, "coin", coin, al);
    addNum(info, "nexttime", nexttime, al);
    addNum(info, "speed", speed, al);
    addNum(info, "maxcoin", maxcoin, al);
    if (harvest)
        addNum(info, "getcoin", getcoin, al);
    doc.AddMember("info", info, al);
}

void WebService::cardCheck(Account& a, Reply& reply) {
    int64_t t = now();
    // Claims go by UTC day number, not by 24 hours: one at second 86399 is in day 0, and one at
    // 86400 is in day 1 and allowed again.
    int64_t today = t / kDay;
    int64_t week = std::max<int64_t>(0, a.weekCardUntil - t);
    int64_t month = std::max<int64_t>(0, a.monthCardUntil - t);
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kObjectType);
    addNum(info, "canGetWeekToday", (week > 0 && a.weekClaimDay != today) ? 1 : 0, al);
    addNum(info, "canGetMonthToday", (month > 0 && a.monthClaimDay != today) ? 1 : 0, al);
    addNum(info, "weekCardTime", week, al);
    addNum(info, "monthCardTime", month, al);
    doc.AddMember("info", info, al);
}

void WebService::cardGet(Account& a, Reply& reply) {
    int64_t t = now();
    int64_t today = t / kDay;
    // The same conditions as in cardCheck; they must change together, or the client would be
    // offered a reward it cannot take.
    bool week = a.weekCardUntil > t && a.weekClaimDay != today;
    bool month = a.monthCardUntil > t && a.monthClaimDay != today;
    if (week) {
        // The day is noted with the payment, so a second call on the same day pays nothing. It
        // still answers code 0, with both flags 0 and empty texts.
        a.weekClaimDay = today;
        a.money += kWeekCardReward;
    }
    if (month) {
        a.monthClaimDay = today;
        a.money += kMonthCardReward;
    }
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kObjectType);
    addNum(info, "isGetWeekToday", week ? 1 : 0, al);
    addNum(info, "isGetMonthToday", month ? 1 : 0, al);
    addStr(info, "weekreward", week ? "周卡每日奖励：" + std::to_string(kWeekCardReward) + "金币" : "", al);
    addStr(info, "monthreward", month ? "月卡每日奖励：" + std::to_string(kMonthCardReward) + "金币" : "",
           al);
    doc.AddMember("info", info, al);
}

void WebService::rank(const std::string& type, Reply& reply) {
    // A pointer to the chosen account field, so one sort and one row builder serve all four
    // rankings. The type is compared exactly, with its capital letter.
    int64_t Account::*field = nullptr;
    if (type == "Charm")
        field = &Account::charm;
    else if (type == "Rich")
        field = &Account::money;
    else if (type == "Max")
        field = &Account::maxWin;
    else if (type == "Ssl")
        field = &Account::lotteryWin;
    else {
        setError(reply, kBadParam, "参数错误");
        return;
    }
    std::vector<const Account*> rows;
    for (const auto& [gid, a] : accounts_.all()) rows.push_back(&a);
    // Equal figures keep the store's order. Sorting comes before the cut to 20 rows, so the cut
    // keeps the highest.
    std::stable_sort(rows.begin(), rows.end(),
                     [field](const Account* x, const Account* y) { return x->*field > y->*field; });
    if (rows.size() > kRankRows)
        rows.resize(kRankRows);
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kArrayType);
    for (size_t i = 0; i < rows.size(); ++i) {
        Value o(rapidjson::kObjectType);
        addStr(o, "gid", std::to_string(rows[i]->gid), al);
        addStr(o, "rank", std::to_string(i + 1), al);
        addStr(o, "viplevel", std::to_string(rows[i]->vip), al);
        // The lottery's values are ten thousands of the coins won.
        const int64_t value = field == &Account::lotteryWin ? rows[i]->lotteryWin / 10000 : rows[i]->*field;
        // For the lottery 1234567 coins show as 123. The sort used the full figure, so rows with
        // the same shown value can still differ in rank.
        addStr(o, "value", std::to_string(value), al);
        addStr(o, "nick", rows[i]->nickname, al);
        addStr(o, "avatar", avatarPath(rows[i]->gid), al);
        info.PushBack(o, al);
    }
    doc.AddMember("info", info, al);
}

void WebService::lotteryExtra(Reply& reply) {
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kObjectType);
    // Keys are copied as well as values, since members returns a temporary that is gone after the
    // loop.
    for (const auto& [key, value] : lotteryBoard_.members(lotteryBigWin_))
        info.AddMember(text(key, al), text(value, al), al);
    doc.AddMember("info", info, al);
}

void WebService::upload(Account& a, const std::string& body, Reply& reply) {
    std::string picture, jpeg;
    // Both steps work on local strings, so a picture that fails leaves the account's old avatar in
    // place.
    if (!base64Decode(body, picture) || !reencodeAsJpeg(picture, kMaxPictureSide, jpeg)) {
        setError(reply, kBadPicture, "头像上传失败");
        return;
    }
    a.avatarJpeg = std::move(jpeg);
    setOk(reply);
}

void WebService::avatar(const std::string& path, Reply& reply) {
    static const std::regex avatarRe(R"(/images/avatars/([0-9]{1,10})\.jpg)");
    std::smatch m;
    int64_t gid = 0;
    Account* a = nullptr;
    // The pattern lets ten digits through, so 9999999999 matches but fails the INT_MAX bound; a
    // stays null and the answer is 404.
    if (std::regex_match(path, m, avatarRe) && parseInt64(m[1].str(), 1, INT_MAX, gid)) {
        a = accounts_.byGid(static_cast<int>(gid));
    }
    reply.isJson = false;
    if (!a) {
        reply.status = 404;
        reply.body = "no such avatar";
        reply.contentType = "text/plain";
        return;
    }
    // Made at the first request and kept on the account, so later requests reuse it; an upload
    // replaces it.
    if (a->avatarJpeg.empty())
        a->avatarJpeg = makeAvatarJpeg(a->gid);
    reply.body = a->avatarJpeg;
    reply.contentType = "image/jpeg";
}

}  // namespace webservice
