#include "ImagePicker.h"

#include "HostCall.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/ui/ColorLayer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

ImagePicker* ImagePicker::getInstance() {
    static ImagePicker instance;
    instance.listen();
    return &instance;
}

void ImagePicker::listen() {
    if (m_listener && m_listener->getReferenceCount() > 1)
        return;
    if (m_listener)
        m_listener->release();
    m_listener = engine::Director::getInstance()->getEventDispatcher()->addCustomListener(
        "ImagePickerEvent", [this](engine::CustomEvent* event) {
            if (pathCallback && event->getUserData())
                pathCallback(static_cast<const char*>(event->getUserData()));
        });
    if (m_listener)
        m_listener->retain();
}

void ImagePicker::openPhoto() {
    HostCall::staticVoid(HostCall::imagePickerClass(), "openPhoto", "()V");
}
void ImagePicker::openCamera() {
    HostCall::staticVoid(HostCall::imagePickerClass(), "openCamera", "()V");
}

void ImagePicker::callImagePickerWithPhotoAndCamera(const std::function<void(std::string)>& onPath) {
    // A sheet still open or waiting to be shown is closed first: its layer is released, not dropped.
    if (m_layer)
        close(0);
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    auto* layer = engine::ColorLayer::create(engine::Color3(0, 0, 0), 125);
    auto* sheet = engine::Sprite::create("ImagePicker/bk.png");
    if (!layer || !sheet)
        return;
    layer->retain();
    sheet->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    sheet->setPosition(visible.width / 2, 0);
    layer->addChild(sheet);

    auto item = [this](const char* normal, const char* pressed, const char* label, int choice) {
        auto* i =
            engine::ImageMenuItem::create(normal, pressed, [this, choice](engine::Ref*) { close(choice); });
        i->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        if (auto* text = engine::Label::createWithSystemFont(label, "", 24)) {
            text->setTextColor(engine::Color3(0, 0, 0));
            text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            text->setPosition(i->getContentSize().width / 2, i->getContentSize().height / 2);
            i->addChild(text);
        }
        return i;
    };
    auto* album = item("ImagePicker/ButtonPhoto.png", "ImagePicker/ButtonPhoto1.png", "手机相册", 1);
    auto* camera = item("ImagePicker/ButtonCamera.png", "ImagePicker/ButtonCamera1.png", "相机拍摄", 2);
    auto* cancel = item("ImagePicker/ButtonCancel.png", "ImagePicker/ButtonCancel1.png", "取消", 0);
    album->setPosition(visible.width / 2, 280);
    camera->setPosition(visible.width / 2, album->getPositionY() - album->getContentSize().height);
    cancel->setPosition(visible.width / 2, camera->getPositionY() - camera->getContentSize().height - 20);
    auto* menu = engine::Menu::create(album, camera, cancel);
    menu->setPosition(0, 0);
    layer->addChild(menu);

    auto* touch = engine::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this, sheet](engine::Touch* t, engine::Event*) {
        if (!sheet->hitTest(t->getLocation()))
            close(0);
        return true;
    };
    director->getEventDispatcher()->addListenerWithNode(touch, sheet);

    m_layer = layer;
    m_sheet = sheet;
    m_menu = menu;
    pathCallback = onPath;
    if (engine::Scene* scene = director->getRunningScene()) {
        scene->scheduleOnce(
            [this, layer, sheet, menu](float) {
                engine::Scene* running = engine::Director::getInstance()->getRunningScene();
                if (!running || m_layer != layer || layer->getParent())
                    return;
                running->addChild(layer, 2147483647);
                layer->release();
                const float h = sheet->getContentSize().height;
                for (engine::Node* n :
                     {static_cast<engine::Node*>(sheet), static_cast<engine::Node*>(menu)}) {
                    n->setPositionY(n->getPositionY() - h);
                    n->runAction(engine::MoveBy::create(0.3f, engine::Vec2(0, h)));
                }
                layer->setOpacity(0);
                layer->runAction(engine::FadeTo::create(0.2f, 125));
            },
            0.1f, "ImagePickerScheduleOnce");
    }
}

void ImagePicker::close(int choice) {
    if (!m_layer)
        return;
    if (choice == 1)
        openPhoto();
    if (choice == 2)
        openCamera();
    engine::Node* layer = m_layer;
    if (!layer->getParent()) {
        // Closed before it was shown: its showing is called off, so a new sheet can take the key.
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
            scene->unschedule("ImagePickerScheduleOnce");
        layer->release();
        m_layer = m_sheet = m_menu = nullptr;
        return;
    }
    const float h = m_sheet ? m_sheet->getContentSize().height : 0.f;
    for (engine::Node* n : {m_sheet, m_menu})
        if (n)
            n->runAction(engine::MoveBy::create(0.2f, engine::Vec2(0, -h)));
    layer->runAction(
        engine::Sequence::create(engine::FadeTo::create(0.2f, 0), engine::RemoveSelf::create(true)));
    m_layer = m_sheet = m_menu = nullptr;
}
