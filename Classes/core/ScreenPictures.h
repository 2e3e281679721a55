#pragma once
// Pictures that screens keep by account id; each held until replaced or the screen goes.
#include <map>

#include "engine/core/Ref.h"
#include "engine/ui/Texture.h"

using PictureMap = std::map<int, engine::RefPtr<engine::Texture>>;

inline engine::Texture* pictureOf(const PictureMap& pictures, int accountId) {
    auto it = pictures.find(accountId);
    return it == pictures.end() ? nullptr : it->second.get();
}
