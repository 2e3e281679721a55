#pragma once
// Placeholder of the egg-smashing screen; completed by its own subsystem.
#include "StubLayer.h"

class danLayer : public StubLayer {
public:
    ENGINE_CREATE(danLayer)
    const char* getTypeName() const override { return "danLayer"; }
    void setRank(const rapidjson::Value& v) { if (v.IsArray()) recordJson("setRank", v); }
    void setMsglist(const rapidjson::Value& v) { if (v.IsArray()) recordJson("setMsglist", v); }
};
