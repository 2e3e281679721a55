#pragma once
// Stored key/value settings kept in one file under the writable directory.
#include <map>
#include <string>

namespace engine {

class Settings {
public:
    static Settings* getInstance();
    static constexpr const char* kFileName = "settings.json";

    std::string getStringForKey(const std::string& key, const std::string& def = "");
    int getIntegerForKey(const std::string& key, int def = 0);
    bool getBoolForKey(const std::string& key, bool def = false);
    float getFloatForKey(const std::string& key, float def = 0.0f);
    double getDoubleForKey(const std::string& key, double def = 0.0);

    // Every set is written through at once (temporary file + rename), so a crash keeps the last value.
    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);
    bool flush();

    std::string filePath() const;
    // Forgets the loaded values; the next access reads the file under the current writable path.
    void reset();

private:
    Settings() = default;
    void load();
    bool lookup(const std::string& key, std::string& out);
    void put(const std::string& key, const std::string& value);

    bool loaded_ = false;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
