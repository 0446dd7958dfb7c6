/*
 * Loads in two stages: codecs fill a plain struct with the authored values, then checks run on it
 * before the result is handed out as a shared asset. Errors come back as values in the Result, so
 * a caller gets either a finished asset or a message, not a half-built one. Meshes from JSON and
 * from glTF meet in meshOf, which applies one set of checks to both. Sprites and materials resolve
 * their references through LibraryContext and the library passed in; textures and meshes load
 * without one. The FieldCodec specialisations must stand above the loaders whose fields use them.
 */
#include "engine/render/RenderAssets.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/AssetError.h"

#include "engine/core/AssetLibrary.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/GlbMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/core/Template.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace pw {

namespace {

// Material properties as authored: an object of property names to values.
template <class V>
struct NamedValues {
    std::vector<std::pair<std::string, V>> entries;
};

// A bone's bind pose as authored: sixteen numbers, column-major.
struct BindPose {
    Mat4 matrix;
};

} // namespace

// The anonymous namespace is closed around this because a template of pw can't be specialised from
// inside it. A codec returns nothing on success and the message on failure.
template <>
struct FieldCodec<BindPose> {
    static FieldError read(const Json& j, BindPose& out, FieldContext&) {
        float m[16];
        // Column-major means m[0] to m[3] are the first column, so m[4] is the top of the second
        // one. On an error `out` keeps its old matrix.
        if (FieldError error = detail::readFloats(j, m, 16, "16 numbers, column-major")) return error;
        out.matrix = Mat4::fromColumnMajor(m);
        return std::nullopt;
    }
};

// One codec serves numbers, colours and textures: each value is read by the codec of V, so a
// material's textures are looked up through the context while its floats are not.
template <class V>
struct FieldCodec<NamedValues<V>> {
    static FieldError read(const Json& j, NamedValues<V>& out, FieldContext& context) {
        if (!j.is_object()) return detail::expected("an object of property names to values", j);
        // Starts from an empty list, so reading into a used object replaces its entries instead of
        // adding to them.
        out.entries.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            V value{};
            // The property name goes in front of the message, since the field alone ("floats")
            // would not tell which entry is wrong. The entries read before it stay in `out`, so a
            // caller must drop `out` on an error.
            if (FieldError error = FieldCodec<V>::read(it.value(), value, context)) return it.key() + ": " + *error;
            out.entries.emplace_back(it.key(), std::move(value));
        }
        return std::nullopt;
    }
};

