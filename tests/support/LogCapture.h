#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace pelorin {
namespace test {

// Captures engine::log lines from install until uninstall (thread-safe).
class LogCapture {
public:
    void install();
    void uninstall();
    std::vector<std::string> lines() const;
    // Every line, each followed by a newline.
    std::string all() const;
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Captures for the scope it lives in.
class ScopedLogCapture : public LogCapture {
public:
    ScopedLogCapture() { install(); }
    ~ScopedLogCapture() { uninstall(); }
};

}  // namespace test
}  // namespace pelorin
