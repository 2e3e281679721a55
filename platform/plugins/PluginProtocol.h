#pragma once
// Base of every channel plug-in.
#include <string>

namespace anysdk {
namespace framework {

class PluginProtocol {
public:
    explicit PluginProtocol(std::string name) : name_(std::move(name)) {}
    virtual ~PluginProtocol() = default;
    PluginProtocol(const PluginProtocol&) = delete;
    PluginProtocol& operator=(const PluginProtocol&) = delete;

    const std::string& getPluginName() const { return name_; }

private:
    std::string name_;
};

// Present for the channel set but never called by the client.
class UserPlugin : public PluginProtocol {
    using PluginProtocol::PluginProtocol;
};
class PaymentPlugin : public PluginProtocol {
    using PluginProtocol::PluginProtocol;
};
class AdsPlugin : public PluginProtocol {
    using PluginProtocol::PluginProtocol;
};
class PushPlugin : public PluginProtocol {
    using PluginProtocol::PluginProtocol;
};
class SharePlugin : public PluginProtocol {
    using PluginProtocol::PluginProtocol;
};
class SocialPlugin : public PluginProtocol {
    using PluginProtocol::PluginProtocol;
};

}  // namespace framework
}  // namespace anysdk
