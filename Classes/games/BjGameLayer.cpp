/*
 * Runs a match table from server messages and timed actions. A start message is parsed and kept,
 * the prize roll plays, and the roll's last step fills the seats from the kept message; an end
 * message marks two winners and, after a delay, fills the ranking. Seat ids run from 1 to 5 and
 * reach their widgets through m_ring, which stays empty until the player's own seat is known.
 * Separately, a one-second timer counts down the lottery clock, and the result panel leads to a
 * new sign-up or out of the table.
 */
#include "BjGameLayer.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "DigitPictures.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "LotteryRules.h"
#include "TipsTwo.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "sslLayer.h"

namespace {

using namespace WidgetKit;

// This and kRatioDelay are both measured from the start of the roll; rollSteps turns them into the
// gaps between steps.
constexpr float kRollSeconds = 3.5f;
constexpr float kRatioDelay = 1.8f;
constexpr float kBadgeBlink = 1.f;
constexpr int kBadgeBlinks = 3;
// A badge blinks for 1 second and stays for 2.8, so it goes after 3.8 seconds, 0.3 after
// kResultDelay has opened the ranking.
constexpr float kBadgeStay = 2.8f;
constexpr float kResultDelay = 3.5f;
constexpr int kSpinFrames = 40;
constexpr float kSpinSpeed = 1.f / 3.f;
constexpr const char* kSlotPicture = "Game/4x4.png";
constexpr const char* kSpinLayout = "br_ya_run.csb";
// The seat widgets of the ring, by their number.
constexpr int kSeatWidgets[] = {0, 1, 3, 4, 5};

void showSlotDigit(engine::Node* n, int d) {
    // A function static: the picture set is made on the first digit shown and shared by every
    // table after that.
    static const DigitPictures kept("hundred/t_%d.png");
    kept.show(n, d);
}

void showClockDigit(engine::Node* n, int d) {
    static const DigitPictures kept("room/jiangli_%d.png");
    kept.show(n, d);
}

}  // namespace

BjGameLayer::BjGameLayer() = default;

bool BjGameLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    // The answer to a sign-up is not in this list; TouchClose adds it when the sign-up panel is
    // first opened.
    commands<BjGameLayer>(Moment::Creation,
                          {{game_cmd::BAOJI_START_NOTIFY, &BjGameLayer::StartNotify},
                           {game_cmd::BAOJI_END_NOTIFY, &BjGameLayer::EndNotify},
                           {game_cmd::TABLE_MONEY_CHANGE_NOTIFY, &BjGameLayer::TableMoneyChangeNotify},
                           {game_cmd::SSL_GET_RESP, &BjGameLayer::SSLGetResp},
                           {game_cmd::SSL_NOTICE, &BjGameLayer::SSLnotice}});
    return true;
}

// The order matters: bindPanels finds the seat and row roots, bindSeatsAndRows searches below
// them, and waitLy needs the panels and the status text it changes.
void BjGameLayer::bindWidgets() {
    bindPanels();
    bindSeatsAndRows();
    CClientFunctions::getInstance()->sendMsg(game_cmd::SSL_GET, nullptr);
    waitLy();
}

void BjGameLayer::bindPanels() {
    // These three buttons are needed only to receive their tags below. Tags 1 to 3 match the
    // numbers their handlers pass to TouchClose.
    engine::Button *quit = nullptr, *again = nullptr, *closeApply = nullptr;
    // clang-format off
    widgets(rowList(
        tap("Button_ssl", [this] { touchSSL(); }),
        tap("Panel_3/btn_close", [this] { TouchClose2(); }),
        fill("ssltime/txt{1-5}", m_clock).shown(false),
        fill("Panel_3/Text_1", m_status),
        fill("Panel_3/Panel_bj", m_prizePanel).shown(false),
        fill("Panel_3/Panel_bj/Image_2/tx_ret", m_ratio),
        fill("Panel_3/Panel_bj/Image_2/Image_{1-6}", m_slots),
        fill("Panel_3/Panel_seat", m_seatPanel),
        fill("Panel_3/Panel_result", m_resultPanel).shown(false),
        tapFill("Panel_3/Panel_result/Button_quit", quit, [this] { TouchClose(1); }),
        tapFill("Panel_3/Panel_result/Button_game", again, [this] { TouchClose(2); }),
        fill("Panel_3/Panel_result/Image_2/Image_lv", m_ownRank),
        fill("Panel_3/Panel_apply", m_applyPanel).shown(false),
        tapFill("Panel_3/Panel_apply/Button_close", closeApply, [this] { TouchClose(3); }),
        tapFill("Panel_3/Panel_apply/Button_1", m_apply, [this] { TouchApply(); }),
        fill("Panel_3/Panel_apply/Text_coin", m_applyFee),
        fill("Panel_3/Panel_apply/Text_coin_bj", m_applyLabel),
        // The seat roots (there is no Image_seat_2) and the ranking's rows; one batch with the rest, so
        // the walk's buffers are made once.
        fill("Panel_3/Panel_seat/Image_seat_{0-1}", m_seats[kRoot].low),
        fill("Panel_3/Panel_seat/Image_seat_{3-5}", m_seats[kRoot].high),
        fill("Panel_3/Panel_result/Image_2/Panel_rank/Image_{1-5}", m_rows.root)));
    // clang-format on
    setTags({{quit, 1}, {again, 2}, {closeApply, 3}, {m_apply, 2}});
}

