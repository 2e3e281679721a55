// Chat bubbles, quick phrases, faces, private-message marks and gifts between seats.
#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CardTable.h"
#include "CoreLayout.h"
#include "CoreUi.h"
#include "FullInfoLayer.h"
#include "GameCmd.pb.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Timeline.h"
#include "playAudio.h"
#include "tbChatLayer.h"

using namespace WidgetKit;
using namespace TableTags;
using TouchType = engine::Widget::TouchEventType;

namespace {

// How a gift flies and strikes: a frame sheet with its strike frames, or one picture; its sound.
struct GiftLook {
    // The prop id is the third entry of a gift notice. The fallback row carries 0 because it
    // serves many ids.
    int prop;
    const char* sheet;     // plist and png of that name, or null for a picture
    const char* picture;   // first frame, or the picture (with the prop id for the props' icons)
    const char* hitFrame;  // strike frames firstHit to lastHit
    // The range is inclusive, so 1 to 6 means six frames, and 0 to -1 makes the loop that fills
    // the frame list run zero times.
    int firstHit, lastHit;
    // Seconds per frame. The strike repeats until the sprite is removed 2 s later, so the bomb's
    // six frames at 0.3 s fit once in 1.8 s, while the rose's six at 0.5 s need 3 s and are cut
    // short.
    float hitDelay;
    const char* sound;
};
// Props 2 and 6 have no strike frames here; GiftSendNotify picks their layout effect by the id
// itself, so renumbering a row means changing that code too.
constexpr GiftLook kGiftLooks[] = {
    {1, "rose", "gift/rose/rose1.png", "gift/rose/rose%d.png", 1, 6, 0.5f, "audio/gift-rose.mp3"},
    {2, nullptr, "props/ring.png", nullptr, 0, -1, 0, "audio/gift-ring.mp3"},
    {3, "brick", "gift/brick/brick-4.png", "gift/brick/brick-%d.png", 1, 4, 0.5f, "audio/gift-brick.mp3"},
    {4, "boom", "bomb-3.png", "bomb-%d.png", 3, 8, 0.3f, "audio/gift-bomb.mp3"},
    {6, nullptr, "props/castle.png", nullptr, 0, -1, 0, "audio/gift-castle.mp3"},
};
// Any other prop shows its icon; only prop 11 has a sound.
constexpr GiftLook kPropIcon = {0, nullptr, "props/my_icon%d.png", nullptr, 0, -1, 0, nullptr};

// Returns a reference into the constant tables and not a copy, because GiftSendNotify recognises
// the fallback by comparing its address with kPropIcon. An id without a row, such as 5, ends at
// that fallback.
const GiftLook& giftLook(int prop) {
    for (const GiftLook& look : kGiftLooks)
        if (look.prop == prop)
            return look;
    return kPropIcon;
}

// Bubbles and faces share one tag, so clearing it before an add keeps one chat node per seat.
// Stopping the old node's actions drops its pending hide step, which could otherwise hide the chat
// anchor under a newer bubble.
void removeChatNode(engine::Node* seat) {
    if (engine::Node* old = seat->getChildByTag(TAG_CHAT_NODE)) {
        old->stopAllActions();
        seat->removeChild(old);
    }
}

}  // namespace

