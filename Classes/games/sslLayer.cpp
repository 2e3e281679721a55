/*
 * Runs a lottery screen with six bet types: taps send requests, and the answers change the members
 * from which the widgets are drawn. bindWidgets finds the widgets, restores the saved multiplier
 * and asks for the current state; SSLGetResp then fills the counts, stake and countdown and starts
 * a one-second tick. A bet counts only once SSLOddResp accepts it, which also saves the six counts
 * that the repeat button sends again. A mark notice with id 0 clears the drawn cards and digits
 * and asks for the state anew. The trend and winners' panels open at once and are filled when
 * their own data arrives.
 */
#include "sslLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "DigitPictures.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "JsonRead.h"
#include "LogicMsg.pb.h"
#include "LotteryRules.h"
#include "WidgetKit.h"
#include "engine/engine.h"

namespace {

using namespace WidgetKit;

// These keys name values kept in the settings: the multiplier, and one bet count for each type 1
// to 6. With other keys the saved values would no longer be found.
constexpr const char* kBeiKey = "bei";
constexpr const char* kOddKey = "now_odd_%d";
constexpr const char* kDigitPicture = "ssl/ssl_num1_%d.png";
constexpr const char* kBeiPicture = "ssl/ssl_btn_yazhu%d.png";
constexpr const char* kAmountFont = "fonts/num.fnt";
constexpr float kAmountScale = 0.35f;
constexpr float kDrawnCardSeconds = 2.f;
// The tens digit of the bet count of types 1 to 6 among ssl_num1_0_13 .. 24; the units digit follows it.
constexpr int kCountDigit[6] = {10, 8, 6, 4, 2, 0};
constexpr const char* kMedals[3] = {"ssl/rank_1st.png", "ssl/rank_2nd.png", "ssl/rank_3rd.png"};

// Leading decimal digits with an optional minus; none gives 0; clamped to int.
int leadingInt(const std::string& s) {
    // "12abc" gives 12, "-7" gives -7 and "abc" gives 0. Spaces are not skipped, so " 5" gives 0.
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        neg = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // Capping after each digit keeps the next v * 10 far from overflow, however long the text
        // is. The cap is one above the largest int so that -2147483648 can still be reached; a
        // positive value is lowered by one further down.
        if (v > 2147483648LL)
            v = 2147483648LL;
    }
    if (neg)
        v = -v;
    if (v > 2147483647LL)
        v = 2147483647LL;
    return static_cast<int>(v);
}

}  // namespace

sslLayer::sslLayer() = default;

bool sslLayer::init() {
    if (!ScreenBase::init())
        return false;
    // These are starting values only: the counts come with SSLGetResp and the multiplier from the
    // settings in bindWidgets.
    m_bets.fill(0);
    m_multiplier = 1;
    useLayout(kLayout);
    // Each command is tied to one member. The handlers get the raw body and a result code, so a
    // handler that uses the message must decode it itself.
    commands<sslLayer>(Moment::Creation, {{game_cmd::SSL_GET_RESP, &sslLayer::SSLGetResp},
                                          {game_cmd::SSL_ODD_RESP, &sslLayer::SSLOddResp},
                                          {game_cmd::SSL_NOTIFY_MARK, &sslLayer::SSLMarkNotify},
                                          {game_cmd::SSL_NOTICE, &sslLayer::SSLnotice},
                                          {game_cmd::SSL_PRIZE_NOTIFY, &sslLayer::SSLPrizeNotify},
                                          {game_cmd::SSL_PRIZE_MONEY_NOTIFY, &sslLayer::SSLPrizeMoneyNotify},
                                          {game_cmd::SSL_QUSHI_RESP, &sslLayer::SSLqushiResp},
                                          {game_cmd::MONEY_CHANGE_NOTIFY, &sslLayer::MoneyChangeNotify}});
    return true;
}

