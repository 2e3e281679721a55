#pragma once
// HTTP(S) client on libcurl: one worker thread per request, completions handed to the main thread.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/ui/HttpRequest.h"

namespace engine {

class HttpClient {
public:
    static HttpClient* getInstance();

    // Starts the request at once; the completion runs on the main thread during a later frame.
    void send(HttpRequest* request);
    // Same, but the worker's result is handed over immediately when the frame runs next (no difference
    // headless; kept for callers that ask for it).
    void sendImmediate(HttpRequest* request) { send(request); }

    // Seconds; the whole exchange is bounded by connect + read.
    void setTimeoutForConnect(int seconds) {
        connectTimeout_ = seconds > 0 ? seconds : kDefaultConnectTimeout;
    }
    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds > 0 ? seconds : kDefaultReadTimeout; }
    int getTimeoutForRead() const { return readTimeout_; }

    // CA bundle used to verify servers (empty: the system's). Verification itself is always on.
    void setSslCaFile(const std::string& path);
    std::string getSslCaFile() const;

    // Requests whose completion has not run yet.
    int pendingCount() const { return pending_.load(); }

    // How a finished worker reaches the main thread; defaults to the director's task queue.
    using Poster = std::function<void(std::function<void()>)>;
    void setMainThreadPoster(Poster p);

    // Offline: every request fails at once on the calling thread, no connection tried, and its
    // completion runs at a later frame as usual (harnesses that must not spend a thread per request).
    void setOffline(bool offline) { offline_ = offline; }
    // Joins every worker (used at shutdown and by tests).
    void waitForWorkers();
    void resetSettings();

    static constexpr int kDefaultConnectTimeout = 30;
    static constexpr int kDefaultReadTimeout = 60;
    static constexpr size_t kMaxResponseBytes = 32u << 20;

private:
    HttpClient() = default;
    ~HttpClient();
    void run(HttpRequest* request, bool offline);
    void reapFinished();

    std::atomic<bool> offline_{false};
    int connectTimeout_ = kDefaultConnectTimeout;
    int readTimeout_ = kDefaultReadTimeout;
    mutable std::mutex mutex_;
    std::string caFile_;
    Poster poster_;
    std::atomic<int> pending_{0};

    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::list<Worker> workers_;
};

}  // namespace engine
