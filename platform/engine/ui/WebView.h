#pragma once
// Embedded web page stand-in: records what it was asked to load; tests finish or fail the load.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class WebView : public Widget {
public:
    using ShouldStart = std::function<bool(WebView* view, const std::string& url)>;
    using Loaded = std::function<void(WebView* view, const std::string& url)>;

    ENGINE_CREATE(WebView)
    const char* getTypeName() const override { return "WebView"; }

    // Asks should-start first; a refused URL is recorded but not loaded.
    void loadURL(const std::string& url);
    const std::string& getURL() const { return url_; }
    bool isLoading() const { return loading_; }
    void setScalesPageToFit(bool s) { scalesToFit_ = s; }
    bool getScalesPageToFit() const { return scalesToFit_; }
    void reload();
    void stopLoading() { loading_ = false; }

    void setOnShouldStartLoading(ShouldStart cb) { shouldStart_ = std::move(cb); }
    void setOnDidFinishLoading(Loaded cb) { didFinish_ = std::move(cb); }
    void setOnDidFailLoading(Loaded cb) { didFail_ = std::move(cb); }

    // Tests: the pending load completes or fails.
    void finishLoading();
    void failLoading();

    // Every URL any web view was asked to load, in order (tests).
    static std::vector<std::string>& requestedUrls();
    static void resetRecords() { requestedUrls().clear(); }

protected:
    Widget* createCloneInstance() const override { return WebView::create(); }
    std::string url_;
    bool loading_ = false;
    bool scalesToFit_ = false;
    ShouldStart shouldStart_;
    Loaded didFinish_, didFail_;
};

}  // namespace engine