// Takes a chat message through the log, the open chat panel and the display over the seat, in that
// order. A failed result, an unreadable body or a sender for whom IsInHei is true ends it before
// anything is stored.
void CardTable::TableChatResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::TableChatMsgIn msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    const std::string text = TableRules::cutChatLine(msg.msg());
    if (CPlayer::getInstance()->IsInHei(msg.aid_from()))
        return;
    while (st.chatLog.size() >= 21) st.chatLog.pop_front();
    // Room is made before the push, so the log holds at most 21 lines: with 21 present the oldest
    // goes, 20 stay and this one is the 21st.
    st.chatLog.push_back(text);
    if (auto* panel = dynamic_cast<tbChatLayer*>(getChildByTag(TAG_TABLE_CHAT))) {
        const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
        const int own = info ? info->account_id() : 0;
        // The panel gets a pointer to the log itself, so the push has to come first. The last
        // argument is 0 for an own message and 1 for another's; without player info a nonzero
        // sender counts as another.
        panel->updateChatFromGame(&st.chatLog, msg.chat_mark(), msg.aid_from() == own ? 0 : 1);
    }
    // Mark 1 shows the text; 2 to 4 use chat_id as a phrase or face number. Another mark shows
    // nothing over the seat, though its line is already in the log.
    switch (msg.chat_mark()) {
        case 1:
            updateChat(msg.seat_id(), text);
            break;
        case 2:
            updateChatFast(msg.seat_id(), msg.chat_id());
            break;
        case 3:
            updateChatFace(msg.seat_id(), msg.chat_id());
            break;
        case 4:
            updateChatVip(msg.seat_id(), msg.chat_id());
            break;
        default:
            break;
    }
}

namespace {

// The bubble: a nine-slice picture holding the text, anchored by the seat's place on the ring.
engine::Node* makeBubble(engine::Node* seat, const std::string& text, const engine::Vec2& at) {
    engine::NineSliceSprite* bubble = engine::NineSliceSprite::create("Game/pop.png");
    if (!bubble)
        bubble = engine::NineSliceSprite::create();
    // Tags 1 and 2 pin the left edge so the bubble grows rightwards, 4 and 5 pin the right edge so
    // it grows leftwards; other seats grow evenly from the centre.
    const int tag = seat->getTag();
    if (tag == 1 || tag == 2)
        bubble->setAnchorPoint(engine::Vec2(0, 0.5f));
    else if (tag == 4 || tag == 5)
        bubble->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    else
        bubble->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bubble->setPosition(at.x, at.y + 40);
    seat->addChild(bubble, 1001, TAG_CHAT_NODE);
    engine::Label* label = engine::Label::createWithSystemFont(text, "", 26);
    label->setTextColor(engine::Color3(0, 0, 0));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The bubble is sized from the measured label plus a margin, with a minimum of 44 by 48. A
    // text 100 wide and 30 high gives 120 by 48, as 40 is below the minimum height.
    const engine::Size ts = label->getContentSize();
    const float w = ts.width + 20 < 44 ? 44 : ts.width + 20;
    const float h = ts.height + 10 < 48 ? 48 : ts.height + 10;
    bubble->setContentSize(engine::Size(w, h));
    label->setPosition(w / 2, h / 2);
    bubble->addChild(label, 1001);
    return bubble;
}

}  // namespace

// The chat anchor stays hidden here and just lends its position; a seat without one gets the
// bubble at (0, 40), since makeBubble adds 40 to the height.
void CardTable::updateChat(int seatId, const std::string& text) {
    engine::Node* seat = seatPanel(seatId);
    if (!seat)
        return;
    engine::Node* anchor = seatChild(seat, SeatPart::Chat);
    show(anchor, false);
    const engine::Vec2 at = anchor ? anchor->getPosition() : engine::Vec2();
    removeChatNode(seat);
    engine::Node* bubble = makeBubble(seat, TableRules::bubbleText(text), at);
    bubble->runAction(engine::Sequence::create(
        engine::Delay::create(4.5f), engine::CallFunction::create([anchor] { show(anchor, false); }),
        engine::RemoveSelf::create(), nullptr));
}

