#pragma once
// The hundred-player table (lobby child 562): phases and countdowns from the server's state notices,
// door bets with their answers, the dice and the deal, the round result with its coin flights, the
// trend, the banker and its queue, following the banker, six seats and two special seats, the player
// list, side bets on a door's hand type, red packets, the prize pool, rankings and chat bubbles.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "LogicMsg.pb.h"
#include "ScreenBase.h"
#include "ScreenPictures.h"
#include "WarRules.h"
#include "engine/ui/Text.h"

#include <rapidjson/document.h>

#include "ScreenReceivers.h"

namespace engine {
class Texture;
class ListView;
class Timeline;
}  // namespace engine

class WarLayer : public ScreenBase, public HundredTableReceiver, public AvatarReceiver {
    SCREEN_CREATE(WarLayer)
    static constexpr int kLeaveBoxTag = 1001;
    static constexpr int kHornTag = 28;
    static constexpr int kChatTag = 101;
    static constexpr int kProfileTag = 1002;
    static constexpr int kFollowTextTag = 1203;
    static constexpr int kBubbleTag = 1093;
    static constexpr int kResultIconTag = 200;
    static constexpr int kBankerBadgeTag = 201;
    static constexpr int kCardFaceTag = 202;
    static constexpr int kDoorBadgeTag = 205;
    static constexpr int kAvatarTag = 800;
    static constexpr int kVipMoveTag = 801;
    static constexpr int kCoinRewardTag = 559;
    // The flying red packets' own layer: inside it each packet is found by its server id, which never
    // meets the table's own tags.
    static constexpr int kBagsTag = 9000;
    static constexpr size_t kChatLines = 21;
    // Tags of the special seats' flashes (runs of the layout's timeline on its root).
    static constexpr int kSeat11Flash = 11;
    static constexpr int kSeat12Flash = 12;

    struct LuckySeatInfo {
        int gid = 888;
        std::string nick = "Hao";
        std::string money = "888W";
        int vip = 10;
        std::string last20Bet = "8888W";
        std::string last20Win = "6666W";
        std::string todayWin = "10JU";
        std::string todayWinno = "5";
    };
    struct RankInfo {
        int gid = 0;
        int rank = 0;
        std::string nick;
        std::string avatar;
        int viplevel = 0;
        std::string total;
    };
    struct Door {
        engine::TextBase* mine = nullptr;
        engine::TextBase* all = nullptr;
        std::array<engine::Node*, 3> cards{};
        engine::Node* chips = nullptr;
        engine::Node* layout = nullptr;
        engine::Button* bet = nullptr;
        engine::Button* sideBet = nullptr;
    };
    struct Seat {
        engine::Node* avatar = nullptr;
        engine::TextBase* name = nullptr;
        engine::Node* bigvip = nullptr;
        engine::Node* layout = nullptr;
        int accountId = 0;
        engine::Node* empty = nullptr;
        engine::Node* info = nullptr;
    };

    WarLayer();
    ~WarLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Pushed by the client core for the open table.
    void setRank1(const rapidjson::Value& value) override;
    void updateAvatars(int accountId, engine::Texture* texture) override;
    void updateOtherIcon(int accountId, engine::Texture* texture);
    void receiveAvatar(int accountId, engine::Texture* texture) override {
        updateOtherIcon(accountId, texture);
    }
    void updateSeatInfoTp(const rapidjson::Value& value) override;
    // A special seat's avatar: its id becomes the seat's, its head shows only this picture.
    void setHaoimg(int accountId, engine::Texture* texture);
    void setLuckyimg(int accountId, engine::Texture* texture);

    void EnterRoom();
    void Exit_OK();
    void Exit_Cancel();
    void TouchClose();
    void setLaBa(bool show);
    // A web page of the built-in host over the lobby.
    void openPage(const std::string& path);

    // Command handlers, in the registration order.
    void EnterResp(const char* body, int length, int result, void*);
    void SeatUpResp(const char* body, int length, int result, void*);
    void BankerUpResp(const char* body, int length, int result, void*);
    void BankerListResp(const char* body, int length, int result, void*);
    void OddResp(const char* body, int length, int result, void*);
    void QuShiResp(const char* body, int length, int result, void*);
    void MoneyChangeNotify(const char* body, int length, int result, void*);
    void StateNotify(const char* body, int length, int result, void*);
    void ResultNotify(const char* body, int length, int result, void*);
    void ChangeBankerNotify(const char* body, int length, int result, void*);
    void SeatDownResp(const char* body, int length, int result, void*);
    void BankerDownResp(const char* body, int length, int result, void*);
    void PrizeNotify(const char* body, int length, int result, void*);
    void PrizeInfoResp(const char* body, int length, int result, void*);
    void TableChatResp(const char* body, int length, int result, void*);
    void WarMoneyChange(const char* body, int length, int result, void*);
    void PlayerListResp(const char* body, int length, int result, void*);
    void PointNotify(const char* body, int length, int result, void*);
    void BagResp(const char* body, int length, int result, void*);
    void BagNotify(const char* body, int length, int result, void*);
    void BagGetResp(const char* body, int length, int result, void*);
    void BagGetInfoResp(const char* body, int length, int result, void*);
    void GenResp(const char* body, int length, int result, void*);
    void GenNotify(const char* body, int length, int result, void*);
    void GenBeginNotify(const char* body, int length, int result, void*);
    void GenEndNotify(const char* body, int length, int result, void*);
    void GenResultNotify(const char* body, int length, int result, void*);
    void YaInfoResp(const char* body, int length, int result, void*);
    void YaResp(const char* body, int length, int result, void*);
    void YaResultResp(const char* body, int length, int result, void*);

