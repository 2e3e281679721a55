#pragma once
// Placeholder of the lottery screen; completed by its own subsystem.
#include "StubLayer.h"

class sslLayer : public StubLayer {
public:
    ENGINE_CREATE(sslLayer)
    const char* getTypeName() const override { return "sslLayer"; }
    void setRankRich(const rapidjson::Value& v) { if (v.IsArray()) recordJson("setRankRich", v); }
    void setSslExtraInfos(const rapidjson::Value& v) { if (v.IsObject()) recordJson("setSslExtraInfos", v); }
    void updateTpIcon(int id, engine::Texture* t) { recordIcon("updateTpIcon", id, t); }
};
