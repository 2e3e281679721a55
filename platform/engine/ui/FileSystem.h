#pragma once
// Resource lookup through search paths under the resource root, plus the writable directory.
#include <string>
#include <vector>

namespace engine {

class FileSystem {
public:
    static FileSystem* getInstance();

    // Directory every relative search path is taken under (default: the repository's resources/).
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return root_; }

    // Search paths are relative to the root (or absolute); tried in order before the root itself.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Changes whenever the root or the search paths change: a caller may keep a resolved path while
    // it stays the same.
    unsigned searchRevision() const { return revision_; }
    // Changes whenever a file is written or removed through this object: a caller may keep what it read
    // of a file while it stays the same (and check the file itself now and then for other writers).
    unsigned changeRevision() const { return changes_; }

    // Full path of an existing file, or "" when none of the search paths has it.
    // Absolute paths are returned as they are when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole file as bytes; false (and out empty) when the file cannot be read.
    bool getDataFromFile(const std::string& name, std::vector<unsigned char>& out) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // Writes via a temporary file and a rename so a reader never sees half a file.
    bool writeFileAtomically(const std::string& path, const std::string& data) const;
    bool removeFile(const std::string& path) const;

    // Writable directory, always ending in '/'. Created on demand.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

    // Back to the root and no search paths; the writable path is kept.
    void reset();

private:
    FileSystem();
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
    unsigned revision_ = 0;
    mutable unsigned changes_ = 0;
};

}  // namespace engine
