// The hundred-player table's round reports to the web service, posted from a thread of their own.
#include <httplib.h>

#include "Hundred.h"
#include "Token.h"

namespace gameserver {

// Sets stop_ under the lock so that run() cannot miss it between testing its condition and going
// to sleep. The lock must be released before the join, because run() needs it to return. Reports
// still queued are dropped.
WarReporter::~WarReporter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void WarReporter::setTarget(uint16_t port, const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    port_ = port;
    key_ = key;
}

void WarReporter::post(std::string body) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (port_ == 0 || key_.empty() || stop_)
            return;
        queue_.push_back(std::move(body));
        // The first accepted report starts the thread; holding the lock keeps two callers from
        // both starting one.
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
}

size_t WarReporter::handled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return handled_;
}

void WarReporter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_)
            return;
        const std::string body = std::move(queue_.front());
        queue_.pop_front();
        // Port and sign are taken under the lock, since setTarget may change them during the
        // request.
        const uint16_t port = port_;
        // The key itself never travels: the route checks md5(key:body).
        const std::string sign = loginToken(key_, body);
        // Posting unlocked keeps post() and handled() from waiting on the network.
        lock.unlock();
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(1, 0);
        client.set_read_timeout(2, 0);
        client.set_write_timeout(2, 0);
        client.Post("/internal/warround?sig=" + sign, body, "application/json");
        lock.lock();
        // Counts finished attempts, failed ones included.
        ++handled_;
    }
}

}  // namespace gameserver