void sslLayer::bindWidgets() {
    engine::Node* root = layoutRoot();
    if (!root)
        return;
    // Two widgets share the name Text_3: the root's own child is the coins, the first in depth-first
    // order (inside an earlier subtree) the countdown.
    m_countdownText = root->findByName("Text_3");
    // clang-format off
    widgets(rowList(
        fill("Text_3", m_coinsText),
        fill("Text_1", m_lastType),
        at("Text_2").shown(false),
        fill("Text_prize", m_lastPrize),
        fill("prize_num", m_prizeNum),
        fill("prize_coin", m_prizeCoin),
        fill("Panel_2/ssl_num2_0_12", m_beiDigit),
        fill("Panel_2/ssl_num1_0_{5-7}", m_stakeDigits),
        fill("Panel_2/ssl_num1_0_{13-24}", m_countDigits),
        fill("Panel_2/card_paibei_{2-4}", m_backs),
        fill("Panel_2/card_lishi_{1-3}", m_lastCards)));
    // clang-format on
    bindPanels();
    bindButtons();
    // A missing setting reads as 0 and is taken as 1, because the value both picks the button's
    // picture and goes out with every bet.
    int bei = engine::Settings::getInstance()->getIntegerForKey(kBeiKey, 0);
    if (bei == 0)
        bei = 1;
    m_multiplier = bei;
    showMultiplier(bei);
    setRepeatButton();
    // The requests go out after the widgets are bound, since the answers write to those members.
    send_get();
    HttpCusClient::getInstance()->requireSslextInfo();
    updatePlayerInfo();
}

// The trend panel with its records, the winners' panel with the last big win.
void sslLayer::bindPanels() {
    // clang-format off
    widgets(rowList(
        fill("Panel_3", m_panel3),
        fill("Panel_3/Sprite_0", m_chartOrigin),
        fill("Panel_3/Image_2/Text_4", m_baoziTime),
        fill("Panel_3/Image_2/Text_4_0", m_baoziCoin),
        fill("Panel_3/Image_3/Text_4", m_threeATime),
        fill("Panel_3/Image_3/Text_4_0", m_threeACoin),
        fill("Panel_4", m_panel4),
        fill("Panel_4/Panel_top/ListView_1", m_topList),
        fill("Panel_4/Panel_top/tdmax/Sprite_avatar", m_bigAvatar),
        fill("Panel_4/Panel_top/tdmax/Sprite_viplevel", m_bigVip),
        fill("Panel_4/Panel_top/tdmax/Text_name", m_bigName),
        fill("Panel_4/Panel_top/tdmax/Text_1", m_bigType),
        fill("Panel_4/Panel_top/tdmax/Text_2", m_bigReward),
        fill("Panel_4/Panel_top/tdmax/Text_3", m_bigTime)));
    // clang-format on
}

void sslLayer::bindButtons() {
    // The array is needed only during setup, to give the six buttons their handlers and tags.
    engine::Button* odds[6] = {};
    // clang-format off
    widgets(rowList(
        tapFill("Button_7", m_bei, [this] { BTN_bei(); }),
        tapFill("Button_10", m_repeat, [this] { BTN_xu(); }),
        tap("Button_8", [this] { BTN_trend(); }),
        tap("Button_top", [this] { BTN_Top(); }),
        tap("Panel_3/Button_11", [this] { BTN_qstback(); }),
        tap("Panel_4/Panel_top/Button_13", [this] { BTN_topback(); }),
        fill("Button_{1-6}", odds),
        tap("Button_9", [this] { BTN_close(); })));
    // clang-format on
    setTags({{m_bei, 1}});
    // t is captured by value, so each button keeps its own type; a captured reference would dangle
    // after the loop.
    for (int t = 1; t <= 6; ++t)
        if (onReleaseOf(odds[t - 1], [this, t] { BTN_odd(t); }))
            odds[t - 1]->setTag(t);
}

void sslLayer::onExit() {
    if (m_panel3)
        m_panel3->removeChildByTag(TAG_LOTTERY_CHART_LINES);
    // Stopping the tick and clearing m_ticking belong together: with the flag left set, a later
    // SSLGetResp would not start the tick again.
    unschedule(&sslLayer::tick);
    m_ticking = false;
    ScreenBase::onExit();
}

void sslLayer::send_get() {
    // The request has no body. SSLGetResp handles the answer, both on opening and after each mark
    // notice with id 0.
    CClientFunctions::getInstance()->sendMsg(game_cmd::SSL_GET, nullptr);
}

