/*
 * Drives a message box that is reused from tip to tip. setTiptext stores the mode, picks the
 * buttons by it, replaces the text and, in modes 3 and 4, plays a celebration over the box. The
 * touch handlers then act on the stored mode and on the tag of the pressed button. An answer hides
 * the box at most, so the text node and the loaded celebrations can serve the next tip.
 */
#include "Tips.h"

#include <cstdio>

#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreLayout.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "HelloWorld.h"
#include "ScreenFactory.h"
#include "Tags.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ParticleNode.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Settings.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/UrlOpener.h"
#include "playAudio.h"

namespace {
constexpr float kFireworkGap = 0.8f;
}  // namespace

Tips::~Tips() = default;

void Tips::bindWidgets() {
    // Button 2 is the one left out, which matches the default case of setTiptext.
    bindBox({4, 1, 3, 5});
}

void Tips::setTiptext(const char* text, int newMode, int value) {
    // Before the widgets are bound the call changes nothing, not even mode.
    if (!build())
        return;
    char amount[256] = {0};
    mode = newMode;
    const std::string message = text ? text : "";

    auto show = [this](std::initializer_list<int> shown) {
        // Each of the five is set either way, so buttons shown by the previous tip disappear.
        for (int n = 1; n <= 5; ++n) {
            if (!button(n))
                continue;
            bool on = false;
            for (int s : shown) on |= s == n;
            button(n)->setVisible(on);
        }
    };
    auto tag = [this](int n, int value) {
        if (button(n))
            button(n)->setTag(value);
    };
    switch (mode) {
        case 1:
            show({4, 5});
            tag(4, 1);
            break;
        case 6:
            show({2});
            tag(2, 6);
            break;
        case 7:
        case 8:
        case 9:
            show({1, 3});
            // touchTipNoEvent reads this tag to tell mode 7 from 8 and 9, which share the button.
            tag(3, mode);
            break;
        default:
            show({2});
            break;
    }
    tag(1, mode);

    // The text node is kept while it is still the one on the panel; it gets the next tip's text only.
    engine::RichText* kept = nullptr;
    if (layout.panel) {
        // The node is reused only if the panel still holds that very one under the tag; anything
        // else found there is removed.
        if (keptText && layout.textArea && layout.panel->getChildByTag(kTextTag) == keptText.get())
            kept = keptText.get();
        else
            layout.panel->removeChildByTag(kTextTag);
    }
    // A celebration still playing from an earlier tip is detached here, since the same kept node
    // may be added again below.
    removeChildByTag(kCelebrationTag);
    // Both are cleared before the early return, because the touch handlers use them whenever they
    // are non-null.
    richText = nullptr;
    textElement = nullptr;
    if (!layout.panel || !layout.textArea)
        return;

    const engine::Size area = layout.textArea->getContentSize();
    const float w = area.width;
    richText = kept ? kept : engine::RichText::create();
    if (!richText)
        return;
    while (!richText->getElements().empty()) richText->removeElement(0);
    richText->ignoreContentAdaptWithSize(false);
    richText->setContentSize(area);
    richText->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    // The anchor is at the left edge, so half the width is taken off the area's x: with x 300 and
    // width 400 the text starts at 100. This treats the area's position as its centre.
    richText->setPosition(layout.textArea->getPositionX() - w / 2, layout.textArea->getPositionY());
    if (!kept) {
        layout.panel->addChild(richText, 3, kTextTag);
        keptText.reset(richText);
    }
    richText->setLocalZOrder(10);

    if (mode == 3 || mode == 4) {
        const char* file = mode == 3 ? "sslzhongjiang.csb" : "lucky-gift.csb";
        // This kept is the celebration and hides the RichText pointer of the same name outside the
        // block.
        Celebration* kept = keptCelebration(mode, file);
        engine::Node* celebration = kept ? kept->node.get() : nullptr;
        if (celebration) {
            addChild(celebration, 5, kCelebrationTag);
            engine::Node* panel1 = WidgetKit::seek<engine::Node>(celebration, "Panel_1");
            engine::Node* panel2 = panel1 ? panel1->getChildByName("Panel_2") : nullptr;
            auto* particle =
                panel1 ? dynamic_cast<engine::ParticleNode*>(panel1->getChildByName("Particle_1")) : nullptr;
            engine::Node* sprite7 = panel2 ? panel2->getChildByName("Sprite_7") : nullptr;
            if (sprite7)
                sprite7->setVisible(false);
            // A last tip's timeline end stops the emitter.
            if (particle)
                particle->resetSystem();
            if (kept->steps)
                celebration->runAction(kept->steps.get());
            // The speed is halved from the stored value, not from the timeline's current one, so
            // repeated plays do not get slower and slower.
            CoreLayout::replay(celebration, kept->timeline.get(), kept->speed * 0.5f, 0, 100, false,
                               [celebration, particle]() {
                                   if (particle)
                                       particle->stopSystem();
                                   // This only detaches the node; the kept reference holds it for
                                   // the next tip.
                                   celebration->removeFromParent();
                               });
            playAudio::getInstance()->playEffect("audio/sound_coin.mp3", 0);
            std::snprintf(amount, sizeof amount, "%d", value);
            if (panel2) {
                const std::string shown = std::string(amount) + "w";
                // On a replay the label is already there and just gets the new amount, for example
                // "5w" for value 5. It reuses the celebration's tag without a clash, as its parent
                // is panel2 and not the box.
                auto* label = dynamic_cast<engine::Label*>(panel2->getChildByTag(kCelebrationTag));
                if (label)
                    label->setString(shown);
                else if ((label = engine::Label::createWithBMFont("fonts/num.fnt", shown,
                                                                  engine::TextHAlignment::LEFT)))
                    panel2->addChild(label, 6, kCelebrationTag);
                if (label) {
                    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                    label->setContentSize(engine::Size(80, 80));
                    // The hidden Sprite_7 serves as the position marker for the amount.
                    if (sprite7)
                        label->setPosition(sprite7->getPosition());
                }
            }
        }
        if (mode == 4)
            engine::log("case luckygift");
    }

    textElement =
        engine::RichElementText::create(4, engine::Color3(211, 150, 176), 255, message, "Marker Felt", 25);
    if (textElement)
        richText->pushBackElement(textElement);
}

