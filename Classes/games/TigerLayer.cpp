#include "TigerLayer.h"

#include "ScreenFactory.h"
#include "SideGameMusic.h"
#include "Tags.h"
#include "TipsTwo.h"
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
    removeChildByTag(TAG_HORN_BAR);
    if (engine::Node* horn = ScreenFactory::create(ScreenKind::HornBar)) {
        horn->setPosition(0, 85);
        addChild(horn, Z_HORN_BAR, TAG_HORN_BAR);
    }
    ScreenBase::onEnter();
}

void TigerLayer::onExit() {
    ScreenBase::onExit();
    engine::Audio::getInstance()->stopBackgroundMusic();
    SideGameMusic::restoreLobby();
}

void TigerLayer::TouchClose() {
    removeChildByTag(TAG_TIGER_LEAVE_CONFIRM);
    TipsTwo* box = TipsTwo::create();
    if (!box)
        return;
    box->setTiptext(kLeaveText, 0, 0);
    box->SetCallBack(this, &TigerLayer::Exit_OK, &TigerLayer::Exit_Cancel);
    addChild(box, Z_CONFIRM_BOX, TAG_TIGER_LEAVE_CONFIRM);
}

void TigerLayer::Exit_OK() {
    closeSelf();
}

void TigerLayer::Exit_Cancel() {
    removeChildByTag(TAG_TIGER_LEAVE_CONFIRM);
}
