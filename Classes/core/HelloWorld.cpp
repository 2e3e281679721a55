#include "HelloWorld.h"

#include "CPlayer.h"
#include "CoreUi.h"
#include "HttpCusClient.h"
#include "Loading.h"
#include "TMSystem.h"
#include "Tags.h"
#include "Tips.h"
#include "loginLayer.h"

engine::Scene* HelloWorld::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene)
        return nullptr;
    if (HelloWorld* root = HelloWorld::create())
        scene->addChild(root, Z_ROOT_LAYER, TAG_ROOT_LAYER);
    if (Tips* box = Tips::create()) {
        box->setVisible(false);
        scene->addChild(box, Z_MESSAGE_BOX, TAG_MESSAGE_BOX);
    }
    if (Loading* busy = Loading::create()) {
        busy->setVisible(false);
        scene->addChild(busy, Z_BUSY_OVERLAY, TAG_BUSY_OVERLAY);
    }
    return scene;
}

bool HelloWorld::init() {
    if (!engine::Layer::init())
        return false;
    CPlayer::getInstance();
    loginLayer* login = new (std::nothrow) loginLayer();
    if (login && !login->init()) {
        delete login;
        login = nullptr;
    }
    TMSystem::setLoginLayer(login);
    if (login) {
        addChild(login, Z_LOGIN_SCREEN, TAG_LOGIN_SCREEN);
        login->release();  // the root layer owns it now
    }
    return true;
}

void HelloWorld::reAddBaiRen() {
    if (LobbyReceiver* lobby = CoreUi::lobby<LobbyReceiver>())
        lobby->reAddBaiRen();
}

void HelloWorld::logPath(const std::string& path) {
    HttpCusClient::getInstance()->imgUpload(path);
}
