/*
 * Carries WeChat login between the host activity and the web client: the app id is registered
 * first, then authorisation is requested. A code handed to pushLoginMsgs goes on to HttpCusClient.
 */
#include "SocialUtils.h"

#include <cstring>
#include <string>

#include "CPlayer.h"
#include "HostCall.h"
#include "HttpCusClient.h"
#include "TMSystem.h"
#include "engine/core/Log.h"

SocialUtils* SocialUtils::getInstance() {
    static SocialUtils instance;
    return &instance;
}

void SocialUtils::sendAuthRequest() {
    registerWeixin();
    sendAndroidAuthRequest();
}

void SocialUtils::registerWeixin() {
    char appId[128];
    // One byte stays free for the terminator, so at most 127 bytes of the id are copied, cut
    // between whole characters.
    std::string id = TMSystem::cutUtf8(CPlayer::getInstance()->getWxid(), sizeof appId - 1);
    std::memcpy(appId, id.data(), id.size());
    appId[id.size()] = '\0';
    engine::log("<--register weixin to android-->");
    registerWeixinForAndroid(appId);
}

void SocialUtils::registerWeixinForAndroid(char* appId) {
    engine::log("called Android rtnActivity");
    // Without this method registration is skipped, yet sendAuthRequest still goes on to its
    // request.
    if (!HostCall::hasActivityMethod("registerWx", "(Ljava/lang/String;)V"))
        return;
    engine::log("called Android registerWx");
    HostCall::activityVoid("registerWx", "(Ljava/lang/String;)V", {appId});
}

void SocialUtils::sendAndroidAuthRequest() {
    HostCall::activityVoid("sendAuthRequest", "()V");
}

void SocialUtils::pushLoginMsgs(const char* code, const char* state) {
    // The authorisation code is a credential: it is not logged.
    engine::log("get user code : %s,stat : %s ", code && *code ? "(received)" : "(empty)",
                state ? state : "");
    // A null code is sent as an empty string.
    HttpCusClient::getInstance()->sendLoginWechat(code ? code : "");
}
