#include "PlayerRecords.h"

#include "JsonRead.h"

namespace PlayerRecords {

using namespace JsonRead;

bool readNotices(const rapidjson::Value& value, std::vector<_NoticeInfo>& out) {
    if (!value.IsArray() || value.Empty())
        return false;
    out.clear();
    for (const auto& e : value.GetArray()) {
        _NoticeInfo n;
        n.name = stringOr(&e, "name");
        n.title = stringOr(&e, "title");
        n.content = stringOr(&e, "content");
        n.content_time = stringOr(&e, "content_time");
        n.tips = stringOr(&e, "tips");
        n.id = intOr(&e, "id", 0);
        n.tag = intOr(&e, "tag", 0);
        n.type = intOr(&e, "type", 0);
        n.status = intOr(&e, "status", 0);
        out.push_back(std::move(n));
    }
    return true;
}

bool readMails(const rapidjson::Value& value, std::vector<_MailInfo>& out) {
    if (!value.IsArray() || value.Empty())
        return false;
    out.clear();
    for (const auto& e : value.GetArray()) {
        _MailInfo m;
        m.title = stringOr(&e, "title");
        m.content = stringOr(&e, "content");
        m.ctime = stringOr(&e, "ctime");
        m.from_name = stringOr(&e, "from_name");
        m.id = intOr(&e, "id", 0);
        m.gid = intOr(&e, "gid", 0);
        m.from_id = intOr(&e, "from_id", 0);
        m.status = intOr(&e, "status", 0);
        out.push_back(std::move(m));
    }
    return true;
}

}  // namespace PlayerRecords
