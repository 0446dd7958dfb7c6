#pragma once
// Builds sound clips from their JSON objects; the asset file loader calls this for clip files. The
// shape is described in docs/FORMATS.md. A bad object fails with one message naming
// the source and the field.

#include "engine/core/Result.h"
#include "engine/core/Template.h"

#include <memory>
#include <string_view>

namespace pw {

class SoundClip;

Result<std::shared_ptr<SoundClip>> soundClipFromJson(const Json& json, std::string_view source);

} // namespace pw
