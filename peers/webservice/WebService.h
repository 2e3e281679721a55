#pragma once
// Stand-in web service: HTTP on 127.0.0.1, signed queries, JSON answers, avatar pictures.
#include "Accounts.h"
#include "LotteryBoard.h"
#include "PeerServer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace webservice {

struct WebServiceOptions {
    std::string productCode = "plr";                 // mixed into the request token and the password digest
    std::string tokenSecret = "pelorin-dev-secret";  // shared with the game server: token = md5(secret:gid)
    std::string gameHost = "127.0.0.1";              // servip / servport / servid of the login answers
    int gamePort = 0;
    int serverId = 1;
    std::string smsCode = "123456";          // the code every SMS "sends"
    std::string payKey = "pelorin-pay-key";  // signs the WeChat prepay answer
    std::string wechatPartnerId = "1900000001";
    int payMethod = 0;      // "pay_method" of the login answers
    int latestVerCode = 0;  // > 0: older clients are told to update
    int minVerCode = 0;     // older than this: forced update
    std::string updateUrl;
    std::string changelog;
    bool logToStdout = false;
    std::function<int64_t()> clock;  // seconds since the epoch; empty = system clock
    ListenerLimits limits;           // connections and their times
    int guestsPerMinute = 120;       // quick logins one address may make a minute; 0: no bound
    uint64_t eggSeed = 1;            // the egg-smashing prizes
    // Signs the game server's round reports (POST /internal/warround from 127.0.0.1); empty: refused.
    std::string internalKey;
    // Where a paid order's coins go: the game server's purse (gid, coins; false when refused). Empty: the
    // service's own record.
    std::function<bool(int gid, int64_t coins)> creditCoins;
};

// Coins of an account when it is made.
constexpr int64_t kNewAccountMoney = 20000;

struct NewAccount {
    std::string name;
    std::string password;  // plain; kept only as a salted hash of md5(product code + password)
    std::string phone;
    std::string openid;
    std::string nickname;
    int64_t money = kNewAccountMoney;
    int vip = 0;
    int question = 0;
    std::string answer;
};

struct NoticeEntry {
    int id = 0;
    std::string name;
    int tag = 0;
    int type = 0;
    std::string title;
    std::string content;
    std::string contentTime;
    std::string tips;
    int status = 0;
};

struct Order {
    std::string id;
    int gid = 0;
    std::string product;
    int payType = 0;
    bool paid = false;
};

struct Mail {
    int id = 0;
    int gid = 0;   // owner
    int kind = 0;  // 0 system, 1 from a player
    int fromId = 0;
    std::string fromName;
    std::string title;
    std::string content;
    int64_t ctime = 0;
    int status = 0;  // 0 unread, 1 read
};

// Error codes of the answers ("code"); 0 is success.
enum ErrorCode {
    kBadSign = 1,
    kBadParam = 2,
    kBadLogin = 3,
    kBadUserToken = 4,
    kAuthExpired = 5,  // phone token, WeChat code or open id no longer valid
    kBadSmsCode = 6,
    kBadReset = 7,
    kNoSuchOrder = 8,
    kNoSuchAccount = 9,
    kBadPicture = 10,
    kPhoneTaken = 11,
    kUnknownPath = 404,
};

class WebService : public PeerServer {
public:
    explicit WebService(WebServiceOptions options = {});
    ~WebService() override;

    bool start(int port = 0);
    std::string baseUrl() const;  // "http://127.0.0.1:PORT"
    const WebServiceOptions& options() const { return options_; }

    // Set-up and inspection for tests and the program.
    int addAccount(const NewAccount& account);  // the new gid, or 0 when name, phone or open id is taken
    std::optional<Account> account(int gid) const;
    std::string userToken(int gid) const;
    void addWechatCode(const std::string& code, const std::string& openid, const std::string& nickname);
    int addSystemMail(int gid, const std::string& title, const std::string& content);
    std::vector<Mail> mails(int gid) const;
    std::optional<Order> order(const std::string& id) const;
    // The account's orders, oldest first.
    std::vector<Order> ordersOf(int gid) const;
    bool completeOrder(const std::string& id);  // the payment arrived: the goods are credited
    void setNotices(std::vector<NoticeEntry> notices, std::vector<NoticeEntry> activities);
    void setLotteryBigWin(Params members);  // members of the lottery's big-win answer
    // A lottery prize the game server paid: the "Ssl" ranking and the big-win answer follow it.
    void recordLotteryWin(const LotteryWin& win);
    void setEggBoard(std::vector<std::array<std::string, 3>> rank, std::vector<std::string> messages);

protected:
    void answer(const LoggedRequest& request, Reply& reply) override;

private:
    struct ResetGrant {
        int gid = 0;
        int64_t expiry = 0;
    };
    struct WechatCode {
        std::string openid;
        std::string nickname;
    };

