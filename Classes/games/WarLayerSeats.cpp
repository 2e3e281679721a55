// Seats and lists: the six seats, the two special seats and their popup, the player list and the
// ranking boards.
#include <algorithm>
#include <utility>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "ScreenFactory.h"
#include "WarLayer.h"
#include "WidgetKit.h"
#include "engine/engine.h"

using namespace WidgetKit;

// Every row and effect file with the names looked up in it, for the layout check.
std::vector<LayoutParts> WarLayer::rowLayouts() {
    // The names come from the same ListRow, RankRow and CoinEffect constants that the drawing code
    // looks up, so changing a constant changes the check with it. An empty list, as for the VIP
    // aura, names no parts for that file.
    return {
        {ListRow::kFile,
         LayoutParts::under(ListRow::kModel, {ListRow::kBadge, ListRow::kAvatar, ListRow::kVip,
                                              ListRow::kName, ListRow::kMoney})},
        {RankRow::kFile,
         LayoutParts::under(RankRow::kModel, {RankRow::kBadge, RankRow::kAvatar, RankRow::kVip,
                                              RankRow::kNick, RankRow::kValue, RankRow::kRank})},
        {CoinEffect::kFile, {CoinEffect::kWin}},
        {WidgetKit::kVipAuraLayout, {}},
    };
}

// Ties the seat nodes to the fields that drawSeat, emptySeat and the special seat methods write
// to. The handlers capture this, so the layer must live at least as long as the widgets that call
// them.
void WarLayer::bindSeatWidgets() {
    std::vector<WidgetRow> rows;
    // Six rows for each of the six seats plus twelve for the special seats and popup, 48 in all,
    // so the vector never reallocates while it is filled. Adjust the sum when adding rows.
    rows.reserve(6 * 6 + 12);
    // Seats are numbered from 1 in the layout and in messages but from 0 in m_seats, so seat 6
    // lives at index 5.
    for (int s = 1; s <= 6; ++s) {
        Seat& seat = m_seats[static_cast<size_t>(s - 1)];
        const std::string base = "Panel_1/Seat" + std::to_string(s);
        // The seat number is captured by value because s is gone by the time a tap arrives.
        rows.push_back(
            std::move(fill(base, seat.layout).touchable().pressed().onTap([this, s] { Btn_xian(s); })));
        // A seat starts out empty: the sp node is visible and info hidden. drawSeat and emptySeat
        // swap the two, so exactly one of them should be showing.
        rows.push_back(std::move(fill(base + "/sp", seat.empty).shown(true)));
        rows.push_back(std::move(fill(base + "/info", seat.info).shown(false)));
        rows.push_back(fill(base + "/info/avatar", seat.avatar));
        rows.push_back(fill(base + "/info/name", seat.name));
        rows.push_back(fill(base + "/info/bigvip", seat.bigvip));
    }
    // The special seats (11 and 12) and their popup.
    rows.push_back(fill("Panel_1/Seat{11-12}/Image_head", m_specialHeads));
    rows.push_back(fill("Panel_1/Seat{11-12}/Text_name", m_specialNames));
    rows.push_back(fill("Panel_1/Seat{11-12}/imgvip", m_specialVips));
    rows.push_back(tap("Panel_1/Seat11/Button1", [this] { showSpecialSeat(0); }));
    rows.push_back(tap("Panel_1/Seat12/Button1", [this] { showSpecialSeat(1); }));
    rows.push_back(std::move(fill("Panel_1/Panel_seat_11", m_specialPopup).shown(false)));
    rows.push_back(tap("Panel_1/Panel_seat_11/Button_Close", [this] { show(m_specialPopup, false); }));
    rows.push_back(fill("Panel_1/Panel_seat_11/bigvip", m_popupVip));
    rows.push_back(fill("Panel_1/Panel_seat_11/Text_nick", m_popupNick));
    rows.push_back(fill("Panel_1/Panel_seat_11/Image_head", m_popupHead));
    rows.push_back(fill("Panel_1/Panel_seat_11/Image_icon{1-2}", m_popupIcons));
    rows.push_back(fill("Panel_1/Panel_seat_11/Image_score{1-4}/Text_1", m_popupScores));
    widgets(std::move(rows));
}

