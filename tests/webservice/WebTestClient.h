#pragma once
// A plain client of the tests' own: builds signed queries the way the game client does.
#include "Codec.h"

#include <httplib.h>
#include <rapidjson/document.h>

#include <string>

namespace webtest {

inline const std::string kTs = "1767225600";

// Own parameters first, then the common tail, then the sign over everything before it.
inline std::string signedQuery(const std::string& own, const std::string& productCode = "plr",
                               const std::string& ts = kTs) {
    std::string q = own;
    if (!q.empty())
        q += "&";
    q += "channel=test&ts=" + ts +
         "&v=1.0.3_._Model%20X_._13800000000&ident=&d=uuid-1_._sim-1_._dev-1&token=" +
         webservice::md5Hex(productCode + ts);
    return q + "&sign=" + webservice::md5Hex(q);
}

inline rapidjson::Document parse(const std::string& body) {
    rapidjson::Document doc;
    doc.Parse(body.c_str(), body.size());
    return doc;
}

// The answer's "code", or -1 when the body is not a JSON object with an integer code.
inline int codeOf(const rapidjson::Document& doc) {
    if (!doc.IsObject() || !doc.HasMember("code") || !doc["code"].IsInt())
        return -1;
    return doc["code"].GetInt();
}

inline std::string str(const rapidjson::Value& obj, const char* key) {
    if (!obj.IsObject() || !obj.HasMember(key) || !obj[key].IsString())
        return "<absent>";
    return obj[key].GetString();
}

inline int64_t num(const rapidjson::Value& obj, const char* key) {
    if (!obj.IsObject() || !obj.HasMember(key) || !obj[key].IsInt64())
        return -999;
    return obj[key].GetInt64();
}

}  // namespace webtest
