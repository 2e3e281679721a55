#pragma once
// The hundred-player table (lobby child 562): phases and countdowns from the server's state notices,
// door bets with their answers, the dice and the deal, the round result with its coin flights, the
// trend, the banker and its queue, following the banker, six seats and two special seats, the player
// list, side bets on a door's hand type, red packets, the prize pool, rankings and chat bubbles.
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "LayoutParts.h"
#include "LogicMsg.pb.h"
#include "ScreenBase.h"
#include "ScreenPictures.h"
#include "Tags.h"
#include "WarRules.h"
#include "engine/ui/Text.h"

#include <rapidjson/document.h>

#include "ScreenReceivers.h"

namespace engine {
class Texture;
class ListView;
class Timeline;
class ImageView;
class Sprite;
}  // namespace engine

class WarLayer : public ScreenBase, public HundredTableReceiver, public AvatarReceiver {
    SCREEN_CREATE(WarLayer)
    // Its children's tags, by the registry's numbers.
    static constexpr int kLeaveBoxTag = TAG_HUNDRED_LEAVE_CONFIRM;
    static constexpr int kHornTag = TAG_HORN_BAR;
    static constexpr int kChatTag = TAG_HUNDRED_CHAT;
    static constexpr int kProfileTag = TAG_HUNDRED_PROFILE;
    static constexpr int kFollowTextTag = TAG_HUNDRED_FOLLOW_TEXT;
    static constexpr int kBubbleTag = TAG_HUNDRED_BUBBLE;
    static constexpr int kResultIconTag = TAG_HUNDRED_RESULT_ICON;
    static constexpr int kBankerBadgeTag = TAG_HUNDRED_BANKER_BADGE;
    static constexpr int kCardFaceTag = TAG_HUNDRED_CARD_FACE;
    static constexpr int kDoorBadgeTag = TAG_HUNDRED_DOOR_BADGE;
    static constexpr int kAvatarTag = TAG_HUNDRED_AVATAR;
    static constexpr int kVipMoveTag = TAG_HUNDRED_VIP_MOVE;
    static constexpr int kCoinRewardTag = TAG_COIN_OVERLAY;
    // The flying red packets' own layer: inside it each packet is found by its server id, which never
    // meets the table's own tags.
    static constexpr int kBagsTag = TAG_HUNDRED_BAGS;
    static constexpr size_t kChatLines = war_rules::TableState::kChatLines;
    // Tags of the special seats' flashes (runs of the layout's timeline on its root).
    static constexpr int kSeat11Flash = 11;
    static constexpr int kSeat12Flash = 12;

    // The files list rows and effects are laid out from, with the names the table looks up in each.
    struct ListRow {  // the player list and the banker queue
        static constexpr const char* kFile = "bairenListitem.csb";
        static constexpr const char* kModel = "Panel_1";
        static constexpr const char* kBadge = "Image_1";
        static constexpr const char* kAvatar = "Image_2";
        static constexpr const char* kVip = "Image_3";
        static constexpr const char* kName = "Text_1";
        static constexpr const char* kMoney = "Text_2";
    };
    struct RankRow {  // the ranking boards
        static constexpr const char* kFile = "hundred2_list.csb";
        static constexpr const char* kModel = "Panel_1";
        static constexpr const char* kBadge = "Sprite_rank";
        static constexpr const char* kAvatar = "Sprite_avatar";
        static constexpr const char* kVip = "Sprite_viplevel";
        static constexpr const char* kNick = "Text_nick";
        static constexpr const char* kValue = "Text_value";
        static constexpr const char* kRank = "Text_rank";
    };
    struct CoinEffect {  // a winning door's coins
        static constexpr const char* kFile = "coinParticle.csb";
        static constexpr const char* kWin = "Panel_1/wincoin";
    };
    static std::vector<LayoutParts> rowLayouts();

