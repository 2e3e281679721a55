#pragma once
// Egg smashing (lobby child 180, also the hundred-player table's): the egg product's buy button, a
// board of winners' messages that scrolls up by pages, and the winners' ranking.
#include <rapidjson/document.h>

#include <deque>
#include <string>
#include <vector>

#include "LayoutParts.h"
#include "ScreenBase.h"
#include "ScreenReceivers.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

struct RankBei {
    int rank = 0;
    std::string name;
    std::string msg;
    std::string extra;  // never filled
};

class danLayer : public ScreenBase, public OfferReceiver {
    SCREEN_CREATE(danLayer)
    bool init() override;
    void onEnter() override;

    // From the "info" arrays of the two answers; anything but an array is ignored.
    void setRank(const rapidjson::Value& value) override;
    void setMsglist(const rapidjson::Value& value) override;
    void updateList();
    void updateMsg();
    void updateNotifyList();
    void TouchBuy(engine::Ref* sender, TouchType type);

    // The row layout the list lays out per buyer and the names it looks up in it.
    static LayoutParts declaredRow();
    // The row's text: at most 63 bytes, cut before a character that would pass them.
    static std::string rowMessage(const std::string& msg);
    // Scroll steps after the first page: ceil(count / 3) - 1.
    static int pagesAfterFirst(size_t count);
    // A member read as a text: "" when absent or not a string.
    static std::string textMember(const rapidjson::Value& obj, const char* key);

    static constexpr size_t kMaxMessageBytes = 63;
    static constexpr int kImageRows = 6;
    static constexpr float kLineStep = 28.3f;
    static constexpr float kFirstLineY = 8;
    static constexpr float kPageStep = 88.3f;
    // Lines built beyond the page on show.
    static constexpr size_t kLinesAhead = 30;
    static constexpr const char* kEggProduct = "qpt.dandan_6";

    const std::vector<RankBei>& ranks() const { return rankList; }
    const std::vector<std::string>& messageList() const { return messages; }
    size_t rankRows() const { return rankList.size(); }
    size_t messageRows() const { return messages.size(); }
    engine::Node* board() const { return m_board; }

protected:
    void bindWidgets() override;

private:
    void runPage();
    void buildLines(size_t upTo);
    void pageMoved();
    static size_t lineAtTop(size_t moves);

    std::vector<RankBei> rankList;
    std::vector<std::string> messages;
    int pagesLeft = 0;
    engine::ListView* m_list = nullptr;
    engine::Node* m_board = nullptr;
    // Where the board stood when its first list came: a new list starts there again.
    engine::Vec2 m_listStart;
    bool m_hasList = false;
    // The board's built lines, in order, the first being message m_firstLine.
    std::deque<engine::RefPtr<engine::Text>> m_lines;
    size_t m_firstLine = 0;
    size_t m_pagesMoved = 0;
    engine::Button* m_buy = nullptr;
};
