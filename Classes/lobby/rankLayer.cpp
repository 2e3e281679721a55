/*
 * Fills three ranking lists from separate web answers and opens a player's profile from a chosen
 * row. Entering the screen asks for all rankings at once; an answer is parsed into its own vector
 * and its list is then rebuilt from nothing, whether or not its tab is showing. Drawing also
 * collects account ids for picture requests and indexes the row widgets by account, so that a
 * picture arriving later finds its rows without a search. The tabs only change what is visible and
 * never ask for data.
 */
#include "rankLayer.h"

#include "MoneyText.h"

#include <algorithm>
#include <cctype>

#include "CPlayer.h"
#include "FullInfoLayer.h"
#include "HttpCusClient.h"
#include "WidgetKit.h"
#include "engine/engine.h"

namespace {
const char* const kLayout = "paihangbang.csb";
const char* const kRowLayout = "paihangbanglist.csb";
// A ranking row: the model each record clones, its rank badge, avatar, VIP level and texts.
const char* const kRowModel = "Panel_4";
const char* const kRowRank = "Sprite_rank";
const char* const kRowAvatar = "Sprite_avatar";
const char* const kRowVip = "Sprite_viplevel";
const char* const kRowNick = "Text_nick";
const char* const kRowValue = "Text_value";
const char* const kRowRankText = "Text_rank";
const char* const kDefaultAvatar = "touxiang1.png";
// This array and the next two share one index, which is kCharm, kRich or kMax; a change of order
// in one has to be made in all of them.
const char* const kTabNames[3] = {"Button_Charm", "Button_Rich", "Button_Max"};
const char* const kPanelNames[3] = {"Panelm", "Panelc", "Panelx"};
const char* const kListNames[3] = {"ListView_2", "ListView_3", "ListView_4"};
constexpr int kCharm = 0;
constexpr int kRich = 1;
constexpr int kMax = 2;
constexpr int kTopVip = 20;
constexpr float kBadgeWidth = 24;
constexpr float kBadgeHeight = 32;
}  // namespace

rankLayer* rankLayer::getInstance() {
    static rankLayer* instance = [] {
        auto* r = new rankLayer();
        return r;
    }();
    return instance;
}

bool rankLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    return true;
}

// Text without digits at its start gives 0 before the range is applied, and anything after the
// digits is ignored: " -42x" gives -42.
int64_t rankLayer::leadingInteger(const std::string& text, int64_t lo, int64_t hi) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // The index moves past either sign, but only a minus sets the flag.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulated as a negative number so the lowest value fits; saturates at the range.
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int d = text[i] - '0';
        // Tests before multiplying, since signed overflow is undefined. Division rounds toward
        // zero, so the limit is exact: with v at -922337203685477580, a digit 8 still fits and
        // gives INT64_MIN, while a 9 makes the limit -922337203685477579 and saturates.
        if (v < (INT64_MIN + d) / 10) {
            v = INT64_MIN;
            for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            }
            break;
        }
        v = v * 10 - d;
    }
    // Negating INT64_MIN would overflow, so a positive number that reached it becomes INT64_MAX
    // instead.
    if (!negative)
        v = v == INT64_MIN ? INT64_MAX : -v;
    // With the 32-bit limits "3000000000" comes out as 2147483647, which lets callers cast the
    // result to int without losing bits.
    return std::min(hi, std::max(lo, v));
}

LayoutParts rankLayer::declaredRow() {
    return {kRowLayout, LayoutParts::under(
                            kRowModel, {kRowRank, kRowAvatar, kRowVip, kRowNick, kRowValue, kRowRankText})};
}

int64_t rankLayer::numberMember(const rapidjson::Value& row, const char* key, int64_t lo, int64_t hi) {
    auto it = row.FindMember(key);
    if (it == row.MemberEnd())
        return 0;
    const rapidjson::Value& v = it->value;
    if (v.IsString())
        return leadingInteger(std::string(v.GetString(), v.GetStringLength()), lo, hi);
    // A number with a fraction or exponent, or one above the signed 64-bit range, is not an Int64
    // to RapidJSON and falls through to 0.
    if (v.IsInt64())
        return std::min(hi, std::max(lo, v.GetInt64()));
    return 0;
}

