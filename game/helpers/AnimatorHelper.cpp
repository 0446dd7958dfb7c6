/*
 * Answers questions about what a controller plays on layer 0 and fires call-backs as its clip
 * advances. The awaited queries wait first and then check the controller and its clips, so a
 * vanished controller or an empty layer reaches the awaiting code as an exception. The completion
 * watch runs as a detached task in the controller's world and ends quietly when it finds either.
 * The name look-ups share one path that fills a static cache on first use.
 */
#include "game/helpers/AnimatorHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tasks/DetachedTask.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Wait.h"

#include <span>
#include <utility>

namespace GameAssets::Scripts::GameHelper {

namespace {

constexpr float CLIP_READ_DELAY = 0.125f;
constexpr float COMPLETE_FIRST_READ_DELAY = 0.05f;

// A controller can be destroyed while a query waits, so this check belongs after the wait, and the
// reference it gives should not be kept across another one.
const pw::AnimationController& alive(const pw::Ref<pw::AnimationController>& animator) {
    if (!animator) throw std::logic_error("AnimatorHelper: the animation controller no longer exists");
    return *animator;
}

const pw::PlayingClip& firstClip(const pw::AnimationController& animator) {
    const std::span<const pw::PlayingClip> clips = animator.currentClips(0);
    if (clips.empty()) throw std::out_of_range("AnimatorHelper: [" + animator.object().path() + "] no clip plays on layer 0");
    return clips.front();
}

pw::DetachedTask watchCompletion(pw::Ref<pw::AnimationController> animator, AnimatorHelper::Action onCompleted,
                                 float frame, AnimatorHelper::Action onFrameCompleted) {
    co_await pw::waitSeconds(COMPLETE_FIRST_READ_DELAY);
    if (!animator) co_return;
    const std::span<const pw::PlayingClip> clips = animator->currentClips(0);
    if (clips.empty()) co_return;
    // The first clip's length stands for the whole watch, even if the state changes meanwhile.
    const float length = clips.front().length;
    // Progress in seconds: a clip of length 2 at normalizedTime 0.75 stands at 1.5.
    float current = length * animator->currentState(0).normalizedTime;
    for (;;) {
        // This tests the reading taken before the last wait, so a completion already read is
        // reported even if the controller has vanished since. A clip at its end on the very first
        // reading completes here without onFrameCompleted.
        if (current >= length) {
            if (onCompleted) onCompleted();
            co_return;
        }
        if (!animator) co_return;
        current = length * animator->currentState(0).normalizedTime;
        if (current >= frame && onFrameCompleted) {
            // Emptying the parameter before the call is what limits it to one call, since later
            // rounds then fail the test above.
            const AnimatorHelper::Action once = std::exchange(onFrameCompleted, nullptr);
            once();
        }
        co_await pw::waitNextFrame();
    }
}

} // namespace

pw::Task<float> AnimatorHelper::ClipLength(pw::Ref<pw::AnimationController> animator) {
    co_await pw::waitSeconds(CLIP_READ_DELAY);
    co_return firstClip(alive(animator)).length;
}

pw::Task<bool> AnimatorHelper::IsPlaying(pw::Ref<pw::AnimationController> animator, std::optional<std::string> stateName) {
    co_await pw::waitSeconds(CLIP_READ_DELAY);
    const pw::AnimationController& controller = alive(animator);
    const pw::AnimationStateInfo state = controller.currentState(0);
    const float length = firstClip(controller).length;
    const float current = length * state.normalizedTime;
    // The two forms ask opposite things: at 1.5 of 2 seconds the unnamed form gives true and the
    // named one false.
    if (!stateName) co_return current <= length;
    co_return current >= length && state.name == *stateName;
}

void AnimatorHelper::OnComplete(pw::AnimationController& animator, Action onCompleted, float frame, Action onFrameCompleted) {
    // The task outlives this call, so it gets a Ref it can test rather than the plain reference.
    animator.world().system<pw::Tasks>().run(
        watchCompletion(pw::Ref<pw::AnimationController>(animator), std::move(onCompleted), frame, std::move(onFrameCompleted)),
        "AnimatorHelper.OnComplete");
}

void AnimatorHelper::ResetNormalizedTime(pw::AnimationController& animator, std::string_view stateName) {
    animator.play(pw::AnimationController::hashOf(stateName), -1, 0.0f);
}

// The bound function takes the controller as an argument, so one cached binding serves every
// controller.
std::string AnimatorHelper::CachedLookup(NameLookup& cache, std::string_view methodName,
                                         const pw::AnimationController& animator, std::int32_t argument) {
    // A failed bind throws before the cache is written, so the next call tries again.
    if (!cache) cache = BuildFastOpenMemberDelegate<pw::AnimationController, std::int32_t, std::string>(methodName);
    return cache(animator, argument);
}

std::string AnimatorHelper::GetCurrentStateName(const pw::AnimationController& animator, std::int32_t layer) {
    return CachedLookup(_getCurrentStateName, "GetCurrentStateName", animator, layer);
}

std::string AnimatorHelper::GetNextStateName(const pw::AnimationController& animator, std::int32_t layer) {
    return CachedLookup(_getNextStateName, "GetNextStateName", animator, layer);
}

std::string AnimatorHelper::ResolveHash(const pw::AnimationController& animator, std::int32_t hash) {
    return CachedLookup(_resolveHash, "ResolveHash", animator, hash);
}

} // namespace GameAssets::Scripts::GameHelper
