#pragma once
// Missions dialog (lobby child 177, the tables' child 1205): the daily and the growth missions the game
// server keeps, each row with a go button to where it is done or a claim button once it is complete.
#include "DropCoin.h"
#include "LayoutParts.h"
#include "LogicMsg.pb.h"
#include "ScreenBase.h"

namespace engine {
class Button;
class ListView;
}  // namespace engine

class MissionLayer : public ScreenBase {
    SCREEN_CREATE(MissionLayer)
    bool init() override;
    void onEnter() override;

    void setMark(int mark) { m_mark = mark; }
    int getMark() const { return m_mark; }

    void GetMissionDay();
    void GetMission();
    void updateBtn(int tag);
    void TouchMission(int tag);
    void TouchGo(int tag);
    void TouchMissionGo(int tag);
    void TouchMissionDayComplete(int tag);
    void TouchMissionComplete(int tag);

    void GetDayResp(const char* body, int length, int result, void*);
    void GetMIssionResp(const char* body, int length, int result, void*);
    void MIssionCompleteResp(const char* body, int length, int result, void*);
    void MIssionDayCompleteResp(const char* body, int length, int result, void*);

    const logic_msg::DayMissionInfolist& dailyMissions() const { return dailyList; }
    const logic_msg::DayMissionInfolist& growthMissions() const { return growthList; }
    engine::ListView* missionList() const { return m_list; }

    // The row layout the list lays out per mission and the names it looks up in it.
    static LayoutParts declaredRow();
    static constexpr int kDailyRows = 7;
    static constexpr int kGrowthRows = 12;

protected:
    void bindWidgets() override;

private:
    void drawRows(bool growth);
    void showCoins(int coins);

    logic_msg::DayMissionInfolist dailyList;
    logic_msg::DayMissionInfolist growthList;
    int m_mark = 0;
    engine::Button* m_dailyTab = nullptr;
    engine::Button* m_growthTab = nullptr;
    engine::ListView* m_list = nullptr;
    engine::Node* m_frame = nullptr;
    engine::RefPtr<DropCoin> m_coinOverlay;  // built on the first claim, shown again for later ones
};
