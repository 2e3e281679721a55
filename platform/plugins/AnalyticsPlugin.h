#pragma once
// The analytics plug-in: session tracking. This stand-in records what it was asked to do.
#include <string>
#include <vector>

#include "plugins/PluginProtocol.h"

namespace anysdk {
namespace framework {

class AnalyticsPlugin : public PluginProtocol {
public:
    AnalyticsPlugin() : PluginProtocol("analytics") {}

    void startSession();
    void stopSession();

    bool isSessionActive() const { return active_; }
    // "startSession" / "stopSession", in call order.
    const std::vector<std::string>& calls() const { return calls_; }

private:
    bool active_ = false;
    std::vector<std::string> calls_;
};

}  // namespace framework
}  // namespace anysdk
