/*
 * Collects engine log lines in a vector through a sink that install registers. The sink and the
 * readers take the same mutex, so lines may arrive from another thread while a test looks at them.
 */
#include "support/LogCapture.h"

#include "engine/core/Log.h"

namespace pelorin {
namespace test {

void LogCapture::install() {
    // The sink keeps a pointer to this object, so uninstall has to run before the object goes
    // away.
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    });
}

void LogCapture::uninstall() {
    engine::setLogSink(nullptr);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::string LogCapture::all() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    for (const auto& l : lines_) out += l + "\n";
    return out;
}

bool LogCapture::contains(const std::string& fragment) const {
    // Takes no lock itself: count locks the mutex, which is not recursive.
    return count(fragment) > 0;
}

size_t LogCapture::count(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    // Counts matching lines, so a fragment that occurs twice in one line adds one.
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos)
            ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace test
}  // namespace pelorin