    using LuckySeatInfo = war_rules::SpecialSeat;
    using RankInfo = war_rules::RankRow;
    // A door's widgets.
    struct Door {
        engine::TextBase* mine = nullptr;
        engine::TextBase* all = nullptr;
        engine::Node* cards[3] = {};
        engine::Node* chips = nullptr;
        engine::Node* layout = nullptr;
        engine::Button* bet = nullptr;
        engine::Button* sideBet = nullptr;
    };
    // A seat's widgets (who sits there is the state's).
    struct Seat {
        engine::Node* avatar = nullptr;
        engine::TextBase* name = nullptr;
        engine::Node* bigvip = nullptr;
        engine::Node* layout = nullptr;
        engine::Node* empty = nullptr;
        engine::Node* info = nullptr;
    };

    WarLayer() = default;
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
    const war_rules::TableState& state() const { return m_state; }
    int phase() const { return m_state.phase; }
    int phaseCountdown() const { return m_state.countdown; }
    int64_t chipValue() const { return m_state.chip; }
    int bankerId() const { return m_state.bankerId; }
    bool isBanker() const { return m_state.isBanker; }
    int bankerTurn() const { return m_state.bankerTurn; }
    int ownSeat() const { return m_state.ownSeat; }
    int dicePoint() const { return m_state.dicePoint; }
    int64_t roundBetTotal() const { return m_state.roundBets; }
    int bagChoice() const { return m_state.bagChoice; }
    int bagId() const { return m_state.bagId; }
    // The red packet with this server id while it flies; null when it is not flying.
    engine::Node* flyingBag(int id) const;
    // Ids of the red packets flying now, oldest first.
    std::vector<int> flyingBags() const;
    // Answers to grabbing a red packet: how many came, the last one's result code and coins.
    int grabAnswers() const { return m_state.grabAnswers; }
    int lastGrabResult() const { return m_state.lastGrabResult; }
    int64_t lastGrabCoins() const { return m_state.lastGrabCoins; }
    // The last side-bet result notice (each door's win) and how many have come.
    const logic_msg::YaMenList& lastSideResult() const { return m_state.sideResult; }
    int sideResultsSeen() const { return m_state.sideResults; }
    int playerPage() const { return m_state.page; }
    int sideBase() const { return m_state.sideBase; }
    int sideDoor() const { return m_state.sideDoor; }
    int64_t sideLimit() const { return m_state.sideLimit; }
    const logic_msg::YaTableInfo& sideTable() const { return m_state.sideTable; }
    const logic_msg::WarWinInfo& lastOwnWin() const { return m_state.lastWin; }
    const logic_msg::WarRusultInfo& lastResult() const { return m_state.lastResult; }
    int resultsSeen() const { return m_state.results; }
    const logic_msg::WarTableInfo& tableInfo() const { return m_state.info; }
    const std::deque<std::string>& chatLog() const { return m_state.chatLog; }
    const std::array<int, 6>& followers() const { return m_state.followers; }
    const std::array<int, 2>& specialSeatIds() const { return m_state.specialIds; }
    // The dice cup's own run of the layout's timeline (frames 10 to 25, paused until a throw).
    engine::Timeline* cupTimeline() const { return m_cupTimeline; }
    const Seat& seat(int n) const { return m_seats[static_cast<size_t>(n - 1)]; }
    // Who sits at seat n (1..6); 0 when it is empty.
    int seatAccount(int n) const { return m_state.seatIds[static_cast<size_t>(n - 1)]; }
    const Door& door(int n) const { return m_doors[static_cast<size_t>(n - 1)]; }
    const LuckySeatInfo& richSeat() const { return m_state.special[0]; }
    const LuckySeatInfo& luckySeat() const { return m_state.special[1]; }
    // Ranking answers drawn so far.
    int ranksSeen() const { return m_state.ranksSeen; }
    const std::vector<RankInfo>& rankList(int tab) const {
        return m_state.ranks[static_cast<size_t>(tab - 1)];
    }
    const std::string& ownRank(int tab) const { return m_state.ownRanks[static_cast<size_t>(tab - 1)]; }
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
    static constexpr const char* kLayoutFile = "hunderd_2.csb";
    static constexpr const char* kClickSound = "audio/btn2.mp3";
    static constexpr const char* kChipSound = "audio/Yajinbi.mp3";
    static constexpr const char* kNoMoney = "钱币不够";
    static constexpr int kBannerZ = 200;
    static constexpr int kScreenZ = 20;
    static inline const engine::Color3 kYellow{255, 255, 0};
    static inline const engine::Color3 kVipRed{255, 36, 0};
    static void effect(const char* file);

