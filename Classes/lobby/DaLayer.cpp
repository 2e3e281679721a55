/*
 * Runs a chat bar: incoming lines wait in a queue and scroll through a strip one at a time, while
 * a window shows the chat log and takes a typed line. The network handlers filter and queue, and
 * the timer in updateInfo empties the queue through showMarquee. The window reads its lines from
 * CPlayer instead of the queue, so showing a line in the strip takes nothing from the log. The
 * strip and addMsgLog share splitPieces and faceOf to turn slash-separated digits into pictures.
 * Typed text leaves through send, whether it came from a button, the edit box or a key.
 */
#include "DaLayer.h"

#include <cstdio>
#include <functional>

#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "TMSystem.h"
#include "TextItem.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "playAudio.h"

namespace {
// Results of the chat notice that get a tip of their own; NotifyResp drops any other non-zero
// result silently.
constexpr int kNoHornCard = -10;
constexpr int kVipTooLow = -11;
const char* const kLayout = "Notice.csb";
const engine::Color3 kSenderColour(255, 147, 31);
const engine::Color3 kSystemColour(255, 240, 0);
const engine::Color3 kGreen(0, 255, 0);
const engine::Color3 kWhite(255, 255, 255);
const engine::Color3 kRed(255, 0, 0);

engine::Label* label(const std::string& text, float size, const engine::Color3& colour) {
    engine::Label* l = engine::Label::createWithSystemFont(text, "", size);
    l->setTextColor(colour);
    l->setColor(colour);
    return l;
}

}  // namespace

namespace {
// Depth first in drawing order: a later bar is drawn over an earlier one.
void visibleBars(engine::Node* node, DaLayer*& last) {
    // A hidden node ends the walk for its whole subtree, so a bar that is itself visible but sits
    // under a hidden parent does not count.
    if (!node || !node->isVisible())
        return;
    if (auto* bar = dynamic_cast<DaLayer*>(node))
        last = bar;
    for (engine::Node* c : node->getChildren()) visibleBars(c, last);
}
}  // namespace

// Null when no scene is running or no bar in it is visible; the comparison in the key listener
// then fails for every bar.
DaLayer* DaLayer::topmostVisibleBar() {
    DaLayer* last = nullptr;
    visibleBars(engine::Director::getInstance()->getRunningScene(), last);
    return last;
}

const char* DaLayer::getTypeName() const {
    return "DaLayer";
}

bool DaLayer::init() {
    if (!ScreenBase::init())
        return false;
    commands<DaLayer>(Moment::Creation, {{game_cmd::CHAT_RECEIVE_MSG, &DaLayer::NotifyResp},
                                         {game_cmd::ITEM_GIVING_WIN_NOTICE, &DaLayer::GiftWinNotice},
                                         {game_cmd::GetMSG_RESP, &DaLayer::GetMsgResp}});
    useLayout(kLayout);
    // The keyboard's enter, keypad enter and d-pad down send the line; return is the screens' back key.
    // Every bar in the scene hears the key: only the one a player types in (visible, topmost) sends.
    listenKeys([this](engine::KeyCode code) {
        // The key is tested first so that the scene is walked only for the keys that send.
        if ((code == engine::KeyCode::DpadDown || code == engine::KeyCode::Enter ||
             code == engine::KeyCode::KeypadEnter) &&
            topmostVisibleBar() == this)
            send(true);
    });
    return true;
}

void DaLayer::bindWidgets() {
    m_root = layoutRoot();
    if (!m_root)
        return;
    // The bar is built with every table: each touch captures the bar alone (kept inside its function,
    // no allocation), and each row is made once and moved into the table, not copied from a list.
    using Type = engine::Widget::TouchEventType;
    auto button = [](WidgetRow row, std::function<void(engine::Ref*, Type)> touch) {
        row.touchable().pressed().onTouch(std::move(touch));
        return row;
    };
    auto tab = [this](engine::Ref* s, Type t) { TouchTab(s, t); };
    widgets(rowList(button(at("Button_1"), [this](engine::Ref* s, Type t) { TouchLaBa(s, t); }),
                    fill("Panel_1/ScrollView_2/Text_1", m_strip), fill("Panel_2", m_window2),
                    button(fill("Panel_2/Btn_tag_all", m_tabButtons[0]), tab),
                    button(fill("Panel_2/Btn_tag_chat", m_tabButtons[1]), tab),
                    button(fill("Panel_2/Btn_tag_sys", m_tabButtons[2]), tab),
                    button(at("Panel_2/Button_2"), [this](engine::Ref* s, Type t) { TouchSend(s, t); }),
                    button(at("Panel_2/Button_close"), [this](engine::Ref* s, Type t) { TouchClose(s, t); }),
                    fill("Panel_2/Panel_3/ScrollView_1", m_list), fill("Panel_2/input_laba_3", m_inputHost),
                    fill("Panel_2/Panel_face", m_faces).optional()));
    // Only buttons the layout really has are collected, so updateBtn can use each entry without a
    // null test.
    for (engine::Button* tab : m_tabButtons)
        if (tab)
            m_tabs.push_back(tab);
    if (m_list)
        m_list->setBounceEnabled(true);
    if (m_window2)
        addInput();
}

