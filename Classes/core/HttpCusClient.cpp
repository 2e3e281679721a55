#include "HttpCusClient.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "CoreConfig.h"
#include "CoreUi.h"
#include "GetUuid.h"
#include "SecureSettings.h"
#include "VersionTool.h"
#include "engine/core/Log.h"
#include "engine/ui/FileSystem.h"
#include "engine/ui/HttpClient.h"
#include "engine/ui/HttpRequest.h"
#include "engine/ui/Settings.h"
#include "engine/ui/TextureCache.h"

namespace {
engine::Settings* settings() {
    return engine::Settings::getInstance();
}
std::string dec(long long v) {
    return std::to_string(v);
}
}  // namespace

HttpCusClient* HttpCusClient::getInstance() {
    static HttpCusClient* instance = nullptr;
    if (!instance) {
        instance = new HttpCusClient();
        instance->init();
    }
    return instance;
}

HttpCusClient::HttpCusClient() {
    m_nApiUrl = settings()->getStringForKey("jsonhost");
    char ts[32];
    std::snprintf(ts, sizeof ts, "%ld", long(std::time(nullptr)));
    m_ts = ts;
}

void HttpCusClient::init() {
    m_nApiUrl = settings()->getStringForKey("jsonhost");
    engine::log("HttpCusClient init  m_nApiUrl : %s", m_nApiUrl.c_str());
}

std::string HttpCusClient::getToken() {
    m_nApiUrl = settings()->getStringForKey("jsonhost");
    return HttpSign::productDigest(CoreConfig::productCode(), m_ts);
}

std::string HttpCusClient::getChannel() {
    return VersionTool::getInstance()->getChannel();
}

void HttpCusClient::getVparam(char* buffer) {
    VersionTool* v = VersionTool::getInstance();
    std::string group =
        HttpSign::versionGroup(v->getAppVersion(), v->getDevPlatform(), v->getDevVersion(), v->getAppIdent());
    std::memcpy(buffer, group.data(), group.size());
    buffer[group.size()] = '\0';
}

void HttpCusClient::getDparam(char* buffer) {
    GetUuid* u = GetUuid::getInstance();
    std::string group = HttpSign::deviceGroup(u->getDevUUID(), u->getSim(), u->getDeviceid());
    std::memcpy(buffer, group.data(), group.size());
    buffer[group.size()] = '\0';
}

