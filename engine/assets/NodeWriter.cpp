/*
 * Turns a template tree into JSON depth first: templateFile wraps the root, and node builds one
 * object, then calls itself for each child.
 */
#include "engine/assets/NodeWriter.h"

#include <nlohmann/json.hpp>

namespace pw {
namespace {

Json vector3(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

} // namespace

Json NodeWriter::templateFile(const Template& asset) {
    Json file = Json::object();
    file["kind"] = "template";
    file["root"] = node(asset.root);
    return file;
}

Json NodeWriter::node(const TemplateNode& node) {
    // A default-constructed node is the yardstick for what to leave out, so changing
    // TemplateNode's initial values also changes which members get written.
    const TemplateNode defaults;
    Json out = Json::object();
    out["name"] = node.name;
    if (node.active != defaults.active) out["active"] = node.active;
    if (node.layer != defaults.layer) out["layer"] = node.layer;
    if (node.tag != defaults.tag) out["tag"] = node.tag;
    if (node.position != defaults.position) out["position"] = vector3(node.position);
    if (!(node.rotation == defaults.rotation))
        out["rotation"] = Json::array({node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w});
    if (node.scale != defaults.scale) out["scale"] = vector3(node.scale);
    if (!node.components.empty()) {
        Json components = Json::array();
        for (const ComponentSpec& entry : node.components) {
            Json component = Json::object();
            component["type"] = entry.type;
            // Written only as false; a component without the key is an enabled one.
            if (!entry.enabled) component["enabled"] = false;
            // The fields pointer is dereferenced for every component, so it must be set even when
            // there are no fields.
            if (!entry.fields->empty()) component["fields"] = *entry.fields;
            components.push_back(std::move(component));
        }
        out["components"] = std::move(components);
    }
    if (!node.children.empty()) {
        Json children = Json::array();
        // The class name is needed here because the parameter `node` hides the method.
        for (const TemplateNode& child : node.children) children.push_back(NodeWriter::node(child));
        out["children"] = std::move(children);
    }
    return out;
}

} // namespace pw
