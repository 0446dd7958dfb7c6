#pragma once
// A template describes an object tree: names, switches, placement, and components as a registered
// type name with author-set field values. The world builds fresh copies of it at run time; field
// references are paths inside the template, so each copy refers to its own objects. Scene files
// are templates too. Tests build templates in code; the asset loader reads them from files.

#include "engine/core/Asset.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include "engine/core/JsonFwd.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace pw {

struct ComponentSpec {
    std::string type;
    /// Author-set fields by name; fields left out keep the component's defaults.
    Json fields = Json::object();
    bool enabled = true;
};

struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1.0f, 1.0f, 1.0f};
    std::vector<ComponentSpec> components;
    std::vector<TemplateNode> children;

    TemplateNode& child(std::string childName) {
        children.push_back(TemplateNode{});
        children.back().name = std::move(childName);
        return children.back();
    }
    TemplateNode& with(std::string type, Json fields = Json::object()) {
        components.push_back({std::move(type), std::move(fields), true});
        return *this;
    }
};

class Template final : public Asset {
public:
    TemplateNode root;
};

} // namespace pw
