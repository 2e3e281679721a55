#pragma once
// Private rooms (lobby child 561): the paged list of open rooms, the form to open one's own, the
// password prompt, and entry into the owner's table (child 3, room 110).
#include "LogicMsg.pb.h"
#include "ScreenBase.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"

class PrivateLayer : public ScreenBase {
    SCREEN_CREATE(PrivateLayer)

    static constexpr int kTagTable = 3;
    static constexpr int kZTable = 30;
    static constexpr int kTagHoursList = 901;
    static constexpr int kTagStakeList = 902;
    static constexpr int kRoomId = 110;
    static constexpr int kTagExitConfirm = 1001;
    static constexpr int kZButtons = 300;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void EnterResp(const char* body, int length, int result, void*);
    void CreateResp(const char* body, int length, int result, void*);
    void GetRoomResp(const char* body, int length, int result, void*);

    void TouchClose();
    void TouchCreate();
    void TouchCreateClose();
    void TouchRoomCreate();
    void TouchRoomPrice();
    void TouchRoomTime();
    void TouchPwdClose();
    void selectedItemEventRoom();
    void AddListLayer();
    void AddListTime();
    void openRules();
    // Nothing calls these two.
    void Exit_OK();
    void Exit_Cancel();

    void GetRoom();
    void CraateTable();
    void EnterRoom(int ownerId);
    void TouchPwdShow(int ownerId);
    void TouchPwdEnter();
    void TouchPage(int tag);
    void TouchBaoJi();
    void chooseStake(int32_t stake);
    void chooseHours(int hours);
    void updateRoomList();
    void updatPage(int page);
    // Entry is open after more than nine games or with a status above nine.
    static bool mayEnter(const base::PlayerFlag* flag, const base::PlayerInfo* info);

    int page() const { return m_page; }
    int twoSeat() const { return m_twoSeat; }
    int32_t stake() const { return m_stake; }
    int hours() const { return m_hours; }
    const logic_msg::PRoomCreateInfolist& rooms() const { return m_rooms; }
    engine::ListView* list() const { return m_list; }
    engine::EditBox* nameBox() const { return m_nameBox; }
    engine::EditBox* passwordBox() const { return m_passwordBox; }
    engine::EditBox* entryBox() const { return m_entryBox; }
    engine::Node* createPanel() const { return m_createPanel; }
    engine::Node* prompt() const { return m_prompt; }

private:
    void bindWidgets() override;
    void bindCreateForm();
    void pickList(int tag, int z, int count, float innerHeight);
    const logic_msg::PRoomCreateInfo* roomOf(int ownerId) const;

    logic_msg::PRoomCreateInfolist m_rooms;
    int m_page = 1;
    int m_selected = 0;
    int32_t m_stake = 0;
    int m_hours = 1;
    int m_twoSeat = 0;
    engine::ListView* m_list = nullptr;
    engine::Node* m_createPanel = nullptr;
    engine::Node* m_prompt = nullptr;
    engine::Node* m_twoSeatGroup = nullptr;
    engine::EditBox* m_nameBox = nullptr;
    engine::EditBox* m_passwordBox = nullptr;
    engine::EditBox* m_entryBox = nullptr;
    engine::Button* m_above[3] = {};  // close, create, form close
    engine::Node* m_pageText = nullptr;
    engine::Node* m_entryHost = nullptr;
    engine::Node* m_nameHost = nullptr;
    engine::Node* m_passwordHost = nullptr;
    engine::Node* m_stakeText = nullptr;
    engine::Node* m_hoursText = nullptr;
    engine::Node* m_twoSeatOn = nullptr;
    engine::Node* m_twoSeatOff = nullptr;
    // The table opened by the last entry answer, for which room and seat count (compared, never used).
    const engine::Node* m_openTable = nullptr;
    int m_openTableRoom = 0;
    int m_openTableTwoSeat = 0;
};
