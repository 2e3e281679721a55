#pragma once
// Builds node trees from the project's JSON layout files (named like "Game.csb"), found through the
// search paths. The format is described in resources/README.md.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Timeline.h"

namespace engine {

class LayoutLoader {
public:
    // Autoreleased root, or null (logged) when the file is missing or malformed.
    static Node* createNode(const std::string& file);
    // The file's timeline (not yet running, not playing); a file without one gives an empty timeline.
    // Null (logged) when the file is missing or malformed.
    static Timeline* createTimeline(const std::string& file);

    // Follows "a/b/c": each step is a direct child by name, else the first depth-first match below.
    // Null (logged) when a step is missing.
    static Node* findByPath(Node* root, const std::string& path);
    // Depth-first search by name under root; logs a missing name.
    static Node* seekByName(Node* root, const std::string& name);
    // Names (or paths) from the list that the layout file lacks; all of them when the file is missing.
    static std::vector<std::string> missingNames(const std::string& file,
                                                 const std::vector<std::string>& names);
};

}  // namespace engine
