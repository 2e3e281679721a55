// Seats and players: entering a room, the seat ring, newcomers, leaves, avatars, the profile popup and
// changing table.
#include <algorithm>
#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CardTable.h"
#include "FullInfoLayer.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Settings.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/Timeline.h"
#include "playAudio.h"

using namespace WidgetKit;
using namespace TableTags;
using TouchType = engine::Widget::TouchEventType;

namespace {

// One row per car: the number of pictures in its entrance animation and the sound played with it.
// The frame count must match the numbered pictures that exist, because playCarEntrance builds the
// file names 1 to frames from it.
struct CarInfo {
    int frames;
    const char* sound;
};
// Indexed by car id minus one, so the eleven rows cover ids 1 to 11. Car 3 reads row 2, which
// gives 11 frames, zjgift/zuojia_3_1.png to zjgift/zuojia_3_11.png. Callers check the id range
// first; a new car needs a row here and a wider check in fillSeat and EnterRoom_Notify.
const CarInfo kCars[11] = {
    {9, "audio/EffectCAR_MOTO.mp3"},    {9, "audio/EffectCAR_DAZHONG.mp3"},
    {11, "audio/EffectCAR_BMW.mp3"},    {11, "audio/EffectCAR_BMW.mp3"},
    {10, "audio/EffectCAR_OTHER.mp3"},  {10, "audio/EffectCAR_OTHER.mp3"},
    {10, "audio/EffectCAR_OTHER.mp3"},  {9, "audio/EffectCAR_OTHER.mp3"},
    {9, "audio/EffectCAR_YOUTING.mp3"}, {9, "audio/EffectCAR_ZHISHENGJI.mp3"},
    {10, "audio/EffectCAR_747.mp3"},
};

// Name colour by VIP level: white for 0, yellow for 20 and orange-red for every other value, so
// level 5 and level 19 look the same.
engine::Color3 vipColor(int vip) {
    if (vip == 0)
        return engine::Color3(255, 255, 255);
    if (vip == 20)
        return engine::Color3(255, 255, 0);
    return engine::Color3(255, 36, 0);
}

// The setting is read anew on each call, so a change takes effect the next time a seat is filled.
// With no stored value the result is false and the gift buttons are shown.
bool giftButtonsOff() {
    return engine::Settings::getInstance()->getBoolForKey("isdiandangoff", false);
}

}  // namespace

void CardTable::EnterRoom_send() {
    logic_msg::EnterRoom msg;
    msg.set_room_id(st.roomId);
    msg.set_friend_room_id(st.friendRoomId);
    msg.set_friend_table_id(st.friendTableId);
    CClientFunctions::getInstance()->sendMsg(game_cmd::PLAYER_ENTER_ROOM, &msg);
}

// Table_Huan_resp also calls this with its own body, so both answers must carry the same table
// message. The chat log and the old table info are dropped before parsing; if the body cannot be
// read, the seats on screen stay as they were.
void CardTable::EnterRoom_resp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    st.chatLog.clear();
    st.tableInfo.Clear();
    if (!ScreenBase::readBody(body, length, st.tableInfo))
        return;
    InitTable();
    update_addBtn();
    setOn(ui.readyButton, st.tableState != 12);
}

// Strips a panel of what belongs to its former player before the panel may be given to another
// seat id. The gift's actions are stopped before it is detached. Clearing the icon's children
// removes the avatar and any VIP effect hung on it, which fillSeat adds again where needed.
void CardTable::clearSeatForNewRing(engine::Node* seat) {
    if (!seat)
        return;
    if (engine::Node* gift = seat->getChildByTag(TAG_GIFT_SPRITE)) {
        gift->stopAllActions();
        seat->removeChild(gift);
    }
    removeSeatCards(seat, kAllCards);
    if (engine::Node* icon = seatChild(seat, SeatPart::Icon))
        icon->removeAllChildren();
}