void sslLayer::Get_qushi() {
    CClientFunctions::getInstance()->sendMsg(game_cmd::SSL_QUSHI, nullptr);
}

void sslLayer::Get_top() {
    HttpCusClient::getInstance()->getRank("Ssl");
}

void sslLayer::showMultiplier(int value) {
    setPicture(m_beiDigit, format(kBeiPicture, value));
}

void sslLayer::setRepeatButton() {
    if (!m_repeat)
        return;
    bool none = true;
    // The button is on only while all six counts are 0, that is, before any bet of this round is
    // known. m_bets must therefore be up to date before the call.
    for (int c : m_bets) none = none && c == 0;
    setOn(m_repeat, none);
}

void sslLayer::setDigit(engine::Node* digit, int value) {
    // The picture set is built on the first call and shared by all digits afterwards.
    static const DigitPictures kept(kDigitPicture);
    kept.show(digit, value);
}

void sslLayer::updatePlayerInfo() {
    setText(m_coinsText, LotteryRules::coinsText(ownMoney()));
}

void sslLayer::BTN_odd(int type) {
    // The check uses the mark stored by SSLGetResp and the local countdown, so a tap that is too
    // late is turned down without a request.
    if (!LotteryRules::betAllowed(CPlayer::getInstance()->get_ssl_mark(), m_countdown)) {
        CoreUi::showTip("等待开奖，暂时不允许投注！", 0);
        return;
    }
    // The repeat button goes off as soon as a bet is sent. The counts and the stake do not change
    // here; they wait for SSLOddResp.
    setOn(m_repeat, false);
    sendIdValue(game_cmd::SSL_ODD, type, m_multiplier);
}

void sslLayer::BTN_bei() {
    engine::Button* button = m_bei;
    if (!button)
        return;
    const int next = LotteryRules::nextMultiplier(button->getTag());
    // The new value goes to the tag for the next tap, to m_multiplier for later bets, to the
    // settings for a later opening and to the picture. All four must change together.
    button->setTag(next);
    m_multiplier = next;
    engine::Settings::getInstance()->setIntegerForKey(kBeiKey, next);
    showMultiplier(next);
}

void sslLayer::BTN_xu() {
    int counts[6];
    // The sum is 64 bits wide, so neither adding six saved counts nor multiplying by the price
    // overflows an int.
    long long total = 0;
    for (int t = 1; t <= 6; ++t) {
        counts[t - 1] = engine::Settings::getInstance()->getIntegerForKey(format(kOddKey, t), 0);
        total += counts[t - 1];
    }
    // The whole price is checked before the first bet goes out, so a balance that is too small
    // does not lead to only some of the bets being sent. Saved counts of 2, 0, 1, 0, 0, 0 need
    // three times kBetCoins.
    if (ownMoney() < total * LotteryRules::kBetCoins) {
        CoreUi::showTip("钱币不够", 0);
        return;
    }
    // Each type is its own request, with the saved count in place of the multiplier. Types without
    // a bet are skipped, and each accepted request comes back through SSLOddResp.
    for (int t = 1; t <= 6; ++t)
        if (counts[t - 1] > 0)
            sendIdValue(game_cmd::SSL_ODD, t, counts[t - 1]);
    setOn(m_repeat, false);
}

void sslLayer::BTN_close() {
    closeSelf();
}

void sslLayer::BTN_trend() {
    // The panel opens before the request is answered, so until SSLqushiResp runs it shows what it
    // held before.
    if (m_panel3)
        m_panel3->setVisible(true);
    Get_qushi();
}

void sslLayer::BTN_qstback() {
    if (m_panel3)
        m_panel3->setVisible(false);
}

void sslLayer::BTN_Top() {
    // As with the trend panel, the former rows stay visible until new ones arrive.
    if (m_panel4)
        m_panel4->setVisible(true);
    Get_top();
}

void sslLayer::BTN_topback() {
    if (m_panel4)
        m_panel4->setVisible(false);
}

