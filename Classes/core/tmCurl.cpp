/*
 * Opens one TCP connection through a libcurl easy handle and moves raw bytes over it. Init drops
 * an earlier handle, checks the address and connects; after that SendBuf and RecvBuf work on the
 * same handle until Uninit or the destructor frees it. m_connected follows the state of the link:
 * Init sets it, and failed writes, a close by the peer and some read errors clear it. SendBuf
 * blocks until all bytes are written or a wait runs out, while RecvBuf reports an idle socket at
 * once.
 */
#include "tmCurl.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>

#include <cstdio>
#include <cstring>
#include <string>

tmCurl::~tmCurl() {
    Uninit();
}

namespace {
// An IPv6 literal, bare or in brackets; its bare form, or "" when it is not one.
std::string ipv6Literal(const char* host) {
    std::string text(host);
    // "[::1]" becomes "::1" here, since inet_pton takes no brackets; the URL gets its own pair
    // back in Init.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']')
        text = text.substr(1, text.size() - 2);
    in6_addr address;
    return text.find(':') != std::string::npos && inet_pton(AF_INET6, text.c_str(), &address) == 1 ? text
                                                                                                   : "";
}
}  // namespace

bool tmCurl::plainAddress(const char* host, int port) {
    if (!host || port < 1 || port > 65535)
        return false;
    if (!ipv6Literal(host).empty())
        return true;
    // 253 is the longest a DNS name can be in text form. A leading dash or dot is refused before
    // the characters are looked at.
    const size_t length = std::strlen(host);
    if (length == 0 || length > 253 || host[0] == '-' || host[0] == '.')
        return false;
    for (size_t i = 0; i < length; ++i) {
        const char c = host[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

int tmCurl::Init(const char* host, int port) {
    m_connected = false;
    // A second Init starts over with a new handle, so the old connection is closed even when the
    // new address is then refused.
    if (m_curl) {
        curl_easy_cleanup(m_curl);
        m_curl = nullptr;
    }
    if (!plainAddress(host, port))
        return 1;
    m_curl = curl_easy_init();
    if (!m_curl)
        return 1;
    // A fixed scheme: libcurl would otherwise guess one from the host's first label.
    const std::string v6 = ipv6Literal(host);
    const std::string url = v6.empty() ? std::string("http://") + host : "http://[" + v6 + "]";
    curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
    // curl_easy_setopt is variadic and reads a long for this option, so the int must be widened
    // here.
    curl_easy_setopt(m_curl, CURLOPT_PORT, long(port));
    curl_easy_setopt(m_curl, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    if (curl_easy_perform(m_curl) != CURLE_OK)
        return 1;
    m_connected = true;
    return 0;
}

void tmCurl::Uninit() {
    if (m_curl) {
        curl_easy_cleanup(m_curl);
        m_curl = nullptr;
    }
    m_connected = false;
}

bool tmCurl::waitWritable(int timeoutMs) {
    curl_socket_t fd = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(m_curl, CURLINFO_ACTIVESOCKET, &fd) != CURLE_OK || fd == CURL_SOCKET_BAD)
        return false;
    struct pollfd p = {fd, POLLOUT, 0};
    // poll also returns a positive count for an error or hang-up alone, so the POLLOUT bit is
    // tested too.
    return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLOUT);
}

int tmCurl::SendBuf(const char* bytes, unsigned length) {
    if (!m_curl || !m_connected)
        return 1;
    size_t sent = 0;
    // libcurl may take only part of the data: of 10 bytes with 4 taken, the next call passes the 6
    // from offset 4. The wait limit applies to each stall, not to the whole call.
    while (sent < length) {
        size_t n = 0;
        CURLcode rc = curl_easy_send(m_curl, bytes + sent, length - sent, &n);
        if (rc == CURLE_OK) {
            sent += n;
        } else if (rc == CURLE_AGAIN) {
            if (!waitWritable(kSendWaitMs)) {
                m_connected = false;
                return 1;
            }
        } else {
            // A failed write means the connection is gone.
            m_connected = false;
            return 1;
        }
    }
    return 0;
}

int tmCurl::RecvBuf(char* buffer, unsigned room, unsigned& read) {
    read = 0;
    if (!m_curl)
        return RECV_FAILED;
    if (room == 0)
        return RECV_OK;
    size_t n = 0;
    CURLcode rc = curl_easy_recv(m_curl, buffer, room, &n);
    switch (rc) {
        case CURLE_OK:
            // A successful read of zero bytes is how a stream socket reports its end, so it must
            // not pass as RECV_OK.
            if (n == 0) {
                // An orderly close by the peer.
                m_connected = false;
                return RECV_FAILED;
            }
            read = unsigned(n);
            return RECV_OK;
        case CURLE_AGAIN:
            return RECV_NONE;
        case CURLE_RECV_ERROR:
        case CURLE_UNSUPPORTED_PROTOCOL:
            m_connected = false;
            return RECV_FAILED;
        case CURLE_OPERATION_TIMEDOUT:
            return RECV_FAILED;
        default:
            return RECV_NONE;
    }
}
