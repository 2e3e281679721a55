/*
 * Keeps the player's state current from server commands, web answers and direct setters. A typical
 * handler drops a failed result, parses the body into a local message and only then touches the
 * stored copy, so an unreadable body leaves the old state alone. Screens read the state through
 * getters. Where an open screen must react at once, it is looked up by its tag path and told, and
 * one that is not open is skipped. The player and flag records must be set before their change
 * notices have an effect.
 */
#include "CPlayer.h"

#include <regex.h>

#include <cstdio>
#include <cstring>

#include "CClientFunctions.h"
#include "CoreConfig.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "ScreenBase.h"
#include "ScreenReceivers.h"
#include "SocialUtils.h"
#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteFrameCache.h"

// The handlers are registered on the first call, so commands that arrive before anyone has asked
// for the player do not reach it.
CPlayer* CPlayer::getInstance() {
    static CPlayer* instance = nullptr;
    if (!instance) {
        instance = new CPlayer();
        instance->init();
        instance->initInfo();
    }
    return instance;
}

CPlayer::CPlayer() : m_wxid(CoreConfig::wxAppId()) {}

// Unregisters before freeing, so no command can reach a handler whose records are gone.
CPlayer::~CPlayer() {
    unRegisterAllCmdEvents();
    delete m_playerInfo;
    delete m_playerFlag;
    delete m_carInfo;
}

// Pairs command ids with handlers. The handlers share one signature and parse the body themselves,
// so a wrong pairing still compiles and shows only when that message arrives.
void CPlayer::initInfo() {
    using namespace game_cmd;
    registerCmdEvent(PLAYER_INFO_CHANGE_NOTIFY, &CPlayer::InfoChangeNotify);
    registerCmdEvent(PLAYER_FLAG_CHANGE_NOTIFY, &CPlayer::FlagChangeNotify);
    registerCmdEvent(MONEY_CHANGE_NOTIFY, &CPlayer::MoneyChangeNotify);
    registerCmdEvent(POINT_CHANGE_NOTIFY, &CPlayer::PointChangeNotify);
    registerCmdEvent(CHARM_CHANGE_NOTIFY, &CPlayer::CharmChangeNotify);
    registerCmdEvent(VIP_CHANGE_NOTIFY, &CPlayer::VipChangeNotify);
    registerCmdEvent(SSL_NOTIFY_MARK, &CPlayer::SSLMarkNotify);
    registerCmdEvent(LEVEL_CHANGE_NOTIFY, &CPlayer::LevelChangeNotify);
    registerCmdEvent(FRIEND_ADDINFO_RESP, &CPlayer::GetFriendAddInfo);
    registerCmdEvent(FRIEND_ADDAGREE_RESP, &CPlayer::AgreeFrienResp);
    registerCmdEvent(CHAT_NUM_RESP, &CPlayer::ChatNumResp);
    registerCmdEvent(CHAT_RECEIVE_MSG, &CPlayer::ChatMsgNotify);
    registerCmdEvent(NOTIFY_INFO_LIST_RESP, &CPlayer::GetDBMsgResp);
    registerCmdEvent(FRIEND_ADD_NOTICE, &CPlayer::AddFriendNotice);
    registerCmdEvent(FRIEND_LIST_RESP, &CPlayer::GetFriendResp);
    registerCmdEvent(ONLINE_REWARD_QUERY_RESP, &CPlayer::OnlineStateNotice);
    registerCmdEvent(CAR_INFO_RESP, &CPlayer::CarInfoResp);
    registerCmdEvent(CAR_BUY_RESP, &CPlayer::CardBuyResp);
    registerCmdEvent(CAR_USE_RESP, &CPlayer::CardUseResp);
    registerCmdEvent(GetMSG_RESP, &CPlayer::GetMsgResp);
}

// Null passed to the two setters deletes the old records. Until new ones are set, the handlers
// that need them return early, so a late notice cannot bring back part of the former player.
void CPlayer::clearState() {
    set_playerInfo(nullptr);
    set_playerFlag(nullptr);
    delete m_carInfo;
    m_carInfo = nullptr;
    m_friendAdd.Clear();
    m_chatNum.Clear();
    m_friends.Clear();
    m_black.Clear();
    m_unread.clear();
    m_allLines.clear();
    m_sysLines.clear();
    m_playerLines.clear();
    m_notices.clear();
    m_actives.clear();
    m_userMails.clear();
    m_sysMails.clear();
    m_sslMark = -1;
    m_loggedIn = m_payChange = m_phoneBound = m_jackpotOpen = false;
    m_phone.clear();
    m_wxOpenid.clear();
    m_wxExpire = 0;
    m_wxNick.clear();
    m_jackpotValue = 0;
    m_wxid = CoreConfig::wxAppId();
}