    // The binding table, by panel.
    void bindFrameWidgets();
    void bindMenuWidgets();
    void bindDoorWidgets();
    void bindDiceWidgets();
    void bindSideBetWidgets();
    void bindBankerWidgets();
    void bindSeatWidgets();
    void bindListWidgets();
    void bindBagWidgets();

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
    // The special seat popup filled from seat 11 (index 0) or 12 (index 1).
    void showSpecialSeat(int index);
    void setSpecialImage(int index, int accountId, engine::Texture* texture);
    void updateZhuangList(const logic_msg::WarSeatInfolist& list);
    void updatePlayerList();
    void updateRank(int tab);
    void updateQuShi(const logic_msg::WarWinOrLoselist& list);
    void ShaiZi();
    void FaPai();
    void YaInit(int door, bool show);
    void selectSideBase();
    void setBtnShow(bool on);
    void setSideButtonsShown(bool shown);
    void updatePrizePool(int64_t prize);
    void updateChat(const std::string& text, int seat);
    void banner(int number);
    void flyBag(int id, float seconds);
    engine::Node* bagLayer();
    // The "more" panel's rankings (open or closed), prize match and the egg shortcut.
    void toggleRanks();
    void openMatch();
    void openEgg();
    // A panel opened over the table hides the horn bar; closing it shows the bar again.
    void closePanel(engine::Node* panel);
    // Where chips fly from and to, in door layout space from its centre.
    engine::Vec2 toDoor(int door, const engine::Vec2& point, engine::Node* space) const;
    // The banker's money text with a random offset low..high on each axis.
    engine::Vec2 bankerPoint(int door, int low, int high) const;
    // One row of the banker queue or the player list.
    void drawListRow(engine::Node* item, int place, const logic_msg::WarSeatInfo& e,
                     const std::string& money);
    static void setSelected(engine::Button* b, bool selected);
    // A range row's touch: when a touch ends on one of the handles, fn gets its place from 1 (one row
    // for a run of buttons, no path or handler per button).
    template <class W, std::size_t N, class F>
    static std::function<void(engine::Ref*, TouchType)> onEnded(W* (&handles)[N], F fn) {
        W** slots = handles;
        return [slots, fn](engine::Ref* sender, TouchType type) {
            if (type != TouchType::ENDED)
                return;
            for (std::size_t i = 0; i < N; ++i)
                if (slots[i] && static_cast<engine::Ref*>(slots[i]) == sender) {
                    fn(int(i) + 1);
                    return;
                }
        };
    }
    // Selects button number chosen (1-based) of a row of buttons, the rest selectable.
    template <size_t N>
    static void selectOne(engine::Button* (&buttons)[N], int chosen) {
        for (size_t i = 0; i < N; ++i) setSelected(buttons[i], static_cast<int>(i + 1) == chosen);
    }

    war_rules::TableState m_state;
    PictureMap m_rankPictures;
    PictureMap m_seatPictures;
    bool m_oddScheduled = false;
    engine::Timeline* m_cupTimeline = nullptr;  // retained

