/*
 * Binds the field names used in files to SoundSource members. Volume and pitch go through readers
 * of their own because they have ranges; both parse into a local value first, so a refused one
 * leaves the source unchanged.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/ComponentTypes.h"

namespace pw {

namespace {

FieldError readVolume(SoundSource& source, const Json& j, FieldContext& context) {
    float value = 0.0f;
    if (FieldError error = FieldCodec<float>::read(j, value, context)) return error;
    if (value < 0.0f || value > 1.0f) return "expected a number from 0 to 1";
    source.volume = value;
    return std::nullopt;
}

FieldError readPitch(SoundSource& source, const Json& j, FieldContext& context) {
    float value = 0.0f;
    if (FieldError error = FieldCodec<float>::read(j, value, context)) return error;
    // The negated test also refuses NaN, which a plain `value <= 0.0f` would let through.
    if (!(value > 0.0f)) return "expected a number above 0";
    source.pitch = value;
    return std::nullopt;
}

} // namespace

void registerAudioComponents() {
    ComponentTypes::global()
        .add<SoundSource>("SoundSource")
        .field("clip", &SoundSource::clip)
        .field("volume", readVolume)
        .field("pitch", readPitch)
        .field("loop", &SoundSource::loop)
        .field("mute", &SoundSource::mute)
        .field("playOnStart", &SoundSource::playOnStart);
}

} // namespace pw