// ---- handlers --------------------------------------------------------------------------------------

void CPlayer::InfoChangeNotify(const char* body, int length, int result, void*) {
    // The first record has to come through set_playerInfo(). This notice only overwrites it in
    // place, so pointers from Get_PlayerInfo() stay valid.
    if (result != 0 || !m_playerInfo)
        return;
    base::PlayerInfo msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    m_playerInfo->CopyFrom(msg);
}

void CPlayer::FlagChangeNotify(const char* body, int length, int result, void*) {
    if (result != 0 || !m_playerFlag)
        return;
    base::PlayerFlag msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    m_playerFlag->CopyFrom(msg);
}

void CPlayer::MoneyChangeNotify(const char* body, int length, int result, void*) {
    if (result != 0 || !m_playerInfo)
        return;
    base::Int32ValueChange msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    // The notice's current value is stored as it is, not added, so receiving the same notice twice
    // gives the same money.
    m_playerInfo->set_money(msg.current());
}

void CPlayer::PointChangeNotify(const char* body, int length, int result, void*) {
    if (result != 0 || !m_playerInfo)
        return;
    base::Int32ValueChange msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    // Points are 64-bit counts like money.
    m_playerInfo->set_point(msg.current());
}

void CPlayer::CharmChangeNotify(const char* body, int length, int result, void*) {
    if (result != 0 || !m_playerInfo)
        return;
    base::Int32ValueChange msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    // Keeps the low 32 bits of the value: 4294967301, which is 2^32 + 5, is stored as 5.
    m_playerInfo->set_charm(int32_t(uint32_t(uint64_t(msg.current()))));
}

void CPlayer::VipChangeNotify(const char* body, int length, int result, void*) {
    if (result != 0 || !m_playerInfo)
        return;
    base::Int32ValueChange msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    m_playerInfo->set_power(int32_t(uint32_t(uint64_t(msg.current()))));
    // The lobby is told at once here, which the money, point and charm handlers do not do.
    if (LobbyReceiver* lobby = CoreUi::lobby<LobbyReceiver>())
        lobby->updatePlayerInfo(0);
}

void CPlayer::SSLMarkNotify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    base::Int32ID msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    // Needs no player record, so a mark that comes before one is set is kept too.
    m_sslMark = msg.id();
}

void CPlayer::LevelChangeNotify(const char* body, int length, int result, void*) {
    if (result != 0 || !m_playerInfo)
        return;
    base::Int32ValueChange msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    m_playerInfo->set_level(int32_t(uint32_t(uint64_t(msg.current()))));
}

void CPlayer::GetFriendAddInfo(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::FriendAddApplyList msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    // Swap takes over the parsed list without copying it. The former list ends up in msg and is
    // freed with it, so requests are replaced, not merged.
    m_friendAdd.Swap(&msg);
}

// The body is not read. The request list is asked for again, and GetFriendAddInfo() stores it when
// the answer comes.
void CPlayer::AgreeFrienResp(const char*, int, int result, void*) {
    if (result != 0)
        return;
    GetFriendAdd();
}

void CPlayer::ChatNumResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    base::Int32IDValueArray msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    m_chatNum.Swap(&msg);
}

// Appends a line and drops the oldest once the list is full. With kKeptLines at 41, a list of 40
// grows to 41, while a list of 41 loses one and is 41 again. One removal is enough because a call
// adds just one line.
void CPlayer::keep(std::list<_cMsg>& list, const _cMsg& line) {
    if (list.size() > kKeptLines - 1)
        list.pop_front();
    list.push_back(line);
}

_cMsg CPlayer::chatLine(const logic_msg::ChatReceiveMsg& msg) {
    _cMsg line;
    line.aid = msg.from_id();
    line.name = msg.from_name();
    line.msg = msg.msg();
    line.officer = msg.officer();
    line.level = msg.level();
    // An absent mark is stored as 0, so readers cannot tell it from a 0 that was sent.
    line.mark = msg.has_mark() ? msg.mark() : 0;
    return line;
}