// The line being typed: an edit box over the layout's input field.
void DaLayer::addInput() {
    engine::Node* host = m_inputHost;
    if (!host)
        return;
    m_editBox = engine::EditBox::create(host->getContentSize(), "zhuce/btn_shuru.png");
    m_editBox->setAnchorPoint(engine::Vec2(0, 0));
    m_editBox->setFont("Paint Boy", 20);
    m_editBox->setFontColor(engine::Color3(0, 0, 0));
    m_editBox->setPlaceHolder("这里输入内容");
    m_editBox->setPlaceholderFont("Paint Boy", 20);
    m_editBox->setPlaceholderFontColor(engine::Color3(0, 0, 0));
    m_editBox->setMaxLength(70);
    m_editBox->setReturnType(engine::EditBox::ReturnType::DONE);
    // As the delegate, this bar gets editBoxReturn when typing ends, which sends the line as the
    // send button does.
    m_editBox->setDelegate(this);
    host->addChild(m_editBox);
}

void DaLayer::onEnter() {
    ScreenBase::onEnter();
    // The window starts closed each time the bar enters a scene, whatever its state was when the
    // bar left.
    if (m_window2)
        m_window2->setVisible(false);
    schedule(&DaLayer::updateInfo, kTick);
}

void DaLayer::onExit() {
    // Pairs with the schedule call in onEnter, so no tick reaches a bar that has left the scene.
    // Lines still queued stay in m_queue.
    unschedule(&DaLayer::updateInfo);
    ScreenBase::onExit();
}

// Cuts a line at its slashes. "hi/3/yo" becomes ":hi", "3" and "yo". The colon that separates name
// from text is put in front before cutting, so the first piece always starts with it: "3" alone
// gives ":3" and stays text, while "/3/" gives ":" and "3", a face.
std::vector<std::string> DaLayer::splitPieces(const std::string& text) {
    std::vector<std::string> pieces;
    const std::string whole = ":" + text;
    size_t start = 0;
    // The start may equal the size when the text ends in a slash. That round finds nothing, adds
    // no piece and moves the start past the end. Text beyond kMaxPieces pieces is dropped.
    while (start <= whole.size() && pieces.size() < kMaxPieces) {
        size_t slash = whole.find('/', start);
        if (slash == std::string::npos)
            slash = whole.size();
        // Neighbouring slashes yield no empty piece. Each piece is shortened by itself, and what
        // is cut off is not carried into the next one.
        if (slash > start)
            pieces.push_back(TMSystem::cutUtf8(whole.substr(start, slash - start), kPieceLimit));
        start = slash + 1;
    }
    return pieces;
}

int DaLayer::faceOf(const std::string& piece) {
    // Zero means ordinary text. Only a single digit from 1 to 9 is a face, so "7" gives 7 while
    // "0" and "12" are shown as written.
    return piece.size() == 1 && piece[0] >= '1' && piece[0] <= '9' ? piece[0] - '0' : 0;
}

void DaLayer::queueMessage(int channel, const _cMsg& line, bool anyChannel) {
    // Live notices pass only on channels 1, 2 and 5; the fetched list sets anyChannel and skips
    // this test.
    if (!anyChannel && channel != 1 && channel != 2 && channel != 5)
        return;
    // Empty lines are refused before the size check, so they cannot push out a waiting line.
    if (line.msg.empty())
        return;
    // Other players' broadcasts come without end: only the newest hundred wait for the marquee.
    if (m_queue.size() >= kQueueKept)
        m_queue.pop_front();
    m_queue.push_back(line);
}

