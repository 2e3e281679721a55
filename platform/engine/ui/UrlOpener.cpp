/*
 * Records each requested URL, empty ones included, and returns true for non-empty ones.
 */
#include "engine/ui/UrlOpener.h"

namespace engine {

UrlOpener* UrlOpener::getInstance() {
    static UrlOpener instance;
    return &instance;
}

bool UrlOpener::openURL(const std::string& url) {
    opened_.push_back(url);
    return !url.empty();
}

}  // namespace engine