void WarLayer::bindListWidgets() {
    // Both panels start hidden. The five rank pages, lists, headers and tabs are parallel arrays,
    // so index k means the same board in all of them, while tab numbers run from 1 to 5.
    widgets(rowList(fill("Panel_1/Panel_seat", m_players).shown(false),
                    tap("Panel_1/Panel_seat/Button_7", [this] { Btn_player_page(1); }),
                    tap("Panel_1/Panel_seat/Button_8", [this] { Btn_player_page(2); }),
                    tap("Panel_1/Panel_seat/Button_6", [this] { closePanel(m_players); }),
                    fill("Panel_1/Panel_seat/Text_no", m_playerCount),
                    fill("Panel_1/Panel_seat/Text_10", m_pageText),
                    fill("Panel_1/Panel_seat/ListView_2", m_playerList),
                    fill("Panel_1/Panel_rank", m_rankPanel).shown(false),
                    tap("Panel_1/Panel_rank/Button_10", [this] { openPage("/game/bairenbang"); }),
                    tap("Panel_1/Panel_rank/Button_Close", [this] { closePanel(m_rankPanel); }),
                    fill("Panel_1/Panel_rank/Panel_{1-5}", m_rankPages).shown(false),
                    fill("Panel_1/Panel_rank/Panel_{1-5}/Image_2/Text_2", m_rankOwn),
                    fill("Panel_1/Panel_rank/Panel_{1-5}/ListView_1", m_rankLists),
                    fill("Panel_1/Panel_rank/Panel_{1-5}/Text_id", m_rankTopNames),
                    fill("Panel_1/Panel_rank/Panel_{1-5}/Text_Gold", m_rankTopTotals),
                    fill("Panel_1/Panel_rank/Panel_{1-5}/Image_head", m_rankTopHeads),
                    fill("Panel_1/Panel_rank/Button_{1-5}", m_rankTabs)
                        .touchable()
                        .pressed()
                        .onTouch(onEnded(m_rankTabs, [this](int t) { getRank(t); }))));
}

// ---- seats -------------------------------------------------------------------------------------

void WarLayer::drawSeat(int n, const logic_msg::WarSeatInfo& info) {
    Seat& s = m_seats[static_cast<size_t>(n - 1)];
    show(s.empty, false);
    show(s.info, true);
    m_state.seatTaken(n, info.account_id());
    setText(s.name, info.name());
    drawAvatar(s.avatar, info.account_id());
    vipDecorate(s.avatar, s.bigvip, s.name, info.vip());
}

// Reverses drawSeat in both the widgets and m_state. The name and avatar are left in place, since
// the hidden info node covers them and drawSeat overwrites them. n must be 1 to 6.
void WarLayer::emptySeat(int n) {
    Seat& s = m_seats[static_cast<size_t>(n - 1)];
    show(s.info, false);
    show(s.empty, true);
    m_state.seatLeft(n);
}

// One tap has two meanings: with no account on the seat (a value below 1) it asks the server to
// sit the player there, otherwise it opens the sitter's profile. Nothing is drawn here for a seat
// request; SeatUpResp does that once the answer arrives.
void WarLayer::Btn_xian(int seat) {
    const int sitting = seatAccount(seat);
    if (sitting < 1)
        sendIdValue(game_cmd::WAR_SEAT_UP, ownAccount(), seat);
    else
        AddIconInfo(sitting);
}

void WarLayer::AddIconInfo(int accountId) {
    if (accountId == 0)
        return;
    // The fixed tag keeps at most one profile popup on the layer: the previous one goes before the
    // next is built.
    removeChildByTag(kProfileTag);
    ScreenArgs a;
    a.viewerAccountId = ownAccount();
    a.accountId = accountId;
    a.openerTag = TAG_HUNDRED_TABLE;
    if (engine::Node* popup = ScreenFactory::create(ScreenKind::FullInfo, a))
        addChild(popup, kScreenZ, kProfileTag);
}

// Handles the answer for whichever player sat down, not just this one, so ownSeat changes only
// when the account matches. A failed result shows a tip and never reaches the body.
void WarLayer::SeatUpResp(const char* body, int length, int result, void*) {
    if (result != 0) {
        CoreUi::showTip(result == -2 ? kNoMoney : "入座失败!", 0);
        return;
    }
    logic_msg::WarSeatInfo info;
    if (!readBody(body, length, info))
        return;
    if (info.account_id() == ownAccount())
        m_state.ownSeat = info.seat_id();
    // The range check protects the array access in drawSeat: a seat id of 0 would turn into a huge
    // unsigned index.
    if (info.seat_id() >= 1 && info.seat_id() <= 6)
        drawSeat(info.seat_id(), info);
}

