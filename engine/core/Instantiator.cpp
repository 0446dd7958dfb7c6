/*
 * Turns template nodes into live scene objects in two passes inside one world batch. The first
 * pass, build, creates the objects and components of a tree and records each object's path; the
 * second, readFields, fills in the component fields, so a field can name an object that was
 * created after its own. The first error is kept, and it makes the caller cancel the batch instead
 * of ending it.
 */
#include "engine/core/Instantiator.h"

#include "engine/core/AssetError.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/World.h"
#include "engine/core/Template.h"

#include <map>
#include <nlohmann/json.hpp>

namespace pw {
namespace {

class TreeBuilder final : public FieldContext {
public:
    TreeBuilder(World& world, std::string sourceName) : _world(world), _source(std::move(sourceName)) {}

    // Recursive, parent before children. With an empty root path, children get paths such as "Arm"
    // and "Arm/Hand"; with the root path "Body" they become "Body/Arm" and "Body/Arm/Hand".
    SceneObject& build(const TemplateNode& node, Transform* parent, const std::string& path) {
        SceneObject& object = _world.createObject(node.name, parent);
        object.setOwnActive(node.active);
        object.setLayer(node.layer);
        object.setTag(node.tag);
        Transform& t = object.transform();
        t.setLocalPosition(node.position);
        t.setLocalRotation(node.rotation);
        t.setLocalScale(node.scale);
        _paths.emplace(path, &object);  // the first object of a path wins, as a look-up would find it
        for (const ComponentSpec& described : node.components) {
            const ComponentType* type = ComponentTypes::global().find(described.type);
            if (!type) {
                // The walk goes on after this, so the tree is still built in full, but the
                // recorded error keeps both callers from reading fields.
                fail(object, described.type, "unknown component type");
                continue;
            }
            auto component = type->create();
            component->setEnabled(described.enabled);
            Component& c = object.attachComponent(std::move(component));
            // Keeps a pointer into the node, so the nodes passed to build must stay alive and
            // unmoved until readFields has run.
            _pending.push_back({&c, type, &described});
        }
        for (const TemplateNode& child : node.children) {
            build(child, &t, path.empty() ? child.name : path + "/" + child.name);
        }
        return object;
    }

    void readFields() {
        for (const Pending& p : _pending) {
            if (_error) return;
            for (auto it = p.described->fields->begin(); it != p.described->fields->end(); ++it) {
                const ComponentField* field = p.type->field(it.key());
                if (!field) {
                    fail(p.component->object(), p.type->name + "." + it.key(), "no field of that name");
                    return;
                }
                if (FieldError e = field->read(*p.component, it.value(), *this)) {
                    fail(p.component->object(), p.type->name + "." + it.key(), *e);
                    return;
                }
            }
        }
    }

    const std::optional<std::string>& error() const { return _error; }

    // Finds only objects made by this builder, and gives null for an unknown path. The map's
    // std::less<> allows the search by string_view without making a string.
    SceneObject* objectAt(std::string_view path) override {
        auto it = _paths.find(path);
        return it == _paths.end() ? nullptr : it->second;
    }

    std::shared_ptr<Asset> assetAt(std::string_view path, std::string& error) override {
        return _world.assets().get(path, error);
    }

private:
    struct Pending {
        Component* component;
        const ComponentType* type;
        const ComponentSpec* described;
    };

    void fail(const SceneObject& object, const std::string& field, const std::string& message) {
        // Later failures are dropped, so the message names the first problem met.
        if (_error) return;
        _error = assetError(_source, object.path(), field, message).message;
    }

    World& _world;
    std::string _source;
    std::map<std::string, SceneObject*, std::less<>> _paths;
    std::vector<Pending> _pending;
    std::optional<std::string> _error;
};

} // namespace

Result<SceneObject*> instantiate(World& world, const Template& source, Transform* parent) {
    TreeBuilder builder(world, source.assetPath.empty() ? source.name : source.assetPath);
    world.beginBatch();
    // A copy, so that an empty name can be filled in without touching the template. It has to
    // outlive readFields, which follows pointers into it.
    TemplateNode root = source.root;
    if (root.name.empty()) root.name = source.name;
    SceneObject& object = builder.build(root, parent, "");
    if (!builder.error()) builder.readFields();
    if (builder.error()) {
        world.cancelBatch({&object});
        return Error{*builder.error()};
    }
    world.endBatch({&object});
    return &object;
}

Result<std::vector<SceneObject*>> buildRoots(World& world, const std::vector<TemplateNode>& roots,
                                             const std::string& sourceName) {
    TreeBuilder builder(world, sourceName);
    std::vector<SceneObject*> built;
    world.beginBatch();
    // All roots are built before fields are read, so a field in the first root can refer to an
    // object in the last. Here paths start with the root's name.
    for (const TemplateNode& node : roots) built.push_back(&builder.build(node, nullptr, node.name));
    if (!builder.error()) builder.readFields();
    if (builder.error()) {
        world.cancelBatch(built);
        return Error{*builder.error()};
    }
    world.endBatch(built);
    return built;
}

} // namespace pw