void sslLayer::putDrawnCard(int index, int suit, int num, bool timed) {
    engine::Node* back = m_backs[index];
    // The tag marks the card lying on this back. A back that already has one keeps it, so a
    // repeated notice neither stacks cards nor replaces the first. index must be 0 to 2.
    const int tag = TAG_LOTTERY_DRAWN_CARD + index;
    if (!back || back->getChildByTag(tag))
        return;
    engine::Sprite* card = engine::Sprite::create(cardPicture(suit, num));
    if (!card)
        return;
    const engine::Size size = back->getContentSize();
    card->setPosition(size.width / 2, size.height / 2);
    back->addChild(card, kDrawnCardZ, tag);
    // A timed card removes itself after kDrawnCardSeconds; any other stays until SSLMarkNotify
    // takes it away.
    if (timed)
        card->runAction(
            engine::Sequence::create(engine::Delay::create(kDrawnCardSeconds), engine::RemoveSelf::create()));
}

void sslLayer::SSLGetResp(const char* body, int length, int result, void*) {
    logic_msg::SSLInfo info;
    // A failed or unreadable answer changes nothing, and the tick is not started by it.
    if (result != 0 || !readBody(body, length, info))
        return;
    m_countdown = info.time();
    // The answer's time shows at once, not a second later with the first tick.
    setText(m_countdownText, LotteryRules::countdownText(m_countdown));
    if (info.has_card1()) {
        // The second and third cards are optional; a missing one is passed on as suit 0, number 0.
        // Without a first card the shown cards stay as they are.
        const logic_msg::CardInfo* cards[3] = {&info.card1(), info.has_card2() ? &info.card2() : nullptr,
                                               info.has_card3() ? &info.card3() : nullptr};
        for (int i = 0; i < 3; ++i) {
            const int suit = cards[i] ? cards[i]->type() : 0, num = cards[i] ? cards[i]->num() : 0;
            setPicture(m_lastCards[i], cardPicture(suit, num));
            // The cards are laid on the backs only when the time has run out; while the countdown
            // runs they appear just among the last cards.
            if (m_countdown <= 0)
                putDrawnCard(i, suit, num, true);
        }
    }
    // BTN_odd reads this mark back from CPlayer to decide whether a bet is allowed.
    CPlayer::getInstance()->set_ssl_mark(info.mark());
    // m_bets has six places, so surplus entries of the answer are ignored.
    const int n = std::min(info.betlist().array_size(), 6);
    for (int k = 0; k < n; ++k) m_bets[size_t(k)] = info.betlist().array(k);
    m_ownStake = info.player_coin();
    m_bettors = info.player_num();
    m_poolCoin = info.coin();
    m_lastPrizeType = info.last_prize_id();
    m_lastCoin = info.last_coin();
    // Both calls read the members set above, so they must come after them.
    setRepeatButton();
    updateLayer();
    // This answer arrives many times while the screen is open, as each round asks again. The flag
    // keeps the tick from being scheduled more than once.
    if (!m_ticking) {
        schedule(&sslLayer::tick, 1.f);
        m_ticking = true;
    }
}

void sslLayer::tick(float) {
    // The countdown runs locally between answers and stops at 0; SSLGetResp and SSLnotice set it
    // anew.
    if (m_countdown > 0)
        --m_countdown;
    setText(m_countdownText, LotteryRules::countdownText(m_countdown));
}

void sslLayer::SSLOddResp(const char* body, int length, int result, void*) {
    if (result != 0) {
        int mode = 0;
        // oddRefusal also fills mode, so it has to run before showTip uses both.
        const char* text = LotteryRules::oddRefusal(result, mode);
        CoreUi::showTip(text, mode);
        return;
    }
    // The array holds, in order, the pool, the number of bettors, the bet type and the count just
    // added. All four are required.
    base::Int64Array a;
    if (!readBody(body, length, a) || a.array_size() < 4)
        return;
    const int64_t type = a.array(2), count = a.array(3);
    // A type outside 1 to 6 or a count that no bet can have changes nothing, the stake included.
    if (type < 1 || type > 6 || count < 0 || count > 449)
        return;
    m_poolCoin = a.array(0);
    // The 64-bit value is held between 0 and the largest int before the cast: -5 becomes 0 and
    // 3,000,000,000 becomes 2,147,483,647.
    m_bettors = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(a.array(1), INT32_MAX)));
    // Held within int however many answers come.
    int& bets = m_bets[size_t(type - 1)];
    bets = static_cast<int>(std::min<int64_t>(int64_t(bets) + count, INT32_MAX));
    // count is 64 bits wide, so product and sum are worked out without overflow and only the
    // result is capped to int.
    m_ownStake = static_cast<int>(std::min<int64_t>(m_ownStake + count * LotteryRules::kBetCoins, INT32_MAX));
    // All six counts are saved, zeros included, so that types bet in an earlier round but not in
    // this one are not repeated by BTN_xu.
    for (int t = 1; t <= 6; ++t)
        engine::Settings::getInstance()->setIntegerForKey(format(kOddKey, t), m_bets[size_t(t - 1)]);
    updateLayer();
}

