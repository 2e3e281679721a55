/*
 * Expands Roads.def twice, first to declare each play_ function, then to fill a table built on
 * first use and searched by exact name.
 */
#include "Road.h"

namespace app {

#define PELORIN_ROAD(name, what) bool play_##name(Road& road);
#include "Roads.def"
#undef PELORIN_ROAD

const std::vector<RoadEntry>& roads() {
    static const std::vector<RoadEntry> all = {
#define PELORIN_ROAD(name, what) {#name, what, &play_##name},
#include "Roads.def"
#undef PELORIN_ROAD
    };
    return all;
}

const RoadEntry* findRoad(const std::string& name) {
    // The table is static, so the returned pointer stays valid.
    for (const RoadEntry& r : roads())
        if (name == r.name)
            return &r;
    return nullptr;
}

}  // namespace app
