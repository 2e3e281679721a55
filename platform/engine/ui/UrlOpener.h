#pragma once
// Opening a URL in the platform browser: recorded only.
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    static UrlOpener* getInstance();
    bool openURL(const std::string& url);
    const std::vector<std::string>& opened() const { return opened_; }
    void reset() { opened_.clear(); }

private:
    UrlOpener() = default;
    std::vector<std::string> opened_;
};

}  // namespace engine
