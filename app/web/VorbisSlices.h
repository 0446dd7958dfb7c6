#pragma once
// An Ogg Vorbis file decoded a slice at a time: a long piece of music never holds the page's only
// thread for more than a slice (whole, two minutes of the game's music take a quarter of a second).

#include "app/audio/ClipDecoder.h"
#include "engine/core/Result.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace pw::app {

class VorbisSlices {
public:
    /// An error when the bytes are not an Ogg Vorbis file this decoder can read.
    static pw::Result<std::unique_ptr<VorbisSlices>> open(std::string bytes);
    ~VorbisSlices();
    VorbisSlices(const VorbisSlices&) = delete;
    VorbisSlices& operator=(const VorbisSlices&) = delete;

    /// Decodes on for about `budget` (at least one block); true once the whole file is decoded.
    pw::Result<bool> decodeFor(std::chrono::microseconds budget);
    /// The samples decoded so far: all of them once decodeFor said so.
    DecodedClip& clip() { return _clip; }

private:
    explicit VorbisSlices(std::string bytes);

    std::string _bytes;  // the decoder reads from them
    stb_vorbis* _vorbis = nullptr;
    DecodedClip _clip;
    std::vector<short> _block;
};

} // namespace pw::app
