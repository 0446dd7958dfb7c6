/*
 * Builds a clip in three steps: the record reader fills a plain ClipFields, checks across the
 * fields reject combinations that contradict each other, and one of two SoundClip factories makes
 * the clip. The first failure returns at once, and later steps rely on the earlier checks having
 * passed.
 */
#include "engine/audio/AudioAssets.h"

#include "engine/core/AssetError.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Template.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace pw {

namespace {

// Clip files refer to nothing else.
class NoClipReferences final : public FieldContext {
public:
    SceneObject* objectAt(std::string_view) override { return nullptr; }
    std::shared_ptr<Asset> assetAt(std::string_view path, std::string& error) override {
        error = "a clip cannot refer to the asset \"" + std::string(path) + "\"";
        return nullptr;
    }
};

struct ClipFields {
    std::string name;
    std::string file;
    // Optional so that a length left out differs from a length of 0, which a file clip may have.
    std::optional<float> length;
    int channels = 2;
    int sampleRate = 44100;
    std::vector<float> samples;
};

Error clipError(std::string_view source, std::string_view field, const std::string& message) {
    return assetError(source, "", field, message);
}

} // namespace

// Must stand before soundClipFromJson, whose record fields use it. A failed read leaves the
// optional as it was.
template <>
struct FieldCodec<std::optional<float>> {
    static FieldError read(const Json& j, std::optional<float>& out, FieldContext& context) {
        float value = 0.0f;
        if (FieldError error = FieldCodec<float>::read(j, value, context)) return error;
        out = value;
        return std::nullopt;
    }
};

Result<std::shared_ptr<SoundClip>> soundClipFromJson(const Json& json, std::string_view source) {
    using F = ClipFields;
    F fields;
    NoClipReferences context;
    if (auto error = readRecordFields(json, fields, context, recordField("name", &F::name),
                                      recordField("file", &F::file), recordField("length", &F::length),
                                      recordField("channels", &F::channels),
                                      recordField("sampleRate", &F::sampleRate), recordField("samples", &F::samples)))
        return assetError(source, *error);
    if (fields.channels < 1) return clipError(source, "channels", "expected a number of at least 1");
    if (fields.sampleRate < 1) return clipError(source, "sampleRate", "expected a number above 0");
    const bool inMemory = !fields.samples.empty();
    // Equal sides mean both or neither were given: samples with a file compare true with true, an
    // empty object false with false. An empty samples list counts as none.
    if (inMemory == !fields.file.empty()) return clipError(source, "file", "a clip needs either a file or samples");
    if (inMemory && fields.length) return clipError(source, "length", "the samples give the length; leave it out");
    if (!inMemory && !fields.length) return clipError(source, "length", "a clip from a file needs its length");
    if (fields.length && *fields.length < 0.0f) return clipError(source, "length", "expected a number of at least 0");
    // The channel check above keeps this from dividing by zero. With 2 channels, 6 samples make 3
    // frames, while 5 leave one over and fail.
    if (inMemory && fields.samples.size() % static_cast<std::size_t>(fields.channels) != 0)
        return clipError(source, "samples", "expected a whole number of frames of " + std::to_string(fields.channels) +
                                                " channels");

    std::string given = std::move(fields.name);
    if (given.empty()) {
        // Without a slash, npos + 1 wraps to 0 and the whole source is used. The name ends at the
        // first dot, so "audio/door.open.json" gives "door".
        const std::string_view stem = source.substr(source.find_last_of('/') + 1);
        given = std::string(stem.substr(0, stem.find('.')));
    }
    // The length checks guarantee a value whenever the file branch runs.
    std::shared_ptr<SoundClip> clip =
        inMemory ? SoundClip::fromSamples(std::move(given), std::move(fields.samples), fields.channels, fields.sampleRate)
                 : SoundClip::ofLength(std::move(given), *fields.length, fields.channels, fields.sampleRate);
    clip->file = std::move(fields.file);
    clip->assetPath = std::string(source);
    return clip;
}

} // namespace pw