// Built on the box's first tip of that mode and kept: later tips replay it (the layout, its timeline and
// the firework steps are the same each time; only the amount, the emitter and the play change).
Tips::Celebration* Tips::keptCelebration(int celebrationMode, const char* file) {
    Celebration& kept = celebrations[celebrationMode == 3 ? 0 : 1];
    if (!kept.node) {
        kept.node.reset(CoreLayout::load(file));
        // After a failed load the node stays null, so the next tip of this mode tries again.
        if (!kept.node)
            return nullptr;
        kept.timeline.reset(engine::LayoutLoader::createTimeline(file));
        if (kept.timeline)
            kept.speed = kept.timeline->getTimeSpeed();
        std::vector<engine::FiniteAction*> steps;
        for (int n = 1; n <= 5; ++n) {
            steps.push_back(engine::Delay::create(kFireworkGap));
            // n is captured by value, so each step keeps its own number from 1 to 5.
            steps.push_back(engine::CallFunction::create([this, n]() { firework(n); }));
        }
        // With a gap of 0.8 the fireworks start at 0.8, 1.6 and so on up to 4.0, and the
        // celebration removes itself at 4.8.
        steps.push_back(engine::Delay::create(kFireworkGap));
        steps.push_back(engine::RemoveSelf::create(true));
        kept.steps.reset(engine::Sequence::createWithList(steps));
    }
    return &kept;
}

void Tips::firework(int n) {
    static const float where[5][2] = {
        {0.5f, 0.5f}, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}};
    // n - 1 indexes the table of five positions, so other numbers must stop here.
    if (n < 1 || n > 5)
        return;
    engine::Node* fire = CoreLayout::load("fire.csb");
    if (!fire)
        return;
    const engine::Size size = getContentSize();
    fire->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The table holds fractions of the box size: n = 2 in a box of 800 by 600 gives (200, 450).
    fire->setPosition(size.width * where[n - 1][0], size.height * where[n - 1][1]);
    addChild(fire);
    // Unlike the celebration, each fire node is loaded afresh and removed when its play ends.
    CoreLayout::play(fire, "fire.csb", 0, 60, false, 1.f, [fire]() { fire->removeFromParent(); });
}

void Tips::touchTipYesEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
    // Only the release counts, so one press does not run the action several times.
    if (type != engine::Widget::TouchEventType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 0;
    auto* settings = engine::Settings::getInstance();
    // The mode selects the action, while the tag read above decides further down whether the box
    // closes.
    switch (mode) {
        case 1:
            if (engine::Node* lobby = CoreUi::lobby<engine::Node>()) {
                if (engine::Node* recharge = ScreenFactory::create(ScreenKind::Recharge)) {
                    recharge->setPosition(0, 0);
                    lobby->addChild(recharge, Z_SCREEN);
                }
            }
            break;
        case 2:
            // Back to a fresh login screen, which must connect and log in again.
            CPlayer::getInstance()->setLoginStat(false);
            engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
            break;
        case 5:
            CClientFunctions::getInstance()->sendMsg(game_cmd::MONEY_BROKE_GET, nullptr, false);
            break;
        case 7:
            settings->setBoolForKey("isagree", true);
            break;
        case 8:
            engine::UrlOpener::getInstance()->openURL(settings->getStringForKey("updateurl"));
            break;
        case 9:
            settings->setBoolForKey("isrankagree", true);
            CoreUi::openRanking();
            break;
        default:
            break;
    }
    if (richText && textElement) {
        // The element is dropped and its pointer cleared together, so a second touch cannot remove
        // it twice; setTiptext creates the next one.
        richText->removeElement(textElement);
        textElement = nullptr;
    }
    if (tag == 6) {
        int force = settings->getIntegerForKey("force");
        std::string url = settings->getStringForKey("updateurl");
        if (force == 1) {
            engine::log("updateurl : %s ", url.c_str());
            engine::UrlOpener::getInstance()->openURL(url);
        }
        // Leaving here skips the hiding below, so the box stays up for a button tagged 6, whatever
        // "force" holds.
        return;
    }
    setVisible(false);
}

void Tips::touchTipNoEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 0;
    if (richText && textElement) {
        richText->removeElement(textElement);
        textElement = nullptr;
    }
    setVisible(false);
    // setTiptext puts 7 on button 3 in mode 7. Refusing there also logs the player out and returns
    // to a new login scene, while tags 8 and 9 just close the box.
    if (tag == 7) {
        engine::Settings::getInstance()->setBoolForKey("isagree", false);
        base::Int32ID msg;
        const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
        // Without player info the message goes out with id 0.
        msg.set_id(info ? info->account_id() : 0);
        CClientFunctions::getInstance()->sendMsg(game_cmd::LOGIN_RE, &msg, false);
        CPlayer::getInstance()->setLoginStat(false);
        engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
    }
}
