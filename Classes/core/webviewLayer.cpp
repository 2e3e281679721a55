/*
 * Shows one web page inside a panel of the layout, in two stages. openUrl only stores the address
 * and mode; the web view is built and loaded later in bindWidgets, once the layout exists. The
 * address must therefore be set before the layer enters, as a later openUrl changes the stored
 * text and not the page on screen.
 */
#include "webviewLayer.h"

#include "HttpSign.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/WebView.h"

void webviewLayer::openUrl(const std::string& address, int mode) {
    // Payment pages carry the user token in their query: only the page itself is logged.
    engine::log("webview  load url : %s", HttpSign::withoutQuery(address).c_str());
    url = address;
    openMode = mode;
}

bool webviewLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout("webview.csb");  // on entering: the address is set between creation and entering
    return true;
}

// The page loads once, when the layer first enters.
void webviewLayer::bindWidgets() {
    if (!layoutRoot())
        return;
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::Node* panel2 = nullptr;
    widgets(
        {fill("Panel_1/Button_1", closeButton)
             .onTouch([this](engine::Ref* s, engine::Widget::TouchEventType t) { touchCloseEvent(s, t); }),
         fill("Panel_1/Panel_2", panel2)});
    // The web view takes its size from this panel and hangs on it, so without the panel no page is
    // loaded.
    if (!panel2)
        return;
    webView = engine::WebView::create();
    if (!webView)
        return;
    // With the anchor at the lower left corner, position 0,0 and the panel's own size make the
    // view cover the panel exactly.
    webView->setAnchorPoint(engine::Vec2(0, 0));
    webView->setPosition(0, 0);
    webView->setContentSize(panel2->getContentSize());
    engine::log("log init url : %s", HttpSign::withoutQuery(url).c_str());
    webView->loadURL(url);
    webView->setScalesPageToFit(true);
    webView->setOnShouldStartLoading(
        [this](engine::WebView* v, const std::string& u) { return onWebViewShouldStartLoading(v, u); });
    webView->setOnDidFinishLoading(
        [this](engine::WebView* v, const std::string& u) { onWebViewDidFinishLoading(v, u); });
    webView->setOnDidFailLoading(
        [this](engine::WebView* v, const std::string& u) { onWebViewDidFailLoading(v, u); });
    panel2->addChild(webView);
}

void webviewLayer::touchCloseEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    // Only the release of a touch closes the layer; its other phases are ignored.
    if (type != engine::Widget::TouchEventType::ENDED)
        return;
    closeSelf();
}