void DaLayer::NotifyResp(const char* body, int length, int result, void*) {
    if (result == kNoHornCard) {
        CoreUi::showTip("喇叭卡不足，请购买！", 1);
        return;
    }
    if (result == kVipTooLow) {
        CoreUi::showTip("VIP等级不足，请升级！", 0);
        return;
    }
    if (result != 0)
        return;
    logic_msg::ChatReceiveMsg msg;
    if (readChat(body, length, msg))
        queueMessage(msg.channel(), CPlayer::chatLine(msg), false);
}

bool DaLayer::readChat(const char* body, int length, logic_msg::ChatReceiveMsg& msg) {
    // The body has to be read first, since the sender's id comes from it. False therefore means
    // either an unreadable body or a black-listed sender, and the caller ignores both alike.
    return readBody(body, length, msg) && !CPlayer::getInstance()->IsInHei(msg.from_id());
}

void DaLayer::GetMsgResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::ChatReceiveMsgList list;
    // The partial parse accepts messages whose required fields are missing and fails only on
    // malformed data, in which case nothing from the list is queued.
    if (!list.ParsePartialFromArray(body, length))
        return;
    // A black-listed sender loses only his own message, not the rest of the list.
    for (const auto& m : list.list()) {
        if (CPlayer::getInstance()->IsInHei(m.from_id()))
            continue;
        queueMessage(m.channel(), CPlayer::chatLine(m), true);
    }
}

void DaLayer::GiftWinNotice(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::GiftPrize prize;
    if (!prize.ParsePartialFromArray(body, length))
        return;
    // The tip counts in units of 万, ten thousand, and the division drops the rest: 25000 shows as
    // 2万.
    const int w = prize.win() / 10000;
    playAudio::getInstance()->playEffect("audio/luckygift.mp3", 0);
    char text[64];
    // Only the number goes through the fixed buffer; the names, whose length is not known, are
    // joined as strings.
    std::snprintf(text, sizeof text, " %d万金币！", w);
    const std::string message =
        "哇塞，" + prize.name_from() + "赠送给您的" + prize.props_name() + "被天使看中，赠送给您" + text;
    CoreUi::showTip(message, 4, w);
}

void DaLayer::updateInfo(float) {
    // With nothing waiting, the line in the strip is left to finish its own run.
    if (m_queue.empty() || !m_strip)
        return;
    // A waiting line does not interrupt at once. This tick only hurries the current line out, and
    // the queue is left untouched; a later tick that finds the strip empty takes the next line.
    if (engine::Node* showing = m_strip->getChildByTag(kMarqueeTag)) {
        // Stopping the actions also cancels the removal at the end of the line's own sequence, so
        // the new sequence has to remove the label itself.
        showing->stopAllActions();
        showing->runAction(engine::Sequence::create(engine::MoveBy::create(0.05f, engine::Vec2(-480, 0)),
                                                    engine::CallFunction::create([showing]() {
                                                        showing->stopAllActions();
                                                        showing->removeFromParent();
                                                    }),
                                                    nullptr));
        return;
    }
    // The line is copied because pop_front destroys the queue's element before showMarquee uses
    // it.
    _cMsg line = m_queue.front();
    m_queue.pop_front();
    showMarquee(line);
}

