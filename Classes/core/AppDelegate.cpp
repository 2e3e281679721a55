/*
 * Sets up the engine at launch, and stops or restarts animation and music as the app leaves and
 * returns. Launch fixes the view, the search paths and the design size before it runs the first
 * scene, so that scene starts with them in place.
 */
#include "AppDelegate.h"

#include "HelloWorld.h"
#include "Tags.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Audio.h"
#include "engine/ui/FileSystem.h"

AppDelegate::ContextAttrs AppDelegate::requestedAttrs;

void AppDelegate::initContextAttributes() {
    requestedAttrs = ContextAttrs{8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    // A view that already exists is kept.
    if (!director->getView())
        director->setView(engine::View::create("My Game"));
    auto* files = engine::FileSystem::getInstance();
    for (const char* path : {"resource/", "res/", "Ui1.6/", "Ui1.6/Z_csbs/"}) files->addSearchPath(path);
    director->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
    director->runWithScene(HelloWorld::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::Audio::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    auto* director = engine::Director::getInstance();
    director->startAnimation();
    engine::Audio::getInstance()->resumeBackgroundMusic();
    engine::Scene* scene = director->getRunningScene();
    // Without a running scene or its root layer, coming back restarts only animation and music.
    if (scene && scene->getChildByTag(TAG_ROOT_LAYER))
        HelloWorld::reAddBaiRen();
}