namespace {

// Asset files hold no objects; their references are asset paths only.
class LibraryContext final : public FieldContext {
public:
    // The library is borrowed and must outlive the context. Null is allowed and makes every asset
    // lookup fail with a message, which suits the kinds whose fields hold no references.
    explicit LibraryContext(AssetLibrary* assets) : _assets(assets) {}
    SceneObject* objectAt(std::string_view) override { return nullptr; }
    std::shared_ptr<Asset> assetAt(std::string_view path, std::string& error) override {
        if (!_assets) {
            error = "no asset \"" + std::string(path) + "\"";
            return nullptr;
        }
        return _assets->get(path, error);
    }

private:
    AssetLibrary* _assets;
};

// For checks made after the record was read, where the loader itself knows the field at fault;
// errors from the read already carry their field.
Error fieldError(std::string_view source, const char* field, const std::string& message) {
    return assetError(source, "", field, message);
}

// The name an asset goes by: given in the file, else the file name without folder and extension.
std::string assetName(std::string given, std::string_view source) {
    if (!given.empty()) return given;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole source is
    // kept.
    std::string_view stem = source.substr(source.find_last_of('/') + 1);
    // Cuts at the first dot, not the last: "ui/coin.sprite.json" becomes "coin". Without a dot the
    // whole file name is used.
    return std::string(stem.substr(0, stem.find('.')));
}

template <class A>
void nameAsset(A& asset, std::string given, std::string_view source) {
    // The name may be chosen freely in the file, but assetPath is always the full source the asset
    // was loaded from.
    asset.name = assetName(std::move(given), source);
    asset.assetPath = std::string(source);
}

struct TextureFields {
    std::string name;
    int width = 0;
    int height = 0;
    std::string file;
    bool smooth = true;
    std::vector<Color> pixels;
};

struct SpriteFields {
    std::string name;
    std::shared_ptr<Texture> texture;
    // Optional, so that a sprite without a rectangle can be told from one with a rectangle of
    // zeros. The four numbers are x, y, width and height.
    std::optional<Vec4> rect;
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
};

struct MeshFields {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    // One inner list per vertex, as long as that vertex has bones; meshOf pads them to the fixed
    // four slots of a BoneWeight.
    std::vector<std::vector<int>> boneIndices;
    std::vector<std::vector<float>> boneWeights;
    // The number of bind poses is also the number of bones: a bone index is a position in this
    // list.
    std::vector<BindPose> bindPoses;
};

// A mesh check finds the field at fault and what is wrong with it, or nothing.
using MeshError = std::optional<RecordError>;

MeshError meshError(const char* field, std::string message) { return RecordError{field, std::move(message)}; }

// Nothing when an optional per-vertex list is absent or complete.
MeshError perVertex(const char* field, std::size_t count, std::size_t vertices) {
    // Zero entries pass even when there are vertices, which is what makes the list optional. With
    // 8 positions, 0 or 8 entries pass and 7 fail.
    if (count == 0 || count == vertices) return std::nullopt;
    return meshError(field, "expected one entry per position (" + std::to_string(vertices) + "), got " + std::to_string(count));
}

MeshError checkTriangles(const MeshFields& f) {
    // Only the count and the range are checked, so an empty list passes. With 4 positions the
    // indices 0 to 3 are valid and 4 is refused.
    if (f.indices.size() % 3 != 0) return meshError("indices", "expected three per triangle, got " + std::to_string(f.indices.size()));
    for (std::uint32_t index : f.indices) {
        if (index >= f.positions.size())
            return meshError("indices", std::to_string(index) + " is past the " + std::to_string(f.positions.size()) + " positions");
    }
    return std::nullopt;
}

// Checks one vertex of a skinned mesh. Both outer lists must already be known to have an entry for
// `vertex`, which checkSkin makes sure of before calling.
MeshError checkVertexWeights(const MeshFields& f, std::size_t vertex) {
    const std::vector<int>& bones = f.boneIndices[vertex];
    const std::vector<float>& weights = f.boneWeights[vertex];
    const std::string at = "vertex " + std::to_string(vertex) + ": ";
    // The upper limit also protects meshOf, which writes these entries into arrays of four.
    if (bones.empty() || bones.size() > 4) return meshError("boneIndices", at + "expected 1 to 4 bones");
    if (weights.size() != bones.size()) return meshError("boneWeights", at + "expected one weight per bone");
    float total = 0.0f;
    for (std::size_t k = 0; k < bones.size(); ++k) {
        if (bones[k] < 0 || static_cast<std::size_t>(bones[k]) >= f.bindPoses.size())
            return meshError("boneIndices", at + "bone " + std::to_string(bones[k]) + " has no bind pose");
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused too.
        if (!(weights[k] >= 0.0f)) return meshError("boneWeights", at + "expected weights of at least 0");
        total += weights[k];
    }
    // The tolerance allows for rounded numbers: three weights of 0.3333 sum to 0.9999 and pass,
    // three of 0.33 sum to 0.99 and fail.
    if (std::abs(total - 1.0f) > 1e-3f) return meshError("boneWeights", at + "expected weights summing to 1");
    return std::nullopt;
}

MeshError checkSkin(const MeshFields& f) {
    // Exactly one of the two lists is missing here, and the error names the missing one: with only
    // boneIndices given it reports boneWeights.
    if (f.boneIndices.empty() != f.boneWeights.empty())
        return meshError(f.boneIndices.empty() ? "boneIndices" : "boneWeights",
                         "a skinned mesh needs both boneIndices and boneWeights");
    // Both lists now are either empty or as long as the positions, so the loop below can index
    // them by vertex. A mesh without a skin has no entries and skips the loop.
    if (MeshError e = perVertex("boneIndices", f.boneIndices.size(), f.positions.size())) return e;
    if (MeshError e = perVertex("boneWeights", f.boneWeights.size(), f.positions.size())) return e;
    for (std::size_t i = 0; i < f.boneIndices.size(); ++i) {
        if (MeshError e = checkVertexWeights(f, i)) return e;
    }
    return std::nullopt;
}

// Runs the checks in a fixed order and returns the first error found, so a mesh with several
// mistakes reports them one load at a time.
MeshError checkMesh(const MeshFields& f) {
    if (MeshError e = perVertex("normals", f.normals.size(), f.positions.size())) return e;
    if (MeshError e = perVertex("uvs", f.uvs.size(), f.positions.size())) return e;
    if (MeshError e = checkTriangles(f)) return e;
    return checkSkin(f);
}

struct MaterialFields {
    std::string name;
    // Used when the file names no shader. An empty name written in the file is a different case,
    // which materialFromJson refuses.
    std::string shader = "Default";
    NamedValues<float> floats;
    NamedValues<Color> colors;
    NamedValues<std::shared_ptr<Texture>> textures;
};

} // namespace