void WarLayer::SeatDownResp(const char* body, int length, int result, void*) {
    base::Int32IDValue v;
    // The order matters: the body is parsed only when result is 0, and v is used only after
    // parsing succeeded.
    if (result != 0 || !readBody(body, length, v))
        return;
    if (v.id() < 1 || v.id() > 6)
        return;
    // In this message id is the seat and value is the account that left it. An ownSeat of 0 stands
    // for not sitting.
    if (v.value() == ownAccount())
        m_state.ownSeat = 0;
    emptySeat(v.id());
}

// ---- special seats -----------------------------------------------------------------------------

void WarLayer::updateSeatInfoTp(const rapidjson::Value& value) {
    if (!m_state.specialSeatsCame(value))
        return;
    for (int i = 0; i < 2; ++i) {
        const LuckySeatInfo& r = m_state.special[static_cast<size_t>(i)];
        setText(m_specialNames[i], r.nick);
        // Levels below 1 have no image to load, so the picture is only hidden. Level 3, for
        // example, loads vip/viplbl3.png.
        if (engine::ImageView* vip = m_specialVips[i]) {
            vip->setVisible(r.vip >= 1);
            if (r.vip >= 1)
                vip->loadTexture("vip/viplbl" + std::to_string(r.vip) + ".png");
        }
        // Head pictures sit in the texture cache under the account id written as decimal text. A
        // cached one is used at once; otherwise it is requested, but only for a real id above 0.
        if (engine::Texture* t = engine::TextureCache::getInstance()->getTextureForKey(std::to_string(r.gid)))
            setSpecialImage(i, r.gid, t);
        else if (r.gid > 0)
            HttpCusClient::getInstance()->imgOtherHttpRequest(r.gid);
    }
    // The popup is filled only when opened, so it is closed here rather than left showing figures
    // from the previous records.
    show(m_specialPopup, false);
}

void WarLayer::showSpecialSeat(int index) {
    // Nothing to show until the web service has described the seats.
    if (!m_state.specialKnown)
        return;
    // Index 0 is seat 11 and index 1 is seat 12. The reference points into m_state, so no copy of
    // the record is made.
    const LuckySeatInfo& rec = m_state.special[static_cast<size_t>(index)];
    if (m_popupVip) {
        m_popupVip->setTexture("bigvip/bigvip" + std::to_string(rec.vip) + ".png");
        m_popupVip->setVisible(rec.vip >= 1);
    }
    setText(m_popupNick, rec.nick);
    if (engine::Texture* t = engine::TextureCache::getInstance()->getTextureForKey(std::to_string(rec.gid)))
        addHead(m_popupHead, t);
    show(m_popupIcons[0], index == 0);
    show(m_popupIcons[1], index == 1);
    // The order must match Image_score1 to Image_score4 in the layout, because m_popupScores is
    // indexed in that order. Pointers avoid copying the strings.
    const std::string* scores[4] = {&rec.last20Bet, &rec.last20Win, &rec.todayWin, &rec.todayWinno};
    for (int k = 0; k < 4; ++k) setText(m_popupScores[k], *scores[k]);
    show(m_specialPopup, true);
}

// Stores the account id along with its picture, even if the head node is absent. Old children are
// removed first, or the new head would be stacked on the earlier one.
void WarLayer::setSpecialImage(int index, int accountId, engine::Texture* texture) {
    m_state.specialIds[static_cast<size_t>(index)] = accountId;
    if (engine::Node* head = m_specialHeads[index]) {
        head->removeAllChildren();
        addHead(head, texture);
    }
}

void WarLayer::setHaoimg(int accountId, engine::Texture* texture) {
    setSpecialImage(0, accountId, texture);
}

void WarLayer::setLuckyimg(int accountId, engine::Texture* texture) {
    setSpecialImage(1, accountId, texture);
}

// ---- player list -------------------------------------------------------------------------------

void WarLayer::Btn_player_list() {
    // Only sends the request. The panel opens in PlayerListResp, so a failed answer leaves it
    // closed.
    CClientFunctions::getInstance()->sendMsg(game_cmd::WAR_PLAYER_LIST, nullptr);
}