std::string rankLayer::textMember(const rapidjson::Value& row, const char* key) {
    auto it = row.FindMember(key);
    if (it == row.MemberEnd() || !it->value.IsString())
        return {};
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

std::string rankLayer::valueText(int64_t value) {
    return MoneyText::upTo(value, kTenThousand);
}

// The result holds at least one name for any rank; drawRows() takes the first one without
// checking.
std::vector<std::string> rankLayer::badgePictures(int rank) {
    if (rank >= 1 && rank <= 3)
        return {"rank/rank_" + std::to_string(rank) + ".png"};
    // Ranks below 1 also end here and give a single name, so 0 becomes "rank/r0.png" and never
    // reaches the digit loop.
    if (rank <= 9)
        return {"rank/r" + std::to_string(rank) + ".png"};
    // One picture per digit: 23 is "2" then "3".
    std::vector<std::string> out;
    for (char c : std::to_string(rank)) out.push_back("rank/r" + std::string(1, c) + ".png");
    return out;
}

std::string rankLayer::shownNick(const std::string& nick) {
    if (nick.size() <= kMaxNickBytes)
        return nick;
    // Steps back over UTF-8 continuation bytes until the cut stands before a character's first
    // byte. One ASCII letter and 33 three-byte characters make 100 bytes; bytes 99 and 98 are
    // continuations, so the cut falls at 97 and the last character goes whole. Reading nick[end]
    // is in bounds because the text is longer than the limit.
    size_t end = kMaxNickBytes;
    while (end > 0 && (static_cast<unsigned char>(nick[end]) & 0xC0) == 0x80) --end;
    return nick.substr(0, end);
}

engine::Color3 rankLayer::nickColor(int vip) {
    return vip == kTopVip ? engine::Color3(255, 255, 0) : engine::Color3(255, 36, 0);
}

// Without a layout root nothing is bound and the widget pointers stay null, which is why the other
// methods test them before use.
void rankLayer::bindWidgets() {
    engine::Node* root = layoutRoot();
    if (!root)
        return;
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    root->setLocalZOrder(kLayoutZ);
    root->setTag(kLayoutTag);
    std::vector<WidgetRow> rows{tap("Panel_1/Button_Close", [this] { TouchClose(); })};
    // Listed in tab index order, so that entry i handles the button named by kTabNames[i].
    void (rankLayer::*touches[3])() = {&rankLayer::TouchCharm, &rankLayer::TouchRich, &rankLayer::TouchMax};
    for (int i = 0; i < 3; ++i) {
        // Copied into the lambda by value: the array is local and gone by the time a tab is
        // tapped.
        auto fn = touches[i];
        const std::string panel = "Panel_1/";
        rows.push_back(
            fill(panel + kTabNames[i], m_tabs[i]).touchable().pressed().onTap([this, fn] { (this->*fn)(); }));
        rows.push_back(fill(panel + kPanelNames[i], m_panels[i]));
        rows.push_back(fill(panel + kListNames[i], m_lists[i]).shown(i == kCharm));
    }
    // Has to run before the code below, which reads the list and tab pointers named in the rows.
    widgets(std::move(rows));
    for (engine::ListView* list : m_lists)
        if (list)
            list->addEventListener([this](engine::Ref* sender, engine::ListView::EventType type) {
                selectedItemEvent(sender, type);
            });
    // The charm list shows first: its tab starts pressed.
    if (engine::Button* charm = m_tabs[kCharm]) {
        // switchTab() lifts this again when another tab is chosen.
        charm->setEnabled(false);
        charm->setBright(false);
        charm->setTouchEnabled(false);
    }
}

// Asks on every entry, and the answers may come in any order, so no redraw may count on another
// list being filled already.
void rankLayer::onEnter() {
    ScreenBase::onEnter();
    HttpCusClient* web = HttpCusClient::getInstance();
    web->getRank("Charm");
    web->getRank("Rich");
    web->getRank("Max");
}

// Returns false and leaves the old rows alone when the value is not an array; an empty array
// counts as an answer and empties the ranking. A missing member does not drop its row: numbers
// become 0 and texts empty.
template <class Row>
bool rankLayer::parseRows(const rapidjson::Value& value, std::vector<Row>& rows, int64_t lo, int64_t hi) {
    if (!value.IsArray())
        return false;
    rows.clear();
    for (const auto& e : value.GetArray()) {
        // An element that is not an object is no row.
        if (!e.IsObject())
            continue;
        Row r;
        r.gid = static_cast<int>(numberMember(e, "gid", INT32_MIN, INT32_MAX));
        r.rank = static_cast<int>(numberMember(e, "rank", INT32_MIN, INT32_MAX));
        r.nick = textMember(e, "nick");
        r.avatar = textMember(e, "avatar");
        r.viplevel = static_cast<int>(numberMember(e, "viplevel", INT32_MIN, INT32_MAX));
        // The caller's limits must fit the type of Row::value, or this cast would cut the number;
        // the int rankings therefore pass the 32-bit limits and wealth the 64-bit ones.
        r.value = static_cast<decltype(r.value)>(numberMember(e, "value", lo, hi));
        rows.push_back(std::move(r));
    }
    return true;
}

void rankLayer::setRankCharm(const rapidjson::Value& value) {
    if (parseRows(value, m_charm, INT32_MIN, INT32_MAX))
        updateCharmTop();
}
void rankLayer::setRankRich(const rapidjson::Value& value) {
    if (parseRows(value, m_rich, INT64_MIN, INT64_MAX))
        updateRichTop();
}
void rankLayer::setRankMax(const rapidjson::Value& value) {
    if (parseRows(value, m_max, INT32_MIN, INT32_MAX))
        updateMaxTop();
}

void rankLayer::updateCharmTop() {
    // Only a charm redraw empties the id set; the other two rankings add to it.
    avatarGids.clear();
    drawRows(m_lists[kCharm], getCharmdata(), true, false);
}
void rankLayer::updateRichTop() {
    drawRows(m_lists[kRich], getRichdata(), true, true);
}
void rankLayer::updateMaxTop() {
    // Draws without asking for pictures, because the loop below asks once per distinct id. With
    // charm rows 7 and 9 drawn first and best-hand rows 9 and 12 now, it asks for 7, 9 and 12.
    drawRows(m_lists[kMax], getMaxdata(), false, false);
    if (!m_lists[kMax])
        return;
    // Every id drawn since the last charm redraw, in ascending order.
    for (const auto& [id, same] : avatarGids) HttpCusClient::getInstance()->imgRkHttpRequest(same);
}

template <class Row>
void rankLayer::drawRows(engine::ListView* list, const std::vector<Row>& rows, bool askAvatars, bool wealth) {
    if (!list)
        return;
    // The row layout loads once per list; every redraw clones the kept model.
    if (!list->getItemModel())
        WidgetKit::useRowModel(list, kRowLayout, kRowModel);
    list->removeAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::log("push back default item %d", static_cast<int>(i));
        list->pushBackDefaultItem();
    }
    // The items once: a lookup by index walks the whole list.
    const std::vector<engine::Widget*> items = list->getItems();
    // Finds the index belonging to this list by comparing pointers; it stays null for a list that
    // is not one of the three.
    std::multimap<int, engine::RefPtr<engine::Widget>>* byAccount = nullptr;
    for (int k = 0; k < 3; ++k)
        if (m_lists[k] == list)
            byAccount = &m_rowsOf[k];
    // Also lets go of the previous redraw's row widgets, which the index has kept referenced since
    // then.
    if (byAccount)
        byAccount->clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Widget* item = i < items.size() ? items[i] : nullptr;
        if (!item)
            break;
        const Row& r = rows[i];
        if (wealth) {
            engine::log("has money %lld", static_cast<long long>(r.value));
            if (r.value > kTenThousand)
                engine::log("has money 2 %lld", static_cast<long long>(r.value / kTenThousand));
        }
        auto* rankSprite = widgetIn<engine::Sprite>(item, kRowRank);
        auto* avatar = widgetIn<engine::Sprite>(item, kRowAvatar);
        auto* vip = widgetIn<engine::Sprite>(item, kRowVip);
        auto* nick = widgetIn<engine::TextBase>(item, kRowNick);
        auto* value = widgetIn<engine::TextBase>(item, kRowValue);
        auto* rankText = widgetIn<engine::TextBase>(item, kRowRankText);
        // The placeholder stays as the holder's own texture; updateAvatars() later puts the
        // downloaded picture over it as a child.
        if (avatar)
            avatar->setTexture(kDefaultAvatar);
        if (nick)
            nick->setString(shownNick(r.nick));
        if (value)
            value->setString(valueText(r.value));
        // Rows are fresh clones of the model, so there is no earlier state to undo: level 0 hides
        // the VIP sprite and leaves the nick in the layout's colour.
        if (r.viplevel != 0) {
            if (vip)
                vip->setTexture("vip/viplbl" + std::to_string(r.viplevel) + ".png");
            if (nick)
                nick->setTextColor(nickColor(r.viplevel));
        } else if (vip) {
            vip->setVisible(false);
        }
        if (rankText) {
            rankText->setString(std::to_string(r.rank));
            rankText->setVisible(false);
        }
        if (rankSprite) {
            const std::vector<std::string> badge = badgePictures(r.rank);
            rankSprite->setTexture(badge.front());
            // Ranks 1 to 3 keep their single picture at its own size; the others are built from
            // digit pictures of one fixed size.
            if (r.rank < 1 || r.rank > 3) {
                for (size_t d = 1; d < badge.size(); ++d) {
                    engine::Sprite* digit = engine::Sprite::create(badge[d]);
                    if (!digit)
                        continue;
                    // The rank sprite itself shows the first digit and the rest follow to its
                    // right: for 123 they stand at x, x + 14 and x + 28. The step is smaller than
                    // the 24-unit width, so neighbouring boxes overlap.
                    digit->setPosition(rankSprite->getPositionX() + kDigitStep * static_cast<float>(d),
                                       rankSprite->getPositionY());
                    digit->setContentSize(engine::Size(kBadgeWidth, kBadgeHeight));
                    item->addChild(digit);
                }
                rankSprite->setContentSize(engine::Size(kBadgeWidth, kBadgeHeight));
                rankSprite->setVisible(true);
            }
        }
        // The tag carries the account id to selectedItemEvent() and lets updateAvatars() confirm
        // that the row is still that account's.
        item->setTag(r.gid);
        if (byAccount)
            byAccount->emplace(r.gid, engine::RefPtr<engine::Widget>(item));
        if (avatar) {
            avatar->setTag(r.gid);
            avatar->setTouchEnabled(true);
            avatar->addTouchEventListener([this](engine::Ref* s, TouchType t) { TouchIcon(s, t); });
        }
        // Key and value are the same id; the map serves as an ordered set, and a repeated id
        // changes nothing.
        avatarGids.emplace(r.gid, r.gid);
        if (askAvatars)
            HttpCusClient::getInstance()->imgRkHttpRequest(r.gid);
    }
}

