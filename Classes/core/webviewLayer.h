/*
 * Declares a screen that keeps an address until its widgets are bound and then shows it in a web
 * view.
 */
#pragma once
// The in-app web page with a close button.
#include <string>

#include "ScreenBase.h"

namespace engine {
class Button;
class WebView;
}  // namespace engine

class webviewLayer : public ScreenBase {
    SCREEN_CREATE(webviewLayer)
    bool init() override;

    void openUrl(const std::string& address, int openMode);
    const std::string& getUrl() const { return url; }
    engine::WebView* getWebView() const { return webView; }

    void touchCloseEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // Accepts whatever address it is given, so this layer holds back no navigation.
    bool onWebViewShouldStartLoading(engine::WebView*, const std::string&) { return true; }
    void onWebViewDidFinishLoading(engine::WebView*, const std::string&) {}
    void onWebViewDidFailLoading(engine::WebView*, const std::string&) {}

private:
    void bindWidgets() override;

    std::string url;
    int openMode = 0;
    engine::Button* closeButton = nullptr;
    // Null until bindWidgets has built the view, and still null afterwards if the layout, its
    // panel or the view could not be made.
    engine::WebView* webView = nullptr;
};