// Rebuilds the whole table from st.tableInfo. The order matters: old countdown and seat data go
// first, then the old panels are cleaned, then the seat map is rebuilt around the own seat, and
// only then are seats filled, since fillSeat finds its panel through that map.
void CardTable::InitTable() {
    st.readyCountdown = 0;
    unschedule(&CardTable::StartTimeCountTo);
    show(ui.readyClock, false);
    show(ui.readyClockText, false);
    // Only seats named in the table list are written again by fillSeat. Zeroing all five first
    // makes a seat missing from the list count as empty, so no avatar or profile of the previous
    // table can be matched to it.
    for (int i = 0; i < 5; ++i) st.seatAccountIds[i] = st.seatSexes[i] = st.seatVipLevels[i] = 0;
    InitAfterEnd();
    // This loop needs the old map, so it must run before the map is emptied on the next line.
    for (auto& entry : ui.seatPanels) clearSeatForNewRing(entry.second);
    ui.seatPanels.clear();

    st.takeTable();

    // The index is the panel tag, not the number in the widget's name: there is no seatPanel2, so
    // tag 3 is seatPanel3 while tags 1 and 2 are seatPanel0 and seatPanel1. playCarEntrance later
    // reads these tags to choose which way a car faces.
    engine::Node* const byTag[6] = {nullptr,       ui.seatPanel0, ui.seatPanel1,
                                    ui.seatPanel3, ui.seatPanel4, ui.seatPanel5};
    for (int tag = 1; tag <= 5; ++tag)
        if (byTag[tag])
            byTag[tag]->setTag(tag);
    updateTitle();

    // Seat ids are tied to screen places relative to the own seat, so the same seat id can sit on
    // a different panel after a table change. Entries with a tag outside 1 to 5, or whose panel
    // was not found, get no map entry, and seat updates for them stop at the null panel.
    for (const TableRules::RingEntry& e : TableRules::seatRing(st.mySeatId)) {
        engine::Node* panel = e.panelTag >= 1 && e.panelTag <= 5 ? byTag[e.panelTag] : nullptr;
        if (panel)
            ui.seatPanels.insert({e.seatId, panel});
    }

    show(ui.actionBar, false);
    if (st.tableState != 10 && st.tableState != 11)
        show(ui.readyPanel, false);
    if (ui.chipImage)
        ui.chipImage->removeAllChildren();
    // fillSeat also picks up st.mySeatState, st.myTableCoins and st.myStakeInHand from the own
    // entry, so the state checks below must come after this loop.
    for (int i = 0; i < st.tableInfo.list_size(); ++i) fillSeat(st.tableInfo.list(i));
    setOn(ui.changeTableButton, true);
    if (st.tableState == 12) {
        show(ui.actionBar, st.mySeatState == 12);
        updateBTN(st.turnSeatId == st.mySeatId ? 1 : 2);
        // The table is in state 12 but the own seat is not, so the player can only wait or move
        // on: the ready panel comes back with the ready button off and the change-table button on.
        if (st.mySeatState != 12) {
            show(ui.readyPanel, true);
            setOn(ui.readyButton, false);
            setOn(ui.changeTableButton, true);
        }
        if (ui.readyPanel)
            ui.readyPanel->setPosition(ui.readyPanelPosX, ui.readyPanelPosY);
    }
    // Done last so that nothing above brings the button back. touchHuan refuses room 110 as well.
    if (st.roomId == 110)
        show(ui.changeTableButton, false);
}

