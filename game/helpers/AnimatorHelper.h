#pragma once
// Operations on an animation controller's first layer: the length of the clip playing, whether a
// named state has played through, a call-back once the current clip has played to its end, a
// restart of a state, and the controller's three name look-ups, bound once by name and cached.

#include "engine/animation/AnimationController.h"
#include "engine/animation/OperationTable.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace GameAssets::Scripts::GameHelper {

class AnimatorHelper {
public:
    using Action = std::function<void()>;
    using NameLookup = std::function<std::string(const pw::AnimationController&, std::int32_t)>;

    /// After 0.125 s, the length in seconds of the first clip on layer 0; std::out_of_range when none plays.
    static pw::Task<float> ClipLength(pw::Ref<pw::AnimationController> animator);
    /// After 0.125 s: without a name, whether the clip has not played past its end; with one, whether
    /// that state is current and has played through. std::out_of_range when no clip plays.
    static pw::Task<bool> IsPlaying(pw::Ref<pw::AnimationController> animator, std::optional<std::string> stateName);
    /// Calls `onCompleted` on the frame after the current clip was read at or past its end, and
    /// `onFrameCompleted` at most once before that, on the first reading at or past `frame` seconds.
    /// Returns at once; a controller that disappears, or plays no clip, ends it without any call.
    static void OnComplete(pw::AnimationController& animator, Action onCompleted, float frame = 0.0f,
                           Action onFrameCompleted = {});
    /// Plays the named state again from its beginning.
    static void ResetNormalizedTime(pw::AnimationController& animator, std::string_view stateName);

    static std::string GetCurrentStateName(const pw::AnimationController& animator, std::int32_t layer);
    static std::string GetNextStateName(const pw::AnimationController& animator, std::int32_t layer);
    static std::string ResolveHash(const pw::AnimationController& animator, std::int32_t hash);

private:
    friend class AnimatorHelperProbe;  // the tests' window on the binder and the caches

    /// Binds T's non-public operation `methodName` (TU -> TV) from T's operation table; throws
    /// std::invalid_argument naming what was looked for, or what result was found instead.
    template <class T, class TU, class TV>
    static std::function<TV(const T&, TU)> BuildFastOpenMemberDelegate(std::string_view methodName);

    static std::string CachedLookup(NameLookup& cache, std::string_view methodName,
                                    const pw::AnimationController& animator, std::int32_t argument);

    static inline NameLookup _resolveHash;
    static inline NameLookup _getCurrentStateName;
    static inline NameLookup _getNextStateName;
};

template <class T, class TU, class TV>
std::function<TV(const T&, TU)> AnimatorHelper::BuildFastOpenMemberDelegate(std::string_view methodName) {
    const std::string signature = pw::typeNameOf<T>() + "." + std::string(methodName) + "(" + pw::typeNameOf<TU>() + ")";
    auto bound = T::operations().template bind<TU, TV>(methodName);
    if (bound) return std::move(*bound);
    if (bound.error().ends_with("no such operation")) throw std::invalid_argument("Can't find method " + signature);
    // The message says string whatever TV is: the look-ups this serves all give text.
    throw std::invalid_argument("Expected " + signature + " to have return type of string but was " +
                                T::Operations::resultTypeName());
}

} // namespace GameAssets::Scripts::GameHelper
