#pragma once
// GL textures for the engine's textures, made on first use: from the pixels in memory, or read with
// stb_image from the texture's file under the assets folder. A texture whose pixels cannot be had
// draws as plain white (logged once), so a missing picture still shows its tint.

#include "app/render/GlApi.h"

#include <filesystem>
#include <map>
#include <memory>

namespace pw {
class Texture;
}

namespace pw::app {

class TextureCache {
public:
    explicit TextureCache(std::filesystem::path assetDir = {}) : _assetDir(std::move(assetDir)) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The GL texture for `texture`; 0 (plain white to the quad drawer) for null or unreadable ones.
    GLuint get(const std::shared_ptr<pw::Texture>& texture);
    /// Forgets textures whose engine texture is gone.
    void collect();

private:
    struct Entry {
        std::weak_ptr<pw::Texture> source;
        GLuint name = 0;
        const void* pixelData = nullptr;  // re-upload when the pixels were replaced
        bool smooth = true;
    };
    GLuint upload(const pw::Texture& texture, Entry& entry);

    std::filesystem::path _assetDir;
    std::map<const pw::Texture*, Entry> _entries;
};

} // namespace pw::app
