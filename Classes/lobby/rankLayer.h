#pragma once
// Ranking dialog (root layer child 20): the charm, wealth and best-hand rankings the web service
// computes, as three lists switched by tabs; a row opens the other player's profile popup (303).
#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LayoutParts.h"
#include "RankRow.h"
#include "ScreenBase.h"
#include "ScreenPictures.h"
#include "ScreenReceivers.h"
#include "Tags.h"
#include "engine/ui/ListView.h"

// The rankings' rows; the wealth ranking's values are 64-bit figures.
using RankCharmList = RankRow<int>;
using RankRichList = RankRow<int64_t>;
using RankMaxList = RankRow<int>;

class rankLayer : public ScreenBase, public RankingReceiver {
    SCREEN_CREATE(rankLayer)
    bool init() override;
    void onEnter() override;

    void setRankCharm(const rapidjson::Value& value) override;
    void setRankRich(const rapidjson::Value& value) override;
    void setRankMax(const rapidjson::Value& value) override;
    void updateCharmTop();
    void updateRichTop();
    void updateMaxTop();
    // The rows of that account id, in every list, get the picture.
    void updateAvatars(int accountId, engine::Texture* texture) override;
    std::vector<RankCharmList> getCharmdata() const { return m_charm; }
    std::vector<RankRichList> getRichdata() const { return m_rich; }
    std::vector<RankMaxList> getMaxdata() const { return m_max; }

    void TouchClose();
    void TouchCharm();
    void TouchRich();
    void TouchMax();
    void TouchIcon(engine::Ref* sender, TouchType type);
    void selectedItemEvent(engine::Ref* sender, engine::ListView::EventType type);

    // Kept; nothing calls them.
    static rankLayer* getInstance();
    void initRankData() {}

    // The row layout the lists lay out per record and the names they look up in it.
    static LayoutParts declaredRow();
    // A member holding a decimal number: its leading white space, sign and digits as C does, kept within
    // the type's range (a JSON integer is taken as it is); 0 when absent or of another kind.
    static int64_t numberMember(const rapidjson::Value& row, const char* key, int64_t lo, int64_t hi);
    static std::string textMember(const rapidjson::Value& row, const char* key);
    static int64_t leadingInteger(const std::string& text, int64_t lo, int64_t hi);
    // "10000", "1万", "12345678万".
    static std::string valueText(int64_t value);
    // The badge pictures from left to right: one picture for ranks 1 to 3, else one per digit.
    static std::vector<std::string> badgePictures(int rank);
    // The nick as drawn: at most 99 bytes, cut before a character that would pass them.
    static std::string shownNick(const std::string& nick);
    static engine::Color3 nickColor(int vip);

    static constexpr int kPopupTag = TAG_RANKING_PROFILE;
    static constexpr int kPopupZ = 100;
    static constexpr int kLayoutTag = TAG_RANKING_LAYOUT;
    static constexpr int kLayoutZ = 21;
    static constexpr int kOpenedFromRanking = 3;
    static constexpr size_t kMaxNickBytes = 99;
    static constexpr float kDigitStep = 14;
    static constexpr int64_t kTenThousand = 10000;

    // Account ids of the rows in answer order (a row without one is 0).
    std::vector<int> charmRows() const { return idsOf(m_charm); }
    std::vector<int> richRows() const { return idsOf(m_rich); }
    std::vector<int> maxRows() const { return idsOf(m_max); }
    // The last picture given for an account shown in a list.
    engine::Texture* avatarOf(int accountId) const { return pictureOf(m_avatars, accountId); }
    const std::map<int, int>& avatarIds() const { return avatarGids; }
    engine::ListView* list(int index) const { return index >= 0 && index < 3 ? m_lists[index] : nullptr; }

protected:
    // The layout goes in under its own tag and z, not as the base's layout.
    void bindWidgets() override;

private:
    template <class Row>
    static std::vector<int> idsOf(const std::vector<Row>& rows) {
        std::vector<int> ids;
        for (const Row& r : rows) ids.push_back(r.gid);
        return ids;
    }
    template <class Row>
    static bool parseRows(const rapidjson::Value& value, std::vector<Row>& rows, int64_t lo, int64_t hi);
    template <class Row>
    void drawRows(engine::ListView* list, const std::vector<Row>& rows, bool askAvatars, bool wealth);
    void switchTab(int index);

    std::map<int, int> avatarGids;
    engine::Button* m_tabs[3] = {nullptr, nullptr, nullptr};
    engine::Node* m_panels[3] = {nullptr, nullptr, nullptr};
    engine::ListView* m_lists[3] = {nullptr, nullptr, nullptr};
    // Each list's rows by account id, in row order, as its last redraw made them.
    std::multimap<int, engine::RefPtr<engine::Widget>> m_rowsOf[3];
    std::vector<RankCharmList> m_charm;
    std::vector<RankRichList> m_rich;
    std::vector<RankMaxList> m_max;
    PictureMap m_avatars;
};