void DaLayer::showMarquee(const _cMsg& line) {
    const engine::Size strip = m_strip->getContentSize();
    // An empty label serves as the carrier: name, texts and faces are its children, so moving,
    // showing or removing it handles the whole line at once.
    engine::Label* box = label("", 18, kRed);
    box->setAnchorPoint(engine::Vec2(0, 0.5f));
    box->setVisible(false);
    // From here on x is the right edge of what has been laid out, and each part is placed there
    // before x grows by its width.
    float x = box->getContentSize().width;
    const float half = box->getContentSize().height / 2;

    engine::Label* name = label(line.name, 18, line.aid > 0 ? kSenderColour : kSystemColour);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(0, half);
    box->addChild(name, 100);
    x += name->getContentSize().width;

    const engine::Color3 textColour = line.aid > 0 && line.level == 1 ? kGreen : kWhite;
    for (const std::string& piece : splitPieces(line.msg)) {
        if (int face = faceOf(piece)) {
            char file[48];
            std::snprintf(file, sizeof file, "liaotian/face/bq%d_1.png", face);
            engine::Sprite* sprite = engine::Sprite::create(file);
            // A face without a picture is skipped and leaves no gap, as x has not moved yet.
            if (!sprite)
                continue;
            sprite->setScale(kFaceScale);
            sprite->setAnchorPoint(engine::Vec2(0, 1));
            sprite->setPosition(x, strip.height / 2);
            box->addChild(sprite);
            // The content size ignores scaling, so the factor is applied by hand: at a scale of
            // 0.5, a picture 40 wide would advance x by 20.
            x += sprite->getContentSize().width * kFaceScale;
            continue;
        }
        engine::Label* text = label(piece, 18, textColour);
        text->setAnchorPoint(engine::Vec2(0, 0.5f));
        text->setPosition(x, half);
        box->addChild(text, 100, kMarqueeTag);
        x += text->getContentSize().width;
    }
    // The distance covers the text and the strip. With 300 of text and a strip of 480, the box
    // starts at 200 - 150 = 50 and moves 780 left to -730, which puts its right end at -430,
    // outside the strip. Dividing by 100 below keeps the speed the same for lines of any length,
    // here 7.8 seconds.
    const float run = x + strip.width;
    box->setPosition(200 - x / 2, strip.height / 2);
    m_strip->addChild(box, 100, kMarqueeTag);

    std::vector<engine::FiniteAction*> steps;
    // A marked line waits hidden for 4.5 seconds. It is already in the strip during that time, so
    // updateInfo treats it as the current line and can push it out.
    if (line.mark == 1)
        steps.push_back(engine::Delay::create(4.5f));
    steps.push_back(engine::Show::create());
    steps.push_back(engine::Delay::create(1.5f));
    steps.push_back(engine::MoveBy::create(run / 100, engine::Vec2(-run, 0)));
    // Removing the box frees the strip, so the next tick with a waiting line can show it.
    steps.push_back(engine::CallFunction::create([box]() {
        box->stopAllActions();
        box->removeFromParent();
    }));
    box->runAction(engine::Sequence::createWithList(steps));
}

void DaLayer::TouchLaBa(engine::Ref*, engine::Widget::TouchEventType type) {
    // The callback runs for every phase of a touch; acting only on ENDED makes one tap toggle the
    // window once.
    if (type != engine::Widget::TouchEventType::ENDED || !m_window2)
        return;
    if (m_window2->isVisible()) {
        m_window2->setVisible(false);
        return;
    }
    m_window2->setVisible(true);
    // The log is rebuilt at each opening, starting on tab 3, so lines stored while the window was
    // closed appear.
    addMsgLog(3);
}

void DaLayer::TouchTab(engine::Ref* sender, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The button's tag is the tab number, so the tags must agree with the values addMsgLog and
    // updateBtn compare.
    if (node)
        addMsgLog(node->getTag());
}

void DaLayer::TouchClose(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::ENDED && m_window2)
        m_window2->setVisible(false);
}

void DaLayer::TouchSend(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::ENDED)
        send(false);
}

void DaLayer::editBoxReturn(engine::EditBox*) {
    send(false);
}

void DaLayer::send(bool keyboard) {
    // The window closes before the text is looked at, so an empty line also closes it and then
    // shows the tip.
    if (m_window2)
        m_window2->setVisible(false);
    const std::string text = m_editBox ? m_editBox->getText() : std::string();
    if (text.empty()) {
        CoreUi::showTip("输入内容不能为空", 0);
        return;
    }
    logic_msg::ChatSendMsg msg;
    msg.set_channel(2);
    msg.set_msg(text);
    msg.set_aid_to(0);
    // The mark is set only for a line sent by key; otherwise the field stays unset.
    if (keyboard)
        msg.set_mark(1);
    CClientFunctions::getInstance()->sendMsg(game_cmd::CHAT_SEND_MSG, &msg, true);
}

void DaLayer::updateBtn(int tab) {
    // Tabs 0 and 1 share the button tagged 0. The selected button is dimmed and disabled so it
    // cannot be tapped again, and the others are switched back on.
    const int pressed = tab == 1 ? 0 : tab;
    for (engine::Widget* w : m_tabs) {
        const bool on = w->getTag() != pressed;
        w->setBright(on);
        w->setEnabled(on);
        w->setTouchEnabled(on);
    }
}

