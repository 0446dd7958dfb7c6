#pragma once
// A scene file as read: its root nodes, kept in the asset library so that reloading a scene (the
// game reloads its one scene for every level) builds again without reading the file again.

#include "engine/core/Asset.h"
#include "engine/core/Template.h"

#include <vector>

namespace pw {

class SceneFile final : public Asset {
public:
    std::vector<TemplateNode> roots;
};

} // namespace pw
