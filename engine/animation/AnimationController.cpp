/*
 * Chooses which animation state a rig is in and writes that state's pose to its bones. Setting a
 * parameter just marks a selection as pending; the next advance resolves it, enters the state if
 * it differs from the current one, moves the time on and poses. Playing by hash enters a state
 * directly, without touching the parameters. Entering resolves the clip's bones once, and posing
 * then uses them by track index, so the two lists must stay in step.
 */
#include "engine/animation/AnimationController.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <cmath>

namespace pw {

// States are selected by "State" unless they say otherwise, so that parameter exists from the
// start.
AnimationController::AnimationController() : parameters{{"State", 0}} {}

std::int32_t AnimationController::hashOf(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Reading the bytes as unsigned keeps those above 127 from being sign-extended, and unsigned
    // arithmetic makes the multiplication wrap as the hash requires.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

// Built inside a member function, which is what lets it take the addresses of private members.
const AnimationController::Operations& AnimationController::operations() {
    static const Operations table{{"GetCurrentStateName", &AnimationController::currentStateName},
                                  {"GetNextStateName", &AnimationController::nextStateName},
                                  {"ResolveHash", &AnimationController::resolveHash}};
    return table;
}

// ---- parameters and states -------------------------------------------------------------------

void AnimationController::setInteger(std::string_view name, int value) {
    for (AnimationParameter& p : parameters) {
        if (p.name != name) continue;
        // Writing the value a parameter already has asks for no new selection, so repeating it
        // every frame does not pull the rig out of a state entered through play.
        if (p.value != value) _selectionPending = true;
        p.value = value;
        return;
    }
    Log::warning("animation: [" + where() + "] no parameter \"" + std::string(name) + "\"");
}

int AnimationController::integer(std::string_view name) const {
    for (const AnimationParameter& p : parameters) {
        if (p.name == name) return p.value;
    }
    Log::warning("animation: [" + where() + "] no parameter \"" + std::string(name) + "\"");
    return 0;
}

AnimationStateInfo AnimationController::currentState(int layer) const {
    AnimationStateInfo info;
    // The current index is negative until a state has been entered, so it must be tested before
    // indexing the list.
    if (layer != 0 || _current < 0) return info;
    const AnimationState& s = states[static_cast<std::size_t>(_current)];
    info.name = s.name;
    info.nameHash = hashOf(s.name);
    info.normalizedTime = _normalizedTime;
    info.length = s.clip ? s.clip->length : 0.0f;
    info.looping = s.clip && s.clip->looping;
    return info;
}

// The span views the controller's own array, whose content changes when another state is entered;
// read it afresh rather than keeping it.
std::span<const PlayingClip> AnimationController::currentClips(int layer) const {
    if (layer != 0) return {};
    return std::span<const PlayingClip>(_playing.data(), _playingCount);
}

void AnimationController::play(std::int32_t stateHash, int layer, float normalizedTime) {
    if (layer != -1 && layer != 0) {
        Log::warning("animation: [" + where() + "] no layer " + std::to_string(layer));
        return;
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (hashOf(states[i].name) == stateHash) {
            // A NaN or infinite start would otherwise stay in the time through every later advance
            // and reach the bones.
            enter(static_cast<int>(i), std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
            return;
        }
    }
    Log::warning("animation: [" + where() + "] no state with hash " + std::to_string(stateHash));
}

// States form the outer loop, so their order settles a tie whatever the order of the parameters.
// If states 1 and 3 both match, 1 is returned; -1 means no match.
int AnimationController::selectedState() const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        for (const AnimationParameter& p : parameters) {
            if (p.name == states[i].parameter && p.value == states[i].value) return static_cast<int>(i);
        }
    }
    return -1;
}

// The index must be valid for the state list. Also restarts a state that is already current.
void AnimationController::enter(int index, float normalizedTime) {
    _current = index;
    _normalizedTime = normalizedTime;
    const AnimationClip* clip = states[static_cast<std::size_t>(index)].clip.get();
    _playingCount = clip ? 1 : 0;
    // A plain pointer: the clip is kept alive by the state's shared pointer, not by this entry.
    _playing[0] = clip ? PlayingClip{clip, clip->length, 1.0f} : PlayingClip{};
    _bones.clear();
    if (!clip) return;
    for (const BoneTrack& track : clip->tracks) {
        Transform* bone = object().name() == track.bone ? &transform() : transform().findDescendant(track.bone);
        // Every track gets a slot, found or not, so that slot i always belongs to track i.
        _bones.emplace_back(bone);
    }
}

// ---- advancing -------------------------------------------------------------------------------

void AnimationController::advance(float deltaSeconds) {
    if (_selectionPending) {
        _selectionPending = false;
        const int selected = selectedState();
        if (selected >= 0 && selected != _current) {
            enter(selected, 0.0f);
        } else if (selected < 0 && _current < 0 && !states.empty()) {
            enter(0, 0.0f);
        }
    }
    if (_current < 0) return;
    const AnimationClip* clip = states[static_cast<std::size_t>(_current)].clip.get();
    // A state without a clip (or of no length) has nothing to wait for: it counts as played through.
    if (!clip || !(clip->length > 0.0f)) {
        // Taking the larger value keeps a start time beyond 1 that play may have given.
        _normalizedTime = std::max(_normalizedTime, 1.0f);
        return;
    }
    // Time is counted in passes, not seconds: half a second of a 2-second clip adds 0.25.
    _normalizedTime += deltaSeconds / clip->length;
    pose();
}

// Needs a current state with a clip, which advance has checked. At 2.25 passes of a 2-second clip,
// a looping one is sampled at 0.5 seconds and any other at 2 seconds, its end.
void AnimationController::pose() {
    const AnimationClip& clip = *states[static_cast<std::size_t>(_current)].clip;
    const float pass = clip.looping ? _normalizedTime - std::floor(_normalizedTime) : std::min(_normalizedTime, 1.0f);
    // A negative time on a clip that does not loop is held at the start until it reaches zero.
    const float time = std::max(pass, 0.0f) * clip.length;
    for (std::size_t i = 0; i < clip.tracks.size() && i < _bones.size(); ++i) {
        Transform* bone = _bones[i].get();
        if (!bone) continue;
        // Position and rotation are written independently, so a track with keys for one leaves the
        // other as it was.
        if (auto p = AnimationClip::samplePosition(clip.tracks[i], time)) bone->setLocalPosition(*p);
        if (auto r = AnimationClip::sampleRotation(clip.tracks[i], time)) bone->setLocalRotation(*r);
    }
}

// ---- look-ups by name ------------------------------------------------------------------------

std::string AnimationController::currentStateName(std::int32_t layer) const {
    return std::string(currentState(layer).name);
}

// Uses the same selection rule as advance but changes nothing, so asking does not use up the
// pending change.
std::string AnimationController::nextStateName(std::int32_t layer) const {
    if (layer != 0 || !_selectionPending) return {};
    const int selected = selectedState();
    return selected >= 0 && selected != _current ? states[static_cast<std::size_t>(selected)].name : std::string();
}

std::string AnimationController::resolveHash(std::int32_t hash) const {
    for (const AnimationState& s : states) {
        if (hashOf(s.name) == hash) return s.name;
    }
    return {};
}

// ---- lifecycle -------------------------------------------------------------------------------

void AnimationController::whenEnabled() { world().system<AnimationSystem>().add(*this); }

void AnimationController::whenDisabled() { world().system<AnimationSystem>().remove(*this); }

std::string AnimationController::where() const { return object().path(); }

} // namespace pw
