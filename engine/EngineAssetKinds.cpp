/*
 * Tells the asset loader how to turn each kind of engine file into an object. Kinds written as
 * JSON are registered by kind name, and their readers get the parsed document with the asset's
 * path. Binary meshes are registered by file extension instead and get the raw bytes.
 */
#include "engine/EngineAssetKinds.h"

#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetKinds.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace pw {

void registerEngineAssetKinds() {
    registerAssetKind("texture", assetKindOf([](const AssetFile& f) { return textureFromJson(f.document, f.assetPath); }));
    registerAssetKind("sprite", assetKindOf([](const AssetFile& f) { return spriteFromJson(f.document, f.assetPath, f.assets); }));
    registerAssetKind("material",
                      assetKindOf([](const AssetFile& f) { return materialFromJson(f.document, f.assetPath, f.assets); }));
    registerAssetKind("mesh", assetKindOf([](const AssetFile& f) { return meshFromJson(f.document, f.assetPath); }));
    // The loader wants a pointer to the base Asset, so the mesh result is unwrapped and rebuilt; a
    // failure keeps the mesh reader's own error.
    AssetKinds::global().addBinary(".glb", [](const std::string& path, std::string_view bytes) -> Result<std::shared_ptr<Asset>> {
        auto mesh = meshFromGlb(bytes, path);
        if (!mesh) return Error{mesh.error()};
        return std::shared_ptr<Asset>(std::move(*mesh));
    });
    registerAssetKind("sound", assetKindOf([](const AssetFile& f) { return soundClipFromJson(f.document, f.assetPath); }));
    registerAssetKind("animation", assetKindOf([](const AssetFile& f) { return AnimationClip::fromJson(f.document, f.assetPath); }));
}

} // namespace pw
