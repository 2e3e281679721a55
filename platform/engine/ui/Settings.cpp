/*
 * Holds settings as strings in a map that mirrors one JSON object on disk. The typed getters go
 * through lookup(), which loads the file on first use, then parse the string and fall back to the
 * caller's default when it does not fit the type. The setters turn the value into a string and
 * pass it to put(), which rewrites the whole file through flush(). After reset(), the next access
 * reads the file again.
 */
#include "engine/ui/Settings.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/ui/FileSystem.h"

namespace engine {

Settings* Settings::getInstance() {
    static Settings instance;
    return &instance;
}

std::string Settings::filePath() const {
    return FileSystem::getInstance()->getWritablePath() + kFileName;
}

void Settings::reset() {
    loaded_ = false;
    values_.clear();
}

void Settings::load() {
    if (loaded_)
        return;
    // Set before reading, so a missing or damaged file is tried once and not on each access.
    loaded_ = true;
    values_.clear();
    const std::string path = filePath();
    std::vector<unsigned char> bytes;
    if (!FileSystem::getInstance()->getDataFromFile(path, bytes))
        return;  // first run
    rapidjson::Document doc;
    doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    bool ok = !doc.HasParseError() && doc.IsObject();
    if (ok) {
        for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
            // flush() writes string values only, so a number or nested value marks the whole file
            // as damaged, not just that entry.
            if (!it->value.IsString()) {
                ok = false;
                break;
            }
            values_[it->name.GetString()] = std::string(it->value.GetString(), it->value.GetStringLength());
        }
    }
    if (!ok) {
        // Keep the damaged file for inspection instead of overwriting it with defaults.
        values_.clear();
        const std::string aside = path + ".damaged";
        std::rename(path.c_str(), aside.c_str());
        log("settings file damaged, moved to %s; using defaults", aside.c_str());
    }
}

bool Settings::lookup(const std::string& key, std::string& out) {
    load();
    auto it = values_.find(key);
    if (it == values_.end())
        return false;
    out = it->second;
    return true;
}

void Settings::put(const std::string& key, const std::string& value) {
    load();
    values_[key] = value;
    flush();
}

std::string Settings::getStringForKey(const std::string& key, const std::string& def) {
    std::string v;
    return lookup(key, v) ? v : def;
}

int Settings::getIntegerForKey(const std::string& key, int def) {
    std::string v;
    if (!lookup(key, v) || v.empty())
        return def;
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(v.c_str(), &end, 10);
    // The whole string must be a number in int range: "12px" stops at the p, and "3000000000" fits
    // long long but exceeds INT32_MAX, so both give the default. errno catches values beyond long
    // long.
    if (errno != 0 || *end != '\0' || n < INT32_MIN || n > INT32_MAX)
        return def;
    return static_cast<int>(n);
}

bool Settings::getBoolForKey(const std::string& key, bool def) {
    std::string v;
    if (!lookup(key, v))
        return def;
    // Just the two spellings that setBoolForKey() writes are accepted; "1" or "True" gives the
    // default.
    if (v == "true")
        return true;
    if (v == "false")
        return false;
    return def;
}

double Settings::getDoubleForKey(const std::string& key, double def) {
    std::string v;
    if (!lookup(key, v) || v.empty())
        return def;
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // Text such as "1e999" overflows to infinity in strtod and is rejected here, along with "inf"
    // and "nan".
    if (*end != '\0' || !std::isfinite(d))
        return def;
    return d;
}

float Settings::getFloatForKey(const std::string& key, float def) {
    return static_cast<float>(getDoubleForKey(key, static_cast<double>(def)));
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    put(key, value);
}
void Settings::setIntegerForKey(const std::string& key, int value) {
    put(key, std::to_string(value));
}
void Settings::setBoolForKey(const std::string& key, bool value) {
    put(key, value ? "true" : "false");
}

void Settings::setDoubleForKey(const std::string& key, double value) {
    char buf[40];
    // 17 significant digits let a double come back from its text unchanged.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    put(key, buf);
}

void Settings::setFloatForKey(const std::string& key, float value) {
    char buf[40];
    // 9 digits are enough for a float: 0.1f is stored as 0.100000001 and reads back as the same
    // float.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    put(key, buf);
}

bool Settings::hasKey(const std::string& key) {
    load();
    return values_.count(key) != 0;
}

void Settings::removeKey(const std::string& key) {
    load();
    // Removing an unknown key changes nothing, so the file is not rewritten.
    if (values_.erase(key))
        flush();
}

bool Settings::flush() {
    // Without this, a flush before the first access would replace the stored values with an empty
    // object.
    load();
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    for (const auto& kv : values_) {
        w.Key(kv.first.c_str(), static_cast<rapidjson::SizeType>(kv.first.size()));
        w.String(kv.second.c_str(), static_cast<rapidjson::SizeType>(kv.second.size()));
    }
    w.EndObject();
    return FileSystem::getInstance()->writeFileAtomically(filePath(),
                                                          std::string(buf.GetString(), buf.GetSize()));
}

}  // namespace engine
