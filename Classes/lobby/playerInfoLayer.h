#pragma once
// The player's own profile (lobby child 56): base page with editing, avatar change, phone binding and
// log-out; the safe box, the item pages and the cars; a gift panel and a safe-box tab no control opens.
#include <array>
#include <string>

#include "DB.pb.h"
#include "GiftPanel.h"
#include "ScreenBase.h"
#include "ScreenReceivers.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Texture.h"

namespace engine {
class Button;
class Sprite;
class Text;
}  // namespace engine

class playerInfoLayer : public ScreenBase,
                        public ProfileReceiver,
                        public AvatarReceiver,
                        public engine::EditBoxDelegate {
    SCREEN_CREATE(playerInfoLayer)

    bool init() override;
    void onEnter() override;

    // The own avatar's download arrived.
    void setImage(engine::Texture* texture);
    // The own picture only.
    void receiveAvatar(int accountId, engine::Texture* texture) override;
    engine::Texture* image() const { return m_image.get(); }
    // After a phone binding; the player model already holds what changed.
    void FreshBindInfo() override;

    // The photo chooser's answer: a picture file's path.
    void onPhotoChosen(const std::string& path);

    // Pages.
    void updateInfo();
    void updateBoxInfo();
    void updateCarLayer();

    // Handlers.
    void GiftLogResp(const char* body, int length, int result, void*);
    void GetItemListResp(const char* body, int length, int result, void*);
    void SafePutResp(const char* body, int length, int result, void*);
    void SafeGetResp(const char* body, int length, int result, void*);
    void ChangeNameResp(const char* body, int length, int result, void*);
    void GiftResp(const char* body, int length, int result, void*);
    void MaxCardResp(const char* body, int length, int result, void*);
    void CardUseResp(const char* body, int length, int result, void*);

    // Controls.
    void TouchBase();
    void TouchGift();
    void TouchProps();
    void TouchCars();
    void TouchEdit();
    void TouchChooseSex();
    void TouchChangeAvatar();
    void TouchLoginout();
    void TouchSafebox();
    void TouchSafePut();
    void TouchSafeGet();
    void TouchCarChoose(int car);
    void touchGetVerifycodeEvent();
    void TouchPhoneBind();
    void updateCodeTime(float dt);
    void RedoGetCodeBtn();

    // Bound to no control.
    // The gift panel over the profile; gifts from it go to the player himself.
    void showGiftLayer();
    void GiftSend(int propId) { m_giftPanel.giftSend(propId); }
    void TouchCaoSend() { m_giftPanel.caoSend(); }
    // The safe box as a tab: opens it unless it is already open.
    void TouchSafeTab();
    // No gift log is asked for.
    void GetGiftLog() {}
    // Edit-box events; no box has the profile as its delegate.
    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox* box) override;

    // What the profile keeps between events, apart from its widgets.
    struct State {
        db::DBMaxCardInfo maxCard;  // the best hand, from its answer
        int sex = 0;                // 1 male, as the next save sends it
        int codeSeconds = 0;        // left before another code may be asked for
        int tab = 1;                // 1 base, 2 gifts, 3 props, 4 cars
    };
    const State& state() const { return m_st; }
    int sexValue() const { return m_st.sex; }
    // The edit boxes (null while their panel has none).
    engine::EditBox* nameBox() const { return m_nameBox; }
    engine::EditBox* signBox() const { return m_signBox; }
    engine::EditBox* telBox() const { return m_telBox; }
    engine::EditBox* phoneBox() const { return m_phoneBox; }
    engine::EditBox* codeBox() const { return m_codeBox; }
    engine::EditBox* depositBox() const { return m_depositBox; }
    engine::EditBox* withdrawBox() const { return m_withdrawBox; }
    engine::Sprite* avatarFrame() const { return m_avatarFrame; }
    GiftPanel& giftPanel() { return m_giftPanel; }

    static constexpr int kNotEditing = 30;
    static constexpr int kEditing = 20;
    static constexpr int kCodeSeconds = 120;

protected:
    void bindWidgets() override;
    void bindCarRows();
    void bindBasePage();
    void bindPhonePanel();

private:
    void showTab(engine::Node* page, engine::Button* tab);
    void chkBindPhone() {}
    void removeEditBoxes();
    void sendGift(int propId, int num);

    State m_st;
    engine::EditBox* m_nameBox = nullptr;
    engine::EditBox* m_signBox = nullptr;
    engine::EditBox* m_telBox = nullptr;
    engine::EditBox* m_phoneBox = nullptr;
    engine::EditBox* m_codeBox = nullptr;
    engine::EditBox* m_depositBox = nullptr;
    engine::EditBox* m_withdrawBox = nullptr;
    engine::Sprite* m_avatarFrame = nullptr;
    GiftPanel m_giftPanel{[this](int propId, int num) { sendGift(propId, num); }};
    engine::RefPtr<engine::Texture> m_image;
    engine::Node* m_panel = nullptr;  // Panel_1
    engine::Node* m_base = nullptr;   // Panel_3
    engine::Node* m_safe = nullptr;
    engine::Node* m_tel = nullptr;
    engine::Button* m_edit = nullptr;
    engine::Node* m_editMark = nullptr;
    engine::Button* m_avatarButton = nullptr;
    engine::Node* m_avatarCaption = nullptr;
    engine::Button* m_sexButton = nullptr;
    engine::Node* m_nameHost = nullptr;
    engine::Button* m_safeClose = nullptr;
    engine::Text* m_depositHost = nullptr;
    engine::Text* m_withdrawHost = nullptr;
    engine::Text* m_safeTexts[3] = {};  // purse, box, sum
    engine::Button* m_codeButton = nullptr;
    engine::Button* m_deposit = nullptr;
    engine::Button* m_withdraw = nullptr;
    engine::Text* m_sexText = nullptr;
    engine::Sprite* m_sexIcon = nullptr;
    struct CarWidgets {
        engine::Sprite* bought = nullptr;
        engine::Sprite* choose = nullptr;
        engine::Button* button = nullptr;
    };
    std::array<CarWidgets, 11> m_cars{};
    engine::Button* m_tabs[4] = {};  // base, gifts, props, cars
    engine::Node* m_pages[4] = {};
    engine::Node* m_phoneHost = nullptr;
    engine::Node* m_codeHost = nullptr;
};
