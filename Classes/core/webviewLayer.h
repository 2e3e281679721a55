#pragma once
// The in-app web page with a close button.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class WebView;
}  // namespace engine

class webviewLayer : public engine::Layer {
public:
    ENGINE_CREATE(webviewLayer)
    const char* getTypeName() const override { return "webviewLayer"; }
    void onEnter() override;

    void openUrl(const std::string& address, int openMode);
    const std::string& getUrl() const { return url; }
    engine::WebView* getWebView() const { return webView; }

    void touchCloseEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    bool onWebViewShouldStartLoading(engine::WebView*, const std::string&) { return true; }
    void onWebViewDidFinishLoading(engine::WebView*, const std::string&) {}
    void onWebViewDidFailLoading(engine::WebView*, const std::string&) {}

private:
    std::string url;
    int openMode = 0;
    engine::Node* rootNode = nullptr;
    engine::Button* closeButton = nullptr;
    engine::WebView* webView = nullptr;
};