void BjGameLayer::bindSeatsAndRows() {
    // The parts of a seat or a ranking row are found under its root by name, as a row's last step would
    // be, without a path each.
    static const char* const kPartNames[kSeatParts] = {nullptr,       "bigvip",     "zhuang",    "Label_name",
                                                       "Label_money", "Image_icon", "Image_card"};
    // Starts after kRoot, whose name is null because bindPanels has already filled it. A root that
    // was not found gives null parts, as partOf accepts a null parent.
    for (int part = kVip; part < kSeatParts; ++part)
        for (int i = 0; i < kSeats; ++i) m_seats[part].at(i) = partOf(m_seats[kRoot][i], kPartNames[part]);
    static const char* const kCards[3] = {"Image_card1", "Image_card2", "Image_card3"};
    for (int r = 0; r < kRanks; ++r) {
        engine::Node* row = m_rows.root[r];
        m_rows.icon[r] = partOf(row, "Image_icon");
        m_rows.name[r] = partOf(row, "Text_name");
        m_rows.coin[r] = partOf(row, "Text_coin");
        m_rows.type[r] = partOf(row, "Image_type");
        // Card index comes first and rank second, the opposite of how a row is read on screen.
        for (int k = 0; k < 3; ++k) m_rows.cards[k][r] = partOf(row, kCards[k]);
    }
}

engine::Node* BjGameLayer::partOf(engine::Node* parent, const char* name) {
    if (!parent)
        return nullptr;
    const std::string step(name);
    engine::Node* child = parent->getChildByName(step);
    return child ? child : parent->findByName(step);
}

// A short key and a one-pointer function: neither takes a heap block of its own.
void BjGameLayer::onEnter() {
    ScreenBase::onEnter();
    schedule([this](float dt) { updateTime(dt); }, clockKey(), 1.f);
}

void BjGameLayer::onExit() {
    // The timer's function holds a plain pointer to this layer, so it is stopped on leaving;
    // onEnter starts it again.
    unschedule(clockKey());
    ScreenBase::onExit();
}

// Schedule and unschedule must use the same key, so both take it from here.
const std::string& BjGameLayer::clockKey() {
    static const std::string key = "lotteryClock";
    return key;
}

void BjGameLayer::setParam(long long fee, const std::string& label, int level) {
    m_fee = fee;
    // Keeps at most 31 bytes, counted as bytes and not as characters; a shorter label is taken
    // whole.
    m_label = label.substr(0, 31);
    m_level = level;
}

// The state between matches: used on binding and again after an accepted sign-up, when it also
// clears the sign-up and result panels away.
void BjGameLayer::waitLy() {
    for (engine::Node* n : {m_applyPanel, m_resultPanel, m_seatPanel}) show(n, false);
    setText(m_status, "等待匹配中...");
}

void BjGameLayer::startLy() {
    show(m_seatPanel, true);
    setText(m_status, "结算中...");
}

void BjGameLayer::endLy() {
    setText(m_status, "结算中...");
}

engine::Node* BjGameLayer::seatPart(int seat, SeatParts part) const {
    // Seat ids count from 1 and m_ring from 0. Before the first seatInit all entries are -1, so
    // each lookup gives null and callers must expect that.
    if (seat < 1 || seat > kSeats || m_ring[seat - 1] < 0)
        return nullptr;
    return m_seats[part][m_ring[seat - 1]];
}