// Draws one seat from its table entry in three passes: everything optional is hidden, then the
// player's data is filled in or the seat is emptied, then the marks for the current table state
// are put on top. Later passes override earlier ones, so their order must be kept.
void CardTable::fillSeat(const logic_msg::SeatInfo& r) {
    const int s = r.seat_id();
    // Stored before the avatar is set, because updateIcon finds the seat by searching these
    // account ids. Seat id 1 goes to index 0; ids outside 1 to 5 are not stored.
    if (s >= 1 && s <= 5) {
        st.seatAccountIds[s - 1] = r.account_id();
        st.seatSexes[s - 1] = r.sex();
        st.seatVipLevels[s - 1] = r.vip();
    }
    // This comes before the panel lookup, so the own coins, state and stake are kept even when the
    // seat has no panel to draw on.
    if (s == st.mySeatId) {
        st.myTableCoins = r.coin();
        st.mySeatState = r.state();
        st.myStakeInHand = r.coin_out();
    }
    engine::Node* seat = seatPanel(s);
    if (!seat)
        return;
    const bool own = s == st.mySeatId;
    if (!own) {
        show(seatChild(seat, SeatPart::Stake), false);
        show(seatChild(seat, SeatPart::StakeBack), false);
    }
    engine::Node* time = seatChild(seat, SeatPart::Timer);
    show(time, false);
    if (time)
        removeTagged(time, TAG_SEAT_RING);
    show(seatChild(seat, SeatPart::Ready), false);
    // Raised to 101 so that the mark is drawn above seat children with a lower order.
    if (engine::Node* look = seatChild(seat, SeatPart::Look)) {
        look->setLocalZOrder(101);
        look->setVisible(false);
    }
    show(seatChild(seat, SeatPart::Fold), false);
    show(seatChild(seat, SeatPart::Vip), false);
    show(seatChild(seat, SeatPart::Car), false);
    auto* gift = dynamic_cast<engine::Button*>(seatChild(seat, SeatPart::Gift));
    if (!own && gift) {
        gift->addTouchEventListener([this](engine::Ref* sender, TouchType t) { touchButonGift(sender, t); });
        // The button's tag carries the seat id, so one shared handler can tell which seat was
        // tapped.
        gift->setTag(s);
        gift->setVisible(false);
    }
    const int vip = r.vip();
    if (vip == 0) {
        show(seatChild(seat, SeatPart::Vip), false);
    } else {
        char file[64];
        std::snprintf(file, sizeof file, "bigvip/bigvip%d.png", vip);
        setPicture(seatChild(seat, SeatPart::Vip), file);
        if (vip == 20)
            addVipAnimation(seat);
    }
    // The VIP badge is hidden again although its picture was just set. It appears with the rest of
    // the player's data, which for the own seat with a car means only after the car has gone.
    for (SeatPart name : {SeatPart::Banker, SeatPart::Icon, SeatPart::Name, SeatPart::Stake, SeatPart::Money,
                          SeatPart::Vip, SeatPart::Cards})
        show(seatChild(seat, name), false);

    // An account id of zero marks an empty seat. Besides hiding the panel, its cards and icon
    // children are removed, so the next player to sit here does not inherit them.
    if (r.account_id() == 0) {
        seat->setVisible(false);
        for (SeatPart name :
             {SeatPart::Icon, SeatPart::Name, SeatPart::Stake, SeatPart::Money, SeatPart::Cards})
            show(seatChild(seat, name), false);
        if (engine::Node* card = seatChild(seat, SeatPart::Cards))
            card->removeAllChildren();
        if (engine::Node* icon = seatChild(seat, SeatPart::Icon))
            icon->removeAllChildren();
    } else {
        seat->setVisible(true);
        if (!own) {
            show(seatChild(seat, SeatPart::Icon), true);
            show(seatChild(seat, SeatPart::Name), true);
            show(seatChild(seat, SeatPart::Money), true);
            if (vip > 0)
                show(seatChild(seat, SeatPart::Vip), true);
            if (!giftButtonsOff())
                show(gift, true);
        }
        setSeatAvatar(seat, r.account_id());
        setText(seatChild(seat, SeatPart::Stake),
                amountText(std::max<long long>(0, r.coin_out())));  // < 0: sits out
        setText(seatChild(seat, SeatPart::Money), std::to_string(r.coin()));
        setText(seatChild(seat, SeatPart::Name), r.name());
        setTextColor(seatChild(seat, SeatPart::Name), vipColor(vip));
        if (own) {
            st.myTableCoins = r.coin();
            // The own car id comes from the local player flag, while other seats use the id in
            // their table entry. With no flag loaded the id is 0, and the seat is shown at once
            // without an entrance.
            const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
            const int car = flag ? flag->car_id() : 0;
            if (car >= 1 && car <= 11) {
                // Nothing is shown here for the own seat: playCarEntrance reveals the icon, name,
                // money and stake when its two seconds are over.
                playCarEntrance(seat, car, vip, true);
            } else {
                for (SeatPart name : {SeatPart::Icon, SeatPart::Name, SeatPart::Money, SeatPart::Stake})
                    show(seatChild(seat, name), true);
                if (vip > 0)
                    show(seatChild(seat, SeatPart::Vip), true);
            }
        } else if (r.car_id() >= 1 && r.car_id() <= 11) {
            char file[64];
            std::snprintf(file, sizeof file, "zuojia/zuojia_%d.png", r.car_id());
            setPicture(seatChild(seat, SeatPart::Car), file);
            show(seatChild(seat, SeatPart::Stake), false);
            show(seatChild(seat, SeatPart::Car), true);
        }
    }

    // In state 12 every seat shows its cards and stake, except the own seat when it is not taking
    // part with state 12 itself. The looked and folded marks depend on state_card alone, and the
    // timer runs on the seat whose turn it is.
    if (st.tableState == 12) {
        if (own && st.mySeatState != 12) {
            show(seatChild(seat, SeatPart::Cards), false);
        } else {
            show(seatChild(seat, SeatPart::Cards), true);
            show(seatChild(seat, SeatPart::Stake), true);
            show(seatChild(seat, SeatPart::StakeBack), true);
        }
        if (r.state_card() == 1)
            show(seatChild(seat, SeatPart::Look), true);
        if (r.state_card() == 2)
            show(seatChild(seat, SeatPart::Fold), true);
        if (s == st.turnSeatId) {
            show(time, true);
            TimeAction(own ? "Game/jindu_green_2.png" : "Game/daojishi_green.png", time, 20, own ? 1 : 0);
        }
    } else if (r.state() == 11) {
        show(seatChild(seat, SeatPart::Ready), true);
    }
}

