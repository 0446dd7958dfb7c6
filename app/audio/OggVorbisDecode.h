#pragma once
// The bytes of an Ogg Vorbis file as 16-bit samples, by each platform's decoder: libvorbisfile on
// the desktop (app/audio/VorbisFileDecode.cpp), stb_vorbis in the browser
// (app/web/StbVorbisDecode.cpp), where no packaged libvorbis is built for the page.

#include "app/audio/ClipDecoder.h"
#include "engine/core/Result.h"

#include <string_view>

namespace pw::app {

/// The samples, or what is wrong ("is not an Ogg Vorbis file that can be decoded"), for the
/// caller to put after the file's name. No more than ClipDecoder::MOST_SAMPLES are decoded.
pw::Result<DecodedClip> decodeOggVorbis(std::string_view bytes);

} // namespace pw::app
