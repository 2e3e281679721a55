#pragma once
// The resource manifest: which pictures, sprite-frame lists, fonts and sounds exist, with picture sizes.
// Read from manifest.json under the resource root plus every manifest.d/*.json fragment (in name order).
#include <map>
#include <string>
#include <vector>

#include "engine/ui/TextMetrics.h"

namespace engine {

struct FrameListEntry {
    std::string texture;                  // picture the frames are cut from (may be empty)
    std::vector<std::string> frameNames;  // in file order
    std::map<std::string, TextSize> frameSizes;
};

class Manifest {
public:
    static Manifest* getInstance();

    bool hasPicture(const std::string& name);
    // Size of a listed picture; false when the name is not listed.
    bool pictureSize(const std::string& name, TextSize& out);
    const FrameListEntry* frameList(const std::string& plist);
    bool hasFont(const std::string& name);
    bool hasSound(const std::string& name);

    // Test hooks: entries added in code live until reload().
    void addPicture(const std::string& name, float width, float height);
    void addFrameList(const std::string& plist, const FrameListEntry& entry);
    void addSound(const std::string& name);
    void addFont(const std::string& name);

    // Drops everything and reads the files again on next use.
    void reload();

private:
    Manifest() = default;
    void ensureLoaded();
    void loadFile(const std::string& path);

    bool loaded_ = false;
    std::map<std::string, TextSize> pictures_;
    std::map<std::string, FrameListEntry> frameLists_;
    std::map<std::string, bool> fonts_;
    std::map<std::string, bool> sounds_;
};

}  // namespace engine
