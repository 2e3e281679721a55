#pragma once
// The layout a screen uses and the paths its binding table declares, read from a live screen: the layout
// tests check what the code looks up, not a list typed beside it.
#include <string>
#include <vector>

#include "LayoutParts.h"
#include "ScreenBase.h"
#include "engine/core/Node.h"

namespace lobbytest {

struct Declared {
    std::string file;
    std::vector<std::string> names;
};

inline Declared declaredBy(const ScreenBase* screen) {
    return screen ? Declared{screen->usedLayout(), screen->declaredPaths()} : Declared{};
}

// A layout the code lays out by hand, with the paths it declares beside that code.
inline Declared declaredBy(const LayoutParts& parts) {
    return {parts.layout, parts.paths};
}

// Opens T under a parent in the running scene (its table resolves on entering), reads it, lets it go.
template <class T>
Declared declaredBy(engine::Node* parent) {
    T* screen = T::create();
    if (!screen || !parent)
        return {};
    parent->addChild(screen);
    Declared d = declaredBy(screen);
    parent->removeChild(screen, true);
    return d;
}

}  // namespace lobbytest
