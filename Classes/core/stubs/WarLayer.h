/*
 * Writes each call as text into the inherited list. The JSON setters accept objects only: one with
 * three members logs "setRank1 3", while another type leaves no entry at all.
 */
#pragma once
// Placeholder of the hundred-player table; completed by its own subsystem.
#include "StubLayer.h"

class WarLayer : public StubLayer {
public:
    ENGINE_CREATE(WarLayer)
    const char* getTypeName() const override { return "WarLayer"; }
    void setRank1(const rapidjson::Value& v) { if (v.IsObject()) recordJson("setRank1", v); }
    void updateAvatars(int id, engine::Texture* t) { recordIcon("updateAvatars", id, t); }
    void updateOtherIcon(int id, engine::Texture* t) { recordIcon("updateOtherIcon", id, t); }
    void updateSeatInfoTp(const rapidjson::Value& v) { if (v.IsObject()) recordJson("updateSeatInfoTp", v); }
};
