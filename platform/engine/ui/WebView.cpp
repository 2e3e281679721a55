/*
 * Simulates page loads: a request is recorded, offered to the should-start callback, and stays
 * pending until finished, failed or stopped. The record is shared by the web views.
 */
#include "engine/ui/WebView.h"

namespace engine {

std::vector<std::string>& WebView::requestedUrls() {
    static std::vector<std::string> urls;
    return urls;
}

void WebView::loadURL(const std::string& url) {
    requestedUrls().push_back(url);
    retain();
    bool start = true;
    if (auto cb = shouldStart_)
        start = cb(this, url);
    if (start) {
        url_ = url;
        loading_ = true;
    }
    release();
}

void WebView::reload() {
    if (!url_.empty())
        loading_ = true;
}

void WebView::finishLoading() {
    if (!loading_)
        return;
    // Cleared before the callback, so a load started inside it stays pending.
    loading_ = false;
    retain();
    if (auto cb = didFinish_)
        cb(this, url_);
    release();
}

void WebView::failLoading() {
    if (!loading_)
        return;
    loading_ = false;
    retain();
    if (auto cb = didFail_)
        cb(this, url_);
    release();
}

}  // namespace engine
