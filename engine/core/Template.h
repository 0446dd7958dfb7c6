#pragma once
// A template describes an object tree: names, switches, placement, and components as a registered
// type name with author-set field values. The world builds fresh copies of it at run time; field
// references are paths inside the template, so each copy refers to its own objects. Scene files
// are templates too. Tests build templates in code; the asset loader reads them from files.

#include "engine/core/Asset.h"
#include "engine/core/FieldValues.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <string>
#include <string_view>
#include <vector>

namespace pw {

struct ComponentSpec {
    std::string type;
    /// Author-set fields by name; fields left out keep the component's defaults.
    FieldValues fields;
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
    TemplateNode& with(std::string type) {
        components.push_back({std::move(type), FieldValues(), true});
        return *this;
    }
    /// Defined with the values' type, so that only the files that write values need the JSON header.
    TemplateNode& with(std::string type, Json fields);
    /// This node or the first of its descendants (depth first) with that name; null when none.
    const TemplateNode* find(std::string_view wanted) const {
        if (name == wanted) return this;
        for (const TemplateNode& c : children) {
            if (const TemplateNode* found = c.find(wanted)) return found;
        }
        return nullptr;
    }
    TemplateNode* find(std::string_view wanted) {
        return const_cast<TemplateNode*>(static_cast<const TemplateNode&>(*this).find(wanted));
    }
};

class Template final : public Asset {
public:
    TemplateNode root;
};

} // namespace pw