    // Widgets, filled by the binding table.
    // The frame: the main panel, phase text, menus, own bar.
    engine::Node* m_panel = nullptr;
    engine::TextBase* m_phaseText = nullptr;
    engine::Node* m_menu = nullptr;
    engine::Node* m_more = nullptr;
    engine::Node* m_chatButton = nullptr;
    engine::Node* m_bottom = nullptr;
    engine::TextBase* m_ownName = nullptr;
    engine::TextBase* m_ownCoins = nullptr;
    engine::Node* m_coinIcon = nullptr;
    engine::Node* m_bankerBar = nullptr;
    engine::Node* m_playerBar = nullptr;
    engine::Button* m_stepDown = nullptr;
    engine::Button* m_chipButtons[6] = {};
    engine::TextBase* m_roundTotal = nullptr;
    // Doors and bets, the dice, the trend, side bets.
    std::array<Door, 4> m_doors{};
    engine::Node* m_bankerCards[3] = {};
    engine::Node* m_dicePanel = nullptr;
    engine::Node* m_throwButton = nullptr;
    engine::TextBase* m_throwCount = nullptr;
    engine::TextBase* m_waitText = nullptr;
    engine::Node* m_waitImage = nullptr;
    engine::Sprite* m_dice = nullptr;
    engine::Node* m_cup = nullptr;
    engine::Node* m_trend = nullptr;
    engine::Node* m_trendChart = nullptr;
    engine::Node* m_sidePanel = nullptr;
    engine::Button* m_sideBaseButtons[5] = {};
    engine::TextBase* m_sideMax = nullptr;
    engine::ImageView* m_sideDoorImage = nullptr;
    engine::TextBase* m_sideStakes[6] = {};
    engine::TextBase* m_sideOdds[6] = {};
    // The banker, its queue and followers.
    engine::Node* m_top = nullptr;
    engine::TextBase* m_bankerName = nullptr;
    engine::TextBase* m_bankerMoney = nullptr;
    engine::Node* m_bankerAvatar = nullptr;
    engine::Node* m_bankerVip = nullptr;
    engine::TextBase* m_turnText = nullptr;
    engine::Button* m_followButton = nullptr;
    engine::Node* m_followImages[6] = {};
    engine::Node* m_queue = nullptr;
    engine::ListView* m_queueList = nullptr;
    engine::TextBase* m_upLimit = nullptr;
    engine::TextBase* m_downLimit = nullptr;
    // Seats, special seats and their popup, the player list, rankings.
    std::array<Seat, 6> m_seats{};
    engine::Node* m_specialHeads[2] = {};
    engine::TextBase* m_specialNames[2] = {};
    engine::ImageView* m_specialVips[2] = {};
    engine::Node* m_specialPopup = nullptr;
    engine::Sprite* m_popupVip = nullptr;
    engine::TextBase* m_popupNick = nullptr;
    engine::Node* m_popupHead = nullptr;
    engine::Node* m_popupIcons[2] = {};
    engine::TextBase* m_popupScores[4] = {};
    engine::Node* m_players = nullptr;
    engine::TextBase* m_playerCount = nullptr;
    engine::TextBase* m_pageText = nullptr;
    engine::ListView* m_playerList = nullptr;
    engine::Node* m_rankPanel = nullptr;
    engine::Button* m_rankTabs[5] = {};
    engine::Node* m_rankPages[5] = {};
    engine::TextBase* m_rankOwn[5] = {};
    engine::ListView* m_rankLists[5] = {};
    engine::TextBase* m_rankTopNames[5] = {};
    engine::TextBase* m_rankTopTotals[5] = {};
    engine::Node* m_rankTopHeads[5] = {};
    // Red packets and the prize pool.
    engine::Node* m_bagPanel = nullptr;
    engine::Node* m_bagGrab = nullptr;
    engine::Node* m_bagSend = nullptr;
    engine::Button* m_bagButtons[4] = {};
    engine::Button* m_bagSendButton = nullptr;
    engine::TextBase* m_bagMoney = nullptr;
    engine::TextBase* m_poolText = nullptr;
    engine::Node* m_poolPanel = nullptr;
    engine::TextBase* m_poolTexts[3] = {};
    engine::ImageView* m_poolCards[3] = {};
};
