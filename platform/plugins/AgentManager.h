#pragma once
// The plug-in agent: loads the channel's plug-ins and hands them out. Main thread only.
#include <memory>

#include "plugins/AnalyticsPlugin.h"

namespace anysdk {
namespace framework {

class AgentManager {
public:
    static AgentManager* getInstance();

    // Loads every plug-in of the channel; a second call keeps the loaded ones.
    void loadAllPlugins();
    void unloadAllPlugins();

    // Null until the plug-ins are loaded.
    AnalyticsPlugin* getAnalyticsPlugin() const { return analytics_.get(); }

private:
    AgentManager() = default;
    std::unique_ptr<AnalyticsPlugin> analytics_;
};

}  // namespace framework
}  // namespace anysdk
