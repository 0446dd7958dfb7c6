#pragma once
// What a drawer needs to draw a surface: a shader name and the values fed to it (floats, colours,
// textures), addressed by name or by a process-wide integer id (Material::propertyId). Materials
// are shared assets; a visual that changes its own look works on a private copy (Visual::material()).

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pw {

class Texture;

class Material : public Asset {
public:
    template <class V>
    using Properties = std::vector<std::pair<int, V>>;

    /// The id of a property name, the same for the whole run: names are interned on first use,
    /// so ids are small, distinct per name and never 0.
    static int propertyId(std::string_view property);
    /// The name behind an id handed out by propertyId; empty for any other number.
    static std::string propertyName(int id);

    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    bool hasFloat(int id) const { return find(_floats, id) != nullptr; }
    bool hasFloat(std::string_view property) const { return hasFloat(propertyId(property)); }
    /// 0 when the material has no such float.
    float getFloat(int id) const;
    float getFloat(std::string_view property) const { return getFloat(propertyId(property)); }
    void setFloat(int id, float value) { put(_floats, id, value); }
    void setFloat(std::string_view property, float value) { setFloat(propertyId(property), value); }

    bool hasColor(int id) const { return find(_colors, id) != nullptr; }
    bool hasColor(std::string_view property) const { return hasColor(propertyId(property)); }
    /// White when the material has no such colour.
    Color getColor(int id) const;
    Color getColor(std::string_view property) const { return getColor(propertyId(property)); }
    void setColor(int id, Color value) { put(_colors, id, value); }
    void setColor(std::string_view property, Color value) { setColor(propertyId(property), value); }

    bool hasTexture(int id) const { return find(_textures, id) != nullptr; }
    bool hasTexture(std::string_view property) const { return hasTexture(propertyId(property)); }
    /// Null when the material has no such texture (or holds an empty slot).
    std::shared_ptr<Texture> getTexture(int id) const;
    std::shared_ptr<Texture> getTexture(std::string_view property) const { return getTexture(propertyId(property)); }
    void setTexture(int id, std::shared_ptr<Texture> value) { put(_textures, id, std::move(value)); }
    void setTexture(std::string_view property, std::shared_ptr<Texture> value) { setTexture(propertyId(property), std::move(value)); }

    /// The main colour ("_Color"), what single-colour shaders draw with.
    Color color() const { return getColor(mainColorId()); }
    void setColor(Color value) { setColor(mainColorId(), value); }
    /// The main picture ("_MainTex").
    std::shared_ptr<Texture> mainTexture() const { return getTexture(mainTextureId()); }
    void setMainTexture(std::shared_ptr<Texture> value) { setTexture(mainTextureId(), std::move(value)); }

    // Every value in the order it was first set, for drawers that upload them all.
    const Properties<float>& floats() const { return _floats; }
    const Properties<Color>& colors() const { return _colors; }
    const Properties<std::shared_ptr<Texture>>& textures() const { return _textures; }

    /// Name of the shader the drawer should use, e.g. "Unlit/Color".
    std::string shader = "Default";

private:
    static int mainColorId();
    static int mainTextureId();

    template <class V>
    static const V* find(const Properties<V>& list, int id) {
        for (const auto& [key, value] : list) {
            if (key == id) return &value;
        }
        return nullptr;
    }
    template <class V>
    static void put(Properties<V>& list, int id, V value) {
        for (auto& [key, existing] : list) {
            if (key == id) {
                existing = std::move(value);
                return;
            }
        }
        list.emplace_back(id, std::move(value));
    }

    Properties<float> _floats;
    Properties<Color> _colors;
    Properties<std::shared_ptr<Texture>> _textures;
};

} // namespace pw
