/*
 * Works on a full copy of the backend's entries: loading fills it, edits change it and raise
 * `_unsaved`, and `flush` hands the whole map back. The flag decides whether a flush writes at
 * all, so every edit that changes the map must set it.
 */
#include "engine/core/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/core/MemoryPrefsBackend.h"

#include <cassert>
#include <cstdint>

namespace pw {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text) {
    // The lead byte gives the count of following bytes, its own payload bits and the least code
    // that length may carry.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1Fu, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0Fu, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07u, least = 0x10000;
        } else {
            return false;
        }
        // `i + extra` is the index of the last byte needed: a three-byte lead at 0 in a text of
        // size 2 gives 2 >= 2, cut short.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // C0 AF decodes to 0x2F, under the 0x80 a two-byte form needs, so it is refused; ED A0 80
        // gives 0xD800, a surrogate.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

PrefsStore::PrefsStore() : PrefsStore(std::make_shared<MemoryPrefsBackend>()) {}

PrefsStore::PrefsStore(std::shared_ptr<PrefsBackend> backend) : _backend(std::move(backend)) {
    assert(_backend && "a preferences store needs a backend");
    _entries = _backend->load();
}

PrefsStore::~PrefsStore() {
    if (_unsaved) flush();
}

void PrefsStore::open(std::shared_ptr<PrefsBackend> backend) {
    assert(backend && "a preferences store needs a backend");
    // Must come before `_backend` is replaced, or the old store's changes would go to the new one.
    if (_unsaved) flush();
    _backend = std::move(backend);
    _entries = _backend->load();
    _unsaved = false;
    _failedFlushes = 0;
}

std::string PrefsStore::get(std::string_view key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? std::string() : it->second;
}

bool PrefsStore::has(std::string_view key) const { return _entries.find(key) != _entries.end(); }

void PrefsStore::set(std::string_view key, std::string_view value) {
    if (!isUtf8(key) || !isUtf8(value)) {
        // A key that is not UTF-8 is shown as "?" to keep its bytes out of the log.
        Log::error("prefs: [" + std::string(isUtf8(key) ? key : "?") + "] not stored: keys and values must be UTF-8 text");
        return;
    }
    auto it = _entries.find(key);
    if (it != _entries.end()) {
        // An equal value leaves `_unsaved` as it was, so setting it again causes no write.
        if (it->second == value) return;
        it->second = std::string(value);
    } else {
        _entries.emplace(std::string(key), std::string(value));
    }
    _unsaved = true;
}

void PrefsStore::remove(std::string_view key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return;
    _entries.erase(it);
    _unsaved = true;
}

void PrefsStore::deleteAll() {
    if (_entries.empty()) return;
    _entries.clear();
    _unsaved = true;
}

bool PrefsStore::flush() {
    if (!_unsaved) return true;
    if (!_backend->save(_entries)) {
        // `_unsaved` stays true here, which is what makes a later flush, or the destructor, try
        // again.
        ++_failedFlushes;
        return false;
    }
    _unsaved = false;
    return true;
}

} // namespace pw
