/*
 * Logs ranking updates as text. The three list setters accept arrays only, so an empty array still
 * logs "setRankMax 0", while null or an object leaves no entry.
 */
#pragma once
// Placeholder of the ranking dialog; completed by its own subsystem.
#include "StubLayer.h"

class rankLayer : public StubLayer {
public:
    ENGINE_CREATE(rankLayer)
    const char* getTypeName() const override { return "rankLayer"; }
    void setRankCharm(const rapidjson::Value& v) { if (v.IsArray()) recordJson("setRankCharm", v); }
    void setRankRich(const rapidjson::Value& v) { if (v.IsArray()) recordJson("setRankRich", v); }
    void setRankMax(const rapidjson::Value& v) { if (v.IsArray()) recordJson("setRankMax", v); }
    void updateAvatars(int id, engine::Texture* t) { recordIcon("updateAvatars", id, t); }
};
