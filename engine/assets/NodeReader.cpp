/*
 * Walks a parsed template or scene document depth first and fills a tree of TemplateNodes in
 * place. Nodes, components and children are read by methods that return false on failure, which
 * unwinds the whole walk. The reason is kept in _error, and the two public methods turn it into
 * their result at the end. Since _error is never cleared, a reader that has failed reports that
 * same error for later documents too, so use one reader per document.
 */
#include "engine/assets/NodeReader.h"

#include "engine/core/AssetError.h"
#include "engine/assets/AssetJson.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Template.h"

#include <nlohmann/json.hpp>

namespace pw {
namespace {

// Placement values need no references; a context that finds nothing is enough for their codecs.
class NoReferences final : public FieldContext {
public:
    SceneObject* objectAt(std::string_view) override { return nullptr; }
    std::shared_ptr<Asset> assetAt(std::string_view, std::string& error) override {
        error = "no asset references here";
        return nullptr;
    }
};

// An empty parent adds no separator: "" and "root" give "root", "handle" and "grip" give
// "handle/grip".
std::string joinPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + "/" + std::string(name);
}

std::string indexed(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

} // namespace

// The results of the nested calls are not looked at here: whichever of them fails has already
// recorded its error, so testing _error at the end covers them all.
Result<TemplateNode> NodeReader::readTemplate(const Json& document, std::string_view defaultName) {
    TemplateNode root;
    if (!document.is_object()) {
        fail("", "", detail::expected("an object", document).value());
    } else if (checkKeys(document, {"kind", "root"}, "", "")) {
        if (!document.contains("root"))
            fail("", "root", "missing");
        else
            readNode(document.at("root"), root, "", "root", defaultName);
    }
    if (_error) return *_error;
    return root;
}

Result<std::vector<TemplateNode>> NodeReader::readScene(const Json& document) {
    std::vector<TemplateNode> roots;
    if (!document.is_object()) {
        fail("", "", detail::expected("an object", document).value());
    } else if (checkKeys(document, {"kind", "roots"}, "", "")) {
        const auto it = document.find("roots");
        if (it == document.end()) {
            fail("", "roots", "missing");
        } else if (!it->is_array()) {
            fail("", "roots", detail::expected("a list of objects", *it).value());
        } else {
            // Sized once before reading, so the reference handed to each readNode call stays
            // valid. An empty list gives a scene without roots.
            roots.resize(it->size());
            for (std::size_t i = 0; i < it->size() && !_error; ++i)
                readNode((*it)[i], roots[i], "", indexed("roots", i), "");
        }
    }
    if (_error) return *_error;
    return roots;
}

// Errors name the object by its slot until its name is known, then by the name. The third child of
// "handle" is "handle/children[2]" while its name is missing or bad, and "handle/grip" once "grip"
// has been read. Members that are absent leave the values `out` already has.
bool NodeReader::readNode(const Json& j, TemplateNode& out, const std::string& parentPath, const std::string& slot,
                          std::string_view defaultName) {
    const std::string slotPath = joinPath(parentPath, slot);
    if (!j.is_object()) return fail(slotPath, "", detail::expected("an object", j).value());
    const auto name = j.find("name");
    if (name == j.end()) {
        // Only a template's root is given a default name; scene roots and children pass an empty
        // one, which makes their name compulsory.
        if (defaultName.empty()) return fail(slotPath, "name", "missing");
        out.name = std::string(defaultName);
    } else if (!name->is_string()) {
        return fail(slotPath, "name", detail::expected("a text", *name).value());
    } else {
        out.name = name->get<std::string>();
        if (out.name.empty()) return fail(slotPath, "name", "a name cannot be empty");
        // Paths inside the tree are "/"-separated: such a name could never be referred to.
        if (out.name.find('/') != std::string::npos) return fail(slotPath, "name", "a name cannot contain \"/\"");
    }
    const std::string path = joinPath(parentPath, out.name);
    // Runs before the optional members are read: a misspelt "layr" would otherwise be ignored and
    // the layer silently left at its default.
    if (!checkKeys(j, {"name", "active", "layer", "tag", "position", "rotation", "scale", "components", "children"},
                   path, ""))
        return false;
    NoReferences none;
    if (const auto it = j.find("active"); it != j.end()) {
        if (FieldError e = FieldCodec<bool>::read(*it, out.active, none)) return fail(path, "active", *e);
    }
    if (const auto it = j.find("layer"); it != j.end()) {
        if (FieldError e = FieldCodec<int>::read(*it, out.layer, none)) return fail(path, "layer", *e);
        // Both ends are allowed: 31 passes, 32 and -1 are refused.
        if (out.layer < 0 || out.layer > 31) return fail(path, "layer", "expected a layer from 0 to 31");
    }
    if (const auto it = j.find("tag"); it != j.end()) {
        if (FieldError e = FieldCodec<std::string>::read(*it, out.tag, none)) return fail(path, "tag", *e);
        if (out.tag.empty()) return fail(path, "tag", "a tag cannot be empty");
    }
    if (!readPlacement(j, out, path)) return false;
    if (const auto it = j.find("components"); it != j.end() && !readComponents(*it, out, path)) return false;
    if (const auto it = j.find("children"); it != j.end() && !readChildren(*it, out, path)) return false;
    return true;
}

// One generic lambda serves all three members, picking the codec from the type of the node's own
// field. An absent key counts as success and leaves that field as it was.
bool NodeReader::readPlacement(const Json& j, TemplateNode& out, const std::string& path) {
    NoReferences none;
    auto read = [&](const char* key, auto& value) {
        const auto it = j.find(key);
        if (it == j.end()) return true;
        // The range is checked first, so the codec only sees numbers that fit a float.
        FieldError e = AssetJson::checkNumbers(*it);
        if (!e) e = FieldCodec<std::remove_reference_t<decltype(value)>>::read(*it, value, none);
        return e ? fail(path, key, *e) : true;
    };
    // The && stops at the first bad member, so the ones after it are not read.
    return read("position", out.position) && read("rotation", out.rotation) && read("scale", out.scale);
}

bool NodeReader::readComponents(const Json& list, TemplateNode& out, const std::string& path) {
    if (!list.is_array()) return fail(path, "components", detail::expected("a list of objects", list).value());
    out.components.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!readComponent(list[i], out.components[i], path, indexed("components", i))) return false;
    }
    return true;
}

