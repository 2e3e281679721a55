#pragma once
// Faults that tests ask the peers to make, per request path or for every path.
#include <rapidjson/document.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace webservice {

enum class FaultKind {
    Status,          // answer with HTTP status `status` and a short text body
    MalformedJson,   // the normal answer cut short, so it does not parse
    RemoveMember,    // the normal answer without `member`
    RetypeMember,    // `member` present but of another JSON kind
    DropConnection,  // close the connection without any answer
    Delay,           // wait `delayMs` (bounded by kMaxDelayMs), then answer normally
};

constexpr int kMaxDelayMs = 10000;

struct Fault {
    FaultKind kind = FaultKind::Status;
    int status = 500;
    std::string member;  // dotted path into the answer, e.g. "info.gid" or "info.0.nick"
    int delayMs = 0;
    int times = 0;  // how many answers it hits; 0 = until cleared

    static Fault withStatus(int s) { return make(FaultKind::Status, s, "", 0); }
    static Fault malformedJson() { return make(FaultKind::MalformedJson, 0, "", 0); }
    static Fault removeMember(const std::string& m) { return make(FaultKind::RemoveMember, 0, m, 0); }
    static Fault retypeMember(const std::string& m) { return make(FaultKind::RetypeMember, 0, m, 0); }
    static Fault dropConnection() { return make(FaultKind::DropConnection, 0, "", 0); }
    static Fault delay(int ms) { return make(FaultKind::Delay, 0, "", ms); }
    Fault hits(int n) const {
        Fault f = *this;
        f.times = n;
        return f;
    }

private:
    static Fault make(FaultKind k, int s, const std::string& m, int ms) {
        Fault f;
        f.kind = k;
        f.status = s;
        f.member = m;
        f.delayMs = ms;
        return f;
    }
};

inline constexpr const char* kAllPaths = "*";

class FaultTable {
public:
    // path is the request path ("/auth/login/0") or kAllPaths; a later set replaces an earlier one.
    void set(const std::string& path, const Fault& fault);
    void clear();
    // The fault that hits this request (a path entry before the catch-all); counts it down.
    std::optional<Fault> take(const std::string& path);

private:
    std::mutex mutex_;
    std::map<std::string, Fault> faults_;
};

// RemoveMember / RetypeMember on a parsed answer; false when the member is not there.
bool applyMemberFault(const Fault& fault, rapidjson::Document& doc);

// MalformedJson: a prefix of the text that cannot parse.
std::string breakJson(const std::string& json);

}  // namespace webservice
