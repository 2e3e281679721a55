#pragma once
// SMS verification codes through the host; the host's result arrives as the custom event "onMobCodeSaved".
#include <functional>

namespace engine {
class CustomListener;
}

class MobUtils {
public:
    static MobUtils* getInstance();
    void init() {}
    void getMobCode(const char* phone);
    void commitMobCode(const char* first, const char* second, std::function<void(bool)> callback);
    // Raised by the host entry point.
    static void raiseMobCodeSaved(int result);

    std::function<void(bool)> codeCallback;

private:
    MobUtils() = default;
    void listen();
    engine::CustomListener* m_listener = nullptr;
};
