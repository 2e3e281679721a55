/*
 * Holds what a request needs for its completion and decides whether that completion still runs.
 * The callback can be guarded by a weak owner or can keep a reference-counted target alive, and
 * setting a new callback drops both arrangements.
 */
#include "engine/ui/HttpRequest.h"

#include "engine/core/Log.h"

namespace engine {

HttpRequest::~HttpRequest() {
    if (target_)
        target_->release();
}

void HttpRequest::setTag(const std::string& tag) {
    if (tag.size() > kMaxTagBytes)
        log("http request tag longer than %zu bytes, cut", kMaxTagBytes);
    tag_ = tag.substr(0, kMaxTagBytes);
}

void HttpRequest::setResponseCallback(HttpCallback cb) {
    callback_ = std::move(cb);
    guarded_ = false;
    owner_.reset();
    if (target_) {
        target_->release();
        target_ = nullptr;
    }
}

void HttpRequest::setResponseCallback(HttpCallback cb, std::weak_ptr<const void> owner) {
    // Must come first, as it resets the guard that the next lines set up.
    setResponseCallback(std::move(cb));
    guarded_ = true;
    owner_ = std::move(owner);
}

// Overwrites target_ without releasing it, so it must be called right after setResponseCallback,
// which leaves target_ null.
void HttpRequest::keepAlive(Ref* target) {
    target->retain();
    target_ = target;
}

void HttpRequest::complete(HttpClient* client, HttpResponse* response) {
    if (!callback_)
        return;
    if (guarded_ && owner_.expired())
        return;
    callback_(client, response);
}

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_)
        request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_)
        request_->release();
}

}  // namespace engine
