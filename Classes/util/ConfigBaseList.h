#pragma once
// The configuration tables by name. No lock; tables are never removed, so a table pointer stays valid
// for the life of the list.
#include <map>
#include <string>

#include "ConfigBase.h"

class ConfigBaseList {
public:
    using Message = ConfigBase::Message;

    // The map tables that GetMapConfig reads, and the highest id each one takes.
    static constexpr const char* kWorldMaps = "config_maps_world";
    static constexpr const char* kLeagueMaps = "config_maps_league";
    static constexpr const char* kPlayerMaps = "config_maps_player";
    static constexpr const char* kTeamMaps = "config_maps_team";
    static constexpr int kWorldMapsLast = 500;
    static constexpr int kLeagueMapsLast = 1000;
    static constexpr int kPlayerMapsLast = 3000;
    static constexpr int kTeamMapsLast = 4000;

    // The table of that name, created empty when there is none.
    ConfigBase* AddConfigBase(const char* name);
    ConfigBase* _GetConfigBase(const char* name);

    // The table's operations; null, false or nothing when the table does not exist (none is created).
    Message* Get(const char* name, int id);
    bool Set(const char* name, int id, Message* row);
    Message* GetRowsMessage(const char* name);
    bool SetRowsMessage(const char* name, Message* rows);
    void ForEach(const char* name, std::function<void(Message*)> visit);

    // The row of the map table that the id's range selects; null above the last range.
    Message* GetMapConfig(int id);

private:
    std::map<std::string, ConfigBase> _tables;
};