engine::Node* BjGameLayer::seatNode(int seat) const {
    return seatPart(seat, kRoot);
}

// Turns each seat id into a position in m_seats, based on the player's own seat. The widget number
// is not the index: number 3 stands at position 2 in kSeatWidgets, which SeatPart maps to
// Image_seat_3.
void BjGameLayer::seatInit() {
    for (int s = 1; s <= kSeats; ++s) {
        const int w = MatchRules::seatWidget(m_ownSeat, s);
        // Cleared first, so a seat whose widget is missing does not keep its place from an earlier
        // round.
        m_ring[s - 1] = -1;
        for (int i = 0; i < kSeats; ++i)
            if (kSeatWidgets[i] == w && m_seats[kRoot][i])
                m_ring[s - 1] = i;
    }
}

void BjGameLayer::StartNotify(const char* body, int length, int result, void*) {
    // Read into the kept spare, whose seats and cards the parse reuses; the last start stays on a bad body.
    if (result != 0 || !readBody(body, length, m_nextStart))
        return;
    m_start.Swap(&m_nextStart);
    // Only the roll starts here. The seats follow from its last step, which reads m_start at that
    // moment.
    actionPrize(m_start.lv1(), m_start.ratio());
}

// Resets the six slots and starts the roll. The figures go into members because the kept steps in
// m_roll read them when they fire, not when they were made.
void BjGameLayer::actionPrize(long long amount, int ratio) {
    const std::array<int, 6> digits = MatchRules::prizeDigits(amount);
    show(m_prizePanel, true);
    m_rollRatio = ratio;
    show(m_ratio, false);
    for (int k = 1; k <= 6; ++k) {
        // k counts from the right: k = 1 is index 5, the last slot, and k = 6 is index 0.
        const size_t i = size_t(6 - k);
        m_rollDigits[i] = digits[i];
        engine::Node* slot = m_slots[i];
        if (!slot)
            continue;
        setPicture(slot, kSlotPicture);
        // Takes the spinner off the slot if the last roll was cut short. m_spins still holds a
        // reference, so the node survives and can be added again.
        slot->removeChildByTag(TAG_MATCH_SPIN);
        // Each slot's spinner is built on the first roll and shown again on the next ones.
        engine::RefPtr<engine::Node>& kept = m_spins[i];
        engine::RefPtr<engine::Timeline>& timeline = m_spinTimelines[i];
        if (!kept) {
            // If the layout does not load, kept stays null: the slot shows no spinner this time
            // and loading is tried again on the next roll.
            kept.reset(engine::LayoutLoader::createNode(kSpinLayout));
            if (kept)
                timeline.reset(engine::LayoutLoader::createTimeline(kSpinLayout));
        }
        if (engine::Node* spin = kept.get()) {
            spin->setPosition(0, 0);
            slot->addChild(spin, kSpinZ, TAG_MATCH_SPIN);
            // The removal above stopped the last run; played from its first frame it runs as new.
            if (engine::Timeline* t = timeline.get()) {
                spin->runAction(t);
                t->setTimeSpeed(kSpinSpeed);
                t->gotoFrameAndPlay(0, kSpinFrames, true);
            }
        }
        // Gives the slot its index plus one: k = 1 is index 5 and gets tag 6.
        slot->setTag(7 - k);
    }
    if (!m_roll)
        m_roll.reset(rollSteps());
    // Run again, the kept steps start from the beginning and a run still going from the last roll stops.
    runAction(m_roll.get());
}

// The roll's timed steps in one sequence on the table: the slots stop right to left, the ratio shows, then
// the seats. Made once; the steps read the latest roll's figures when they fire.
engine::Action* BjGameLayer::rollSteps() {
    std::vector<engine::FiniteAction*> steps;
    double at = 0;
    for (int k = 1; k <= 6; ++k) {
        const size_t i = size_t(6 - k);
        // slotStop gives a time from the start of the roll, while a sequence needs the gap since
        // the step before. Stops at 0.5 and 0.8, for example, would give delays of 0.5 and 0.3.
        steps.push_back(engine::Delay::create(static_cast<float>(MatchRules::slotStop(k) - at)));
        // The step captures the slot's index and not its digit, so the same sequence serves later
        // rolls with other digits.
        steps.push_back(engine::CallFunction::create([this, i] {
            if (engine::Node* slot = m_slots[i]) {
                slot->removeChildByTag(TAG_MATCH_SPIN);
                showSlotDigit(slot, m_rollDigits[i]);
            }
        }));
        at = MatchRules::slotStop(k);
    }
    // Counts from the last slot's stop, so that stop has to come no later than kRatioDelay for the
    // ratio to appear on time.
    steps.push_back(engine::Delay::create(static_cast<float>(kRatioDelay - at)));
    steps.push_back(engine::CallFunction::create([this] {
        if (engine::Node* ret = m_ratio) {
            ret->setVisible(true);
            setText(ret, format("%d", m_rollRatio));
        }
    }));
    // 3.5 - 1.8 leaves 1.7 seconds with the ratio on view before the prize panel is hidden.
    steps.push_back(engine::Delay::create(kRollSeconds - kRatioDelay));
    steps.push_back(engine::CallFunction::create([this] {
        show(m_prizePanel, false);
        updateInfo();
    }));
    return engine::Sequence::createWithList(steps);
}

