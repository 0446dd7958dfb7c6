#include "engine/render/RenderAssets.h"

#include "engine/core/AssetLibrary.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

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

} // namespace

template <class V>
struct FieldCodec<NamedValues<V>> {
    static FieldError read(const Json& j, NamedValues<V>& out, FieldContext& context) {
        if (!j.is_object()) return detail::expected("an object of property names to values", j);
        out.entries.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            V value{};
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

// readRecord reports "member: what went wrong"; the member becomes the field of the message.
Error fileError(std::string_view source, const std::string& failure) {
    const std::size_t colon = failure.find(": ");
    if (colon == std::string::npos) return Error{"assets: [" + std::string(source) + "] " + failure};
    return Error{"assets: [" + std::string(source) + ", field \"" + failure.substr(0, colon) + "\"] " +
                 failure.substr(colon + 2)};
}

Error fieldError(std::string_view source, const char* field, const std::string& message) {
    return fileError(source, std::string(field) + ": " + message);
}

// The name an asset goes by: given in the file, else the file name without folder and extension.
std::string assetName(std::string given, std::string_view source) {
    if (!given.empty()) return given;
    std::string_view stem = source.substr(source.find_last_of('/') + 1);
    return std::string(stem.substr(0, stem.find('.')));
}

template <class A>
void nameAsset(A& asset, std::string given, std::string_view source) {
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
    std::optional<Vec4> rect;
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
};

struct MaterialFields {
    std::string name;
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
        if (FieldError error = FieldCodec<Vec4>::read(j, value, context)) return error;
        out = value;
        return std::nullopt;
    }
};

Result<std::shared_ptr<Texture>> textureFromJson(const Json& json, std::string_view source) {
    using F = TextureFields;
    F fields;
    LibraryContext context(nullptr);
    if (FieldError error = readRecord(json, fields, context, recordField("name", &F::name),
                                      recordField("width", &F::width), recordField("height", &F::height),
                                      recordField("file", &F::file), recordField("smooth", &F::smooth),
                                      recordField("pixels", &F::pixels)))
        return fileError(source, *error);
    if (fields.width < 0) return fieldError(source, "width", "expected a number of at least 0");
    if (fields.height < 0) return fieldError(source, "height", "expected a number of at least 0");

    auto texture = std::make_shared<Texture>(fields.width, fields.height);
    nameAsset(*texture, std::move(fields.name), source);
    texture->file = std::move(fields.file);
    texture->smooth = fields.smooth;
    if (!fields.pixels.empty()) {
        if (fields.pixels.size() != static_cast<std::size_t>(fields.width) * static_cast<std::size_t>(fields.height))
            return fieldError(source, "pixels",
                              "expected width x height = " + std::to_string(fields.width * fields.height) +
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
    if (FieldError error = readRecord(json, fields, context, recordField("name", &F::name),
                                      recordField("texture", &F::texture), recordField("rect", &F::rect),
                                      recordField("pixelsPerUnit", &F::pixelsPerUnit),
                                      recordField("pivot", &F::pivot)))
        return fileError(source, *error);
    if (!fields.texture) return fieldError(source, "texture", "a sprite needs a texture");
    if (!(fields.pixelsPerUnit > 0.0f)) return fieldError(source, "pixelsPerUnit", "expected a number above 0");

    auto sprite = std::make_shared<Sprite>(fields.texture);
    nameAsset(*sprite, std::move(fields.name), source);
    if (fields.rect) {
        const Rect r{fields.rect->x, fields.rect->y, fields.rect->z, fields.rect->w};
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

Result<std::shared_ptr<Material>> materialFromJson(const Json& json, std::string_view source, AssetLibrary& assets) {
    using F = MaterialFields;
    F fields;
    LibraryContext context(&assets);
    if (FieldError error = readRecord(json, fields, context, recordField("name", &F::name),
                                      recordField("shader", &F::shader), recordField("floats", &F::floats),
                                      recordField("colors", &F::colors), recordField("textures", &F::textures)))
        return fileError(source, *error);
    if (fields.shader.empty()) return fieldError(source, "shader", "expected the name of a shader");

    auto material = std::make_shared<Material>(std::move(fields.shader));
    nameAsset(*material, std::move(fields.name), source);
    for (auto& [property, value] : fields.floats.entries) material->setFloat(property, value);
    for (auto& [property, value] : fields.colors.entries) material->setColor(property, value);
    for (auto& [property, value] : fields.textures.entries) material->setTexture(property, std::move(value));
    return material;
}

} // namespace pw