void HttpCusClient::sendRequest(const std::string& url, const std::string& tag, Completion done,
                                const std::string* postBody) {
    auto* request = new engine::HttpRequest();
    request->setRequestType(postBody ? engine::HttpRequest::Type::POST : engine::HttpRequest::Type::GET);
    request->setUrl(url);
    request->setTag(tag);
    if (postBody)
        request->setRequestData(postBody->data(), postBody->size());
    request->setResponseCallback(this, done);
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void HttpCusClient::sendMsg(const std::string& url, const std::string& tag) {
    sendRequest(url, tag, &HttpCusClient::onHttpCompleted);
}

std::string HttpCusClient::signedUrl(const std::string& path, const HttpSign::Params& own,
                                     const HttpSign::Params& afterChannel) {
    std::string token = getToken();
    std::string channel = getChannel();
    char vparam[HttpSign::kGroupRoom] = {0};
    char dparam[HttpSign::kGroupRoom] = {0};
    getVparam(vparam);
    getDparam(dparam);
    std::string query = HttpSign::buildQuery(own, channel, afterChannel, m_ts, vparam, dparam, token);
    return HttpSign::signedUrl(m_nApiUrl, path, query);
}

void HttpCusClient::sendSigned(const std::string& path, const HttpSign::Params& own, const std::string& tag,
                               const HttpSign::Params& afterChannel) {
    sendMsg(signedUrl(path, own, afterChannel), tag);
}

HttpSign::Params HttpCusClient::idAndToken() {
    return {{"gid", dec(settings()->getIntegerForKey("accountId"))},
            {"usertoken", SecureSettings::getSecret("usertoken")}};
}

void HttpCusClient::getHost() {
    sendMsg("https://" + CoreConfig::routeHost() + "/dt/mw5", "checkhost");
}

// ---- requests ------------------------------------------------------------------------------------

void HttpCusClient::sendLoginPhoneWithToken(const std::string& phone, const std::string& phoneToken) {
    sendSigned("/auth/login/2?",
               {{"buildcode", VersionTool::getInstance()->getAppVerCode()},
                {"authphone", phone},
                {"authtoken", phoneToken}},
               "sendLoginPhoneWithToken");
}

void HttpCusClient::sendLoginPhone(const std::string& phone, const std::string& code) {
    sendSigned("/auth/login/2?",
               {{"buildcode", VersionTool::getInstance()->getAppVerCode()},
                {"phone", URLEncode(phone)},
                {"vercode", URLEncode(code)}},
               "sendLoginPhone");
}

void HttpCusClient::sendBindPhone(const std::string& phone, const std::string& code) {
    HttpSign::Params p = idAndToken();
    p.push_back({"buildcode", VersionTool::getInstance()->getAppVerCode()});
    p.push_back({"phone", URLEncode(phone)});
    p.push_back({"vercode", URLEncode(code)});
    sendSigned("/auth/bind?", p, "sendBindPhone");
}

void HttpCusClient::sendLoginWechat(const std::string& code) {
    VersionTool* v = VersionTool::getInstance();
    sendSigned("/auth/register/6?", {{"buildcode", v->getAppVerCode()}, {"authcode", code}}, "sendLoginWx",
               {{"ident", v->getAppIdent()}});
}

void HttpCusClient::sendLoginWechatWithOpenid(const std::string& openid) {
    VersionTool* v = VersionTool::getInstance();
    sendSigned("/auth/register/6?", {{"buildcode", v->getAppVerCode()}, {"openid", openid}},
               "sendLoginWechatWithOpenid", {{"ident", v->getAppIdent()}});
}

void HttpCusClient::sendQuickLogin() {
    std::string code = VersionTool::getInstance()->getAppVerCode();
    sendSigned("/auth/register/1?", {{"buildcode", code}, {"vercode", code}}, "QuickLogin");
}

void HttpCusClient::sendNormalLogin(const std::string& name, const std::string& password) {
    settings()->setStringForKey("acc", name);
    // The password is kept only in protected form, and only while remember-password is on.
    int remember = settings()->getIntegerForKey("PWDremb", 2);
    if (remember == 1 || remember == 2)
        SecureSettings::setSecret("pwd", password);
    else
        SecureSettings::removeSecret("pwd");
    std::string digest = HttpSign::productDigest(CoreConfig::productCode(), password);
    sendSigned("/auth/login/0?",
               {{"vercode", VersionTool::getInstance()->getAppVerCode()},
                {"name", URLEncode(name)},
                {"pwd", URLEncode(digest)}},
               "NormalLogin");
}

void HttpCusClient::sendResetPasswdCheck(const std::string& name, int question, const std::string& answer) {
    sendSigned("/auth/resetpasswd/check?",
               {{"name", URLEncode(name)}, {"pwdq", dec(question)}, {"pwda", URLEncode(answer)}},
               "resetpasswdCheck");
}

void HttpCusClient::sendResetPasswd(const std::string& password) {
    sendSigned("/auth/resetpasswd/reset?",
               {{"gid", dec(settings()->getIntegerForKey("resetaccid"))},
                {"usertoken", SecureSettings::getSecret("resetusertoken")},
                {"pwd", URLEncode(password)}},
               "resetpasswdSet");
}

void HttpCusClient::requireOrder(int accountId, const std::string& productId) {
    sendSigned("/genorder?",
               {{"buildcode", VersionTool::getInstance()->getAppVerCode()},
                {"gid", dec(accountId)},
                {"product", productId},
                {"usertoken", SecureSettings::getSecret("usertoken")}},
               "requireOrder");
}

void HttpCusClient::sendSmscallback(const std::string& orderId, const std::string& productId,
                                    const std::string&) {
    sendSigned("/smsnotice?",
               {{"gid", dec(settings()->getIntegerForKey("accountId"))},
                {"orderid", orderId},
                {"product", productId},
                {"usertoken", SecureSettings::getSecret("usertoken")}},
               "Smscallback");
}

void HttpCusClient::CheckUpdate() {
    sendSigned("/checkupdate?", {{"verCode", VersionTool::getInstance()->getAppVerCode()}}, "checkupdate");
}

void HttpCusClient::treeGet() {
    sendSigned("/tree/get?", idAndToken(), "treeGet");
}
void HttpCusClient::treeDo() {
    sendSigned("/tree/do?", idAndToken(), "treeDo");
}
void HttpCusClient::requireCardInfos() {
    sendSigned("/card/check?", idAndToken(), "cardCheck");
}
void HttpCusClient::requireCardRewards() {
    sendSigned("/card/get?", idAndToken(), "cardGet");
}
void HttpCusClient::requireSslextInfo() {
    sendSigned("/game/sslext?", idAndToken(), "requireSslextInfo");
}
void HttpCusClient::getRank(const std::string& type) {
    sendSigned("/rank/" + type + "?", idAndToken(), "sendRank" + type);
}
void HttpCusClient::requireZadanRank() {
    sendSigned("/game/zadanrank?", idAndToken(), "requireZadanRank");
}
void HttpCusClient::requireZadanMsglist() {
    sendSigned("/game/zadanmsg?", idAndToken(), "requireZadanMsglist");
}
void HttpCusClient::getWarRanks() {
    sendSigned("/game/warrank?", idAndToken(), "sendRankWARranks");
}
void HttpCusClient::requireNotice() {
    sendSigned("/gmnotice?", idAndToken(), "requireNotice");
}
void HttpCusClient::requireBairenSeat() {
    sendSigned("/game/warseat?", idAndToken(), "requireWarSeat");
}
void HttpCusClient::requireMail() {
    sendSigned("/mails/list?", idAndToken(), "requireMail");
}
void HttpCusClient::requireMailCount() {
    sendSigned("/mails/count?", idAndToken(), "requireMailCount");
}

void HttpCusClient::requireMailRead(int mailId) {
    HttpSign::Params p{{"mailid", dec(mailId)}};
    for (auto& kv : idAndToken()) p.push_back(kv);
    sendSigned("/mails/read?", p, "requireMailRead");
}

void HttpCusClient::requireWechatPrepay(const std::string& orderId) {
    // The order id comes from the web service; it must not change the path.
    sendSigned("/auth/" + URLEncode(orderId) + "/wxprepay?", idAndToken(), "requireWechatPrepay");
}

void HttpCusClient::requireAndroidOrder(int accountId, const std::string& productId, int payType) {
    std::string url = signedUrl("/genorder?", {{"gid", dec(accountId)},
                                               {"paytype", dec(payType)},
                                               {"product", productId},
                                               {"usertoken", SecureSettings::getSecret("usertoken")}});
    sendRequest(url, dec(payType), &HttpCusClient::onAndroidOrderHttpCompleted);
}

void HttpCusClient::sendMailNormal(int targetId, const std::string& text) {
    HttpSign::Params p{{"toid", dec(targetId)}};
    for (auto& kv : idAndToken()) p.push_back(kv);
    std::string url = signedUrl("/mails/send?", p);
    std::string body = URLEncode(text);
    sendRequest(url, "sendMailNormal", &HttpCusClient::onHttpCompleted, &body);
    CoreUi::setBusy(true);
}

void HttpCusClient::imgUpload(const std::string& path) {
    std::string url = signedUrl("/iosupload?", idAndToken());
    if (url.size() > kMaxUploadUrl) {
        engine::log("imgUpload: request address too long, not sent");
        return;
    }
    std::vector<unsigned char> bytes;
    if (!engine::FileSystem::getInstance()->getDataFromFile(path, bytes)) {
        engine::log("imgUpload: cannot read the picture");
        return;
    }
    std::string body = HttpSign::base64(bytes.data(), bytes.size());
    sendRequest(url, "uploadimg", &HttpCusClient::onHttpCompleted, &body);
}
