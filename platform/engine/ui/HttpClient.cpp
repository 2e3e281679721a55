/*
 * Performs each HTTP request with a libcurl easy handle on its own worker thread and brings the
 * result back to the main thread. send retains the request, counts it as pending and starts run,
 * which fills a response and hands both to the poster, or to the director's queue when no poster
 * is set. The request's extra reference and the pending count are given back when the delivery
 * object dies. mutex_ guards the CA path and the poster; workers_ has no lock, so send and
 * waitForWorkers belong on one thread.
 */
#include "engine/ui/HttpClient.h"

#include <curl/curl.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::once_flag gCurlInit;

// data points into the response being filled, and overflow lets run tell a body cut off by the
// size limit from other failed transfers.
struct Sink {
    std::vector<char>* data;
    bool overflow = false;
};

size_t writeBody(char* ptr, size_t size, size_t nmemb, void* userdata) {
    auto* sink = static_cast<Sink*>(userdata);
    const size_t n = size * nmemb;
    // Checked before the insert, so the stored body never passes kMaxResponseBytes (32 << 20 =
    // 33554432). A body of exactly that size is accepted; one more byte stops the transfer.
    if (sink->data->size() + n > HttpClient::kMaxResponseBytes) {
        sink->overflow = true;
        return 0;  // aborts the transfer
    }
    sink->data->insert(sink->data->end(), ptr, ptr + n);
    return n;
}
}  // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

HttpClient::~HttpClient() {
    waitForWorkers();
}

void HttpClient::setSslCaFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    caFile_ = path;
}

std::string HttpClient::getSslCaFile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return caFile_;
}

void HttpClient::setMainThreadPoster(Poster p) {
    std::lock_guard<std::mutex> lock(mutex_);
    poster_ = std::move(p);
}

void HttpClient::resetSettings() {
    connectTimeout_ = kDefaultConnectTimeout;
    readTimeout_ = kDefaultReadTimeout;
    offline_ = false;
    std::lock_guard<std::mutex> lock(mutex_);
    caFile_.clear();
    poster_ = nullptr;
}

// A worker sets its flag as its last act, so join here waits at most for the thread to wind down
// and send is not held up by transfers still running.
void HttpClient::reapFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Blocks until each transfer has ended. Completions are only posted by then, so pendingCount can
// still be above zero on return.
void HttpClient::waitForWorkers() {
    for (auto& w : workers_) w.thread.join();
    workers_.clear();
}

void HttpClient::send(HttpRequest* request) {
    if (!request)
        return;
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    reapFinished();
    // Balanced by the release in Delivery's destructor, so the caller may drop its own reference
    // right after send.
    request->retain();
    ++pending_;
    if (offline_) {
        run(request, true);  // fails at once; the completion still runs at a later frame
        return;
    }
    // Shared by the thread and its list entry, so the flag stays valid for whichever of them uses
    // it last.
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back(Worker{std::thread([this, request, done] {
                                  run(request, false);
                                  done->store(true);
                              }),
                              done});
}

void HttpClient::run(HttpRequest* request, bool offline) {
    auto* response = new HttpResponse(request);
    std::string caFile;
    Poster poster;
    {
        // The settings are copied so that the lock is not held during the transfer. A later change
        // affects only requests that have not reached this point.
        std::lock_guard<std::mutex> lock(mutex_);
        caFile = caFile_;
        poster = poster_;
    }

    CURL* curl = offline ? nullptr : curl_easy_init();
    if (offline) {
        response->setErrorBuffer("offline");
    } else if (!curl) {
        response->setErrorBuffer("cannot create a transfer");
    } else {
        char errbuf[CURL_ERROR_SIZE] = {0};
        Sink sink{response->getResponseData()};
        curl_easy_setopt(curl, CURLOPT_URL, request->getUrl().c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for its timeouts, which does not work with transfers on
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout_));
        // With the defaults this gives 30 + 60 = 90 seconds for the whole exchange.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(connectTimeout_ + readTimeout_));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.empty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        struct curl_slist* headers = nullptr;
        if (request->getRequestType() == HttpRequest::Type::POST) {
            const auto& body = request->getRequestData();
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // The explicit size lets the body contain zero bytes. libcurl does not copy what
            // CURLOPT_POSTFIELDS points to, so the request's body must stay unchanged until
            // curl_easy_perform returns.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
            // Large bodies would otherwise wait for a 100-continue that simple servers never send.
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }
        CURLcode rc = curl_easy_perform(curl);
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        response->setResponseCode(code);
        // A 404 also arrives here as CURLE_OK; callers must look at the response code to tell it
        // from a 200.
        if (rc == CURLE_OK) {
            response->setSucceed(true);
        } else {
            response->setSucceed(false);
            // The overflow is tested first because libcurl itself would only report a failed
            // write.
            response->setErrorBuffer(sink.overflow
                                         ? std::string("response too large")
                                         : std::string(errbuf[0] ? errbuf : curl_easy_strerror(rc)));
            // A failed exchange leaves no partial body behind.
            response->getResponseData()->clear();
        }
        if (headers)
            curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }

    // Owns the pair until the completion ran; a task queue dropped unrun (director reset) still frees it.
    struct Delivery {
        HttpClient* client;
        HttpRequest* request;
        HttpResponse* response;
        ~Delivery() {
            response->release();
            request->release();
            --client->pending_;
        }
    };
    // Reference counts are not atomic: the worker must keep no copy, so the last one dies on the main thread.
    std::shared_ptr<Delivery> delivery(new Delivery{this, request, response});
    std::function<void()> deliver = [d = std::move(delivery)] {
        d->request->complete(d->client, d->response);
    };
    if (poster)
        poster(std::move(deliver));
    else
        Director::getInstance()->runOnMainThread(std::move(deliver));
}

}  // namespace engine