// Sorts one message, whether it came alone or in a list. Channel 4 only marks its sender as
// unread, and only if the message is addressed to this player; its text is not kept. Channels 1
// and 2 are stored as lines, and other channels are dropped.
void CPlayer::takeChatLine(const logic_msg::ChatReceiveMsg& msg) {
    if (msg.channel() == 4) {
        // emplace leaves an existing entry alone, so three messages from one sender still give the
        // value 1. The map tells who has written, not how often.
        if (m_playerInfo && msg.aid_to() == m_playerInfo->account_id())
            m_unread.emplace(msg.from_id(), 1);
        return;
    }
    if (msg.channel() != 1 && msg.channel() != 2)
        return;
    const _cMsg line = chatLine(msg);
    keep(m_allLines, line);
    // Officer lines go into a second list with its own limit. An officer 2 line can therefore
    // still be in m_sysLines after 41 later lines have pushed it out of m_allLines.
    if (line.officer == 2)
        keep(m_sysLines, line);
    if (line.officer == 3)
        keep(m_playerLines, line);
}

void CPlayer::ChatMsgNotify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::ChatReceiveMsg msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    takeChatLine(msg);
}

void CPlayer::GetMsgResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::ChatReceiveMsgList msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    // Taken in the order of the message, so when an answer holds more lines than are kept, its
    // last ones remain.
    for (const auto& line : msg.list()) takeChatLine(line);
}

// Tells the open screens that unread or friend data may have changed. Without a lobby there is
// nothing to tell, since the table lies below the lobby in the tag path.
void CPlayer::refreshRedDots(bool withTable) {
    LobbyReceiver* lobby = CoreUi::lobby<LobbyReceiver>();
    if (!lobby)
        return;
    lobby->updateHong();
    if (withTable) {
        if (auto* table = CoreUi::find<RedDotReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_TABLE}))
            table->updateHong();
    }
}

// Adds the senders of stored messages to the unread map, where those already present stay as they
// are. The lobby is refreshed even when the result is a failure or the body cannot be read.
void CPlayer::GetDBMsgResp(const char* body, int length, int result, void*) {
    if (result == 0) {
        logic_msg::ChatMsgInfoList msg;
        if (ScreenBase::readBody(body, length, msg))
            for (const auto& e : msg.list()) m_unread.emplace(e.from_uid(), 1);
    }
    refreshRedDots(false);
}

void CPlayer::AddFriendNotice(const char*, int, int result, void*) {
    if (result != 0)
        return;
    GetFriendAdd();
}

void CPlayer::GetFriendResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::FriendInfoList msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    // Both lists are rebuilt from one answer: type 0 goes to the friends, type 1 to the black
    // list, and other types are skipped. Clearing waits until the body has parsed, so a bad one
    // keeps the old lists. Without it, a second answer would add the same people again.
    m_friends.Clear();
    m_black.Clear();
    for (const auto& e : msg.list()) {
        if (e.type() == 0)
            m_friends.add_list()->CopyFrom(e);
        else if (e.type() == 1)
            m_black.add_list()->CopyFrom(e);
    }
    refreshRedDots(true);
}

// The body is a full PlayerFlag, as in a flag change notice, so the same handler stores it.
void CPlayer::OnlineStateNotice(const char* body, int length, int result, void* target) {
    FlagChangeNotify(body, length, result, target);
}

void CPlayer::CarInfoResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    db::DBCarInfo msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    // The object is made on the first answer and refilled by later ones, so a pointer from
    // GetCarInfo() holds until clearState() deletes it.
    if (!m_carInfo)
        m_carInfo = new db::DBCarInfo();
    m_carInfo->Swap(&msg);
}

// A purchase is answered with the complete item record, which simply replaces the old one.
void CPlayer::CardBuyResp(const char* body, int length, int result, void* target) {
    CarInfoResp(body, length, result, target);
}

// Using an item is answered with the player's flags, so the counts in m_carInfo are not touched
// here.
void CPlayer::CardUseResp(const char* body, int length, int result, void* target) {
    FlagChangeNotify(body, length, result, target);
}

// ---- operations ------------------------------------------------------------------------------------

void CPlayer::set_playerInfo(base::PlayerInfo* info) {
    // Takes ownership: the record must come from new, and the caller must not delete it. Setting
    // the present pointer again has to do nothing, or the record would be deleted and its dead
    // pointer kept.
    if (info == m_playerInfo)
        return;
    delete m_playerInfo;
    m_playerInfo = info;
}

void CPlayer::set_playerFlag(base::PlayerFlag* flag) {
    if (flag == m_playerFlag)
        return;
    delete m_playerFlag;
    m_playerFlag = flag;
}

void CPlayer::set_carInfo(db::DBCarInfo* info) {
    // Unlike the two setters above, this one copies, so the caller keeps its own object. Null is
    // ignored here and does not clear the record; clearState() does that.
    if (!info)
        return;
    if (!m_carInfo)
        m_carInfo = new db::DBCarInfo();
    if (info != m_carInfo)
        m_carInfo->CopyFrom(*info);
}

