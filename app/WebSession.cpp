#include "WebSession.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "Client.h"
#include "CoreConfig.h"
#include "HttpCusClient.h"
#include "JsonRead.h"
#include "TourDialogs.h"
#include "VersionTool.h"
#include "engine/engine.h"

namespace app {

namespace {
constexpr double kAnswerSeconds = 10;
}  // namespace

WebSession::WebSession(Client& c)
    : c_(c), base_(engine::Settings::getInstance()->getStringForKey("jsonhost")) {}

bool WebSession::login(const TourPlayer* p, std::string& error) {
    rapidjson::Document answer;
    if (p) {
        const std::string digest = HttpSign::productDigest(CoreConfig::productCode(), p->password);
        if (!call("/auth/login/0?", {{"name", p->name}, {"pwd", digest}}, nullptr, answer, error))
            return false;
    } else {
        const std::string code = VersionTool::getInstance()->getAppVerCode();
        if (!call("/auth/register/1?", {{"buildcode", code}, {"vercode", code}}, nullptr, answer, error))
            return false;
    }
    const rapidjson::Value* info = JsonRead::object(&answer, "info");
    nickname_ = JsonRead::stringOr(info, "nickname");
    std::string token;
    if (!JsonRead::getInt(info, "gid", gid_) || !JsonRead::getString(info, "token", token) || gid_ <= 0) {
        error = "the login answer has no account";
        return false;
    }
    token_ = token;
    // The game server's address; a login without one is still a web session.
    servip_ = JsonRead::stringOr(info, "servip");
    const std::string port = JsonRead::stringOr(info, "servport");
    char* end = nullptr;
    const long n = port.empty() ? 0 : std::strtol(port.c_str(), &end, 10);
    servport_ = end && *end == '\0' && n > 0 && n <= 65535 ? static_cast<int>(n) : 0;
    servid_ = JsonRead::intOr(info, "servid", 0);
    return true;
}

bool WebSession::userMails(std::vector<Mail>& out, std::string& error) {
    rapidjson::Document answer;
    if (!call("/mails/list?", mine(), nullptr, answer, error))
        return false;
    out.clear();
    const rapidjson::Value* list = JsonRead::array(JsonRead::object(&answer, "lists"), "userList");
    if (!list)
        return true;
    for (const auto& m : list->GetArray()) {
        Mail mail;
        mail.id = JsonRead::intOr(&m, "id", 0);
        mail.from = JsonRead::intOr(&m, "from_id", 0);
        mail.status = JsonRead::intOr(&m, "status", 0);
        mail.content = JsonRead::stringOr(&m, "content");
        out.push_back(mail);
    }
    return true;
}

bool WebSession::read(int mailId, std::string& error) {
    rapidjson::Document answer;
    HttpSign::Params p{{"mailid", std::to_string(mailId)}};
    for (auto& kv : mine()) p.push_back(kv);
    return call("/mails/read?", p, nullptr, answer, error);
}

bool WebSession::send(int to, const std::string& text, std::string& error) {
    rapidjson::Document answer;
    HttpSign::Params p{{"toid", std::to_string(to)}};
    for (auto& kv : mine()) p.push_back(kv);
    const std::string body = HttpSign::URLEncode(text);
    return call("/mails/send?", p, &body, answer, error);
}

HttpSign::Params WebSession::mine() const {
    return {{"gid", std::to_string(gid_)}, {"usertoken", token_}};
}

std::string WebSession::signedUrl(const std::string& path, const HttpSign::Params& own) const {
    // A timestamp of this session and the token made from it; the groups are the client's.
    HttpCusClient* web = HttpCusClient::getInstance();
    const std::string ts = std::to_string(static_cast<long long>(std::time(nullptr)));
    const std::string token = HttpSign::productDigest(CoreConfig::productCode(), ts);
    char vgroup[HttpSign::kGroupRoom] = {0};
    char dgroup[HttpSign::kGroupRoom] = {0};
    web->getVparam(vgroup);
    web->getDparam(dgroup);
    return HttpSign::signedUrl(base_, path,
                               HttpSign::buildQuery(own, web->getChannel(), {}, ts, vgroup, dgroup, token));
}

bool WebSession::call(const std::string& path, const HttpSign::Params& own, const std::string* body,
                      rapidjson::Document& answer, std::string& error) {
    auto result = std::make_shared<std::string>();
    auto finished = std::make_shared<bool>(false);
    auto* request = new engine::HttpRequest();
    request->setRequestType(body ? engine::HttpRequest::Type::POST : engine::HttpRequest::Type::GET);
    request->setUrl(signedUrl(path, own));
    if (body)
        request->setRequestData(body->data(), body->size());
    request->setResponseCallback([result, finished](engine::HttpClient*, engine::HttpResponse* r) {
        *finished = true;
        if (r && r->isSucceed())
            result->assign(r->getResponseBody().begin(), r->getResponseBody().end());
    });
    engine::HttpClient::getInstance()->send(request);
    request->release();
    if (!c_.pumpUntil([finished] { return *finished; }, kAnswerSeconds) || result->empty()) {
        error = "no answer to " + path;
        return false;
    }
    answer.Parse(result->c_str(), result->size());
    int code = -1;
    if (answer.HasParseError() || !JsonRead::getInt(&answer, "code", code) || code != 0) {
        error = path + " answered " + JsonRead::stringOr(&answer, "msg", "something unreadable");
        return false;
    }
    return true;
}

}  // namespace app
