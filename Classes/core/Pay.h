#pragma once
// Payments in the host for orders the web service created.
class Pay {
public:
    static Pay* getInstance();
    static void payorder(const char* productId, const char* productName, const char* price,
                         const char* productName2, const char* orderId, int accountId, int payType);
    static void payForAndroid(const char* productId, const char* productName, const char* price,
                              const char* productName2, const char* orderId, int accountId, int payType);
    void WechatCZ(const char* partnerId, const char* prepayId, const char* nonceStr, const char* package,
                  const char* timeStamp, const char* sign);
    void callbackPayed() {}

private:
    Pay() = default;
};