// The message has a separate field for each id, so the id is mapped by hand. An id outside 1 to
// 11, or a missing record, gives 0.
int CPlayer::GetCarNumById(int id) const {
    if (!m_carInfo)
        return 0;
    switch (id) {
        case 1:
            return m_carInfo->car_1();
        case 2:
            return m_carInfo->car_2();
        case 3:
            return m_carInfo->car_3();
        case 4:
            return m_carInfo->car_4();
        case 5:
            return m_carInfo->car_5();
        case 6:
            return m_carInfo->car_6();
        case 7:
            return m_carInfo->car_7();
        case 8:
            return m_carInfo->car_8();
        case 9:
            return m_carInfo->car_9();
        case 10:
            return m_carInfo->car_10();
        case 11:
            return m_carInfo->car_11();
        default:
            return 0;
    }
}

// Sends a command without a body and returns at once. The list changes only when
// GetFriendAddInfo() receives the answer.
void CPlayer::GetFriendAdd() {
    CClientFunctions::getInstance()->sendMsg(game_cmd::FRIEND_ADDINFO, nullptr, false);
}

// Compares with the list from the last friend answer, so before the first one nobody is found.
bool CPlayer::IsInHei(int accountId) const {
    for (const auto& e : m_black.list())
        if (e.fid() == accountId)
            return true;
    return false;
}

int CPlayer::GetMsgNumByAid(int accountId) const {
    // Looks with find() because an inserted entry would count as an unread sender.
    auto it = m_unread.find(accountId);
    return it == m_unread.end() ? 0 : it->second;
}

// Reports the sender's messages as read and removes the local mark without waiting for an answer.
// The mark must go before the refresh, or the screens would still count this sender.
void CPlayer::ChangeMsgNumByAid(int accountId) {
    base::Int32IDValue msg;
    msg.set_id(m_playerInfo ? m_playerInfo->account_id() : 0);
    msg.set_value(accountId);
    CClientFunctions::getInstance()->sendMsg(game_cmd::NOTIFY_INFO_READ, &msg, false);
    m_unread.erase(accountId);
    refreshRedDots(true);
}

// Appends to out, which is not cleared first. Kind 0 gives the common list, while 2 and 3 give the
// lines of that officer value. Another kind, such as 1, leaves out unchanged.
void CPlayer::getDaMsg(std::list<_cMsg>& out, int kind) const {
    const std::list<_cMsg>* src = nullptr;
    if (kind == 0)
        src = &m_allLines;
    if (kind == 2)
        src = &m_sysLines;
    if (kind == 3)
        src = &m_playerLines;
    if (src)
        out.insert(out.end(), src->begin(), src->end());
}

