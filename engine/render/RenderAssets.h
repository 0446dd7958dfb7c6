#pragma once
// Builds the render model's shared assets (textures, sprites, materials, meshes) from their JSON objects;
// the asset file loader calls these for files of those kinds. The shapes are described in
// docs/FORMATS.md. A bad object fails with one message naming the source and the field.

#include "engine/core/Result.h"
#include "engine/core/Template.h"

#include <memory>
#include <string_view>

namespace pw {

class AssetLibrary;
class Material;
class Mesh;
class Sprite;
class Texture;

Result<std::shared_ptr<Texture>> textureFromJson(const Json& json, std::string_view source);
/// `assets` provides the texture the sprite names.
Result<std::shared_ptr<Sprite>> spriteFromJson(const Json& json, std::string_view source, AssetLibrary& assets);
/// `assets` provides the textures the material names.
Result<std::shared_ptr<Material>> materialFromJson(const Json& json, std::string_view source, AssetLibrary& assets);

/// Triangles with optional normals and texture coordinates; a skinned mesh adds per-vertex bone
/// indices and weights (1 to 4 each, weights summing to 1) and one column-major bind pose per bone.
Result<std::shared_ptr<Mesh>> meshFromJson(const Json& json, std::string_view source);
/// The same mesh from a binary glTF file (.glb): the first mesh and the first skin, checked as above.
Result<std::shared_ptr<Mesh>> meshFromGlb(std::string_view bytes, std::string_view source);

} // namespace pw
