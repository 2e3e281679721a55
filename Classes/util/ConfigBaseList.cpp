/*
 * Finds a table by name and forwards the row operations to it. AddConfigBase alone creates tables,
 * so it has to run before Set or SetRowsMessage can store anything. Each table locks its own rows,
 * but the name map has no lock, so adding a table must not overlap with lookups from other
 * threads.
 */
#include "ConfigBaseList.h"

ConfigBase* ConfigBaseList::AddConfigBase(const char* name) {
    if (!name)
        return nullptr;
    // Builds the table in place, as a ConfigBase cannot be copied; a known name returns the
    // existing table with its rows.
    return &_tables.try_emplace(name).first->second;
}

ConfigBase* ConfigBaseList::_GetConfigBase(const char* name) {
    if (!name)
        return nullptr;
    auto it = _tables.find(name);
    return it == _tables.end() ? nullptr : &it->second;
}

ConfigBaseList::Message* ConfigBaseList::Get(const char* name, int id) {
    ConfigBase* table = _GetConfigBase(name);
    return table ? table->Get(id) : nullptr;
}

bool ConfigBaseList::Set(const char* name, int id, Message* row) {
    ConfigBase* table = _GetConfigBase(name);
    return table ? table->Set(id, row) : false;
}

ConfigBaseList::Message* ConfigBaseList::GetRowsMessage(const char* name) {
    ConfigBase* table = _GetConfigBase(name);
    return table ? table->GetRowsMessage() : nullptr;
}

bool ConfigBaseList::SetRowsMessage(const char* name, Message* rows) {
    ConfigBase* table = _GetConfigBase(name);
    if (!table)
        return false;
    table->SetRowsMessage(rows);
    return true;
}

void ConfigBaseList::ForEach(const char* name, std::function<void(Message*)> visit) {
    if (ConfigBase* table = _GetConfigBase(name))
        table->ForEach(visit);
}

ConfigBaseList::Message* ConfigBaseList::GetMapConfig(int id) {
    const char* name = nullptr;
    // The first bound that fits wins: 500 is a world map, 501 a league map, and 4001 matches none.
    // Zero and negative ids also land in the world table.
    if (id <= kWorldMapsLast)
        name = kWorldMaps;
    else if (id <= kLeagueMapsLast)
        name = kLeagueMaps;
    else if (id <= kPlayerMapsLast)
        name = kPlayerMaps;
    else if (id <= kTeamMapsLast)
        name = kTeamMaps;
    return name ? Get(name, id) : nullptr;
}
