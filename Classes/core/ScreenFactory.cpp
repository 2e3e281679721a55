/*
 * Keeps one maker per screen kind in a shared table and runs the one asked for.
 */
#include "ScreenFactory.h"

#include <array>

#include "engine/core/Log.h"

namespace {
std::array<ScreenFactory::Maker, size_t(ScreenKind::Count)>& makers() {
    // Built on first use, so a maker set during static initialisation elsewhere finds the table
    // ready.
    static std::array<ScreenFactory::Maker, size_t(ScreenKind::Count)> table;
    return table;
}
}  // namespace

void ScreenFactory::set(ScreenKind kind, Maker maker) {
    if (kind < ScreenKind::Lobby || kind >= ScreenKind::Count)
        return;
    makers()[size_t(kind)] = std::move(maker);
}

bool ScreenFactory::has(ScreenKind kind) {
    return kind >= ScreenKind::Lobby && kind < ScreenKind::Count && bool(makers()[size_t(kind)]);
}

engine::Node* ScreenFactory::create(ScreenKind kind, const ScreenArgs& args) {
    // Out-of-range kinds stop here too, keeping the index below inside the table.
    if (!has(kind)) {
        engine::log("no screen registered for kind %d", int(kind));
        return nullptr;
    }
    return makers()[size_t(kind)](args);
}
