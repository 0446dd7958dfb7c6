/*
 * Holds the process-wide table that turns property names into ids, and the getters that fall back
 * to a default when a material lacks a value. Ids are handed out in order of first use, so they
 * can differ between runs and should not be stored.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

#include <deque>
#include <map>
#include <mutex>

namespace pw {

namespace {

// Interned names: a deque keeps every stored name at its place, so the map's views stay valid.
struct PropertyNames {
    // Guards both containers below.
    std::mutex mutex;
    std::deque<std::string> names;
    std::map<std::string_view, int, std::less<>> ids;
};

// Built on the first call, so other static objects can ask for ids while they are being
// initialised.
PropertyNames& propertyNames() {
    static PropertyNames table;
    return table;
}

} // namespace

int Material::propertyId(std::string_view property) {
    PropertyNames& table = propertyNames();
    std::lock_guard lock(table.mutex);
    if (auto it = table.ids.find(property); it != table.ids.end()) return it->second;
    table.names.emplace_back(property);
    // The size after adding, so the first name gets 1 and id n sits at names[n - 1].
    const int id = static_cast<int>(table.names.size());
    // The key must view the stored copy, because the caller's characters may be gone after the
    // call.
    table.ids.emplace(table.names.back(), id);
    return id;
}

std::string Material::propertyName(int id) {
    PropertyNames& table = propertyNames();
    std::lock_guard lock(table.mutex);
    if (id < 1 || static_cast<std::size_t>(id) > table.names.size()) return {};
    return table.names[static_cast<std::size_t>(id - 1)];
}

int Material::mainColorId() {
    // Looked up once, which spares later calls the lock and the search.
    static const int id = propertyId("_Color");
    return id;
}

int Material::mainTextureId() {
    static const int id = propertyId("_MainTex");
    return id;
}

float Material::getFloat(int id) const {
    const float* value = find(_floats, id);
    return value ? *value : 0.0f;
}

Color Material::getColor(int id) const {
    const Color* value = find(_colors, id);
    return value ? *value : Color::white();
}

std::shared_ptr<Texture> Material::getTexture(int id) const {
    const std::shared_ptr<Texture>* value = find(_textures, id);
    return value ? *value : nullptr;
}

} // namespace pw
