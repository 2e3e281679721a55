#pragma once
// The web service's accounts, kept in memory for the run.
#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace webservice {

struct Account {
    int gid = 0;
    std::string name;          // account name of the password login; unique when not empty
    std::string passwordSalt;  // the password is kept only as a salted hash of the digest the client sends
    std::string passwordHash;
    std::string phone;         // bound phone; unique when not empty
    std::string openid;        // WeChat open id; unique when not empty
    int64_t openidExpiry = 0;  // seconds since the epoch
    std::string nickname;
    int64_t money = 0;
    int vip = 0;
    int64_t charm = 0;
    int64_t maxWin = 0;
    int64_t lotteryWin = 0;
    std::array<int64_t, 5> warScores{};  // the five boards of the hundred-player table
    int question = 0;                    // security question 1-5, 0 = none
    std::string answerSalt;
    std::string answerHash;
    int64_t weekCardUntil = 0;
    int64_t monthCardUntil = 0;
    int64_t weekClaimDay = -1;  // day number (seconds / 86400) of the last claim
    int64_t monthClaimDay = -1;
    int64_t treeSince = 0;   // start of the money tree's current growth
    std::string avatarJpeg;  // uploaded picture, re-encoded; empty = the generated one
};

class AccountStore {
public:
    static constexpr int kFirstGid = 100001;

    Account& create();
    Account* byGid(int gid);
    Account* byName(const std::string& name);
    Account* byPhone(const std::string& phone);
    Account* byOpenid(const std::string& openid);
    const std::map<int, Account>& all() const { return accounts_; }

private:
    // The account whose text member equals value; an empty value finds none.
    Account* byText(std::string Account::*member, const std::string& value);

    std::map<int, Account> accounts_;
    int nextGid_ = kFirstGid;
};

}  // namespace webservice