    int64_t now() const;
    // The decoded parameters of a well-signed query; false when the sign or the token does not check out.
    bool signedParams(const std::string& query, Params& out) const;
    Account* user(const Params& p);
    // An account that a login makes: the starting coins, its money tree growing from now.
    Account& newAccount();
    // The phone and SMS code of a phone login or binding; false with the error answered.
    bool phoneWithCode(const Params& p, std::string& phone, Reply& reply);
    void loginAnswer(Reply& reply, Account& a, const std::string& kind);
    void route(const LoggedRequest& r, const Params& p, Reply& reply);
    std::function<void(Account&)> accountRoute(const LoggedRequest& r, const Params& p, Reply& reply);

    void passwordLogin(const Params& p, Reply& reply);
    void phoneLogin(const Params& p, Reply& reply);
    void wechatLogin(const Params& p, Reply& reply);
    void guestLogin(uint32_t address, Reply& reply);
    bool guestAllowed(uint32_t address);
    void resetCheck(const Params& p, Reply& reply);
    void resetPassword(const Params& p, Reply& reply);
    void checkUpdate(const Params& p, Reply& reply);
    // For the account whose gid and user token the request carries.
    void bindPhone(Account& a, const Params& p, Reply& reply);
    void notices(Reply& reply);
    void genOrder(Account& a, const Params& p, Reply& reply);
    void wechatPrepay(Account& a, const std::string& orderId, Reply& reply);
    void smsNotice(Account& a, const Params& p, Reply& reply);
    void mailCount(Account& a, Reply& reply);
    void mailList(Account& a, Reply& reply);
    void mailRead(Account& a, const Params& p, Reply& reply);
    void mailSend(Account& a, const Params& p, const std::string& body, Reply& reply);
    void tree(Account& a, bool harvest, Reply& reply);
    void cardCheck(Account& a, Reply& reply);
    void cardGet(Account& a, Reply& reply);
    void rank(const std::string& type, Reply& reply);
    void warRank(Account& me, Reply& reply);
    void warSeat(Reply& reply);
    // A settled round of the hundred-player table: its figures go onto today's boards.
    void warRound(const std::string& body, Reply& reply);
    // On the service's first look at the boards of a new day, today's become yesterday's.
    void rollWarBoards();
    void lotteryExtra(Reply& reply);
    void eggRank(bool messages, Reply& reply);
    // A paid hammer smashes an egg: the prize is drawn, credited and put on the board; answers it.
    int64_t smashEgg(Account& a);
    void upload(Account& a, const std::string& body, Reply& reply);
    void avatar(const std::string& path, Reply& reply);

    WebServiceOptions options_;
    mutable std::mutex mutex_;  // everything below
    AccountStore accounts_;
    std::map<std::string, WechatCode> wechatCodes_;
    std::map<std::string, bool> usedWechatCodes_;
    std::map<std::string, ResetGrant> resetGrants_;
    std::map<std::string, Order> orders_;
    int nextOrder_ = 1;
    std::vector<Mail> mails_;
    int nextMail_ = 1;
    std::vector<NoticeEntry> notices_;
    std::vector<NoticeEntry> activities_;
    Params lotteryBigWin_;
    LotteryBoard lotteryBoard_;
    struct EggRow {
        int gid = 0;  // 0: a row set up by hand
        std::string name;
        std::string msg;
        int64_t prize = 0;
    };
    std::vector<EggRow> eggRows_;           // best prize first; one row per account
    std::vector<std::string> eggMessages_;  // newest first
    std::mt19937_64 eggDraws_;
    std::map<uint32_t, std::deque<int64_t>> guestTimes_;  // quick logins of the last minute by address
    int64_t warDay_ = 0;                                  // the day number of the boards
    bool warDayKnown_ = false;
};

}  // namespace webservice