void CardTable::updateChatFast(int seatId, int phraseId) {
    engine::Node* seat = seatPanel(seatId);
    if (!seat)
        return;
    // Phrase ids start at 1 and the array at 0, so id 14 reads entry 13. An id outside 1 to 14
    // shows entry 0 and plays no voice.
    const bool known = phraseId >= 1 && phraseId <= 14;
    const std::string text = TableRules::kQuickPhrases[known ? phraseId - 1 : 0];
    if (known) {
        char voiceFile[64];
        // The doubled percent sign leaves a %s in the path for voice to fill: id 3 gives
        // audio/%s/Chat3.mp3.
        std::snprintf(voiceFile, sizeof voiceFile, "audio/%%s/Chat%d.mp3", phraseId);
        voice(voiceFile, seatId);
    }
    engine::Node* anchor = seatChild(seat, SeatPart::Chat);
    if (anchor)
        anchor->setLocalZOrder(1000);
    const engine::Vec2 at = anchor ? anchor->getPosition() : engine::Vec2();
    if (seat->getChildByTag(TAG_CHAT_NODE)) {
        show(anchor, false);
        removeChatNode(seat);
    }
    engine::Node* bubble = makeBubble(seat, text, at);
    show(anchor, true);
    bubble->runAction(engine::Sequence::create(
        engine::Delay::create(4.5f), engine::CallFunction::create([anchor] { show(anchor, false); }),
        engine::RemoveSelf::create(), nullptr));
}

namespace {

void showFace(CardTable* table, engine::Node* seat, int id, const char* firstFrame) {
    engine::Node* icon = seat->getChildByName(TableParts::name(SeatPart::Icon));
    const engine::Vec2 at = icon ? icon->getPosition() : engine::Vec2();
    show(seat->getChildByName(TableParts::name(SeatPart::Chat)), false);
    removeChatNode(seat);
    (void)table;
    engine::Sprite* face = frameSpriteOr(firstFrame);
    face->setPosition(at);
    seat->addChild(face, 100, TAG_CHAT_NODE);
    // GetActionById is handed an empty animation and its result serves as the frame count.
    // Dividing by it makes one pass last 2 s whatever the count, 8 frames getting 0.25 s each;
    // with no frames the first picture stands still.
    engine::FrameAnimation* animation = engine::FrameAnimation::create({}, 0.f);
    const int n = CPlayer::getInstance()->GetActionById(animation, id);
    if (n > 0) {
        animation->setDelayPerFrame(2.0f / static_cast<float>(n));
        animation->setRestoreOriginalFrame(true);
        face->runAction(engine::RepeatForever::create(engine::FrameAnimate::create(animation)));
    }
    // Runs beside the endless animation, which no later step could follow in one sequence;
    // removing the face ends both.
    face->runAction(
        engine::Sequence::create(engine::Delay::create(2.0f), engine::RemoveSelf::create(), nullptr));
}

}  // namespace

void CardTable::updateChatFace(int seatId, int faceId) {
    engine::Node* seat = seatPanel(seatId);
    if (!seat || faceId < 1 || faceId > 9)
        return;
    char frame[64];
    std::snprintf(frame, sizeof frame, "liaotian/bq/bq%d_1.png", faceId);
    showFace(this, seat, faceId, frame);
}

void CardTable::updateChatVip(int seatId, int faceId) {
    engine::Node* seat = seatPanel(seatId);
    if (!seat || faceId < 11 || faceId > 19)
        return;
    char frame[64];
    // File numbers run 1 to 9, so id 13 loads vipbq3_1.png, while showFace still gets 13 to look
    // up the animation.
    std::snprintf(frame, sizeof frame, "liaotian/vipbq/vipbq%d_1.png", faceId - 10);
    showFace(this, seat, faceId, frame);
}

void CardTable::ChatMsgNotify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::ChatReceiveMsg msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    if (CPlayer::getInstance()->IsInHei(msg.from_id()))
        return;
    if (msg.channel() == 4)
        updateHong();
}

void CardTable::touchButonGift(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int seatId = node ? node->getTag() : 0;
    // The gift popup opens without the private-room owner's rights.
    if (FullInfoLayer* popup = openSeatProfile(seatId, false)) {
        // Kept for GiftResp, which takes this seat as the target of the announced gift.
        st.touchedSeatId = seatId;
        popup->showGiftLayer();
    }
}

