#pragma once
// Builds object trees from templates and scene descriptions: every object and component is made
// first, then the author-set fields are read (references resolve inside the new copy), then every
// component's editorValidate runs, and only then the creation steps, parents before children.
// A bad field stops the build with one error naming the source, the object path and the field;
// nothing of the half-built tree stays behind and no creation step has run.

#include "engine/core/Result.h"

#include <string>
#include <vector>

namespace pw {

class SceneObject;
class Template;
struct TemplateNode;
class Transform;
class World;

/// A fresh copy of `source`, named like it, under `parent` (or at the scene root) with the
/// template's placement as its local placement.
Result<SceneObject*> instantiate(World& world, const Template& source, Transform* parent = nullptr);

/// The roots of a scene into the active scene; paths in references start at a root's name.
Result<std::vector<SceneObject*>> buildRoots(World& world, const std::vector<TemplateNode>& roots,
                                             const std::string& sourceName);

} // namespace pw
