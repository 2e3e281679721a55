#pragma once
// The application delegate: launch, background and foreground.
#include "engine/core/Application.h"

class AppDelegate : public engine::Application {
public:
    struct ContextAttrs {
        int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
    };
    // What the delegate asked for before the view is made.
    static ContextAttrs requestedAttrs;

    void initContextAttributes() override;
    bool didFinishLaunching() override { return applicationDidFinishLaunching(); }
    void didEnterBackground() override { applicationDidEnterBackground(); }
    void willEnterForeground() override { applicationWillEnterForeground(); }

    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};