void sslLayer::SSLMarkNotify(const char* body, int length, int result, void*) {
    base::Int32ID m;
    // Only id 0 starts the clearing; other marks are ignored.
    if (result != 0 || !readBody(body, length, m) || m.id() != 0)
        return;
    // This also removes the untimed cards of SSLPrizeNotify. While one of them lies on a back,
    // putDrawnCard would refuse the next draw's card.
    for (int i = 0; i < 3; ++i)
        if (m_backs[i])
            m_backs[i]->removeChildByTag(TAG_LOTTERY_DRAWN_CARD + i);
    // The digits go to 0 at once, while the members keep their values until the answer to send_get
    // replaces them.
    for (engine::Node* d : m_stakeDigits) setDigit(d, 0);
    for (engine::Node* d : m_countDigits) setDigit(d, 0);
    send_get();
}

void sslLayer::SSLnotice(const char* body, int length, int result, void*) {
    logic_msg::SSLNoticeMsg n;
    if (result != 0 || !readBody(body, length, n))
        return;
    // Only a time above 10 replaces the countdown; a smaller one leaves the local count running.
    // The text follows with the next tick.
    if (n.timenum() > 10)
        m_countdown = n.timenum();
    setAmount(m_prizeNum, std::to_string(static_cast<long long>(n.num())));
    setAmount(m_prizeCoin, LotteryRules::amountText(n.coin()));
}

void sslLayer::SSLPrizeNotify(const char* body, int length, int result, void*) {
    logic_msg::SSLPrize p;
    if (result != 0 || !readBody(body, length, p))
        return;
    // There are three backs, so further cards are ignored. Being untimed, the cards stay on the
    // backs until the next mark notice with id 0.
    for (int i = 0; i < std::min(p.list_size(), 3); ++i) {
        putDrawnCard(i, p.list(i).type(), p.list(i).num(), false);
        setPicture(m_lastCards[i], cardPicture(p.list(i).type(), p.list(i).num()));
    }
}

// This message is ignored; the coins text is renewed by MoneyChangeNotify.
void sslLayer::SSLPrizeMoneyNotify(const char*, int, int, void*) {}

void sslLayer::MoneyChangeNotify(const char*, int, int result, void*) {
    // The body is not read: the notice only prompts a redraw from ownMoney.
    if (result == 0)
        updatePlayerInfo();
}

void sslLayer::setAmount(engine::Node* h, const std::string& text) {
    if (!h)
        return;
    // The number is drawn by a child label in the bitmap font, so the host's own text is emptied
    // to keep the two from showing over each other.
    setText(h, "");
    // The amount shown last is the host's only child: it takes the new text, as a new one would show it.
    if (h->getChildrenCount() == 1)
        if (auto* shown = dynamic_cast<engine::Label*>(h->getChildren().front())) {
            shown->setString(text);
            return;
        }
    // Any other set of children is cleared first, which leaves the new label as the only child and
    // lets the next call reuse it.
    h->removeAllChildren();
    engine::Label* label = engine::Label::createWithBMFont(kAmountFont, text);
    if (!label)
        return;
    label->setScale(kAmountScale);
    label->setAnchorPoint(engine::Vec2(0, 0));
    h->addChild(label);
}

