#include "danLayer.h"

#include <algorithm>

#include "CPlayer.h"
#include "HttpCusClient.h"
#include "JsonRead.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "rankLayer.h"

namespace {
const char* const kLayout = "zadan.csb";
const char* const kItemLayout = "zadan_item.csb";
// A buyer's row: the model each record clones, the name, the message and the picture of the first rows.
const char* const kItemModel = "Panel_1";
const char* const kItemName = "Text_Name";
const char* const kItemMessage = "Text_desc";
const char* const kItemPicture = "Image_1";
constexpr float kMessageFontSize = 20;
constexpr float kMessageX = 20;
constexpr float kPause = 1;
constexpr float kMove = 1;
constexpr size_t kPerPage = 3;
}  // namespace

bool danLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    return true;
}

LayoutParts danLayer::declaredRow() {
    return {kItemLayout, LayoutParts::under(kItemModel, {kItemName, kItemMessage, kItemPicture})};
}

std::string danLayer::rowMessage(const std::string& msg) {
    if (msg.size() <= kMaxMessageBytes)
        return msg;
    size_t end = kMaxMessageBytes;
    // Back to the start of the character the limit falls in.
    while (end > 0 && (static_cast<unsigned char>(msg[end]) & 0xC0) == 0x80) --end;
    return msg.substr(0, end);
}

int danLayer::pagesAfterFirst(size_t count) {
    return static_cast<int>((count + kPerPage - 1) / kPerPage) - 1;
}

std::string danLayer::textMember(const rapidjson::Value& obj, const char* key) {
    return JsonRead::stringOr(&obj, key);
}

void danLayer::bindWidgets() {
    widgets({tap("Panel_1/Button_5", [this] { closeSelf(); }),
             fill("Panel_1/Button_1", m_buy)
                 .touchable()
                 .pressed(0.f)
                 .onTouch([this](engine::Ref* s, TouchType t) { TouchBuy(s, t); }),
             fill("Panel_1/ListView_1", m_list), fill("Panel_1/Panel_info/Text_1", m_board)});
    if (m_buy)
        m_buy->setTag(1);
    WidgetKit::useRowModel(m_list, kItemLayout, kItemModel);
}

void danLayer::onEnter() {
    ScreenBase::onEnter();
    HttpCusClient::getInstance()->requireZadanRank();
    HttpCusClient::getInstance()->requireZadanMsglist();
}

void danLayer::TouchBuy(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    HttpCusClient::getInstance()->requireOrder(me ? me->account_id() : 0, kEggProduct);
}

void danLayer::setRank(const rapidjson::Value& value) {
    if (!value.IsArray())
        return;
    rankList.clear();
    for (const auto& e : value.GetArray()) {
        // A row that is not an object is no row.
        if (!e.IsObject())
            continue;
        RankBei r;
        r.rank = static_cast<int>(rankLayer::numberMember(e, "rank", INT32_MIN, INT32_MAX));
        r.name = textMember(e, "name");
        r.msg = textMember(e, "msg");
        rankList.push_back(std::move(r));
    }
    updateList();
}

void danLayer::updateList() {
    if (!m_list)
        return;
    m_list->removeAllItems();
    for (size_t i = 0; i < rankList.size(); ++i) m_list->pushBackDefaultItem();
    // The items once: a lookup by index walks the whole list.
    const std::vector<engine::Widget*> items = m_list->getItems();
    for (size_t i = 0; i < rankList.size(); ++i) {
        engine::Widget* row = i < items.size() ? items[i] : nullptr;
        if (!row)
            break;
        if (auto* name = widgetIn<engine::TextBase>(row, kItemName))
            name->setString(rankList[i].name);
        if (auto* desc = widgetIn<engine::TextBase>(row, kItemMessage)) {
            desc->setString(rowMessage(rankList[i].msg));
            desc->setTextColor(engine::Color3(255, 0, 0));
        }
        if (auto* image = widgetIn<engine::ImageView>(row, kItemPicture)) {
            if (static_cast<int>(i) < kImageRows)
                image->loadTexture("zadan/img_" + std::to_string(i + 1) + ".png");
            else
                image->setVisible(false);
        }
    }
}

void danLayer::setMsglist(const rapidjson::Value& value) {
    if (!value.IsArray())
        return;
    messages.clear();
    for (const auto& e : value.GetArray()) {
        // Only texts are messages.
        if (e.IsString())
            messages.emplace_back(e.GetString(), e.GetStringLength());
    }
    updateMsg();
    updateNotifyList();
}

// A new list replaces the old one: its texts go, and the board starts again from its first page.
void danLayer::updateMsg() {
    if (!m_board)
        return;
    m_board->stopAllActions();
    if (m_hasList)
        m_board->setPosition(m_listStart);
    else
        m_listStart = m_board->getPosition();
    m_hasList = true;
    for (const engine::RefPtr<engine::Text>& line : m_lines) line->removeFromParent();
    m_lines.clear();
    m_firstLine = 0;
    m_pagesMoved = 0;
    buildLines(kLinesAhead);
}

// The board shows three lines a page and moves a page at a time, so only the lines up to some pages
// ahead are built; a long list is not built a text per message up front.
void danLayer::buildLines(size_t upTo) {
    const size_t end = std::min(upTo, messages.size());
    for (size_t i = m_firstLine + m_lines.size(); i < end; ++i) {
        engine::Text* line = engine::Text::create(messages[i], "", kMessageFontSize);
        if (!line)
            break;
        line->setAnchorPoint(engine::Vec2(0, 0.5f));
        line->setPosition(kMessageX, kFirstLineY - kLineStep * static_cast<float>(i + 1));
        m_board->addChild(line);
        m_lines.emplace_back(line);
    }
}

// The first line about at the top of the view after that many moves (a page moves a little more
// than three lines).
size_t danLayer::lineAtTop(size_t moves) {
    return static_cast<size_t>(kPageStep * static_cast<float>(moves) / kLineStep);
}

// After a page moved: the lines a page above the view go, the lines ahead are built.
void danLayer::pageMoved() {
    ++m_pagesMoved;
    const size_t above = lineAtTop(m_pagesMoved - 1);
    const size_t gone = above > 1 ? above - 1 : 0;
    while (!m_lines.empty() && m_firstLine < gone) {
        m_lines.front()->removeFromParent();
        m_lines.pop_front();
        ++m_firstLine;
    }
    buildLines(lineAtTop(m_pagesMoved) + kLinesAhead);
}

void danLayer::updateNotifyList() {
    pagesLeft = pagesAfterFirst(messages.size());
    runPage();
}

void danLayer::runPage() {
    if (!m_board)
        return;
    m_board->runAction(engine::Sequence::create(
        engine::Delay::create(kPause), engine::MoveBy::create(kMove, engine::Vec2(0, kPageStep)),
        engine::Delay::create(kPause), engine::CallFunction::create([this] {
            pageMoved();
            if (pagesLeft < 2)
                return;
            --pagesLeft;
            runPage();
        }),
        nullptr));
}
