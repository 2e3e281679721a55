#pragma once
// Side-game screens whose own issues complete them: until then each keeps what its callers hand it,
// so the openers, the pushes of the core and the tag map work now.
#include <rapidjson/document.h>

#include "ScreenBase.h"
#include "ScreenPictures.h"
#include "ScreenReceivers.h"
#include "engine/core/Scene.h"

#define GAME_SCREEN(T) \
public:                \
    ENGINE_CREATE(T)   \
    const char* getTypeName() const override;

#define GAME_SCREEN_NAME(T)              \
    const char* T::getTypeName() const { \
        return #T;                       \
    }
