/*
 * Reads animation clips from parsed JSON and samples their tracks at a moment in time. Reading
 * gives either a filled clip or an error naming the field at fault, so a half-read clip never gets
 * out. Sampling finds the two keys around the time and blends them by the share of the way
 * between. It relies on the ascending key order that reading enforces; tracks filled by other code
 * must keep it too.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/AssetError.h"
#include "engine/core/Template.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace pw {
namespace {

// Finds the keys on both sides of a time by binary search, so the keys must be sorted. With keys
// at 0, 1 and 3, a time of 2 gives the keys at 1 and 3; before the first key, or from the last one
// on, the pair is that one key twice. The pointers refer into the list and last only while it is
// unchanged.
template <class Key>
std::optional<std::pair<const Key*, const Key*>> around(const std::vector<Key>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    if (after == keys.begin()) return std::make_pair(&keys.front(), &keys.front());
    if (after == keys.end()) return std::make_pair(&keys.back(), &keys.back());
    return std::make_pair(&*(after - 1), &*after);
}

// Gives 0.5 for a time of 2 between keys at 1 and 3. Equal times, as when both are the same key,
// give 0 rather than a division by zero.
template <class Key>
float shareBetween(const Key& a, const Key& b, float time) {
    return b.time > a.time ? (time - a.time) / (b.time - a.time) : 0.0f;
}

Error fieldError(const std::string& source, const std::string& field, const std::string& what) {
    return assetError(source, "", field, what);
}

bool finiteNumbers(const Json& j, std::size_t from) {
    for (std::size_t i = from; i < j.size(); ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) return false;
    }
    return true;
}

// Appends the keys to the track and returns nothing on success, else a message that, for a bad
// key, starts with its index. Keys before the bad one are in the track by then, so the caller
// drops the whole track.
std::optional<std::string> readKeys(const Json& list, bool rotations, BoneTrack& track) {
    if (!list.is_array()) return "expected a list of keys";
    float last = -1.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& k = list[i];
        const bool sizeOk = rotations ? (k.is_array() && (k.size() == 4 || k.size() == 5)) : (k.is_array() && k.size() == 4);
        std::string at = "[";  // built in steps: GCC 12 at -O3 misreads "[" + string + "]" (-Wrestrict)
        at += std::to_string(i);
        at += "]: ";
        if (!sizeOk || !finiteNumbers(k, 0))
            return at + (rotations ? "expected [time, x, y, z] in degrees or [time, x, y, z, w]" : "expected [time, x, y, z]");
        const float time = k[0].get<float>();
        // Equal times pass: two keys at one time make a jump, and sampling at just that time takes
        // the later one in the list.
        if (time < 0.0f || time < last) return at + "key times must be zero or more and ascending";
        last = time;
        const Vec3 v(k[1].get<float>(), k[2].get<float>(), k[3].get<float>());
        if (!rotations) {
            track.positions.push_back({time, v});
        } else if (k.size() == 4) {
            track.rotations.push_back({time, Quat::euler(v)});
        } else {
            // The four numbers in a file need not have unit length, which a rotation needs.
            track.rotations.push_back({time, Quat(v.x, v.y, v.z, k[4].get<float>()).normalized()});
        }
    }
    return std::nullopt;
}

} // namespace

Result<std::shared_ptr<AnimationClip>> AnimationClip::fromJson(const Json& json, const std::string& source) {
    if (!json.is_object()) return assetError(source, "expected an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->assetPath = source;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name") {
            if (!v.is_string()) return fieldError(source, key, "expected a text");
            clip->name = v.get<std::string>();
        } else if (key == "length") {
            if (!v.is_number() || !(v.get<double>() > 0.0) || !std::isfinite(v.get<double>()))
                return fieldError(source, key, "expected a number of seconds more than 0");
            clip->length = v.get<float>();
        } else if (key == "looping") {
            if (!v.is_boolean()) return fieldError(source, key, "expected a flag");
            clip->looping = v.get<bool>();
        } else if (key == "bones") {
            if (!v.is_array()) return fieldError(source, key, "expected a list");
            for (std::size_t i = 0; i < v.size(); ++i) {
                const std::string field = "bones[" + std::to_string(i) + "]";
                const Json& b = v[i];
                if (!b.is_object() || !b.contains("bone") || !b["bone"].is_string())
                    return fieldError(source, field, "expected an object with a \"bone\" name");
                BoneTrack track;
                track.bone = b["bone"].get<std::string>();
                for (auto m = b.begin(); m != b.end(); ++m) {
                    if (m.key() == "bone") continue;
                    if (m.key() != "positions" && m.key() != "rotations")
                        return fieldError(source, field, "unknown member \"" + m.key() + "\"");
                    if (auto e = readKeys(m.value(), m.key() == "rotations", track))
                        return fieldError(source, field + "." + m.key(), *e);
                }
                clip->tracks.push_back(std::move(track));
            }
        } else {
            return fieldError(source, key, "unknown member");
        }
    }
    // Uses the file name up to its first dot: clips/talk.json gives talk, and so does
    // clips/talk.v2.json. An empty name in the document counts as none.
    if (clip->name.empty()) {
        const auto slash = source.find_last_of('/');
        std::string base = slash == std::string::npos ? source : source.substr(slash + 1);
        clip->name = base.substr(0, base.find('.'));
    }
    return clip;
}

std::optional<Vec3> AnimationClip::samplePosition(const BoneTrack& track, float time) {
    auto pair = around(track.positions, time);
    if (!pair) return std::nullopt;
    const auto [a, b] = *pair;
    return Vec3::lerp(a->value, b->value, shareBetween(*a, *b, time));
}

std::optional<Quat> AnimationClip::sampleRotation(const BoneTrack& track, float time) {
    auto pair = around(track.rotations, time);
    if (!pair) return std::nullopt;
    const auto [a, b] = *pair;
    return Quat::slerp(a->value, b->value, shareBetween(*a, *b, time));
}

} // namespace pw
