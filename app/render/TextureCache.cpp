/*
 * Maps each engine texture's address to a GL texture and a weak reference that tells whether the
 * address still means the same object. get uploads on first use or when the pixel buffer changed,
 * and otherwise returns the stored name. collect drops the entries whose engine texture has died;
 * the cache itself keeps none alive. Uploads and deletions need the GL context current, in the
 * destructor too.
 */
#include "app/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include "app/render/ImageDecode.h"
#include "engine/storage/RegularFile.h"

#include <string>

namespace pw::app {
namespace {

GLuint makeTexture(int width, int height, const void* rgbaBottomUp, bool smooth) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are passed tightly packed, so no padding may be assumed between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaBottomUp);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// Images are read whole before decoding; none of the game's comes near this.
constexpr std::size_t LARGEST_IMAGE_FILE = 64u * 1024 * 1024;

} // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : _entries) {
        if (entry.name != 0) glDeleteTextures(1, &entry.name);
    }
}

GLuint TextureCache::get(const std::shared_ptr<pw::Texture>& texture) {
    if (!texture) return 0;
    Entry& entry = _entries[texture.get()];
    // A fresh entry has an empty weak reference and lands here as well; its name is 0, so there is
    // nothing to delete.
    if (entry.source.lock() != texture) {
        // A new texture at the address of a freed one.
        if (entry.name != 0) glDeleteTextures(1, &entry.name);
        entry = Entry{texture, 0, nullptr, texture->smooth};
        entry.name = upload(*texture, entry);
    } else if (texture->hasPixels() && texture->pixels().data() != entry.pixelData) {
        if (entry.name != 0) glDeleteTextures(1, &entry.name);
        entry.name = upload(*texture, entry);
    }
    return entry.name;
}

GLuint TextureCache::upload(const pw::Texture& texture, Entry& entry) {
    if (texture.hasPixels()) {
        entry.pixelData = texture.pixels().data();
        return makeTexture(texture.width, texture.height, texture.pixels().data(), texture.smooth);
    }
    // A result of 0 is stored in the entry like any other, so a texture that has no file or fails
    // to load is not read and logged again on each get.
    if (texture.file.empty()) return 0;
    const std::filesystem::path path = _assetDir / texture.file;
    std::string bytes;
    bool missing = false;
    if (auto error = pw::RegularFile::read(path, LARGEST_IMAGE_FILE, bytes, missing)) {
        pw::Log::error("render: [texture " + path.string() + "] cannot read the image: " + *error);
        return 0;
    }
    const DecodedImage image = ImageDecode::decode(bytes);
    // An empty pixel array is the decoder's sign of failure, with the reason beside it.
    if (image.rgba.empty()) {
        pw::Log::error("render: [texture " + path.string() + "] cannot read the image: " + image.failure);
        return 0;
    }
    return makeTexture(image.width, image.height, image.rgba.data(), texture.smooth);
}

void TextureCache::collect() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // The iterator returned by erase is the next entry, so the loop advances itself only when
        // nothing was removed.
        if (it->second.source.expired()) {
            if (it->second.name != 0) glDeleteTextures(1, &it->second.name);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace pw::app
