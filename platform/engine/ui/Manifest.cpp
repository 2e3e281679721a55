/*
 * Answers which pictures, frame lists, fonts and sounds exist, from maps filled by JSON files on
 * first use. Every query and add method first calls ensureLoaded(), which reads manifest.json and
 * then the fragments in manifest.d through loadFile(). The files write into the same four maps, so
 * an entry in a later file replaces one of the same name from an earlier file. reload() only
 * empties the maps and clears the flag; the next call does the reading.
 */
#include "engine/ui/Manifest.h"

#include <dirent.h>
#include <rapidjson/document.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/FileSystem.h"

namespace engine {

namespace {
// Accepts exactly two non-negative numbers, so [64, 32] gives width 64 and height 32. On false,
// out is left untouched.
bool readSize(const rapidjson::Value& v, TextSize& out) {
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber())
        return false;
    float w = v[0].GetFloat(), h = v[1].GetFloat();
    if (!(w >= 0) || !(h >= 0))
        return false;
    out.width = w;
    out.height = h;
    return true;
}
}  // namespace

Manifest* Manifest::getInstance() {
    static Manifest instance;
    return &instance;
}

void Manifest::reload() {
    loaded_ = false;
    pictures_.clear();
    frameLists_.clear();
    fonts_.clear();
    sounds_.clear();
}

void Manifest::ensureLoaded() {
    if (loaded_)
        return;
    // Set before reading, so a missing or broken file is not tried again on each query, only after
    // reload().
    loaded_ = true;
    const std::string root = FileSystem::getInstance()->getResourceRoot();
    loadFile(root + "manifest.json");
    std::vector<std::string> fragments;
    if (DIR* d = ::opendir((root + "manifest.d").c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 5 && n.compare(n.size() - 5, 5, ".json") == 0)
                fragments.push_back(n);
        }
        ::closedir(d);
    }
    // readdir() gives no fixed order; sorting makes it predictable which fragment wins when two
    // define the same name.
    std::sort(fragments.begin(), fragments.end());
    for (const auto& f : fragments) loadFile(root + "manifest.d/" + f);
}

// Adds one file to the maps. A file that is empty or not a JSON object is logged and skipped, and
// an absent or mistyped section is passed over without affecting the others.
void Manifest::loadFile(const std::string& path) {
    std::string text = FileSystem::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        log("manifest %s missing or empty", path.c_str());
        return;
    }
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        log("manifest %s is not a JSON object", path.c_str());
        return;
    }
    auto pics = doc.FindMember("pictures");
    if (pics != doc.MemberEnd() && pics->value.IsObject()) {
        for (auto it = pics->value.MemberBegin(); it != pics->value.MemberEnd(); ++it) {
            TextSize s;
            if (readSize(it->value, s))
                pictures_[it->name.GetString()] = s;
            else
                log("manifest %s: bad size for %s", path.c_str(), it->name.GetString());
        }
    }
    auto lists = doc.FindMember("spriteFrames");
    if (lists != doc.MemberEnd() && lists->value.IsObject()) {
        for (auto it = lists->value.MemberBegin(); it != lists->value.MemberEnd(); ++it) {
            if (!it->value.IsObject())
                continue;
            // Starts afresh for each list, so a repeated list replaces the earlier one whole;
            // frames are not merged.
            FrameListEntry entry;
            auto tex = it->value.FindMember("texture");
            if (tex != it->value.MemberEnd() && tex->value.IsString())
                entry.texture = tex->value.GetString();
            auto frames = it->value.FindMember("frames");
            if (frames != it->value.MemberEnd() && frames->value.IsObject()) {
                // Object form: each key is a frame name and its value the size.
                for (auto f = frames->value.MemberBegin(); f != frames->value.MemberEnd(); ++f) {
                    TextSize s;
                    readSize(f->value, s);
                    entry.frameNames.push_back(f->name.GetString());
                    entry.frameSizes[f->name.GetString()] = s;
                }
            } else if (frames != it->value.MemberEnd() && frames->value.IsArray()) {
                // Array form: names only, each with a default size.
                for (const auto& f : frames->value.GetArray())
                    if (f.IsString()) {
                        entry.frameNames.push_back(f.GetString());
                        entry.frameSizes[f.GetString()] = TextSize{};
                    }
            }
            frameLists_[it->name.GetString()] = entry;
        }
    }
    for (auto* kind : {"fonts", "sounds"}) {
        auto m = doc.FindMember(kind);
        if (m == doc.MemberEnd() || !m->value.IsArray())
            continue;
        // Wrapping kind in std::string compares text; two char pointers would compare addresses.
        auto& target = std::string(kind) == "fonts" ? fonts_ : sounds_;
        for (const auto& v : m->value.GetArray())
            if (v.IsString())
                target[v.GetString()] = true;
    }
}

bool Manifest::hasPicture(const std::string& name) {
    ensureLoaded();
    return pictures_.count(name) != 0;
}

bool Manifest::pictureSize(const std::string& name, TextSize& out) {
    ensureLoaded();
    auto it = pictures_.find(name);
    if (it == pictures_.end())
        return false;
    out = it->second;
    return true;
}

// The pointer goes into the map: adding other lists leaves it valid, reload() does not.
const FrameListEntry* Manifest::frameList(const std::string& plist) {
    ensureLoaded();
    auto it = frameLists_.find(plist);
    return it == frameLists_.end() ? nullptr : &it->second;
}

bool Manifest::hasFont(const std::string& name) {
    ensureLoaded();
    return fonts_.count(name) != 0;
}

bool Manifest::hasSound(const std::string& name) {
    ensureLoaded();
    return sounds_.count(name) != 0;
}

// Loading first keeps the added entry from being overwritten by a later first read of the files.
void Manifest::addPicture(const std::string& name, float width, float height) {
    ensureLoaded();
    pictures_[name] = TextSize{width, height};
}

void Manifest::addFrameList(const std::string& plist, const FrameListEntry& entry) {
    ensureLoaded();
    frameLists_[plist] = entry;
}

void Manifest::addSound(const std::string& name) {
    ensureLoaded();
    sounds_[name] = true;
}

void Manifest::addFont(const std::string& name) {
    ensureLoaded();
    fonts_[name] = true;
}

}  // namespace engine
