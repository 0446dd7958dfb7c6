/*
 * Waits after the win, then fades the background colour of the camera on the same object to
 * `winSky`. The win event starts a task that sleeps for `delay` and hands the fade to the tweens,
 * so with the defaults the sky is fully dimmed 1.0 + 0.5 = 1.5 seconds after the win.
 */
#include "game/gameplay/WinLights.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Wait.h"
#include "game/core/GameEvent.h"
#include "game/gameplay/TuningField.h"

namespace GameAssets::Scripts::GamePlay {

using ::GameAssets::Scripts::GameEvent::GameEvent;

void WinLights::RegisterFields() {
    pw::ComponentTypes::global()
        .add<WinLights>("WinLights")
        .field("winSky", &WinLights::winSky)
        .field("delay", TuningField(&WinLights::delay, 0.0f, 60.0f))
        .field("duration", TuningField(&WinLights::duration, 0.0f, 60.0f));
}

void WinLights::whenCreated() { GameEvent::Of(world()).OnWinner.subscribe(GameEvent::Winner::bind<&WinLights::OnWinner>(*this)); }

// Must bind the same method and object as the subscription, or the event would keep a handler to a
// destroyed component.
void WinLights::whenDestroyed() { GameEvent::Of(world()).OnWinner.unsubscribe(GameEvent::Winner::bind<&WinLights::OnWinner>(*this)); }

void WinLights::OnWinner() { world().system<pw::Tasks>().run(Dim(), "win lights", *this); }

// Owned by this component, so `this` is alive wherever the body resumes.
pw::DetachedTask WinLights::Dim() {
    co_await pw::waitSeconds(delay);
    // Looked up after the wait, so no raw camera pointer is held across it.
    pw::Camera* camera = object().component<pw::Camera>();
    if (!camera) {
        pw::Log::error("WinLights: [" + object().path() + "] has no camera to dim");
        co_return;
    }
    // The tween may outlast the camera, so both callbacks go through this reference and test it
    // before each use.
    const pw::Ref<pw::Camera> sky(camera);
    world()
        .system<pw::Tweens>()
        .animate<pw::Color>(
            camera, [sky] { return sky ? sky->background : pw::Color{}; },
            [sky](pw::Color c) {
                if (sky) sky->background = c;
            },
            winSky, duration);
}

} // namespace GameAssets::Scripts::GamePlay