// Fills the table from m_start in two passes. The player's own entry may stand anywhere in the
// list, and no seat can be placed before it is known, so the first pass looks only for that.
void BjGameLayer::updateInfo() {
    const int me = ownAccount();
    // When the own account is not listed, m_ownSeat and the ring stay as they were.
    for (const logic_msg::BJseatInfo& e : m_start.list_info())
        if (e.account_id() == me && me != 0) {
            m_ownSeat = e.seat_id();
            seatInit();
        }
    for (const logic_msg::BJseatInfo& e : m_start.list_info()) {
        if (e.account_id() <= 0)
            continue;
        engine::Node* root = seatPart(e.seat_id(), kRoot);
        if (!root)
            continue;
        root->setVisible(true);
        // A root was found, so the seat id is within 1 to 5 and fits the array. The account must
        // be stored before updateIcon runs below, because that finds the seat by it.
        m_seatAccounts[e.seat_id() - 1] = e.account_id();
        setText(seatPart(e.seat_id(), kName), e.name());
        setText(seatPart(e.seat_id(), kMoney), MatchRules::moneyText(e.coin()));
        show(seatPart(e.seat_id(), kBanker), m_start.banker() == e.seat_id());
        if (engine::Node* vip = seatPart(e.seat_id(), kVip)) {
            vip->setVisible(e.vip() != 0);
            if (e.vip() != 0)
                setPicture(vip, format("bigvip/bigvip%d.png", e.vip()));
        }
        // Avatars are cached under the account id as text. One that is not there is requested, and
        // receiveAvatar is the way in for a picture that comes later.
        if (engine::Texture* t =
                engine::TextureCache::getInstance()->getTextureForKey(std::to_string(e.account_id())))
            updateIcon(e.account_id(), t);
        else
            HttpCusClient::getInstance()->imgOtherHttpRequest(e.account_id());
        const engine::Node* slot = seatPart(e.seat_id(), kCard);
        if (!slot)
            continue;
        // The layout's card node only lends its position and size; the cards themselves are added
        // to the seat's root.
        const engine::Vec2 p0 = slot->getPosition();
        const engine::Size box = slot->getContentSize();
        for (int k = 0; k < e.list().list_size(); ++k) {
            const logic_msg::CardInfo& c = e.list().list(k);
            const std::string picture = cardPicture(c.type(), c.num());
            // The last round's card takes the new picture, set as a new card would be.
            engine::Sprite* card = dynamic_cast<engine::Sprite*>(root->getChildByTag(TAG_FACE_CARD + k));
            // A card whose new picture fails to load is removed, so the seat does not go on
            // showing last round's card.
            if (card && !card->setTexture(picture)) {
                root->removeChild(card);
                continue;
            }
            const bool made = !card;
            if (made) {
                // A child with this tag that is not a sprite cannot be reused, so it makes room
                // for the new card.
                root->removeChildByTag(TAG_FACE_CARD + k);
                card = engine::Sprite::create(picture);
                if (!card)
                    continue;
            }
            // Width and height are scaled separately to fill the box: a 120 x 160 picture in a 60
            // x 80 box gets 0.5 for both. An empty size would divide by zero.
            const engine::Size own = card->getContentSize();
            if (own.width > 0 && own.height > 0)
                card->setScale(box.width / own.width, box.height / own.height);
            else
                card->setScale(1.f);
            // The cards overlap by half a width, with the second one on the layout's position: in
            // a box 60 wide, cards 0, 1 and 2 sit at -30, 0 and +30.
            card->setPosition(p0.x + static_cast<float>(k - 1) * box.width / 2, p0.y);
            if (made)
                root->addChild(card, kCardZ, TAG_FACE_CARD + k);
        }
    }
    startLy();
}

