/*
 * Gives scenes and layers the director's visible size, read once each time init runs.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
