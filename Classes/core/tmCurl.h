#pragma once
// The game-server socket: libcurl's easy interface in connect-only mode, moving raw bytes.
typedef void CURL;

class tmCurl {
public:
    tmCurl() = default;
    ~tmCurl();
    tmCurl(const tmCurl&) = delete;
    tmCurl& operator=(const tmCurl&) = delete;

    enum { RECV_OK = 0, RECV_NONE = 1, RECV_FAILED = 2 };

    // 0 when connected, 1 on failure; one attempt bounded by a 1-second connect time-out.
    int Init(const char* host, int port);
    void Uninit();
    bool getCennect() const { return m_connected; }
    // 0 when every byte was written, 1 on failure (the connection is then lost).
    int SendBuf(const char* bytes, unsigned length);
    // RECV_OK with bytes read (at least one), RECV_NONE when nothing is there yet, RECV_FAILED when the
    // connection failed or the peer closed it.
    int RecvBuf(char* buffer, unsigned room, unsigned& read);

    // A plain host name or IPv4 address (letters, digits, dots and dashes, no scheme, path or user part)
    // and a port from 1 to 65535: anything else never reaches libcurl.
    static bool plainAddress(const char* host, int port);

    static constexpr long kConnectTimeoutSeconds = 1;
    static constexpr int kSendWaitMs = 1000;  // longest wait for the socket to take more bytes

private:
    bool waitWritable(int timeoutMs);

    CURL* m_curl = nullptr;
    bool m_connected = false;
};
