/*
 * Puts an in-memory map of clear values in front of the stored settings, which receive only what
 * HostCall::protect returns. A write updates both; a read tries the map first and fills it after a
 * successful unprotect.
 */
#include "SecureSettings.h"

#include <map>

#include "HostCall.h"
#include "engine/core/Log.h"
#include "engine/ui/Settings.h"

namespace SecureSettings {

namespace {
std::map<std::string, std::string>& cache() {
    static std::map<std::string, std::string> values;
    return values;
}
}  // namespace

void setSecret(const std::string& key, const std::string& value) {
    cache()[key] = value;
    std::string stored = HostCall::protect(value);
    auto* settings = engine::Settings::getInstance();
    // Any older stored value is removed as well, or the next run would read it back in place of
    // this one.
    if (stored.empty()) {
        // Never fall back to the clear text on disk.
        settings->removeKey(key);
        engine::log("key store unavailable: %s kept for this run only", key.c_str());
        return;
    }
    settings->setStringForKey(key, stored);
}

std::string getSecret(const std::string& key, const std::string& def) {
    auto it = cache().find(key);
    if (it != cache().end())
        return it->second;
    auto* settings = engine::Settings::getInstance();
    if (!settings->hasKey(key))
        return def;
    std::string plain;
    // A failure is not cached, so the next call tries the stored value again.
    if (!HostCall::unprotect(settings->getStringForKey(key), plain))
        return def;
    cache()[key] = plain;
    return plain;
}

void removeSecret(const std::string& key) {
    cache().erase(key);
    engine::Settings::getInstance()->removeKey(key);
}

void resetCache() {
    cache().clear();
}

}  // namespace SecureSettings