// Centres a picture in the host, scaled to fit. With replace the host is emptied first, but only
// once the new sprite exists, so a failed picture leaves the old content in place.
void BjGameLayer::fitAvatar(engine::Node* host, engine::Texture* texture, bool replace) {
    engine::Sprite* s = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!host || !s)
        return;
    if (replace)
        host->removeAllChildren();
    const engine::Size box = host->getContentSize(), own = s->getContentSize();
    // The smaller ratio keeps the shape and fits the whole picture: 200 x 50 in a 100 x 100 box
    // gives min(0.5, 2), so it is drawn at 100 x 25.
    if (own.width > 0 && own.height > 0)
        s->setScale(std::min(box.width / own.width, box.height / own.height));
    s->setPosition(box.width / 2, box.height / 2);
    host->addChild(s, kAvatarZ);
}

void BjGameLayer::updateIcon(int accountId, engine::Texture* texture) {
    // Seats that were never filled hold account 0, so an id of 0 would match all of them.
    if (accountId == 0 || !texture)
        return;
    for (int s = 1; s <= kSeats; ++s) {
        if (m_seatAccounts[s - 1] != accountId)
            continue;
        // Adds without emptying the icon, because a winner's badge is a child of the same node and
        // would be removed too.
        fitAvatar(seatPart(s, kIcon), texture, false);
    }
}

void BjGameLayer::badge(int seat, const char* picture) {
    // A winner's seat that is not on the table is skipped.
    engine::Node* icon = seatPart(seat, kIcon);
    if (!icon)
        return;
    engine::Sprite* s = engine::Sprite::create(picture);
    if (!s)
        return;
    const engine::Size box = icon->getContentSize();
    s->setPosition(box.width / 2, box.height / 2);
    // A badge still showing from an earlier result is removed first, so two never lie on one seat.
    icon->removeChildByTag(TAG_MATCH_BADGE);
    icon->addChild(s, kBadgeZ, TAG_MATCH_BADGE);
    s->runAction(engine::Sequence::create(engine::Blink::create(kBadgeBlink, kBadgeBlinks),
                                          engine::Delay::create(kBadgeStay), engine::RemoveSelf::create()));
}

void BjGameLayer::EndNotify(const char* body, int length, int result, void*) {
    if (result != 0 || !readBody(body, length, m_nextEnd))
        return;
    // The message is kept in a member because the ranking is filled 3.5 seconds later, long after
    // body has been read. The step reads whatever m_end holds by then.
    m_end.Swap(&m_nextEnd);
    badge(m_end.win1(), "baoji/img_lv_1.png");
    badge(m_end.win2(), "baoji/img_lv_2.png");
    engine::Node* panel = m_resultPanel;
    if (!panel)
        return;
    panel->runAction(engine::Sequence::create(
        engine::Delay::create(kResultDelay), engine::CallFunction::create([this, panel] {
            panel->setVisible(true);
            const int me = ownAccount();
            for (const logic_msg::BJseatInfo& e : m_end.list().list()) {
                if (e.account_id() == 0)
                    continue;
                // The own rank picture is set before the range check, so it does not depend on the
                // ranking having a row for that rank.
                if (e.account_id() == me)
                    setPicture(m_ownRank, format("baoji/t_%d.png", e.rank()));
                // A rank without its row is skipped.
                if (e.rank() < 1 || e.rank() > kRanks)
                    continue;
                const int r = e.rank() - 1;
                if (engine::Texture* t =
                        engine::TextureCache::getInstance()->getTextureForKey(std::to_string(e.account_id())))
                    fitAvatar(m_rows.icon[r], t, true);
                setText(m_rows.name[r], e.name());
                if (engine::Node* coin = m_rows.coin[r]) {
                    // Only the first two ranks show an amount; the text is set on the others too
                    // but stays hidden.
                    coin->setVisible(e.rank() == 1 || e.rank() == 2);
                    setText(coin, std::to_string(static_cast<long long>(e.win())));
                }
                // The picture numbers start one lower than the types: type 1 uses br_0.png.
                setPicture(m_rows.type[r], format("bairen/br_%d.png", e.ntype() - 1));
                // Only three card pictures are in a row.
                for (int k = 1; k <= std::min(e.list().list_size(), 3); ++k) {
                    const logic_msg::CardInfo& c = e.list().list(k - 1);
                    setPicture(m_rows.cards[k - 1][r], cardPicture(c.type(), c.num()));
                }
            }
        })));
}