void CardTable::GiftResp(const char* body, int length, int result, void*) {
    // Only a gift given from the profile popup this table opened for a seat, to a seat that exists, is
    // announced to the table; gifts given from other screens are not. Each answer settles one gift.
    auto* popup = dynamic_cast<FullInfoLayer*>(getChildByTag(TAG_TABLE_PROFILE));
    // settleGift runs before the result and the seats are checked, so a failed gift or one for
    // another seat is settled too.
    const bool fromPopup = popup && popup->settleGift() && st.profileSeatId == st.touchedSeatId;
    if (result != 0) {
        CoreUi::showTip(result == -11 ? "赠送失败，赠送仙草要求至少VIP1。" : "赠送失败！", 0);
        return;
    }
    base::Int32Array msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    if (msg.array_size() < 3)
        return;
    if (!fromPopup || st.touchedSeatId < 1 || st.touchedSeatId > 5)
        return;
    auto gift = addressed<logic_msg::TableGift>();
    gift.set_target_seat_id(st.touchedSeatId);
    gift.set_prop_id(msg.array(2));
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_GIFT, &gift);
}

void CardTable::GiftSendNotify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    base::Int32Array msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    if (msg.array_size() < 3)
        return;
    engine::Node* giver = seatPanel(msg.array(0));
    engine::Node* receiver = seatPanel(msg.array(1));
    const int prop = msg.array(2);
    if (!giver || !receiver)
        return;
    engine::Node* giverIcon = seatChild(giver, SeatPart::Icon);
    engine::Node* receiverIcon = seatChild(receiver, SeatPart::Icon);
    const engine::Vec2 from = giverIcon ? giverIcon->getPosition() : engine::Vec2();
    const engine::Vec2 to = receiverIcon ? receiverIcon->getPosition() : engine::Vec2();
    const GiftLook& look = giftLook(prop);
    engine::Sprite* sprite = nullptr;
    std::vector<std::string> hit;
    if (look.sheet) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(look.sheet) + ".plist",
                                                                         std::string(look.sheet) + ".png");
        sprite = frameSpriteOr(look.picture);
        for (int i = look.firstHit; i <= look.lastHit; ++i) hit.push_back(format(look.hitFrame, i));
    } else {
        // The fallback row holds a pattern and not a path: prop 11 gives props/my_icon11.png.
        sprite = spriteOr(&look == &kPropIcon ? format(look.picture, prop) : look.picture);
    }
    const float hitDelay = look.hitDelay;
    const char* sound = look.sound ? look.sound : prop == 11 ? "audio/gift-11.mp3" : nullptr;
    // The sprite becomes a child of the receiver, so the start passes through world space into the
    // receiver's space; the end is already in it.
    const engine::Vec2 start = receiver->convertToNodeSpace(giver->convertToWorldSpace(from));
    sprite->setPosition(start);
    sprite->setVisible(false);
    receiver->addChild(sprite, 100, TAG_GIFT_SPRITE);
    // Runs 0.6 s after launch, when the locals are gone, so it captures copies.
    auto strike = [sprite, prop, hit, hitDelay, sound] {
        if (!hit.empty()) {
            sprite->runAction(engine::RepeatForever::create(
                engine::FrameAnimate::create(engine::FrameAnimation::create(hit, hitDelay))));
        } else if (prop == 2 || prop == 6) {
            const char* layout = prop == 2 ? TableParts::kRingEffect : TableParts::kCastleEffect;
            if (engine::Node* node = engine::LayoutLoader::createNode(layout)) {
                const engine::Vec2 p = sprite->getPosition();
                node->setPosition(prop == 2 ? engine::Vec2(p.x - 10, p.y - 10)
                                            : engine::Vec2(p.x - 5, p.y - sprite->getContentSize().height));
                sprite->addChild(node);
                CoreLayout::play(node, layout, 0, 50, false, 1.f / 3,
                                 [node] { node->runAction(engine::RemoveSelf::create()); });
            }
        }
        if (sound)
            playAudio::getInstance()->playEffect(sound, 0);
    };
    sprite->runAction(
        engine::Sequence::create(engine::Show::create(), engine::MoveTo::create(0.3f, to),
                                 engine::Delay::create(0.3f), engine::CallFunction::create(strike),
                                 engine::Delay::create(2.0f), engine::RemoveSelf::create(), nullptr));
}
