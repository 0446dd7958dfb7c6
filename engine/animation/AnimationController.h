#pragma once
// Plays a rig's animation states. Integer parameters by name ("State" at least) choose the state:
// each state names the parameter and the value that select it, and plays one clip on the bones found
// by name under the controller's object. The component's own enabled flag is its on/off switch; the
// animation system advances enabled controllers once per frame in the Animation phase, before the
// after-frame calls, so that solvers running after the frame see the animated pose.
//
// Rules: a parameter change takes effect at the next advance, which enters the first state (in list
// order) whose parameter and value match, from its start; a change that selects the current state
// does not restart it. At the first advance with no matching state the first state plays. `play`
// enters a state by name hash at once. There is one layer, 0; transitions are immediate.
//
// Name hash: the 32-bit FNV-1a of the state name's bytes (offset basis 2166136261, prime 16777619),
// read as a signed 32-bit integer.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/OperationTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

struct AnimationParameter {
    std::string name;
    int value = 0;
};

struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    /// The parameter whose value selects this state.
    std::string parameter = "State";
    int value = 0;
};

struct AnimationStateInfo {
    /// Empty when no state plays; refers into the controller's state list.
    std::string_view name;
    std::int32_t nameHash = 0;
    /// 0 at the state's start, 1 after one pass of its clip, growing further while it goes on.
    float normalizedTime = 0.0f;
    /// Seconds of one pass; 0 without a clip.
    float length = 0.0f;
    bool looping = false;
};

struct PlayingClip {
    const AnimationClip* clip = nullptr;
    /// Seconds of one pass.
    float length = 0.0f;
    float weight = 1.0f;
};

class AnimationController final : public Component {
public:
    AnimationController();

    static std::int32_t hashOf(std::string_view name);
    /// Non-public look-ups by name: "GetCurrentStateName" and "GetNextStateName" (layer -> text;
    /// the next state is the one a pending parameter change will enter, else empty) and
    /// "ResolveHash" (state hash -> name, empty when unknown). All take an int32 and give a string.
    using Operations = OperationTable<AnimationController, std::int32_t, std::string>;
    static const Operations& operations();

    /// Sets a parameter; an unknown name is logged and changes nothing.
    void setInteger(std::string_view name, int value);
    /// The parameter's value; 0 (logged) for an unknown name.
    int integer(std::string_view name) const;

    /// Layer 0's current state; other layers do not exist and read as no state.
    AnimationStateInfo currentState(int layer = 0) const;
    /// The clips layer 0 plays now (one, or none without a state or clip).
    std::span<const PlayingClip> currentClips(int layer = 0) const;
    /// Enters the state with that name hash at `normalizedTime`, restarting it if it plays already.
    /// Layer -1 means the default layer, 0. Unknown hashes and layers are logged and change nothing.
    void play(std::int32_t stateHash, int layer = -1, float normalizedTime = 0.0f);

    /// Moves the state on by `deltaSeconds` and poses the rig; the animation system calls it.
    void advance(float deltaSeconds);


    /// Parameters with their values: the author sets the start values, setInteger changes them.
    std::vector<AnimationParameter> parameters;
    /// The states, in the order the selection rule tries them; the first is the default.
    std::vector<AnimationState> states;

protected:
    void whenEnabled() override;
    void whenDisabled() override;

private:
    std::string currentStateName(std::int32_t layer) const;
    std::string nextStateName(std::int32_t layer) const;
    std::string resolveHash(std::int32_t hash) const;

    int selectedState() const;
    void enter(int index, float normalizedTime);
    void pose();
    std::string where() const;

    int _current = -1;
    float _normalizedTime = 0.0f;
    bool _selectionPending = true;
    std::array<PlayingClip, 1> _playing{};
    std::size_t _playingCount = 0;
    std::vector<Ref<Transform>> _bones;  // per track of the current clip
};

} // namespace pw
