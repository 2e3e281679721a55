/*
 * Registers the latest application object and runs its launch hooks before handing over to the
 * director's loop.
 */
#include "engine/core/Application.h"

#include "engine/core/Director.h"

namespace engine {
namespace {
Application* g_app = nullptr;
}

Application::Application() {
    g_app = this;
}

Application::~Application() {
    // An older instance dying leaves a newer one registered.
    if (g_app == this)
        g_app = nullptr;
}

Application* Application::getInstance() {
    return g_app;
}

int Application::run() {
    initContextAttributes();
    if (!didFinishLaunching())
        return 1;
    return Director::getInstance()->mainLoop();
}

}  // namespace engine
