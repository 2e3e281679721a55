#pragma once
// Checked access to web-service JSON: a missing member or one of the wrong kind counts as absent.
#include <rapidjson/document.h>

#include <cstdint>
#include <string>

namespace JsonRead {

using Value = rapidjson::Value;

inline const Value* member(const Value* obj, const char* key) {
    if (!obj || !obj->IsObject())
        return nullptr;
    auto it = obj->FindMember(key);
    return it == obj->MemberEnd() ? nullptr : &it->value;
}
inline const Value* member(const Value& obj, const char* key) {
    return member(&obj, key);
}

inline bool has(const Value* obj, const char* key) {
    return member(obj, key) != nullptr;
}

// Integers must be JSON integers within int range.
inline bool getInt(const Value* obj, const char* key, int& out) {
    const Value* v = member(obj, key);
    if (!v || !v->IsInt())
        return false;
    out = v->GetInt();
    return true;
}
inline int intOr(const Value* obj, const char* key, int fallback) {
    int v = fallback;
    return getInt(obj, key, v) ? v : fallback;
}
inline bool getString(const Value* obj, const char* key, std::string& out) {
    const Value* v = member(obj, key);
    if (!v || !v->IsString())
        return false;
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}
inline std::string stringOr(const Value* obj, const char* key, const std::string& fallback = std::string()) {
    std::string s;
    return getString(obj, key, s) ? s : fallback;
}
inline const Value* object(const Value* obj, const char* key) {
    const Value* v = member(obj, key);
    return v && v->IsObject() ? v : nullptr;
}
inline const Value* array(const Value* obj, const char* key) {
    const Value* v = member(obj, key);
    return v && v->IsArray() ? v : nullptr;
}

// A decimal text of at most 18 digits with an optional leading minus; anything else fails.
inline bool parseDecimal(const std::string& text, long long& out) {
    size_t i = 0;
    bool neg = false;
    if (i < text.size() && text[i] == '-') {
        neg = true;
        ++i;
    }
    if (i == text.size() || text.size() - i > 18)
        return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
    }
    out = neg ? -v : v;
    return true;
}

// Deepest nesting an answer may have; a deeper one is bad data.
constexpr int kMaxDepth = 64;

// True when the arrays and objects of a JSON text nest at most `maxDepth` deep (brackets inside strings
// do not count). Checked on the text, so a hostile answer never reaches a recursive walk.
inline bool withinDepth(const char* text, size_t length, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace JsonRead
