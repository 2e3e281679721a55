/*
 * One shared object holds the player's data: handlers and setters write it, and screens read it
 * through the getters. The player, flag and item records are pointers, null until data is set and
 * again after clearState(), so readers must test them. Lists are held by value and are merely
 * empty then. Answers replace lists such as the friends as a whole, so a reader should fetch them
 * anew and not hold on to single entries.
 */
#pragma once
// The player model: player record and flags, items, friends, chat lines, unread marks, notices, mails.
#include <rapidjson/document.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "Base.pb.h"
#include "DB.pb.h"
#include "EventID.h"
#include "LogicMsg.pb.h"
#include "PlayerRecords.h"
#include "engine/core/Scene.h"

namespace engine {
// Only a pointer to it is used here, so a declaration is enough.
class FrameAnimation;
}

// The constructor is private, so getInstance() is the way to reach the one player. The handlers
// are members with a common signature, which lets initInfo() register them by address.
class CPlayer : public engine::Layer, public EventID {
public:
    static CPlayer* getInstance();
    ~CPlayer() override;
    const char* getTypeName() const override { return "CPlayer"; }

    // Limit for each of the three chat line lists, not for their sum; keep() enforces it.
    static constexpr size_t kKeptLines = 41;

    // Handlers (registered at creation, in this order).
    void InfoChangeNotify(const char* body, int length, int result, void* target);
    void FlagChangeNotify(const char* body, int length, int result, void* target);
    void MoneyChangeNotify(const char* body, int length, int result, void* target);
    void PointChangeNotify(const char* body, int length, int result, void* target);
    void CharmChangeNotify(const char* body, int length, int result, void* target);
    void VipChangeNotify(const char* body, int length, int result, void* target);
    void SSLMarkNotify(const char* body, int length, int result, void* target);
    void LevelChangeNotify(const char* body, int length, int result, void* target);
    void GetFriendAddInfo(const char* body, int length, int result, void* target);
    void AgreeFrienResp(const char* body, int length, int result, void* target);
    void ChatNumResp(const char* body, int length, int result, void* target);
    void ChatMsgNotify(const char* body, int length, int result, void* target);
    void GetDBMsgResp(const char* body, int length, int result, void* target);
    void AddFriendNotice(const char* body, int length, int result, void* target);
    void GetFriendResp(const char* body, int length, int result, void* target);
    void OnlineStateNotice(const char* body, int length, int result, void* target);
    void CarInfoResp(const char* body, int length, int result, void* target);
    void CardBuyResp(const char* body, int length, int result, void* target);
    void CardUseResp(const char* body, int length, int result, void* target);
    void GetMsgResp(const char* body, int length, int result, void* target);

    // May be null. The caller can change the record in place but must not delete it, because the
    // player owns it.
    base::PlayerInfo* Get_PlayerInfo() const { return m_playerInfo; }
    // True when a player is logged in and the id is theirs.
    bool isOwnAccount(int accountId) const { return m_playerInfo && m_playerInfo->account_id() == accountId; }
    base::PlayerFlag* Get_PlayerFlag() const { return m_playerFlag; }
    void set_playerInfo(base::PlayerInfo* info);
    void set_playerFlag(base::PlayerFlag* flag);
    db::DBCarInfo* GetCarInfo() const { return m_carInfo; }
    void set_carInfo(db::DBCarInfo* info);
    int GetCarNumById(int id) const;
    // This and the next three getters refer to the live lists. The next answer changes them, so no
    // iterator or entry may be held across one.
    const logic_msg::FriendAddApplyList& Get_FriendAddList() const { return m_friendAdd; }
    const base::Int32IDValueArray& Get_ChatNum() const { return m_chatNum; }
    const logic_msg::FriendInfoList& Get_FriendList() const { return m_friends; }
    const logic_msg::FriendInfoList& Get_BlackList() const { return m_black; }
    void GetFriendAdd();
    bool IsInHei(int accountId) const;
    int GetMsgNumByAid(int accountId) const;
    void ChangeMsgNumByAid(int accountId);
    // Counts senders, not messages: five messages from one player count as 1.
    int unreadSenderCount() const { return int(m_unread.size()); }
    void getDaMsg(std::list<_cMsg>& out, int kind) const;
    // The kept form of a received chat message.
    static _cMsg chatLine(const logic_msg::ChatReceiveMsg& msg);
    // Returned by value, so a reader's copy stays whole when a new web answer refills the list.
    std::vector<_NoticeInfo> GetNoticeInfo() const { return m_notices; }
    std::vector<_NoticeInfo> GetActiveInfo() const { return m_actives; }
    std::vector<_MailInfo> GetMailInfo(int kind) const { return kind ? m_userMails : m_sysMails; }
    int get_ssl_mark() const { return m_sslMark; }
    void set_ssl_mark(int mark) { m_sslMark = mark; }
    bool getLoginStat() const { return m_loggedIn; }
    void setLoginStat(bool on) { m_loggedIn = on; }
    bool getIspaymethodChange() const { return m_payChange; }
    // Stores only yes or no: 2 and -1 both read back as true.
    void setPaychange(int v) { m_payChange = v != 0; }
    void setPhoneBind(bool b) { m_phoneBound = b; }
    void setPhoneNo(const std::string& phone) { m_phone = phone; }
    bool isPhoneBound() const { return m_phoneBound; }
    const std::string& phoneNo() const { return m_phone; }
    void setJackPotopen(bool b) { m_jackpotOpen = b; }
    bool jackPotOpen() const { return m_jackpotOpen; }
    void setWechatToken(const std::string& openid, long expired) {
        m_wxOpenid = openid;
        m_wxExpire = expired;
    }
    // Returns the openid and writes the expiry to the argument. Before a token is set, and after
    // clearState(), these are an empty string and 0.
    std::string getWechatToken(long& expired) const {
        expired = m_wxExpire;
        return m_wxOpenid;
    }
    void setWechatNick(const std::string& nick) { m_wxNick = nick; }
    const std::string& getWechatNick() const { return m_wxNick; }
    std::string getWxid() const { return m_wxid; }