template <>
struct FieldCodec<std::optional<Vec4>> {
    static FieldError read(const Json& j, std::optional<Vec4>& out, FieldContext& context) {
        Vec4 value;
        // Reads into a local first, so `out` stays empty unless all of the value could be read.
        if (FieldError error = FieldCodec<Vec4>::read(j, value, context)) return error;
        out = value;
        return std::nullopt;
    }
};

Result<std::shared_ptr<Texture>> textureFromJson(const Json& json, std::string_view source) {
    using F = TextureFields;
    F fields;
    LibraryContext context(nullptr);
    if (auto error = readRecordFields(json, fields, context, recordField("name", &F::name),
                                      recordField("width", &F::width), recordField("height", &F::height),
                                      recordField("file", &F::file), recordField("smooth", &F::smooth),
                                      recordField("pixels", &F::pixels)))
        return assetError(source, *error);
    // The signs must be checked before the pixel count is compared, because a negative size cast
    // to size_t would become a huge number.
    if (fields.width < 0) return fieldError(source, "width", "expected a number of at least 0");
    if (fields.height < 0) return fieldError(source, "height", "expected a number of at least 0");
    if (!fields.file.empty()) {
        // Read like every other reference: inside the assets folder only.
        Result<std::string> file = AssetPath::normalise(fields.file);
        if (!file) return fieldError(source, "file", file.error());
        fields.file = std::move(*file);
    }

    auto texture = std::make_shared<Texture>(fields.width, fields.height);
    nameAsset(*texture, std::move(fields.name), source);
    texture->file = std::move(fields.file);
    texture->smooth = fields.smooth;
    if (!fields.pixels.empty()) {
        // The sides are widened before multiplying, since the product of two ints could overflow.
        // A 4 x 2 texture needs exactly 8 colours.
        if (fields.pixels.size() != static_cast<std::size_t>(fields.width) * static_cast<std::size_t>(fields.height))
            return fieldError(source, "pixels",
                              "expected width x height = " +
                                  std::to_string(static_cast<std::int64_t>(fields.width) * fields.height) +
                                  " colours, got " + std::to_string(fields.pixels.size()));
        std::vector<Color32> rgba;
        rgba.reserve(fields.pixels.size());
        for (const Color& c : fields.pixels) rgba.push_back(Color32::fromColor(c));
        texture->setPixels(fields.width, fields.height, std::move(rgba));
    }
    return texture;
}

Result<std::shared_ptr<Sprite>> spriteFromJson(const Json& json, std::string_view source, AssetLibrary& assets) {
    using F = SpriteFields;
    F fields;
    LibraryContext context(&assets);
    if (auto error = readRecordFields(json, fields, context, recordField("name", &F::name),
                                      recordField("texture", &F::texture), recordField("rect", &F::rect),
                                      recordField("pixelsPerUnit", &F::pixelsPerUnit),
                                      recordField("pivot", &F::pivot)))
        return assetError(source, *error);
    if (!fields.texture) return fieldError(source, "texture", "a sprite needs a texture");
    // The negated form refuses NaN as well as zero and negative numbers.
    if (!(fields.pixelsPerUnit > 0.0f)) return fieldError(source, "pixelsPerUnit", "expected a number above 0");

    auto sprite = std::make_shared<Sprite>(fields.texture);
    nameAsset(*sprite, std::move(fields.name), source);
    if (fields.rect) {
        const Rect r{fields.rect->x, fields.rect->y, fields.rect->z, fields.rect->w};
        // Touching the edge is allowed: on a texture 64 wide, x 48 with width 16 ends at 64 and
        // passes, width 17 ends at 65 and fails. A NaN makes a comparison false and so counts as
        // outside.
        const bool inside = r.x >= 0.0f && r.y >= 0.0f && r.width >= 0.0f && r.height >= 0.0f &&
                            r.xMax() <= static_cast<float>(fields.texture->width) &&
                            r.yMax() <= static_cast<float>(fields.texture->height);
        if (!inside) return fieldError(source, "rect", "the rectangle [x, y, width, height] leaves the texture");
        sprite->rect = r;
    }
    sprite->pixelsPerUnit = fields.pixelsPerUnit;
    sprite->pivot = fields.pivot;
    return sprite;
}

