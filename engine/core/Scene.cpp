/*
 * Defines the destructor where SceneObject, only declared in the header, is complete.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace pw {

Scene::~Scene() = default;

} // namespace pw
