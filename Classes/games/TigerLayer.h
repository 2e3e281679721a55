#pragma once
// Tiger screen (lobby child 178): its layout, its tune and the horn bar, and a leave box.
#include "ScreenBase.h"

class TigerLayer : public ScreenBase {
    SCREEN_CREATE(TigerLayer)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void TouchClose();
    void Exit_OK();
    void Exit_Cancel();
};