// Searches with a POSIX extended pattern, which may match anywhere in the text. To check the whole
// text the pattern needs both anchors: [0-9]+ accepts a1b, while ^[0-9]+$ does not. A pattern that
// does not compile counts as no match.
bool CPlayer::StringVerification(const std::string& text, const std::string& pattern) {
    regex_t re;
    if (regcomp(&re, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0)
        return false;
    bool ok = regexec(&re, text.c_str(), 0, nullptr, 0) == 0;
    regfree(&re);
    return ok;
}

// Ids 1 to 9 read the first table and 11 to 19 the second, so id 12 reads vip[1] and gives 12. The
// gap at 10, like other unknown ids, gives 0.
int CPlayer::emoteFrameCount(int id) {
    static const int chat[9] = {9, 5, 6, 2, 9, 2, 9, 4, 9};
    static const int vip[9] = {8, 12, 10, 12, 5, 4, 4, 5, 5};
    if (id >= 1 && id <= 9)
        return chat[id - 1];
    if (id >= 11 && id <= 19)
        return vip[id - 11];
    return 0;
}

int CPlayer::GetActionById(engine::FrameAnimation* animation, int id) {
    int frames = emoteFrameCount(id);
    if (!animation || frames == 0)
        return 0;
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (int n = 1; n <= frames; ++n) {
        char name[64];
        // Id 10 has no frames and has already returned, so a split at 9 is enough. Id 13 becomes
        // number 3 of the second set, with frames vipbq3_1.png to vipbq3_10.png.
        if (id <= 9)
            std::snprintf(name, sizeof name, "liaotian/bq/bq%d_%d.png", id, n);
        else
            std::snprintf(name, sizeof name, "liaotian/vipbq/vipbq%d_%d.png", id - 10, n);
        if (cache->getSpriteFrameByName(name))
            animation->addFrame(name);
    }
    // The table's count, frames found or not: the callers time the animation by it.
    return frames;
}

void CPlayer::get_icon(int, char* buffer, int) {
    if (buffer)
        std::strcpy(buffer, "touxiang1.png");
}

void CPlayer::changeAvatar(const char*) {
    HttpCusClient::getInstance()->imgOtherHttpRequest(m_playerInfo ? m_playerInfo->account_id() : 0);
}

void CPlayer::ytPaysuccess(const char* orderId, const char* productId, const char* number) {
    engine::log("yt pay success callback ");
    CoreUi::showTip("充值提交成功，请等待服务器验证。理性充值，适度消费", 0);
    // Null arguments become empty strings, so the report goes out even when the callback lacks a
    // value.
    HttpCusClient::getInstance()->sendSmscallback(orderId ? orderId : "", productId ? productId : "",
                                                  number ? number : "");
}

void CPlayer::startLoading() {
    CoreUi::setBusy(true);
}
void CPlayer::stopLoading() {
    CoreUi::setBusy(false);
}

void CPlayer::pushWx(const char* code, const char* state) {
    SocialUtils::getInstance()->pushLoginMsgs(code, state);
}

// ---- web-answer setters ----------------------------------------------------------------------------

void CPlayer::setTimeTop(const rapidjson::Value& value, int) {
    // An answer of another JSON type is ignored. The ranking is passed on and not stored, so one
    // that arrives while the ranking screen is closed is lost.
    if (!value.IsArray())
        return;
    if (auto* rank = CoreUi::find<RankingReceiver>({TAG_ROOT_LAYER, TAG_RANKING}))
        rank->setRankCharm(value);
}

void CPlayer::setRichTop(const rapidjson::Value& value, int) {
    if (!value.IsArray())
        return;
    if (auto* rank = CoreUi::find<RankingReceiver>({TAG_ROOT_LAYER, TAG_RANKING}))
        rank->setRankRich(value);
}

void CPlayer::setMaxTop(const rapidjson::Value& value, int) {
    // A one-element ranking is passed on like any other.
    if (!value.IsArray())
        return;
    if (auto* rank = CoreUi::find<RankingReceiver>({TAG_ROOT_LAYER, TAG_RANKING}))
        rank->setRankMax(value);
}

void CPlayer::setWarRank(const rapidjson::Value& value) {
    if (!value.IsObject())
        return;
    if (auto* war = CoreUi::find<HundredTableReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_HUNDRED_TABLE}))
        war->setRank1(value);
}

void CPlayer::setSslExtraInfos(const rapidjson::Value& value) {
    if (!value.IsObject())
        return;
    // The lottery panel can hang under the ordinary table, the swap table or a table in the
    // private rooms. The three paths are tried one by one, and each panel found gets the value.
    if (auto* l = CoreUi::find<LotteryReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_TABLE, TAG_TABLE_LOTTERY}))
        l->setSslExtraInfos(value);
    if (auto* l =
            CoreUi::find<LotteryReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_SWAP_TABLE, TAG_TABLE_LOTTERY}))
        l->setSslExtraInfos(value);
    if (auto* l = CoreUi::find<LotteryReceiver>(
            {TAG_ROOT_LAYER, TAG_LOBBY, TAG_PRIVATE_ROOMS, TAG_TABLE, TAG_TABLE_LOTTERY}))
        l->setSslExtraInfos(value);
}

void CPlayer::setZadanRank(const rapidjson::Value& value) {
    // The offer screen can lie on the hundred table or directly on the lobby, so both places are
    // tried. The JSON type is not checked here, and the receiver gets the value as it came.
    if (auto* d =
            CoreUi::find<OfferReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_HUNDRED_TABLE, TAG_OFFER_SCREEN}))
        d->setRank(value);
    if (auto* d = CoreUi::find<OfferReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_OFFER_SCREEN}))
        d->setRank(value);
}

void CPlayer::setZadanMsg(const rapidjson::Value& value) {
    if (auto* d =
            CoreUi::find<OfferReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_HUNDRED_TABLE, TAG_OFFER_SCREEN}))
        d->setMsglist(value);
    if (auto* d = CoreUi::find<OfferReceiver>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_OFFER_SCREEN}))
        d->setMsglist(value);
}

void CPlayer::setNotice(const rapidjson::Value& value) {
    PlayerRecords::readNotices(value, m_notices);
}
void CPlayer::setActive(const rapidjson::Value& value) {
    PlayerRecords::readNotices(value, m_actives);
}

void CPlayer::setMail(const rapidjson::Value& value, int kind) {
    // Zero means system mail and any other kind user mail, the same rule as in GetMailInfo().
    PlayerRecords::readMails(value, kind ? m_userMails : m_sysMails);
}