void rankLayer::updateAvatars(int accountId, engine::Texture* texture) {
    if (!texture)
        return;
    bool shown = false;
    for (int i = 0; i < 3; ++i) {
        engine::ListView* list = m_lists[i];
        if (!list)
            continue;
        // Rows by account, kept by the redraw: one picture does not walk every row of every list.
        const auto [from, to] = m_rowsOf[i].equal_range(accountId);
        for (auto it = from; it != to; ++it) {
            // The index holds references, so a widget can outlive its place in the list; one that
            // has left it or carries another tag is passed over.
            engine::Widget* item = it->second.get();
            if (item->getParent() != list || item->getTag() != accountId)
                continue;
            // Set before the size test, so the picture is kept for the account even if this row
            // cannot draw it.
            shown = true;
            auto* holder = widgetIn<engine::Sprite>(item, kRowAvatar);
            const float w = static_cast<float>(texture->getPixelsWide());
            const float h = static_cast<float>(texture->getPixelsHigh());
            // The sizes are divisors below, so an empty texture must stop here.
            if (!holder || w <= 0 || h <= 0)
                continue;
            engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
            if (!picture)
                continue;
            const engine::Size box = holder->getContentSize();
            // The smaller ratio fits the whole picture in without distortion: 200 by 100 in a 50
            // by 50 holder takes 0.25 and shows as 50 by 25, centred.
            picture->setScale(std::min(box.width / w, box.height / h));
            picture->setPosition(box.width / 2, box.height / 2);
            holder->addChild(picture);
        }
    }
    // Rows kept before the dialog drew any list count too.
    if (!shown) {
        for (int id : charmRows()) shown = shown || id == accountId;
        for (int id : richRows()) shown = shown || id == accountId;
        for (int id : maxRows()) shown = shown || id == accountId;
    }
    // A picture for an account in none of the rankings is dropped. drawRows() does not read this
    // map, so a redrawn row shows the placeholder until a picture arrives again.
    if (shown)
        m_avatars[accountId].reset(texture);
}

