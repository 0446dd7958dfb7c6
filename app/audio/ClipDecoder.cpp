/*
 * Turns a sound clip into 16-bit samples from one of two sources: an Ogg Vorbis file the clip
 * names, or the float samples it carries itself. A named file has its path checked, is read whole
 * within a size limit and is then decoded from memory. Failures come back as error texts, with the
 * file or clip named at the step that knows it.
 */
#include "app/audio/ClipDecoder.h"

#include "app/audio/OggVorbisDecode.h"

#include "engine/assets/AssetPath.h"
#include "engine/audio/SoundClip.h"
#include "engine/storage/RegularFile.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>


namespace pw::app {

pw::Result<std::string> ClipDecoder::readFile(const std::filesystem::path& file) {
    std::string bytes;
    bool missing = false;
    // Regular files of a sane size only: a folder, a FIFO or /dev/zero under the name plays nothing.
    if (auto error = pw::RegularFile::read(file, LARGEST_FILE, bytes, missing))
        return pw::Error{"audio: [" + file.string() + "] cannot be read: " + *error};
    return bytes;
}

pw::Result<std::filesystem::path> ClipDecoder::fileOf(const pw::SoundClip& clip, const std::filesystem::path& assetsFolder) {
    // A sound file is an asset path like a picture's: inside the assets folder only.
    const pw::Result<std::string> file = pw::AssetPath::normalise(clip.file);
    // Names the clip asset as well as the path it asked for, so the entry to correct can be found.
    if (!file) return pw::Error{"audio: [" + clip.assetPath + ", file \"" + clip.file + "\"] " + file.error()};
    return assetsFolder / file.value();
}

pw::Result<DecodedClip> ClipDecoder::decodeFile(const std::filesystem::path& file) {
    pw::Result<std::string> bytes = readFile(file);
    // This error already names the file, so it passes unchanged; the one from decodeBytes does not
    // and gets the name added.
    if (!bytes) return pw::Error{bytes.error()};
    pw::Result<DecodedClip> clip = decodeBytes(*bytes);
    if (!clip) return pw::Error{"audio: [" + file.string() + "] " + clip.error()};
    return clip;
}

pw::Result<DecodedClip> ClipDecoder::decodeBytes(std::string_view bytes) {
    // Repeats the limit for bytes that did not come through readFile; exactly LARGEST_FILE bytes
    // still pass.
    if (bytes.size() > LARGEST_FILE) return pw::Error{"is too large to be a sound of this game"};
    return decodeOggVorbis(bytes);
}

pw::Result<DecodedClip> ClipDecoder::decode(const pw::SoundClip& clip, const std::filesystem::path& assetsFolder) {
    // A file name wins over samples held in the clip.
    if (!clip.file.empty()) {
        const pw::Result<std::filesystem::path> file = fileOf(clip, assetsFolder);
        if (!file) return pw::Error{file.error()};
        return decodeFile(file.value());
    }
    DecodedClip out;
    out.channels = clip.channels;
    out.sampleRate = clip.sampleRate;
    out.samples.reserve(clip.samples.size());
    for (float s : clip.samples) {
        // NaN fails both comparisons and would slip through the clamp, so it becomes silence
        // first. Then 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384, all within 16 bits.
        const float clamped = std::isnan(s) ? 0.0f : (s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s));
        out.samples.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
    }
    return out;
}

} // namespace pw::app
