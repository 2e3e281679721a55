#pragma once
// The web-service client: one operation per request, signing, and the completion handlers.
#include <rapidjson/document.h>

#include <set>
#include <string>

#include "HttpSign.h"
#include "engine/core/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
class HttpRequest;
}  // namespace engine

class HttpCusClient : public engine::Ref {
public:
    static HttpCusClient* getInstance();
    void init();

    std::string getTS() const { return m_ts; }
    std::string getToken();
    std::string getSign(const std::string& query) { return HttpSign::sign(query); }
    std::string getChannel();
    void getVparam(char* buffer);  // 128 bytes
    void getDparam(char* buffer);  // 128 bytes
    static std::string URLEncode(const std::string& text) { return HttpSign::URLEncode(text); }
    static char toHex(int value) { return HttpSign::toHex(value); }
    const std::string& apiUrl() const { return m_nApiUrl; }

    void sendMsg(const std::string& url, const std::string& tag);
    void getHost();
    void imgOtherHttpRequest(int accountId);
    void imgRkHttpRequest(int accountId);
    void imgWARHttpRequest(int accountId);

    // Requests.
    void sendLoginPhoneWithToken(const std::string& phone, const std::string& phoneToken);
    void sendLoginPhone(const std::string& phone, const std::string& code);
    void sendBindPhone(const std::string& phone, const std::string& code);
    void sendLoginWechat(const std::string& code);
    void sendLoginWechatWithOpenid(const std::string& openid);
    void sendQuickLogin();
    void sendNormalLogin(const std::string& name, const std::string& password);
    void sendResetPasswdCheck(const std::string& name, int question, const std::string& answer);
    void sendResetPasswd(const std::string& password);
    void requireOrder(int accountId, const std::string& productId);
    void sendSmscallback(const std::string& orderId, const std::string& productId, const std::string& number);
    void CheckUpdate();
    void treeGet();
    void treeDo();
    void requireCardInfos();
    void requireCardRewards();
    void requireSslextInfo();
    void getRank(const std::string& type);
    void requireZadanRank();
    void requireZadanMsglist();
    void getWarRanks();
    void requireNotice();
    void requireBairenSeat();
    void requireMail();
    void requireMailCount();
    void requireMailRead(int mailId);
    void requireWechatPrepay(const std::string& orderId);
    void requireAndroidOrder(int accountId, const std::string& productId, int payType);
    void sendMailNormal(int targetId, const std::string& text);
    void imgUpload(const std::string& path);

    // Completions (main thread).
    void onHttpCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onAndroidOrderHttpCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onHttpRequestOtherImageCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onHttpRequestRkImageCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onHttpRequestWARImageCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // The answer handling without the transport, for a body that arrived under a tag.
    void handleAnswer(const std::string& tag, bool transportOk, long status, const char* body, size_t length,
                      const std::string& errorText = std::string());
    void handleOrderAnswer(const std::string& tag, bool transportOk, long status, const char* body,
                           size_t length, const std::string& errorText = std::string());

    static constexpr size_t kMaxUploadUrl = 1023;

private:
    HttpCusClient();

    // Common tail, signature and sending of a signed GET under the general completion.
    std::string signedUrl(const std::string& path, const HttpSign::Params& own,
                          const HttpSign::Params& afterChannel = HttpSign::Params());
    void sendSigned(const std::string& path, const HttpSign::Params& own, const std::string& tag,
                    const HttpSign::Params& afterChannel = HttpSign::Params());
    HttpSign::Params idAndToken();
    using Completion = void (HttpCusClient::*)(engine::HttpClient*, engine::HttpResponse*);
    // A GET of url under tag, or a POST when a body is given; done receives the answer.
    void sendRequest(const std::string& url, const std::string& tag, Completion done,
                     const std::string* postBody = nullptr);

    void loginAnswer(const std::string& tag, const rapidjson::Value* info);
    void versionCheck(const rapidjson::Value* info);
    void cardCheck(const rapidjson::Value* info);
    void cardGet(const rapidjson::Value* info);
    void openPaymentPage(const std::string& url);
    bool decodeAvatar(engine::HttpResponse* response, bool logFailures, int& id, void*& texture);

    std::string m_nApiUrl;
    std::string m_ts;
    // Accounts whose avatar is being fetched: one request each, however many notices name them.
    std::set<std::string> m_avatarsInFlight;
};