void CardTable::addVipAnimation(engine::Node* seat) {
    WidgetKit::vipAura(seatChild(seat, SeatPart::Icon), 11, TAG_VIP_ANIMATION, true);
}

void CardTable::setSeatAvatar(engine::Node* seat, int accountId) {
    char picture[64] = "";
    CPlayer::getInstance()->get_icon(accountId, picture, sizeof picture);
    setPicture(seatChild(seat, SeatPart::Icon), picture);
    if (engine::Texture* t = engine::TextureCache::getInstance()->getTextureForKey(std::to_string(accountId)))
        updateIcon(accountId, t);
    else
        HttpCusClient::getInstance()->imgOtherHttpRequest(accountId);
}

// Plays an arriving player's car over the seat and then reveals the player. Precondition: carId is
// 1 to 11, since it indexes kCars unchecked. For other players the caller has to hide the seat
// parts before the call, as they are only ever shown here.
void CardTable::playCarEntrance(engine::Node* seat, int carId, int vip, bool own) {
    const CarInfo& car = kCars[carId - 1];
    std::vector<std::string> frames;
    for (int i = 1; i <= car.frames; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "zjgift/zuojia_%d_%d.png", carId, i);
        frames.push_back(name);
    }
    std::vector<std::string> puffFrames;
    for (int i = 1; i <= 5; ++i) puffFrames.push_back("Game/disappear" + std::to_string(i) + ".png");

    char first[64], badge[64];
    std::snprintf(first, sizeof first, "zjgift/zuojia_%d_1.png", carId);
    std::snprintf(badge, sizeof badge, "zuojia/zuojia_%d.png", carId);
    setPicture(seatChild(seat, SeatPart::Car), badge);
    engine::Sprite* sprite = frameSpriteOr(first);
    const float h = seat->getContentSize().height;
    // The own car starts flush with the panel's left edge: its centre is placed half its width to
    // the right. It gets no tag, because Table_Quit_resp looks only for the tagged cars of other
    // players.
    if (own) {
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        sprite->setPosition(sprite->getContentSize().width * 0.5f, h * 0.5f);
        seat->addChild(sprite, 300);
    } else {
        const int tag = seat->getTag();
        // The horizontal flip happens around the anchor. With the anchor on the right edge at x =
        // 0, a 200 wide car still covers 0 to 200 but faces the other way from the cars on tags 4
        // and 5, which use the left edge unflipped.
        if (tag == 1 || tag == 2) {
            sprite->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
            sprite->setScaleX(-1);
        } else if (tag == 4 || tag == 5) {
            sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
        } else {
            sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        }
        sprite->setPosition(0, h * 0.5f);
        seat->addChild(sprite, 300, TAG_ARRIVAL_CAR);
    }
    sprite->runAction(engine::FrameAnimate::create(engine::FrameAnimation::create(frames, 0.2f)));
    playAudio::getInstance()->playEffect(car.sound, 0);

    engine::Sprite* puff = frameSpriteOr("Game/disappear1.png");
    if (engine::Node* icon = seatChild(seat, SeatPart::Icon))
        puff->setPosition(icon->getPosition());
    puff->setVisible(false);
    if (own)
        seat->addChild(puff, 100);
    else
        seat->addChild(puff, 100, TAG_ARRIVAL_PUFF);
    // The puff begins at 1.8 seconds, when a nine-frame car at 0.2 seconds a frame has just
    // finished. Its own five frames take one second, so it covers both the removal of the car and
    // the reveal of the icon at 2.0 seconds.
    puff->runAction(engine::Sequence::create(
        engine::Delay::create(1.8f), engine::Show::create(),
        engine::FrameAnimate::create(engine::FrameAnimation::create(puffFrames, 0.2f)),
        engine::RemoveSelf::create(), nullptr));

    // Runs beside the frame animation on the same sprite, so stopping the sprite's actions also
    // cancels the reveal. Table_Quit_resp relies on this when a player leaves while the car is
    // still playing.
    sprite->runAction(engine::Sequence::create(engine::Delay::create(2.0f),
                                               engine::CallFunction::create([this, seat, vip, own] {
                                                   show(seatChild(seat, SeatPart::Icon), true);
                                                   show(seatChild(seat, SeatPart::Name), true);
                                                   show(seatChild(seat, SeatPart::Money), true);
                                                   // Only the own seat shows its stake here. On other
                                                   // seats the car badge is shown and the stake stays
                                                   // hidden, as in fillSeat.
                                                   if (own)
                                                       show(seatChild(seat, SeatPart::Stake), true);
                                                   if (vip > 0)
                                                       show(seatChild(seat, SeatPart::Vip), true);
                                                   show(seatChild(seat, SeatPart::Car), true);
                                               }),
                                               engine::RemoveSelf::create(), nullptr));
}

