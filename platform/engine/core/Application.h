#pragma once
// The application delegate: the platform calls these around the frame loop.
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();  // the last constructed one

    virtual void initContextAttributes() {}
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;

    // Launch, then the real-clock loop until the director ends; 1 when launching fails.
    int run();
    // Headless platform events: the delegate hooks.
    void enterBackground() { didEnterBackground(); }
    void enterForeground() { willEnterForeground(); }
};

}  // namespace engine
