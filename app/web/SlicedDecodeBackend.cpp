/*
 * Stands in front of the sound device and holds back voices whose clip is still being fetched or
 * decoded. startVoice asks decodingOf, which finds or queues the clip; fetches and scheduled
 * slices then move it along until finish hands over the samples and releases the waiting voices.
 * Stopping a voice or changing its volume or pitch also looks among the waiting ones, which the
 * device has not been given yet. All of this shares the _decoding queue and the _done map.
 */
#include "app/web/SlicedDecodeBackend.h"

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <system_error>

namespace pw::app {

namespace {

pw::Result<std::unique_ptr<VorbisSlices>> openSlices(pw::Result<std::string> bytes) {
    if (!bytes) return pw::Error{bytes.error()};
    return VorbisSlices::open(std::move(*bytes));
}

} // namespace

SlicedDecodeBackend::SlicedDecodeBackend(std::shared_ptr<pw::AudioBackend> device, Keep keep,
                                         std::filesystem::path assets, Later later, Fetch fetch)
    : _device(std::move(device)), _keep(std::move(keep)), _assets(std::move(assets)), _later(std::move(later)),
      _fetch(std::move(fetch)) {}

SlicedDecodeBackend::~SlicedDecodeBackend() = default;

SlicedDecodeBackend::Decoding* SlicedDecodeBackend::decodingOf(const std::shared_ptr<const pw::SoundClip>& clip) {
    // _done holds successes and failures alike, so neither is decoded a second time here.
    // startVoice tells the two apart after getting null.
    if (!clip || clip->file.empty() || _done.contains(clip.get())) return nullptr;
    for (Decoding& decoding : _decoding)
        if (decoding.clip == clip) return &decoding;
    const pw::Result<std::filesystem::path> file = ClipDecoder::fileOf(*clip, _assets);
    if (!file) return nullptr;
    std::error_code error;
    // Tested before the size, because a file that is not there has none to compare. Its clip is
    // queued whatever its length turns out to be.
    if (!std::filesystem::exists(file.value(), error) && _fetch) {
        startFetching(clip, file.value());
        return &_decoding.back();
    }
    // On failure file_size returns the largest value, which passes the comparison, so the error is
    // tested as well. A file of 65535 bytes goes to the device, one of 65536 is sliced.
    if (std::filesystem::file_size(file.value(), error) < SLICED_FROM || error) return nullptr;
    pw::Result<std::string> bytes = ClipDecoder::readFile(file.value());
    pw::Result<std::unique_ptr<VorbisSlices>> slices = openSlices(std::move(bytes));
    if (!slices) {
        // The device says what is wrong with it when asked to play it.
        _done[clip.get()] = {clip, true};
        return nullptr;
    }
    _decoding.push_back({clip, std::move(*slices), {}});
    scheduleSlice();
    return &_decoding.back();
}

void SlicedDecodeBackend::startFetching(const std::shared_ptr<const pw::SoundClip>& clip, const std::filesystem::path& file) {
    // Queued before the fetch so that fetched can find it by key. decodingOf takes the last entry
    // right after this returns, so the callback has to come later and not from inside _fetch. The
    // entry's shared pointer keeps the raw key valid meanwhile.
    _decoding.push_back({clip, nullptr, {}});
    _fetch(file, [this, alive = std::weak_ptr<bool>(_alive), key = clip.get()](pw::Result<std::string> bytes) {
        if (!alive.expired()) fetched(key, std::move(bytes));
    });
}

void SlicedDecodeBackend::fetched(const pw::SoundClip* clip, pw::Result<std::string> bytes) {
    auto decoding = std::find_if(_decoding.begin(), _decoding.end(),
                                 [clip](const Decoding& d) { return d.clip.get() == clip; });
    if (decoding == _decoding.end()) return;
    pw::Result<std::unique_ptr<VorbisSlices>> slices = openSlices(std::move(bytes));
    if (!slices) {
        finish(decoding, pw::Error{slices.error()});
        return;
    }
    decoding->slices = std::move(*slices);
    scheduleSlice();
}

void SlicedDecodeBackend::finish(std::deque<Decoding>::iterator decoding, const pw::Result<bool>& outcome) {
    // Moved out first, since the erase invalidates the iterator while the clip, slices and waiting
    // voices are still needed below. The samples go to _keep before any voice starts, so the
    // device has them when it is asked to play.
    Decoding finished = std::move(*decoding);
    _decoding.erase(decoding);
    if (!outcome) {
        pw::Log::warning("audio: [" + finished.clip->file + "] " + outcome.error() + "; the clip \"" +
                         finished.clip->name + "\" plays nothing");
    } else {
        _keep(finished.clip, finished.slices->clip());
    }
    _done[finished.clip.get()] = {finished.clip, outcome.ok()};
    finished.slices.reset();  // the samples are the device's now
    if (outcome)
        for (const pw::VoiceStart& start : finished.waiting) _device->startVoice(start);
}

pw::VoiceStart* SlicedDecodeBackend::waitingVoice(pw::VoiceId voice) {
    for (Decoding& decoding : _decoding) {
        auto found = std::find_if(decoding.waiting.begin(), decoding.waiting.end(),
                                  [voice](const pw::VoiceStart& start) { return start.voice == voice; });
        if (found != decoding.waiting.end()) return &*found;
    }
    return nullptr;
}

void SlicedDecodeBackend::startVoice(const pw::VoiceStart& start) {
    if (Decoding* decoding = decodingOf(start.clip)) {
        decoding->waiting.push_back(start);
        return;
    }
    // False marks a clip that failed after its fetch or during a slice: its voices are dropped. A
    // local file that could not be opened is marked true and still reaches the device.
    if (auto done = _done.find(start.clip.get()); done != _done.end() && !done->second.second) return;
    _device->startVoice(start);
}

void SlicedDecodeBackend::stopVoice(pw::VoiceId voice) {
    for (Decoding& decoding : _decoding)
        std::erase_if(decoding.waiting, [voice](const pw::VoiceStart& start) { return start.voice == voice; });
    _device->stopVoice(voice);
}

void SlicedDecodeBackend::setVoiceVolume(pw::VoiceId voice, float volume) {
    if (pw::VoiceStart* waiting = waitingVoice(voice)) waiting->volume = volume;
    else _device->setVoiceVolume(voice, volume);
}

void SlicedDecodeBackend::setVoicePitch(pw::VoiceId voice, float pitch) {
    if (pw::VoiceStart* waiting = waitingVoice(voice)) waiting->pitch = pitch;
    else _device->setVoicePitch(voice, pitch);
}

void SlicedDecodeBackend::scheduleSlice() {
    // Several clips queued in one turn share a single task. The flag is cleared before slice()
    // runs, so that slice() can schedule the next one.
    if (_sliceScheduled) return;
    _sliceScheduled = true;
    _later([this, alive = std::weak_ptr<bool>(_alive)] {
        if (alive.expired()) return;
        _sliceScheduled = false;
        slice();
    });
}

void SlicedDecodeBackend::slice() {
    // Entries without bytes are skipped, so a slow fetch does not hold up the clips behind it:
    // with the first still fetching, the second is decoded.
    auto decoding = std::find_if(_decoding.begin(), _decoding.end(), [](const Decoding& d) { return d.slices != nullptr; });
    if (decoding == _decoding.end()) return;  // the rest are still being fetched
    const pw::Result<bool> done = decoding->slices->decodeFor(SLICE);
    if (!done || done.value()) finish(decoding, done);
    // Searches the queue afresh because finish may have erased the entry. Each task does one
    // slice, so a clip needing 20 ms of decoding takes about five, with other work free to run
    // between them.
    if (std::any_of(_decoding.begin(), _decoding.end(), [](const Decoding& d) { return d.slices != nullptr; }))
        scheduleSlice();
}

} // namespace pw::app
