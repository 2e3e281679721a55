/*
 * One shared object, reached through getInstance(), drives the login; sendAuthRequest() runs
 * registration and request in that order.
 */
#pragma once
// WeChat login through the host.
class SocialUtils {
public:
    static SocialUtils* getInstance();
    void sendAuthRequest();
    void registerWeixin();
    void registerWeixinForAndroid(char* appId);
    void sendAndroidAuthRequest();
    void pushLoginMsgs(const char* code, const char* state);
    bool isWxInstalled() const { return true; }
    void concatMp() {}
    void shareToFriend() {}
    void shareToWeixin() {}
    void shareToWeixinForAndroid() {}
    void destroy() {}
    void destroyForAndroid() {}

private:
    // Private, so outside code cannot construct its own.
    SocialUtils() = default;
};
