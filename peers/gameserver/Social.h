#pragma once
// Friends, friend requests, the black list, private chat with its log, unread marks and the horn
// broadcast. The records live as long as the server.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Frame.h"
#include "Module.h"
#include "Profiles.h"

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

namespace gameserver {

// What the social side needs of the server besides the player records.
class SocialHost : public ProfileHost {
public:
    virtual bool online(int accountId) const = 0;
    // Every logged-in connection.
    virtual void broadcast(int command, int result, const google::protobuf::Message* body) = 0;
    virtual ProfileRecord& recordOf(int accountId) = 0;
};

struct SocialRules {
    int maxFriends = 50;
    int pageSize = 10;
    int hornItem = 7;      // the horn card, used up by a broadcast
    int hornVip = 0;       // VIP level a broadcast needs
    size_t chatKept = 50;  // lines kept per pair
    size_t hornKept = 20;  // broadcasts GetMSG answers with
    size_t maxText = 512;  // bytes of one line
};

// Result codes of FRIEND_ADD and the horn.
constexpr int kFriendAlready = -1;
constexpr int kFriendAsked = -2;
constexpr int kFriendSelfFull = -3;
constexpr int kFriendOtherFull = -4;
constexpr int kFriendFailed = -5;
constexpr int kHornNoCard = -10;
constexpr int kHornNeedVip = -11;
// FRIEND_GET_GAMEINFO
constexpr int kFollowOffline = -1;
constexpr int kFollowNotPlaying = -2;
constexpr int kFollowFull = -3;

// Chat channels.
constexpr int kChannelHorn = 2;
constexpr int kChannelPrivate = 4;

class Social : public GameModule {
public:
    using GameModule::handle;
    Social(SocialHost& host, SocialRules rules = {});

    // Handles the commands of this area from a logged-in account; false for any other command.
    bool handle(int accountId, const Frame& frame) override;

    struct Request {
        int id = 0;
        int from = 0;
    };
    struct Line {
        int from = 0;
        int to = 0;
        std::string text;
        int64_t time = 0;
    };

    bool areFriends(int a, int b) const;
    bool blocked(int owner, int other) const;
    std::vector<int> friendsOf(int account) const;
    const std::vector<Request>& requestsTo(int account);
    SocialRules& rules() { return rules_; }
    // Told of every new friendship, once for the pair.
    std::function<void(int a, int b)> friendMade;

private:
    struct Relations {
        std::vector<int> friends;  // in the order they were made
        std::vector<int> black;
        std::vector<Request> requests;  // pending requests to this account
        std::set<int> unreadFrom;       // senders of private lines not yet read
    };

    void list(int account, const Frame& f);
    void add(int account, const Frame& f);
    void addInfo(int account);
    void agree(int account, const Frame& f);
    void remove(int account, const Frame& f);
    void gameInfo(int account, const Frame& f);
    void chat(int account, const Frame& f);
    void chatLog(int account, const Frame& f);
    void unreadList(int account);
    void unreadRead(int account, const Frame& f);
    void hornLog(int account, const Frame& f);
    void privateLine(int account, int to, const std::string& text);
    void horn(int account, const std::string& text, int mark, bool hasMark);
    Relations& of(int account) { return relations_[account]; }
    static void erase(std::vector<int>& v, int x);
    static bool has(const std::vector<int>& v, int x);

    SocialHost& host_;
    SocialRules rules_;
    std::map<int, Relations> relations_;
    std::map<std::pair<int, int>, std::deque<Line>> logs_;  // (smaller id, larger id)
    std::deque<std::string> hornSent_;                      // serialised ChatReceiveMsg
    int nextRequest_ = 1;
};

}  // namespace gameserver