    // Player actions (what the buttons do).
    void Btn_oddSelect(int tag);
    void Btn_odd(int door);
    void Btn_shai_yao();
    void Btn_shang();
    void Btn_banker();
    void Btn_banker_xia();
    void TouchGen();
    void Btn_xian(int seat);
    void Btn_player_list();
    void Btn_player_page(int tag);
    void TouchYaMen(int door);
    void TouchYaSelectDi(int tag);
    void TouchYaOdd(int type);
    void OpenBag();
    void SelectBag(int choice);
    void SendBag();
    void GrabBag(int bagId);
    void TouchPool();
    void TouchQS();
    void TouchChat();
    void getRank(int tab);
    void AddIconInfo(int accountId);
    // Bound to no button: the recharge dialog at the table's tag 557, and the quick-recharge shortcut.
    void TouchShop();
    void TouchCZ();

    // Chip flights: a bet to its door; a lost door's chips to the banker; the banker paying a won door
    // (one new chip beside each chip there); a won door's chips to the player.
    void action_coin_table(int door, bool removeOnArrival, int mine, int seat, int64_t coin, int accountId);
    void action_coin_zhuang(int door);
    void action_zhuangTomen(int door);
    void action_coin_win(int door, int ownWinPositive);

    // What tests and the main program read.
    int phase() const { return m_phase; }
    int phaseCountdown() const { return m_countdown; }
    int64_t chipValue() const { return m_chip; }
    int bankerId() const { return m_bankerId; }
    bool isBanker() const { return m_isBanker; }
    int bankerTurn() const { return m_bankerTurn; }
    int ownSeat() const { return m_ownSeat; }
    int dicePoint() const { return m_dicePoint; }
    int64_t roundBetTotal() const { return m_roundBets; }
    int bagChoice() const { return m_bagChoice; }
    int bagId() const { return m_bagId; }
    // The red packet with this server id while it flies; null when it is not flying.
    engine::Node* flyingBag(int id) const;
    // Ids of the red packets flying now, oldest first.
    std::vector<int> flyingBags() const;
    // Answers to grabbing a red packet: how many came, the last one's result code and coins.
    int grabAnswers() const { return m_grabAnswers; }
    int lastGrabResult() const { return m_lastGrabResult; }
    int64_t lastGrabCoins() const { return m_lastGrabCoins; }
    // The last side-bet result notice (each door's win) and how many have come.
    const logic_msg::YaMenList& lastSideResult() const { return m_sideResult; }
    int sideResultsSeen() const { return m_sideResults; }
    int playerPage() const { return m_page; }
    int sideBase() const { return m_yaBase; }
    int sideDoor() const { return m_yaDoor; }
    int64_t sideLimit() const { return m_yaMax; }
    const logic_msg::YaTableInfo& sideTable() const { return m_yaTable; }
    const logic_msg::WarWinInfo& lastOwnWin() const { return m_lastWin; }
    const logic_msg::WarRusultInfo& lastResult() const { return m_lastResult; }
    int resultsSeen() const { return m_results; }
    const logic_msg::WarTableInfo& tableInfo() const { return m_info; }
    const std::deque<std::string>& chatLog() const { return m_chatLog; }
    std::deque<std::string>* chatLogPtr() { return &m_chatLog; }
    const std::array<int, 6>& followers() const { return m_followers; }
    const std::array<int, 2>& specialSeatIds() const { return m_specialIds; }
    // The dice cup's own run of the layout's timeline (frames 10 to 25, paused until a throw).
    engine::Timeline* cupTimeline() const { return m_cupTimeline; }
    const Seat& seat(int n) const { return m_seats[static_cast<size_t>(n - 1)]; }
    const Door& door(int n) const { return m_doors[static_cast<size_t>(n - 1)]; }
    const LuckySeatInfo& richSeat() const { return m_hao; }
    const LuckySeatInfo& luckySeat() const { return m_lucky; }
    // Ranking answers drawn so far.
    int ranksSeen() const { return m_ranksSeen; }
    const std::vector<RankInfo>& rankList(int tab) const { return m_ranks[static_cast<size_t>(tab - 1)]; }
    const std::string& ownRank(int tab) const { return m_ownRanks[static_cast<size_t>(tab - 1)]; }
    engine::Texture* rankAvatar(int accountId) const { return pictureOf(m_rankPictures, accountId); }
    engine::Texture* seatPicture(int accountId) const { return pictureOf(m_seatPictures, accountId); }
    std::string phaseLabel() const;
    std::string ownCoinText() const;
    // Ticks of the screen's two one-second timers (the scheduler calls them).
    void updateTimeOdd(float);
    void updateTimeShai(float);

protected:
    void bindWidgets() override;

private:
    void InitMen();
    void updateInfo();
    void updateMenMoney(const logic_msg::WarOddInfo& info);
    void drawSeat(int n, const logic_msg::WarSeatInfo& info);
    void emptySeat(int n);
    void drawBanker(const logic_msg::WarSeatInfo& banker);
    void vipDecorate(engine::Node* avatar, engine::Node* bigvip, engine::TextBase* name, int vip);
    void drawAvatar(engine::Node* image, int accountId);
    void updateIcon(engine::Node* image, engine::Texture* texture);
    // A head picture scaled to the head's width, centred (added to what is there).
    static void addHead(engine::Node* head, engine::Texture* texture);
    void updateZhuangList(const logic_msg::WarSeatInfolist& list);
    void updatePlayerList();
    void updateRank(int tab);
    void updateQuShi(const logic_msg::WarWinOrLoselist& list);
    void ShaiZi();
    void FaPai();
    void YaInit(int door, bool show);
    void YaInitAfterEnd();
    void setBtnShow(bool on);
    void setSideButtonsShown(bool shown);
    void updatePrizePool(int64_t prize);
    void updateChat(const std::string& text, int seat);
    void banner(int number);
    void flyBag(int id, float seconds);
    engine::Node* bagLayer();
    // Where chips fly from and to, in door layout space from its centre.
    engine::Vec2 toDoor(int door, const engine::Vec2& point, engine::Node* space) const;
    // The banker's money text with a random offset low..high on each axis.
    engine::Vec2 bankerPoint(int door, int low, int high) const;
    // One row of the banker queue or the player list.
    void drawListRow(engine::Node* item, int place, const logic_msg::WarSeatInfo& e,
                     const std::string& money);
    void setSelected(engine::Button* b, bool selected);
    engine::TextBase* text(const std::string& path) const { return widget<engine::TextBase>(path); }
    static void show(engine::Node* node, bool shown);
    int ownId() const;
    int64_t ownMoney() const;