// Seats one newcomer without rebuilding the table: the seat map is left as it is, and a seat id
// with no panel updates only the stored ids. Unlike fillSeat, it plays the car entrance for
// another player, because this one has just arrived.
void CardTable::EnterRoom_Notify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::SeatInfo r;
    if (!ScreenBase::readBody(body, length, r))
        return;
    const int s = r.seat_id();
    // These must be set before setSeatAvatar below, or updateIcon would not find the account and
    // would drop a cached avatar.
    if (s >= 1 && s <= 5) {
        st.seatAccountIds[s - 1] = r.account_id();
        st.seatSexes[s - 1] = r.sex();
        st.seatVipLevels[s - 1] = r.vip();
    }
    engine::Node* seat = seatPanel(s);
    if (!seat)
        return;
    seat->setVisible(true);
    show(seatChild(seat, SeatPart::Stake), false);
    show(seatChild(seat, SeatPart::StakeBack), false);
    show(seatChild(seat, SeatPart::Car), false);
    if (!giftButtonsOff())
        show(seatChild(seat, SeatPart::Gift), true);
    show(seatChild(seat, SeatPart::Vip), false);
    setSeatAvatar(seat, r.account_id());
    setText(seatChild(seat, SeatPart::Name), r.name());
    setTextColor(seatChild(seat, SeatPart::Name), vipColor(r.vip()));
    setText(seatChild(seat, SeatPart::Money), std::to_string(r.coin()));
    setText(seatChild(seat, SeatPart::Stake),
            amountText(std::max<long long>(0, r.coin_out())));  // < 0: sits out
    const int vip = r.vip();
    if (vip > 0) {
        char file[64];
        std::snprintf(file, sizeof file, "bigvip/bigvip%d.png", vip);
        setPicture(seatChild(seat, SeatPart::Vip), file);
        if (vip == 20)
            addVipAnimation(seat);
    } else {
        show(seatChild(seat, SeatPart::Vip), false);
    }
    const int car = r.car_id();
    if (car >= 1 && car <= 11) {
        st.arrivalCarId = car;
        playCarEntrance(seat, car, vip, false);
    } else {
        show(seatChild(seat, SeatPart::Icon), true);
        show(seatChild(seat, SeatPart::Name), true);
        show(seatChild(seat, SeatPart::Money), true);
        if (vip > 0)
            show(seatChild(seat, SeatPart::Vip), true);
    }
}