void BjGameLayer::TableMoneyChangeNotify(const char* body, int length, int result, void*) {
    base::Int64Array a;
    if (result != 0 || !readBody(body, length, a))
        return;
}

void BjGameLayer::SSLGetResp(const char* body, int length, int result, void*) {
    logic_msg::SSLInfo info;
    if (result != 0 || !readBody(body, length, info))
        return;
    // The seconds go into the same counter SSLnotice writes, so the later message wins. A failed
    // or unreadable answer leaves the count running.
    m_countdown = info.time();
}

void BjGameLayer::SSLnotice(const char* body, int length, int result, void*) {
    logic_msg::SSLNoticeMsg n;
    if (result != 0 || !readBody(body, length, n))
        return;
    m_countdown = n.timenum();
}

void BjGameLayer::updateTime(float) {
    // Counts before drawing, so a received 90 first appears as 89. A count of zero or below is
    // held at 0 and stays there until a new message arrives.
    if (m_countdown > 0)
        --m_countdown;
    else
        m_countdown = 0;
    const std::array<int, 4> d = MatchRules::clockDigits(m_countdown);
    // Digits go to the first four clock nodes only; the fifth is just made visible with them. All
    // five were hidden on binding, so the clock appears with the first tick.
    for (int i = 0; i < 4; ++i) showClockDigit(m_clock[i], d[size_t(i)]);
    for (engine::Node* t : m_clock) show(t, true);
}

// Shared by three buttons: 1 leaves the table, 3 hides the sign-up panel and 2 opens it. Other
// tags do nothing.
void BjGameLayer::TouchClose(int tag) {
    if (tag == 1) {
        closeSelf();
        return;
    }
    if (tag == 3) {
        show(m_applyPanel, false);
        return;
    }
    if (tag != 2)
        return;
    // Joins the command table, so a later entering registers it again with the rest.
    if (!m_applyRegistered) {
        // The flag keeps the handler from being added again each time the panel is opened.
        moreCommands<BjGameLayer>({{game_cmd::BAOJI_READY_RESP, &BjGameLayer::ApplyResp}});
        m_applyRegistered = true;
    }
    setText(m_applyFee, std::to_string(m_fee));
    setText(m_applyLabel, m_label);
    show(m_applyPanel, true);
}

// The sign-up button stays dimmed until the answer, so a double tap sends one sign-up (a second would be
// refused and reported as a failure while the first stands).
void BjGameLayer::enableApply(bool on) {
    setOn(m_apply, on);
}

void BjGameLayer::TouchApply() {
    // Dimmed before sending, and only ApplyResp lights it again.
    enableApply(false);
    sendIdValue(game_cmd::BAOJI_READY, m_level, ownAccount());
}

void BjGameLayer::ApplyResp(const char*, int, int result, void*) {
    // Comes before the result is checked, so a refused sign-up can be tried again from the panel,
    // which stays open.
    enableApply(true);
    if (result != 0) {
        CoreUi::showTip("报名失败，金币是否充足？", 0);
        return;
    }
    waitLy();
}

void BjGameLayer::TouchClose2() {
    // The tag is what Exit_Cancel later uses to find and remove the box.
    TipsTwo* box = openChild<TipsTwo>(TAG_MATCH_LEAVE_CONFIRM, Z_CONFIRM_BOX);
    if (!box)
        return;
    box->setTiptext("报名已经成功，是否继续退出？", 0, 0);
    box->SetCallBack(this, &BjGameLayer::Exit_OK, &BjGameLayer::Exit_Cancel);
}

void BjGameLayer::Exit_OK() {
    // The server is told before the layer closes, while the level and the layer itself are still
    // there to send from.
    sendIdValue(game_cmd::BAOJI_LEAVE, m_level, ownAccount());
    closeSelf();
}

// Removes only the question; the sign-up stands and the table goes on waiting.
void BjGameLayer::Exit_Cancel() {
    removeChildByTag(TAG_MATCH_LEAVE_CONFIRM);
}

void BjGameLayer::touchSSL() {
    openChild<sslLayer>(TAG_TABLE_LOTTERY, kLotteryZ);
}