// Component errors carry the owning object's path, with the place inside it as the field, such as
// "components[1].type". From the fields onwards the type name takes the place of the slot.
bool NodeReader::readComponent(const Json& j, ComponentSpec& out, const std::string& path, const std::string& slot) {
    if (!j.is_object()) return fail(path, slot, detail::expected("an object", j).value());
    if (!checkKeys(j, {"type", "enabled", "fields"}, path, slot + ".")) return false;
    const auto type = j.find("type");
    if (type == j.end()) return fail(path, slot + ".type", "missing");
    if (!type->is_string()) return fail(path, slot + ".type", detail::expected("a text", *type).value());
    out.type = type->get<std::string>();
    // The type must be registered before the file is read; an unknown one fails the whole
    // document, even on an inactive object or a disabled component.
    const ComponentType* registered = ComponentTypes::global().find(out.type);
    if (!registered) return fail(path, slot + ".type", "unknown component type \"" + out.type + "\"");
    if (const auto it = j.find("enabled"); it != j.end()) {
        if (!it->is_boolean()) return fail(path, slot + ".enabled", detail::expected("a flag", *it).value());
        out.enabled = it->get<bool>();
    }
    const auto fields = j.find("fields");
    if (fields == j.end()) return true;
    if (!fields->is_object()) return fail(path, slot + ".fields", detail::expected("an object", *fields).value());
    // Only names and number ranges are checked here, including numbers nested inside a value. The
    // members are copied to the spec as JSON after the loop, so nothing is copied when one of them
    // fails.
    for (auto it = fields->begin(); it != fields->end(); ++it) {
        // The same form as the builder's own field errors: Type.field.
        const std::string field = out.type + "." + it.key();
        if (!registered->field(it.key())) return fail(path, field, "no field of that name");
        if (FieldError e = AssetJson::checkNumbers(it.value())) return fail(path, field, *e);
    }
    *out.fields = *fields;
    return true;
}

// Calls back into readNode, so the recursion goes as deep as the document nests; AssetJson::parse
// is what bounds that. The parent's path is passed down to build each child's.
bool NodeReader::readChildren(const Json& list, TemplateNode& out, const std::string& path) {
    if (!list.is_array()) return fail(path, "children", detail::expected("a list of objects", list).value());
    out.children.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!readNode(list[i], out.children[i], path, indexed("children", i), "")) return false;
    }
    return true;
}

// `j` must already be known to be an object, since key() is not available on array elements; the
// callers test that first. The prefix places the key inside the object: "components[0]." and "typ"
// are reported as "components[0].typ".
bool NodeReader::checkKeys(const Json& j, std::initializer_list<std::string_view> known, const std::string& path,
                           const std::string& prefix) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (std::string_view key : known) found = found || key == it.key();
        if (!found) return fail(path, prefix + it.key(), "unknown key");
    }
    return true;
}

// Keeps the first error and ignores later ones, so the report names the place where reading went
// wrong first. Returning false lets callers record and leave in one statement.
bool NodeReader::fail(std::string_view objectPath, std::string_view field, std::string_view message) {
    if (!_error) _error = assetError(_source, objectPath, field, message);
    return false;
}

} // namespace pw