void DaLayer::addMsgLog(int tab) {
    updateBtn(tab);
    if (!m_list)
        return;
    m_list->removeAllChildren();
    const float h0 = m_list->getInnerContainerSize().height;
    m_window.clear();
    CPlayer::getInstance()->getDaMsg(m_window, tab);
    // Tabs 2 and 3 keep only lines whose officer value equals the tab number; for other tabs this
    // is 0, which turns the filter off.
    const int officer = tab == 2 || tab == 3 ? tab : 0;
    // Rows are anchored at their lower left corner, so the first one starts a row height of 28
    // below the top: an inner height of 400 puts it at 372.
    float y = float(int(h0)) - 28;
    for (const _cMsg& line : m_window) {
        if (officer && line.officer != officer)
            continue;
        engine::RichText* rich = engine::RichText::create();
        rich->ignoreContentAdaptWithSize(false);
        rich->setContentSize(engine::Size(480, 28));
        rich->setAnchorPoint(engine::Vec2(0, 0));
        const bool sender = line.aid > 0;
        // The name is element 0, with a fixed word in its place for lines without a sender, and
        // the pieces count up from 1.
        rich->pushBackElement(engine::RichElementText::create(
            0, sender ? kSenderColour : kSystemColour, 255, sender ? line.name : "系统", "Marker Felt", 16));
        const engine::Color3 colour = sender && line.level == 1 ? kGreen : kWhite;
        std::string last;
        int tag = 1;
        for (const std::string& piece : splitPieces(line.msg)) {
            last = piece;
            if (int face = faceOf(piece)) {
                char file[48];
                std::snprintf(file, sizeof file, "liaotian/face/bq%d_1.png", face);
                engine::Sprite* sprite = engine::Sprite::create(file);
                if (!sprite)
                    continue;
                sprite->setContentSize(engine::Size(20, 20));
                sprite->setScale(0.2564f);
                rich->pushBackElement(
                    engine::RichElementCustomNode::create(tag++, engine::Color3(255, 255, 0), 255, sprite));
                continue;
            }
            rich->pushBackElement(
                engine::RichElementText::create(tag++, colour, 255, piece, "Marker Felt", 16));
        }
        rich->setPosition(0, y);
        m_list->addChild(rich);
        const float h = engine::text::measure(last, 16, 480).height;
        y -= h + 10;
    }
}

void DaLayer::addMsgLogNew(int tab) {
    updateBtn(tab);
    if (!m_list)
        return;
    m_list->removeAllChildren();
    m_window.clear();
    CPlayer::getInstance()->getDaMsg(m_window, tab);
    const int officer = tab == 2 || tab == 3 ? tab : 0;
    // Here y is the upper edge of the free space. Each item's height is taken off before placing
    // it and a gap of 10 afterwards: from 400, an item 30 high sits at 370 and the next begins at
    // 360.
    float y = m_list->getInnerContainerSize().height;
    for (const _cMsg& line : m_window) {
        if (officer && line.officer != officer)
            continue;
        TextItem* item = TextItem::create();
        const bool sender = line.aid > 0;
        item->SetFontInfo(16, 480, 20, 0);
        // The line goes to TextItem whole, not cut into pieces, with the same leading colon that
        // splitPieces adds.
        item->SetTextInfo("", (sender ? line.name : std::string("系统")).c_str(), (":" + line.msg).c_str(),
                          kWhite, sender ? kSenderColour : kSystemColour,
                          sender && line.level == 1 ? kGreen : kWhite);
        item->showText();
        y -= item->GetHeight();
        item->setPosition(0, y);
        m_list->addChild(item);
        y -= 10;
    }
}

void DaLayer::BtnBiao(engine::Ref* sender, engine::Widget::TouchEventType type) {
    auto* face = dynamic_cast<engine::Node*>(sender);
    if (type != engine::Widget::TouchEventType::ENDED || !face || !m_editBox)
        return;
    // The slashes on both sides make the number a piece of its own: "hi" plus face 3 becomes
    // "hi/3/", which splitPieces cuts into ":hi" and "3".
    m_editBox->setText(m_editBox->getText() + "/" + std::to_string(face->getTag()) + "/");
    Touchbiao(nullptr, type);
}

void DaLayer::Touchbiao(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED)
        return;
    // This only ever hides the face panel. BtnBiao passes its ENDED type on so that picking a face
    // closes the panel too.
    WidgetKit::show(m_faces, false);
}

void DaLayer::GetMsgFromClient() {
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    base::Int32IDValue msg;
    // The own account id goes into both fields, or 0 while there is no player info.
    msg.set_id(me ? me->account_id() : 0);
    msg.set_value(me ? me->account_id() : 0);
    CClientFunctions::getInstance()->sendMsg(game_cmd::GetMSG, &msg, true);
}