void WarLayer::PlayerListResp(const char* body, int length, int result, void*) {
    logic_msg::WarPlayerlist list;
    if (result != 0 || !readBody(body, length, list))
        return;
    show(m_players, true);
    setLaBa(false);
    // The list must be stored before drawing, as updatePlayerList takes no arguments and reads
    // everything from m_state.
    m_state.playersCame(list);
    updatePlayerList();
}

// Turning a page asks the server for nothing: it moves the page in m_state and redraws from the
// list already received.
void WarLayer::Btn_player_page(int tag) {
    m_state.turnPage(tag);
    updatePlayerList();
}

void WarLayer::updatePlayerList() {
    int first = 0, end = 0;
    // The range is half open: first is drawn and end is not, so equal values give an empty page.
    m_state.shownPage(first, end);
    setText(m_playerCount, std::to_string(m_state.players.num()));
    setText(m_pageText, "第" + std::to_string(m_state.page) + "页");
    if (!m_playerList)
        return;
    m_playerList->removeAllItems();
    for (int i = first; i < end; ++i) {
        const logic_msg::WarSeatInfo& e = m_state.players.list(i);
        auto* row = dynamic_cast<engine::Widget*>(engine::LayoutLoader::createNode(ListRow::kFile));
        if (!row)
            continue;
        // The place counts through the whole list, not the page: index 10 is drawn as place 11 on
        // whichever page it falls.
        drawListRow(widgetIn(row, ListRow::kModel), i + 1, e, war_rules::listMoney(e.money()));
        m_playerList->pushBackCustomItem(row);
    }
}

// Fills one row for a player. The money text comes in ready formatted, and each part is looked up
// separately, so a missing one leaves the rest drawn.
void WarLayer::drawListRow(engine::Node* item, int place, const logic_msg::WarSeatInfo& e,
                           const std::string& money) {
    if (!item)
        return;
    if (auto* vip = widgetIn<engine::ImageView>(item, ListRow::kVip)) {
        vip->setVisible(e.vip() >= 1);
        if (e.vip() >= 1)
            vip->loadTexture("vip/viplbl" + std::to_string(e.vip()) + ".png");
    }
    const std::vector<std::string> badge = war_rules::placeBadge(place);
    if (auto* image = widgetIn<engine::ImageView>(item, ListRow::kBadge)) {
        image->loadTexture(badge[0]);
        // A badge is one image or two. The second is placed 14 units to the right of the first and
        // added to item, so its coordinates hold only while the badge image is a direct child of
        // item too.
        if (badge.size() > 1)
            if (engine::ImageView* units = engine::ImageView::create(badge[1])) {
                units->setPosition(image->getPositionX() + 14, image->getPositionY());
                item->addChild(units);
            }
    }
    if (auto* text = widgetIn<engine::TextBase>(item, ListRow::kMoney)) {
        text->setString(money);
        text->setTextColor(kYellow);
    }
    setText(widgetIn(item, ListRow::kName), e.name());
    drawAvatar(widgetIn(item, ListRow::kAvatar), e.account_id());
}

// ---- rankings ----------------------------------------------------------------------------------

void WarLayer::setRank1(const rapidjson::Value& value) {
    if (!m_state.ranksCame(value))
        return;
    // An answer need not cover every board; only tabs flagged as received are rebuilt, and the
    // others keep their rows.
    for (int t = 1; t <= war_rules::TableState::kRankTabs; ++t)
        if (m_state.rankTabsCame[static_cast<size_t>(t - 1)])
            updateRank(t);
}