void sslLayer::updateLayer() {
    // Everything here is drawn from the members and no state changes, so callers set the members
    // first. Type 0 means there is no last prize to name.
    show(m_lastType, m_lastPrizeType != 0);
    setText(m_lastType, LotteryRules::typeText(m_lastPrizeType));
    setAmount(m_lastPrize, LotteryRules::amountText(m_lastCoin));
    setAmount(m_prizeNum, std::to_string(m_bettors));
    setAmount(m_prizeCoin, LotteryRules::amountText(m_poolCoin));
    const std::array<int, 3> d = LotteryRules::stakeDigits(m_ownStake);
    for (int i = 0; i < 3; ++i) setDigit(m_stakeDigits[i], d[size_t(i)]);
    for (int t = 1; t <= 6; ++t) {
        const int c = m_bets[size_t(t - 1)];
        // Each type owns two neighbouring digits. Type 2 with 37 bets uses kCountDigit[1] = 8, so
        // digit 8 shows 3 and digit 9 shows 7.
        setDigit(m_countDigits[kCountDigit[t - 1]], c / 10 % 10);
        setDigit(m_countDigits[kCountDigit[t - 1] + 1], c % 10);
    }
}

// ---- trend chart, top winners, last big win --------------------------------------------------------

void sslLayer::SSLqushiResp(const char* body, int length, int result, void*) {
    if (!m_panel3)
        return;
    m_panel3->removeChildByTag(TAG_LOTTERY_CHART_DOTS);
    engine::Layer* dots = engine::Layer::create();
    // The same constant serves as drawing order and as tag; the tag is how the next answer finds
    // and removes this layer.
    m_panel3->addChild(dots, TAG_LOTTERY_CHART_DOTS, TAG_LOTTERY_CHART_DOTS);
    base::Int32Array a;
    if (result != 0 || !readBody(body, length, a))
        return;
    // Chart points are placed relative to this sprite, or to 0, 0 when the layout has none.
    const engine::Vec2 o = m_chartOrigin ? m_chartOrigin->getPosition() : engine::Vec2();
    m_panel3->removeChildByTag(TAG_LOTTERY_CHART_LINES);
    engine::LineNode* lines = engine::LineNode::create();
    engine::Vec2 previous;
    for (int i = 0; i < a.array_size(); ++i) {
        const LotteryRules::Point p = LotteryRules::chartPoint(o.x, o.y, i, a.array(i));
        const engine::Vec2 here(p.x, p.y);
        // The first point has no predecessor, so five points are joined by four lines.
        if (i > 0)
            lines->drawLine(previous, here, engine::Color4(1, 1, 1, 1));
        if (engine::Sprite* dot = engine::Sprite::create("ssl/ssl_yellow.png")) {
            dot->setPosition(here);
            dots->addChild(dot, kChartDotZ);
        }
        previous = here;
    }
    m_panel3->addChild(lines, TAG_LOTTERY_CHART_LINES, TAG_LOTTERY_CHART_LINES);
}

void sslLayer::setRankRich(const rapidjson::Value& value) {
    // Anything but an array leaves the former winners in place.
    if (!value.IsArray())
        return;
    m_top.clear();
    for (const auto& row : value.GetArray()) {
        // A row that is not an object, or a member of the wrong kind, counts as missing.
        Winner w;
        if (row.IsObject()) {
            w.rank = leadingInt(JsonRead::stringOr(&row, "rank"));
            w.nick = JsonRead::stringOr(&row, "nick");
            w.value = leadingInt(JsonRead::stringOr(&row, "value"));
        }
        // A faulty row is still added with default values, so the rows after it keep their
        // positions, and updateTop gives medals by position.
        m_top.push_back(w);
    }
    updateTop();
}

