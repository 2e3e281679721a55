/*
 * Shows one game screen from a fixed layout, with looping music and the horn bar while it is open.
 * A close request opens a confirm box, whose two callbacks either close the screen or take the box
 * away.
 */
#include "TigerLayer.h"

#include "ScreenFactory.h"
#include "SideGameMusic.h"
#include "Tags.h"
#include "TipsTwo.h"
#include "WidgetKit.h"
#include "engine/ui/Audio.h"

namespace {
const char* const kLeaveText = "离开游戏，所有下注不可追回！";
const char* const kMusic = "audio/shaizi_game.mp3";
}  // namespace

bool TigerLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout("tiger.csb");
    return true;
}

void TigerLayer::onEnter() {
    engine::Audio::getInstance()->playBackgroundMusic(kMusic, true);
    WidgetKit::openScreen(this, ScreenKind::HornBar, Z_HORN_BAR, TAG_HORN_BAR, engine::Vec2(0, 85));
    ScreenBase::onEnter();
}

void TigerLayer::onExit() {
    ScreenBase::onExit();
    // The game's tune stops before restoreLobby runs, so the stop cannot silence music which that
    // call starts.
    engine::Audio::getInstance()->stopBackgroundMusic();
    SideGameMusic::restoreLobby();
}

void TigerLayer::TouchClose() {
    TipsTwo* box = openChild<TipsTwo>(TAG_TIGER_LEAVE_CONFIRM, Z_CONFIRM_BOX);
    if (!box)
        return;
    box->setTiptext(kLeaveText, 0, 0);
    box->SetCallBack(this, &TigerLayer::Exit_OK, &TigerLayer::Exit_Cancel);
}

void TigerLayer::Exit_OK() {
    closeSelf();
}

void TigerLayer::Exit_Cancel() {
    removeChildByTag(TAG_TIGER_LEAVE_CONFIRM);
}