    static bool StringVerification(const std::string& text, const std::string& pattern);
    // Adds the frames of one emote to the animation and returns the frame count. An unknown id or
    // a null animation gives 0 and adds nothing.
    int GetActionById(engine::FrameAnimation* animation, int id);
    static int emoteFrameCount(int id);
    void get_icon(int, char* buffer, int);

    void changeAvatar(const char* path);
    void ytPaysuccess(const char* orderId, const char* productId, const char* number);
    void startLoading();
    void stopLoading();
    void pushWx(const char* code, const char* state);

    // The setters from here to setMail() take parsed web answers. Rankings and lottery or offer
    // data go straight to open screens, while notices, actives and mails are kept for the getters.
    void setTimeTop(const rapidjson::Value& value, int);
    void setRichTop(const rapidjson::Value& value, int);
    void setMaxTop(const rapidjson::Value& value, int);
    void setWarRank(const rapidjson::Value& value);
    void setSslExtraInfos(const rapidjson::Value& value);
    void setZadanRank(const rapidjson::Value& value);
    void setZadanMsg(const rapidjson::Value& value);
    void setNotice(const rapidjson::Value& value);
    void setActive(const rapidjson::Value& value);
    void setMail(const rapidjson::Value& value, int kind);
    void setIppayParams(const rapidjson::Value&) {}

    // Back to the state of a fresh start (the handlers stay registered).
    void clearState();

    // Public, so other code sets and reads it directly. Within this class only clearState()
    // touches it.
    int m_jackpotValue = 0;

private:
    CPlayer();
    void initInfo();
    void takeChatLine(const logic_msg::ChatReceiveMsg& msg);
    static void keep(std::list<_cMsg>& list, const _cMsg& line);
    void refreshRedDots(bool withTable);

    // Owned, like the two records below. The setters for player and flags replace the object
    // itself, whereas the item record is refilled in place.
    base::PlayerInfo* m_playerInfo = nullptr;
    base::PlayerFlag* m_playerFlag = nullptr;
    db::DBCarInfo* m_carInfo = nullptr;
    logic_msg::FriendAddApplyList m_friendAdd;
    base::Int32IDValueArray m_chatNum;
    logic_msg::FriendInfoList m_friends;
    // Entries of type 1 from the same answer that fills m_friends.
    logic_msg::FriendInfoList m_black;
    // Sender's account id mapped to 1. The presence of the entry is the mark, and
    // ChangeMsgNumByAid() removes it.
    std::map<int, int> m_unread;
    // Oldest line first. A line with officer 2 or 3 is held twice, in m_allLines and in the list
    // for its officer value.
    std::list<_cMsg> m_allLines, m_sysLines, m_playerLines;
    std::vector<_NoticeInfo> m_notices, m_actives;
    std::vector<_MailInfo> m_userMails, m_sysMails;
    // Stays -1 until a notice or set_ssl_mark() supplies a value.
    int m_sslMark = -1;
    bool m_loggedIn = false;
    bool m_payChange = false;
    bool m_phoneBound = false;
    std::string m_phone;
    bool m_jackpotOpen = false;
    // Read from CoreConfig at construction and again in clearState(), so a changed setting is
    // picked up there.
    std::string m_wxid;
    std::string m_wxOpenid;
    long m_wxExpire = 0;
    std::string m_wxNick;
};
