/*
 * Resolves resource names to paths, reads whole files and replaces files in one step. Reads and
 * existence checks go through fullPathForFilename(), which tries the search paths in order and
 * then the root. Stored directories end in a slash, so paths are built by plain joining. Two
 * counters tell callers when to drop what they cached: one follows changes to the lookup, the
 * other writes and removals.
 */
#include "engine/ui/FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {
// An empty string stays empty; adding a slash would turn it into the file system's root.
std::string withSlash(std::string s) {
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}
// Directories do not count, so a name that matches a folder is not taken for a resource.
bool isRegularFile(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
// Creates each level in turn, since mkdir() makes only one: "/tmp/a/" tries "/tmp/", then
// "/tmp/a/". Results are ignored, because a level that already exists also reports failure.
void makeDirs(const std::string& dir) {
    std::string cur;
    for (size_t i = 0; i < dir.size(); ++i) {
        cur += dir[i];
        if (dir[i] == '/' && cur.size() > 1)
            ::mkdir(cur.c_str(), 0755);
    }
    ::mkdir(dir.c_str(), 0755);
}
}  // namespace

FileSystem* FileSystem::getInstance() {
    static FileSystem instance;
    return &instance;
}

FileSystem::FileSystem() {
#ifdef PELORIN_RESOURCE_DIR
    root_ = withSlash(PELORIN_RESOURCE_DIR);
#else
    root_ = "./";
#endif
    const char* tmp = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to /tmp. The directory is created later, by
    // getWritablePath().
    writable_ = withSlash(tmp && *tmp ? tmp : "/tmp") + "pelorin-writable/";
}

void FileSystem::setResourceRoot(const std::string& dir) {
    root_ = withSlash(dir);
    ++revision_;
}

void FileSystem::addSearchPath(const std::string& path) {
    searchPaths_.push_back(withSlash(path));
    ++revision_;
}

void FileSystem::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) addSearchPath(p);
    // Raised here as well, so that clearing the list with an empty vector also changes the
    // revision.
    ++revision_;
}

std::string FileSystem::fullPathForFilename(const std::string& name) const {
    if (name.empty())
        return "";
    if (name[0] == '/')
        return isRegularFile(name) ? name : "";
    for (const auto& sp : searchPaths_) {
        // With root "/res/" and search path "ui/", "a.png" is tried as "/res/ui/a.png" first and
        // as "/res/a.png" last. An absolute search path is used without the root.
        std::string candidate = (sp[0] == '/' ? sp : root_ + sp) + name;
        if (isRegularFile(candidate))
            return candidate;
    }
    std::string candidate = root_ + name;
    return isRegularFile(candidate) ? candidate : "";
}

bool FileSystem::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

namespace {
// The whole file in one read into its final buffer: layouts are read on every screen build.
template <typename Buffer>
bool readWhole(const std::string& path, Buffer& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // One spare byte: a file of the size the stat gave ends in a short read, with no second buffer.
    struct stat st {};
    const size_t known = ::fstat(fileno(f), &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    // A 10-byte file gets 11 bytes: the first read returns 10, the next asks for 1 and returns 0,
    // which ends the loop without growing.
    out.resize(known + 1);
    size_t got = 0;
    for (;;) {
        if (got == out.size())
            out.resize(out.size() * 2 + 4096);  // grew since the stat, or no size known
        const size_t n = std::fread(&out[got], 1, out.size() - got, f);
        if (n == 0)
            break;
        got += n;
    }
    // A read of 0 bytes means either the end or an error, and only the stream can tell them apart,
    // so it is asked before being closed.
    const bool ok = !std::ferror(f);
    out.resize(got);
    std::fclose(f);
    return ok;
}
}  // namespace

bool FileSystem::getDataFromFile(const std::string& name, std::vector<unsigned char>& out) const {
    out.clear();
    std::string path = fullPathForFilename(name);
    if (path.empty())
        return false;
    // Drops the part read before an error; an empty file, by contrast, succeeds with out empty.
    if (!readWhole(path, out)) {
        out.clear();
        return false;
    }
    return true;
}

std::vector<unsigned char> FileSystem::getDataFromFile(const std::string& name) const {
    std::vector<unsigned char> out;
    getDataFromFile(name, out);
    return out;
}

// A missing, unreadable or empty file all give "". Use getDataFromFile() with its bool result to
// tell them apart.
std::string FileSystem::getStringFromFile(const std::string& name) const {
    std::string out;
    const std::string path = fullPathForFilename(name);
    if (path.empty() || !readWhole(path, out))
        return "";
    return out;
}

bool FileSystem::writeFileAtomically(const std::string& path, const std::string& data) const {
    // Counted before the attempt, so a failed write also makes callers read again.
    ++changes_;
    // Placed beside the target, so the rename stays within one directory.
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        log("cannot write %s", path.c_str());
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // The call stands left of && ok so that it runs even after an earlier failure; fclose() below
    // must run in any case. Data is flushed and synced before the rename, so the new name does not
    // appear ahead of its contents.
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    // On failure the temporary file is removed and the old target is left in place.
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        log("cannot write %s", path.c_str());
        return false;
    }
    return true;
}

bool FileSystem::removeFile(const std::string& path) const {
    std::string p = path;
    if (p.empty())
        return false;
    if (p[0] != '/')
        p = fullPathForFilename(path);
    ++changes_;
    return !p.empty() && std::remove(p.c_str()) == 0;
}

void FileSystem::setWritablePath(const std::string& dir) {
    writable_ = withSlash(dir);
}

std::string FileSystem::getWritablePath() const {
    // Made on every call, so the directory is recreated if it was deleted in the meantime.
    makeDirs(writable_);
    return writable_;
}

void FileSystem::reset() {
    searchPaths_.clear();
#ifdef PELORIN_RESOURCE_DIR
    root_ = withSlash(PELORIN_RESOURCE_DIR);
#endif
    ++revision_;
}

}  // namespace engine
