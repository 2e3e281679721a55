#include "HttpSign.h"

#include <cstring>

#include "MD5.h"
#include "TMSystem.h"

namespace HttpSign {

char toHex(int value) {
    value &= 15;
    return char(value < 10 ? '0' + value : 'A' + value - 10);
}

namespace {
// Letters and digits go as they are, and so do the characters of `keep`; every other byte is escaped.
std::string percentEncode(const std::string& text, const char* keep) {
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
            (c != 0 && std::strchr(keep, c))) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(toHex(c >> 4));
            out.push_back(toHex(c & 15));
        }
    }
    return out;
}

// Only what cannot stand in a query value is escaped; unreserved characters go as they are, so the
// signed text keeps the host's device values.
std::string queryValue(const std::string& text) {
    return percentEncode(text, "-._~");
}
}  // namespace

std::string URLEncode(const std::string& text) {
    return percentEncode(text, "");
}

namespace {
std::string clipGroup(std::string group) {
    if (group.size() >= kGroupRoom)
        group = TMSystem::cutUtf8(group, kGroupRoom - 1);
    // Never end inside an escape: "%2" alone is not a URL.
    const size_t escape = group.find('%', group.size() < 2 ? 0 : group.size() - 2);
    if (escape != std::string::npos)
        group.resize(escape);
    return group;
}

void appendParams(std::string& out, const Params& params, bool leadingAmp) {
    bool first = !leadingAmp;
    for (const auto& kv : params) {
        if (!first)
            out += '&';
        first = false;
        out += kv.first;
        out += '=';
        out += kv.second;
    }
}
}  // namespace

std::string versionGroup(const std::string& versionName, const std::string& model,
                         const std::string& lineNumber, const std::string& ident) {
    return clipGroup("v=" + versionName + "_._" + URLEncode(model) + "_._" + URLEncode(lineNumber) +
                     "&ident=" + ident);
}

std::string deviceGroup(const std::string& uuid, const std::string& sim, const std::string& deviceId) {
    return clipGroup("d=" + queryValue(uuid) + "_._" + queryValue(sim) + "_._" + queryValue(deviceId));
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

std::string sign(const std::string& query) {
    return MD5::hex(query);
}

std::string signedUrl(const std::string& base, const std::string& path, const std::string& query) {
    return base + path + query + "&sign=" + sign(query);
}

std::string productDigest(const std::string& productCode, const std::string& text) {
    return MD5::hex(productCode + text);
}

}  // namespace HttpSign

namespace HttpSign {

std::string base64(const unsigned char* data, size_t length) {
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < length; i += 3) {
        uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (i < length) {
        uint32_t v = uint32_t(data[i]) << 16 | (i + 1 < length ? uint32_t(data[i + 1]) << 8 : 0);
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += i + 1 < length ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string withoutQuery(const std::string& url) {
    size_t q = url.find('?');
    return q == std::string::npos ? url : url.substr(0, q);
}

}  // namespace HttpSign
