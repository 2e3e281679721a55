#include "HttpSign.h"

#include "MD5.h"
#include "TMSystem.h"

namespace HttpSign {

char toHex(int value) {
    value &= 15;
    return char(value < 10 ? '0' + value : 'A' + value - 10);
}

std::string URLEncode(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(toHex(c >> 4));
            out.push_back(toHex(c & 15));
        }
    }
    return out;
}

namespace {
std::string clipGroup(std::string group) {
    if (group.size() >= kGroupRoom) group = TMSystem::cutUtf8(group, kGroupRoom - 1);
    return group;
}

void appendParams(std::string& out, const Params& params, bool leadingAmp) {
    bool first = !leadingAmp;
    for (const auto& kv : params) {
        if (!first) out += '&';
        first = false;
        out += kv.first;
        out += '=';
        out += kv.second;
    }
}
}  // namespace

std::string versionGroup(const std::string& versionName, const std::string& model, const std::string& lineNumber,
                         const std::string& ident) {
    return clipGroup("v=" + versionName + "_._" + URLEncode(model) + "_._" + URLEncode(lineNumber) +
                     "&ident=" + ident);
}

std::string deviceGroup(const std::string& uuid, const std::string& sim, const std::string& deviceId) {
    return clipGroup("d=" + uuid + "_._" + sim + "_._" + deviceId);
}

std::string buildQuery(const Params& own, const std::string& channel, const Params& afterChannel,
                       const std::string& ts, const std::string& vgroup, const std::string& dgroup,
                       const std::string& token) {
    std::string q;
    appendParams(q, own, false);
    q += "&channel=";
    q += channel;
    appendParams(q, afterChannel, true);
    q += "&ts=";
    q += ts;
    q += '&';
    q += vgroup;
    q += '&';
    q += dgroup;
    q += "&token=";
    q += token;
    return q;
}

std::string sign(const std::string& query) { return MD5::hex(query); }

std::string signedUrl(const std::string& base, const std::string& path, const std::string& query) {
    return base + path + query + "&sign=" + sign(query);
}

std::string productDigest(const std::string& productCode, const std::string& text) {
    return MD5::hex(productCode + text);
}

}  // namespace HttpSign