namespace {

// Takes the fields by value so that the large lists can be moved into the mesh. The checks must
// come first, as the copying below relies on matching counts and at most four bones per vertex.
Result<std::shared_ptr<Mesh>> meshOf(MeshFields fields, std::string_view source) {
    if (MeshError error = checkMesh(fields)) return assetError(source, *error);
    auto mesh = std::make_shared<Mesh>();
    nameAsset(*mesh, std::move(fields.name), source);
    mesh->positions = std::move(fields.positions);
    // Rounded numbers in the file leave normals a hair off unit length.
    for (Vec3 n : fields.normals) mesh->normals.push_back(n.normalized());
    mesh->uvs = std::move(fields.uvs);
    mesh->indices = std::move(fields.indices);
    for (std::size_t i = 0; i < fields.boneIndices.size(); ++i) {
        // Unused slots stay at bone 0 with weight 0. Bones 3 and 7 with weights 0.6 and 0.4 become
        // {3, 7, 0, 0} and {0.6, 0.4, 0, 0}.
        BoneWeight weight{{0, 0, 0, 0}, {0.0f, 0.0f, 0.0f, 0.0f}};
        for (std::size_t k = 0; k < fields.boneIndices[i].size(); ++k) {
            weight.bones[k] = fields.boneIndices[i][k];
            weight.weights[k] = fields.boneWeights[i][k];
        }
        mesh->boneWeights.push_back(weight);
    }
    for (const BindPose& pose : fields.bindPoses) mesh->bindPoses.push_back(pose.matrix);
    // Has to follow the filling of the positions.
    mesh->recalculateBounds();
    return mesh;
}

} // namespace

Result<std::shared_ptr<Mesh>> meshFromJson(const Json& json, std::string_view source) {
    using F = MeshFields;
    F fields;
    LibraryContext context(nullptr);
    if (auto error = readRecordFields(json, fields, context, recordField("name", &F::name),
                                      recordField("positions", &F::positions), recordField("normals", &F::normals),
                                      recordField("uvs", &F::uvs), recordField("indices", &F::indices),
                                      recordField("boneIndices", &F::boneIndices),
                                      recordField("boneWeights", &F::boneWeights),
                                      recordField("bindPoses", &F::bindPoses)))
        return assetError(source, *error);
    return meshOf(std::move(fields), source);
}

// Brings the glTF data into the same MeshFields the JSON loader fills, so its errors also name
// fields such as "boneWeights".
Result<std::shared_ptr<Mesh>> meshFromGlb(std::string_view bytes, std::string_view source) {
    Result<GlbMesh> read = GlbMesh::read(bytes);
    if (!read) return assetError(source, read.error());
    MeshFields fields;
    fields.name = std::move(read->name);
    fields.positions = std::move(read->positions);
    fields.normals = std::move(read->normals);
    fields.uvs = std::move(read->uvs);
    fields.indices = std::move(read->indices);
    // The file gives four bones a vertex; the ones of no weight are padding.
    for (std::size_t i = 0; i < read->boneIndices.size() && i < read->boneWeights.size(); ++i) {
        std::vector<int> bones;
        std::vector<float> weights;
        for (std::size_t k = 0; k < 4; ++k) {
            // Weights (0.7, 0.3, 0, 0) leave two bones. If all four are zero, the last slot is
            // kept anyway, so the vertex fails with the message about the sum of its weights
            // instead of one about its number of bones.
            if (read->boneWeights[i][k] == 0.0f && !(k == 3 && bones.empty())) continue;
            bones.push_back(read->boneIndices[i][k]);
            weights.push_back(read->boneWeights[i][k]);
        }
        fields.boneIndices.push_back(std::move(bones));
        fields.boneWeights.push_back(std::move(weights));
    }
    for (const Mat4& pose : read->bindPoses) fields.bindPoses.push_back({pose});
    return meshOf(std::move(fields), source);
}

Result<std::shared_ptr<Material>> materialFromJson(const Json& json, std::string_view source, AssetLibrary& assets) {
    using F = MaterialFields;
    F fields;
    LibraryContext context(&assets);
    if (auto error = readRecordFields(json, fields, context, recordField("name", &F::name),
                                      recordField("shader", &F::shader), recordField("floats", &F::floats),
                                      recordField("colors", &F::colors), recordField("textures", &F::textures)))
        return assetError(source, *error);
    if (fields.shader.empty()) return fieldError(source, "shader", "expected the name of a shader");

    auto material = std::make_shared<Material>(std::move(fields.shader));
    nameAsset(*material, std::move(fields.name), source);
    // All values have been read by now, textures included, so a bad property fails the load before
    // a material exists.
    for (auto& [property, value] : fields.floats.entries) material->setFloat(property, value);
    for (auto& [property, value] : fields.colors.entries) material->setColor(property, value);
    for (auto& [property, value] : fields.textures.entries) material->setTexture(property, std::move(value));
    return material;
}

} // namespace pw
