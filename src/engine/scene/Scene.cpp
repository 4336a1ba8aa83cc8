#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace vantor2d {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    Node::setAnchorPoint({0.5f, 0.5f});
}

bool Scene::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

}  // namespace vantor2d
