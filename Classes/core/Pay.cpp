#include "Pay.h"

#include <cstdio>
#include <string>

#include "CoreConfig.h"
#include "HostCall.h"
#include "engine/core/Log.h"

namespace {
std::string s(const char* p) {
    return p ? p : "";
}
const char* const kAlipaySig =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";
const char* const kWxpaySig =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
    "String;I)V";
const char* const kYtPaySig = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
const char* const kWxxczSig =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
    "String;I)V";
}  // namespace

Pay* Pay::getInstance() {
    static Pay instance;
    return &instance;
}

void Pay::payorder(const char* productId, const char* productName, const char* price,
                   const char* productName2, const char* orderId, int accountId, int payType) {
    payForAndroid(productId, productName, price, productName2, orderId, accountId, payType);
}

void Pay::payForAndroid(const char* productId, const char* productName, const char* price,
                        const char* productName2, const char* orderId, int accountId, int payType) {
    switch (payType) {
        case 1:
            HostCall::activityVoid(
                "alipay", kAlipaySig,
                {s(productId), s(productName), s(productName2), s(orderId), s(price), accountId});
            break;
        case 4: {
            char notify[128];
            std::snprintf(notify, sizeof notify, "%s/wxnotify/%s/%d", CoreConfig::webHost().c_str(),
                          s(orderId).c_str(), accountId);
            engine::log("<-start-Pay_Wxpay notify url: %s->", notify);
            engine::log("wxpay argus: %s %s %s %s %s  %s %d ", s(productId).c_str(), s(productName).c_str(),
                        s(productName2).c_str(), s(orderId).c_str(), s(price).c_str(), notify, accountId);
            if (!HostCall::hasActivityMethod("wxpay", kWxpaySig)) {
                engine::log("DO not have AppActivity pay method ");
            } else {
                engine::log("Have AppActivity wxpay method ");
                HostCall::activityVoid("wxpay", kWxpaySig,
                                       {s(productId), s(productName), s(productName2), s(orderId), s(price),
                                        std::string(notify), accountId});
            }
            engine::log("执行java-jni 方法完毕");
            break;
        }
        case 5:
            HostCall::activityVoid("ytPay", kYtPaySig,
                                   {s(orderId), s(price), s(productId), std::to_string(accountId)});
            break;
        default:
            break;
    }
}

void Pay::WechatCZ(const char* partnerId, const char* prepayId, const char* nonceStr, const char* package,
                   const char* timeStamp, const char* sign) {
    engine::log(" Try to get method WechatCZAndroid ");
    if (!HostCall::hasActivityMethod("wxxcz", kWxxczSig)) {
        engine::log("DO not have AppActivity wechatcz   method ");
        engine::log("执行java-jni 方法完毕");
        return;
    }
    engine::log("Have AppActivity wechatCZ    method ");
    HostCall::activityVoid("wxxcz", kWxxczSig,
                           {s(partnerId), s(prepayId), s(nonceStr), s(package), s(timeStamp), s(sign), 1111});
    engine::log("执行java-jni 方法完毕");
}
