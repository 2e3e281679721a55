#pragma once
// One-line printf-style log; tests capture it through a sink.
#include <functional>
#include <string>

namespace engine {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A null sink restores stderr. The sink receives one line without the trailing newline.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