    std::deque<std::string> m_chatLog;
    logic_msg::WarTableInfo m_info;
    db::DBWarConfig m_config;
    std::array<Seat, 6> m_seats{};
    std::array<Door, 4> m_doors{};
    int64_t m_roundBets = 0;
    int m_phase = 0;
    int m_countdown = 0;
    int64_t m_chip = 10000;
    int m_bankerId = 0;
    bool m_queued = false;
    logic_msg::WarWinInfo m_lastWin;
    logic_msg::WarRusultInfo m_lastResult;
    int m_results = 0;
    logic_msg::WarPlayerlist m_players;
    bool m_isBanker = false;
    int m_ownSeat = 0;
    int m_bankerTurn = 1;
    int m_page = 1;
    int m_dicePoint = 0;
    int m_shake = 3;
    int m_bagChoice = 1;
    int m_bagId = 0;
    std::array<int, 6> m_followers{};
    std::array<int, 2> m_specialIds{};
    std::array<std::vector<RankInfo>, 5> m_ranks;
    std::array<std::string, 5> m_ownRanks;
    LuckySeatInfo m_hao, m_lucky;
    int m_yaBase = 1;
    int m_yaDoor = 1;
    int64_t m_yaMax = 0;
    logic_msg::YaTableInfo m_yaTable;
    bool m_oddScheduled = false;
    bool m_bagLocked = false;
    int m_grabAnswers = 0;
    int m_lastGrabResult = 0;
    int64_t m_lastGrabCoins = 0;
    logic_msg::YaMenList m_sideResult;
    int m_sideResults = 0;
    int m_ranksSeen = 0;
    PictureMap m_rankPictures;
    PictureMap m_seatPictures;
    std::array<engine::Button*, 6> m_chipButtons{};
    std::array<engine::Button*, 4> m_bagButtons{};
    std::array<engine::Button*, 5> m_yaBaseButtons{};
    std::array<engine::Node*, 6> m_followImages{};
    std::array<engine::Node*, 3> m_bankerCards{};
    engine::Timeline* m_cupTimeline = nullptr;  // retained
};
