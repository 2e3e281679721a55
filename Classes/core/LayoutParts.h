#pragma once
// A layout the code lays out by hand (a list row per record, a panel opened on demand, an effect) and
// every path it looks up there. Declared once beside that code from the names it uses, so the code and
// the layout check read the same names.
#include <initializer_list>
#include <string>
#include <vector>

#include "ScreenBase.h"

struct LayoutParts {
    const char* layout;
    std::vector<std::string> paths;  // from the layout root

    // The names under one node of the layout (the row model a list clones, a panel), as paths from the
    // root; "Image_{1-8}" ranges expanded.
    static std::vector<std::string> under(const std::string& node, std::initializer_list<const char*> names) {
        std::vector<std::string> paths;
        for (const char* name : names)
            for (const std::string& n : ScreenBase::expandPath(name))
                paths.push_back(node.empty() ? n : node + "/" + n);
        return paths;
    }
};
