#pragma once
// Placeholder screens of the lobby and side-game subsystems: the operations the core calls, each
// recording what it was given; their own subsystems complete them.
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {
class Texture;
}

class StubLayer : public engine::Layer {
public:
    std::vector<std::string> calls;
    void record(const std::string& call) { calls.push_back(call); }
    void recordIcon(const char* op, int id, engine::Texture* t) {
        record(std::string(op) + " " + std::to_string(id) + (t ? "" : " null"));
    }
    void recordJson(const char* op, const rapidjson::Value& v) {
        record(std::string(op) + " " + std::to_string(v.IsArray() ? v.Size() : v.IsObject() ? v.MemberCount() : 0));
    }
};
