#pragma once
// The player model's records of chat lines, notices and mails, and their reading from web answers.
#include <rapidjson/document.h>

#include <string>
#include <vector>

struct _cMsg {
    int aid = 0;
    std::string name;
    std::string msg;
    int officer = 0;
    int level = 0;
    int mark = 0;
};

struct _NoticeInfo {
    int id = 0;
    std::string name;
    int tag = 0;
    int type = 0;
    std::string title;
    std::string content;
    std::string content_time;
    std::string tips;
    int status = 0;
};

struct _MailInfo {
    int id = 0;
    int gid = 0;
    int from_id = 0;
    std::string from_name;
    std::string title;
    std::string content;
    std::string ctime;
    int status = 0;
};

namespace PlayerRecords {
// Fill from a non-empty array; answers false (out untouched) for anything else.
bool readNotices(const rapidjson::Value& value, std::vector<_NoticeInfo>& out);
bool readMails(const rapidjson::Value& value, std::vector<_MailInfo>& out);
}  // namespace PlayerRecords
