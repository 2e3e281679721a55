#pragma once
// The HTTP and HTTPS side of the stand-in servers. One thread reads and writes every connection
// without blocking, under time and count bounds; a few workers answer whole requests only, so slow or
// silent connections never hold a worker.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;

namespace webservice {

struct ListenerLimits {
    int workers = 8;              // threads that answer whole requests
    int maxConnections = 512;     // open connections; 0: no bound
    int maxPerAddress = 128;      // open connections from one IPv4 address; 0: no bound
    double handshakeSeconds = 5;  // a TLS handshake from the connect
    double idleSeconds = 5;       // waiting for the first byte of a request
    double requestSeconds = 10;   // from a request's first byte to its last
    double writeSeconds = 10;     // to write an answer
    size_t maxHead = 16 * 1024;   // request line and headers
    // Bytes of requests held at once; past it only requests under 64 KiB go on being read.
    size_t bufferBudget = 64 * 1024 * 1024;
};

struct HttpRequest {
    std::string method;
    std::string target;  // as sent: path and query
    std::string path;    // decoded, without the query
    std::string body;
    uint32_t address = 0;   // the peer's IPv4 address, host order
    bool tooLarge = false;  // the body was over the limit and not kept
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    bool drop = false;  // close without a byte of answer
};

class HttpListener {
public:
    // The handler may take the request's body.
    using Handler = std::function<void(HttpRequest&, HttpResponse&)>;

    HttpListener(ListenerLimits limits, size_t maxBody, Handler handler);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Binds 127.0.0.1:port (0: any free port) and starts; with tls the connections speak TLS. The
    // listener takes its own reference of tls.
    bool start(int port, SSL_CTX* tls);
    int port() const;
    // Stops reading, lets the workers finish their answers and closes every connection.
    void stop();
    size_t openConnections() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace webservice