void rankLayer::switchTab(int index) {
    // Choosing the tab already showing changes nothing.
    if (m_panels[index] && m_panels[index]->isVisible())
        return;
    engine::log("click touch props");
    for (int i = 0; i < 3; ++i) {
        const bool on = i == index;
        if (m_panels[i])
            m_panels[i]->setVisible(on);
        if (engine::Button* b = m_tabs[i]) {
            b->setBright(!on);
            b->setTouchEnabled(!on);
            // Needed for the charm tab, which bindWidgets() disabled at the start; without it that
            // tab could not be chosen again.
            if (!on)
                b->setEnabled(true);
        }
        if (m_lists[i])
            m_lists[i]->setVisible(on);
    }
}

void rankLayer::TouchCharm() {
    switchTab(kCharm);
}
void rankLayer::TouchRich() {
    switchTab(kRich);
}
void rankLayer::TouchMax() {
    switchTab(kMax);
}
void rankLayer::TouchIcon(engine::Ref*, TouchType) {}

void rankLayer::TouchClose() {
    closeSelf();
}

void rankLayer::selectedItemEvent(engine::Ref* sender, engine::ListView::EventType type) {
    auto* list = dynamic_cast<engine::ListView*>(sender);
    if (!list)
        return;
    engine::Widget* item = list->getItem(list->getCurSelectedIndex());
    const int gid = item ? item->getTag() : 0;
    engine::log("select gid : %d", gid);
    // The event also comes when a touch begins, so only its end opens a profile. An id of 0 means
    // no row or a row without an account.
    if (type != engine::ListView::EventType::ON_SELECTED_ITEM_END || gid <= 0)
        return;
    // Removes the earlier popup first, so that the tag stands for one child at most.
    if (engine::Node* older = getChildByTag(kPopupTag)) {
        older->stopAllActions();
        older->removeFromParentAndCleanup(true);
    }
    FullInfoLayer* popup = FullInfoLayer::create();
    if (!popup)
        return;
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    // The popup gets its player before it is added, since adding it to a running screen enters it
    // at once.
    popup->open({gid, me ? me->account_id() : 0, kOpenedFromRanking});
    addChild(popup, kPopupZ, kPopupTag);
}