void sslLayer::updateTop() {
    engine::ListView* list = m_topList;
    if (!list)
        return;
    // This row is only the pattern. Its texts are samples, and its children carry tags by which
    // each row made from it is filled below.
    engine::ImageView* model = engine::ImageView::create("ssl/bg_geren.png");
    if (!model)
        return;
    const float h = model->getContentSize().height;
    auto text = [h](const char* s, float x, bool gold) {
        engine::Text* t = engine::Text::create(s, "", 32);
        t->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        t->setPosition(x, h / 2);
        if (gold)
            t->setTextColor(engine::Color3(255, 211, 33));
        return t;
    };
    // The medal is left out if its picture cannot be loaded, which is why the rows below test for
    // it.
    if (engine::ImageView* medal = engine::ImageView::create(kMedals[0])) {
        medal->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        medal->setPosition(110, h / 2);
        model->addChild(medal, 0, TAG_LOTTERY_ROW_MEDAL);
    }
    model->addChild(text("1", 110, false), 10, TAG_LOTTERY_ROW_RANK);
    model->addChild(text("1999", 305, true), 0, TAG_LOTTERY_ROW_NICK);
    model->addChild(text("1999999", 520, true), 0, TAG_LOTTERY_ROW_VALUE);
    // The old rows go before the new pattern is set, and the pattern must be set before the
    // default items are added.
    list->removeAllItems();
    list->setItemModel(model);
    for (size_t i = 0; i < m_top.size(); ++i) list->pushBackDefaultItem();
    for (size_t i = 0; i < m_top.size(); ++i) {
        engine::Widget* row = list->getItem(static_cast<ssize_t>(i));
        if (!row)
            continue;
        setText(row->getChildByTag(TAG_LOTTERY_ROW_NICK), m_top[i].nick);
        // The value is already counted in ten-thousands: 25 shows as "25万".
        setText(row->getChildByTag(TAG_LOTTERY_ROW_VALUE), format("%d万", m_top[i].value));
        engine::Node* medal = row->getChildByTag(TAG_LOTTERY_ROW_MEDAL);
        engine::Node* rank = row->getChildByTag(TAG_LOTTERY_ROW_RANK);
        // The first three positions show a medal instead of a number, whatever rank the data
        // gives; from the fourth on the number comes from the data.
        if (i < 3) {
            setPicture(medal, kMedals[i]);
            if (medal)
                medal->setVisible(true);
            if (rank)
                rank->setVisible(false);
        } else {
            if (medal)
                medal->setVisible(false);
            if (rank) {
                rank->setVisible(true);
                setText(rank, format("%d", m_top[i].rank));
            }
        }
    }
}

void sslLayer::setSslExtraInfos(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        engine::log("value not object");
        return;
    }
    const rapidjson::Value* v = &value;
    auto s = [v](const char* key) { return JsonRead::stringOr(v, key); };
    setText(m_bigTime, s("xLastBigtime"));
    setText(m_bigName, s("xLastBignick"));
    setText(m_bigType, s("xLastBigtype"));
    setText(m_bigReward, s("xLastBigreward"));
    if (engine::Node* vip = m_bigVip) {
        // Level 0, which a text without leading digits also gives, hides the badge, so no picture
        // is looked up for it.
        const int level = leadingInt(s("xLastBigvip"));
        vip->setVisible(level != 0);
        if (level != 0)
            setPicture(vip, format("vip/viplbl%d.png", level));
    }
    setText(m_baoziTime, s("vTimeBaozi"));
    setText(m_baoziCoin, s("vBaoziCoin"));
    setText(m_threeATime, s("vTime3A"));
    setText(m_threeACoin, s("V3Acoin"));
    const std::string gid = s("xLastBiggid");
    engine::log("gid %s", gid.c_str());
    // The id is stored before the picture is looked up, because updateTpIcon compares against it
    // when a requested picture arrives.
    m_bigWinner = leadingInt(gid);
    // Cached pictures are keyed by the account number as decimal text. Only a miss causes a
    // request.
    if (engine::Texture* t =
            engine::TextureCache::getInstance()->getTextureForKey(std::to_string(m_bigWinner)))
        setBigWinAvatar(t);
    else
        HttpCusClient::getInstance()->imgOtherHttpRequest(m_bigWinner);
}

void sslLayer::setBigWinAvatar(engine::Texture* texture) {
    if (!m_bigAvatar || !texture)
        return;
    // The previous winner's picture is removed first, so pictures do not pile up in the frame.
    m_bigAvatar->removeAllChildren();
    stretchInto(m_bigAvatar, texture);
}

void sslLayer::updateTpIcon(int accountId, engine::Texture* texture) {
    // Pictures of other accounts are ignored, including one that arrives late for a winner who has
    // since been replaced.
    if (accountId == m_bigWinner)
        setBigWinAvatar(texture);
}