// Puts a picture on whichever seat the account holds now. Because the seat is looked up at this
// moment, a picture that arrives after its player has left matches no seat and is ignored.
void CardTable::updateIcon(int accountId, engine::Texture* texture) {
    if (!texture)
        return;
    int seatId = 0;
    for (int i = 0; i < 5; ++i) {
        if (st.seatAccountIds[i] == accountId) {
            seatId = i + 1;
            break;
        }
    }
    if (seatId == 0)
        return;
    engine::Node* seat = seatPanel(seatId);
    engine::Node* icon = seatChild(seat, SeatPart::Icon);
    if (!icon)
        return;
    engine::Sprite* avatar = engine::Sprite::createWithTexture(texture);
    if (!avatar)
        return;
    const float tw = texture->getContentSize().width, th = texture->getContentSize().height;
    if (tw > 0 && th > 0) {
        // The smaller ratio wins, so the whole picture fits and keeps its shape. A 200 by 100
        // texture in an 80 by 80 icon has ratios 0.4 and 0.8, is scaled by 0.4 and becomes 80 by
        // 40.
        const float sx = icon->getContentSize().width / tw, sy = icon->getContentSize().height / th;
        avatar->setScale(sx < sy ? sx : sy);
    }
    avatar->setPosition(centerOf(icon));
    // One avatar per icon: a later picture replaces the earlier one.
    removeTagged(icon, TAG_AVATAR);
    icon->addChild(avatar, 10, TAG_AVATAR);
}

// Empties one seat after its player has left. Zeroing the stored ids makes updateIcon and
// openSeatProfile treat the seat as free, even if no panel is found for it.
void CardTable::Table_Quit_resp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    base::Int32ID msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    const int s = msg.id();
    if (s >= 1 && s <= 5)
        st.seatAccountIds[s - 1] = st.seatSexes[s - 1] = st.seatVipLevels[s - 1] = 0;
    engine::Node* seat = seatPanel(s);
    if (!seat)
        return;
    seat->setVisible(false);
    // A car still playing would show the icon, name and money again when its delay ends, after
    // they were hidden here. Stopping the actions before removal prevents that.
    for (int tag : {TAG_ARRIVAL_CAR, TAG_ARRIVAL_PUFF}) {
        if (engine::Node* n = seat->getChildByTag(tag)) {
            n->stopAllActions();
            seat->removeChild(n);
        }
    }
    setTextColor(seatChild(seat, SeatPart::Name), engine::Color3(0, 0, 0));
    for (SeatPart name :
         {SeatPart::Icon, SeatPart::Name, SeatPart::Stake, SeatPart::Cards, SeatPart::Money, SeatPart::Timer,
          SeatPart::Car, SeatPart::Ready, SeatPart::Vip, SeatPart::Gift, SeatPart::Look, SeatPart::Fold})
        show(seatChild(seat, name), false);
    if (engine::Node* time = seatChild(seat, SeatPart::Timer))
        removeTagged(time, TAG_SEAT_RING);
    removeSeatCards(seat, kAllCards);
    if (engine::Node* card = seatChild(seat, SeatPart::Cards))
        card->removeAllChildren();
    if (engine::Node* icon = seatChild(seat, SeatPart::Icon))
        icon->removeAllChildren();
}

void CardTable::AddIconInfo(int seatId) {
    openSeatProfile(seatId, true);
}

// Opens the profile popup for a seat, or returns null for a bad seat id, an empty seat or a failed
// creation. The previous popup is removed by tag first, so at most one is open.
FullInfoLayer* CardTable::openSeatProfile(int seatId, bool ownerRights) {
    if (seatId < 1 || seatId > 5)
        return nullptr;
    const int accountId = st.seatAccountIds[seatId - 1];
    if (accountId == 0)
        return nullptr;
    st.profileSeatId = seatId;
    removeChildByTag(TAG_TABLE_PROFILE);
    FullInfoLayer* popup = FullInfoLayer::create();
    if (!popup)
        return nullptr;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    const int own = info ? info->account_id() : 0;
    // The last value grants owner rights, and only when all three hold: the caller allows them,
    // the room is 110, and the table id equals the own account id.
    popup->open({accountId, own, 0, st.roomId, st.tableId, st.mySeatId, seatId,
                 ownerRights && st.roomId == 110 && st.tableId == own});
    addChild(popup, 20, TAG_TABLE_PROFILE);
    return popup;
}

// The button is switched off once the request is sent, so a second tap cannot send another one.
// Table_Huan_resp switches it on again whatever the result.
void CardTable::touchHuan(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED || st.roomId == 110)
        return;
    auto msg = addressed<logic_msg::TableHuan>();
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_HUANZHUO, &msg);
    setOn(ui.changeTableButton, false);
}

void CardTable::Table_Huan_resp(const char* body, int length, int result, void*) {
    setOn(ui.changeTableButton, true);
    if (result != 0)
        return;
    // The server has moved the player and sends no room-entry answer: the new table is entered here.
    finishLastHand();
    EnterRoom_resp(body, length, result, nullptr);
}
