#pragma once
// Screens the lobby opens whose own issues complete them: until then each is an empty layer with the
// operations its callers already use, so the openers and the tag map work now.
#include <rapidjson/document.h>

#include "engine/core/Scene.h"

namespace engine {
class Texture;
}

#define LOBBY_SCREEN(T) \
public:                 \
    ENGINE_CREATE(T)    \
    const char* getTypeName() const override;

#define LOBBY_SCREEN_NAME(T)             \
    const char* T::getTypeName() const { \
        return #T;                       \
    }