// Rebuilds one board from m_state. tab counts from 1, and the player's own rank text is set even
// when the list widget is absent.
void WarLayer::updateRank(int tab) {
    const size_t k = static_cast<size_t>(tab - 1);
    setText(m_rankOwn[k], m_state.ownRanks[k]);
    for (int t = 0; t < 4; ++t) show(m_rankPages[t], false);
    show(m_rankPages[4], true);
    engine::ListView* view = m_rankLists[k];
    if (!view)
        return;
    // Rows are created afresh each time, so the old ones must go first or the board would show
    // every player twice.
    view->removeAllItems();
    const std::vector<RankInfo>& list = m_state.ranks[k];
    for (size_t i = 0; i < list.size(); ++i) {
        const RankInfo& r = list[i];
        auto* row = dynamic_cast<engine::Widget*>(engine::LayoutLoader::createNode(RankRow::kFile));
        if (!row)
            continue;
        engine::Node* item = widgetIn(row, RankRow::kModel);
        if (auto* avatar = widgetIn<engine::Sprite>(item, RankRow::kAvatar)) {
            // A stock picture fills the avatar until updateAvatars brings the player's own.
            avatar->setTexture("touxiang1.png");
            avatar->setTag(r.gid);
            avatar->setTouchEnabled(true);
        }
        auto* nick = widgetIn<engine::TextBase>(item, RankRow::kNick);
        setText(nick, r.nick);
        setText(widgetIn(item, RankRow::kValue), r.value);
        auto* vip = widgetIn<engine::Sprite>(item, RankRow::kVip);
        if (r.viplevel == 0) {
            show(vip, false);
        } else {
            if (vip)
                vip->setTexture("vip/viplbl" + std::to_string(r.viplevel) + ".png");
            // Level 20 gets a yellow name and every other nonzero level a red one; level 0 keeps
            // the layout's colour.
            if (nick)
                nick->setTextColor(r.viplevel == 20 ? kYellow : kVipRed);
        }
        setText(widgetIn(item, RankRow::kRank), std::to_string(r.rank));
        show(widgetIn(item, RankRow::kRank), false);
        const std::vector<std::string> badge = war_rules::rankBadge(r.rank);
        if (auto* s = widgetIn<engine::Sprite>(item, RankRow::kBadge)) {
            s->setTexture(badge[0]);
            if (badge.size() > 1 && item)
                if (engine::Sprite* units = engine::Sprite::create(badge[1])) {
                    units->setPosition(s->getPositionX() + 14, s->getPositionY());
                    item->addChild(units);
                }
            // Ranks from 4 on have their badge forced to 24 by 32 and made visible, while 1 to 3
            // keep the size that comes with their image.
            if (r.rank >= 4) {
                s->setContentSize(engine::Size(24, 32));
                s->setVisible(true);
            }
        }
        // The account id as tag is how updateAvatars finds this row again, so nothing else may
        // reuse the row's tag.
        row->setTag(r.gid);
        // The first record also feeds the header above the list. Its picture is set here only if
        // already cached; otherwise updateAvatars fills it in later.
        if (i == 0) {
            setText(m_rankTopNames[k], r.nick);
            setText(m_rankTopTotals[k], r.value);
            engine::Node* head = m_rankTopHeads[k];
            if (engine::Texture* t =
                    engine::TextureCache::getInstance()->getTextureForKey(std::to_string(r.gid));
                t && head) {
                head->removeAllChildren();
                updateIcon(head, t);
            }
        }
        // The row joins the list before its picture is requested, because updateAvatars searches
        // the list's children and would miss a row not yet added.
        view->pushBackCustomItem(row);
        HttpCusClient::getInstance()->imgWARHttpRequest(r.gid);
    }
}

// Puts a picture that has arrived onto every rank row of that account. All five lists are
// searched, since one player can stand on several boards.
void WarLayer::updateAvatars(int accountId, engine::Texture* texture) {
    if (!texture)
        return;
    m_rankPictures[accountId].reset(texture);
    for (size_t t = 0; t < 5; ++t) {
        engine::ListView* view = m_rankLists[t];
        if (!view)
            continue;
        const auto& items = view->getChildren();
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]->getTag() != accountId)
                continue;
            // The path is written out here instead of using the RankRow constants, so a rename in
            // the row layout has to be carried to this line as well.
            updateIcon(widgetIn(items[i], "Panel_1/Sprite_avatar"), texture);
            // The first child is the board's top player, whose picture appears in the header too.
            if (i == 0)
                if (engine::Node* head = m_rankTopHeads[t]) {
                    head->removeAllChildren();
                    updateIcon(head, texture);
                }
        }
    }
}

// Switches boards purely on screen, using rows that updateRank built earlier. One pass sets both
// tab and page, so exactly one pair is active for a tab of 1 to 5.
void WarLayer::getRank(int tab) {
    for (int t = 1; t <= 5; ++t) {
        setSelected(m_rankTabs[t - 1], t == tab);
        show(m_rankPages[t - 1], t == tab);
    }
}
