#pragma once
// Notices and activities (lobby child 201): two tabs of the records the web service delivered, each a
// list on the left and the chosen record on the right. Opens on the activity tab.
#include <string>
#include <vector>

#include "LayoutParts.h"
#include "PlayerRecords.h"
#include "ScreenBase.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

class activityLayer : public ScreenBase {
    SCREEN_CREATE(activityLayer)
    bool init() override;

    void updateNoticeLayer();
    void updateActiveLayer();
    void updateNoticeItem(int index);
    void updateActiveItem(int index);
    void TouchClose();
    void TouchNotice();
    void TouchActive();

    // The row layout the list lays out per record and the names it looks up in it.
    static LayoutParts declaredRow();
    // Pictures of a row: by the record's tag and type.
    static const char* tagPicture(int tag);
    static const char* labelPicture(int type);
    // Lines the detail texts take below the body: bytes / 50 + 3.
    static int lineCount(const std::string& content);

    static constexpr int kLimitTag = 2;
    static constexpr int kNoticeType = 0;
    static constexpr float kLineHeight = 30;

    const std::vector<_NoticeInfo>& notices() const { return noticeList; }
    const std::vector<_NoticeInfo>& activities() const { return activityList; }

protected:
    void bindWidgets() override;

private:
    // Draws a tab: its list, its handler, its rows; shows record 0 when there is one.
    void drawTab(bool notices);
    void markRow(int index);
    // Empties the holder and puts a body text of the given size at its top left; W x H of the holder.
    void putBody(engine::Node* holder, const std::string& content, float fontSize);

    std::vector<_NoticeInfo> noticeList;
    std::vector<_NoticeInfo> activityList;
    float noticeTimeY = 0, noticeTipsY = 0;
    float activityTipsY = 0, activityPicY = 0;
    engine::Widget* m_noticeTab = nullptr;
    engine::Widget* m_activityTab = nullptr;
    engine::ListView* m_list = nullptr;
    engine::Node* m_activityPanel = nullptr;
    engine::Node* m_noticePanel = nullptr;
    // One tab's reading panel.
    struct Detail {
        engine::ScrollView* scroll = nullptr;
        engine::Node* more = nullptr;
        engine::TextBase* title = nullptr;
        engine::TextBase* time = nullptr;
        engine::Node* body = nullptr;
        engine::Node* tips = nullptr;
        engine::Node* picture = nullptr;
    };
    Detail m_notice;
    Detail m_activity;
};
