/*
 * Holds the interface helpers, of which two work in several steps. SceneTransition prepares the
 * image's material and hands it to DriveProgress, a task that raises the progress frame by frame
 * and then calls the end action. NetworkEvent reads the probe settings, has GetHtmlFromUri fetch
 * the page, and looks for the marker in its first characters. An empty text is the sign of a
 * failed fetch, which is why a successful one is padded to full length. The other helpers finish
 * within their call and keep no state here.
 */
#include "game/ui/UIHelper.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/WebAccess.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMaths.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Visual.h"
#include "engine/tasks/DetachedTask.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Wait.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/ui/ConnectivityProbeSettings.h"

#include <exception>
#include <string>

namespace GameAssets::Scripts::GameHelper {

namespace {

constexpr float PROGRESS_END = 1.1f;
constexpr std::size_t PAGE_CHARACTERS = 80;
constexpr int FIRST_FAILING_STATUS = 299;

// The progress loop, one pass per frame; the first pass runs inside the call that started it.
pw::DetachedTask DriveProgress(pw::World& world, std::shared_ptr<pw::Material> material, int progress, float lerpSpeed,
                               UIHelper::Action onTransitionCompleted) {
    for (;;) {
        const float now = material->getFloat(progress);
        // Written as a negation so that a progress that is not a number ends the transition too,
        // where a plain "at or above" test would loop on.
        if (!(now < PROGRESS_END)) {
            if (onTransitionCompleted) onTransitionCompleted();
            co_return;
        }
        const float step = lerpSpeed * world.clock().deltaTime;
        // The last step lands exactly on the end value, so the next pass is sure to finish. At
        // speed 2.2 and 0.02 s a step is 0.044: from 1.0 the progress goes to 1.044, 1.088, then
        // 1.1.
        material->setFloat(progress, PROGRESS_END - now <= step ? PROGRESS_END : now + step);
        co_await pw::waitNextFrame();
    }
}

// The length of the UTF-8 sequence a lead byte opens; 0 for a byte no character starts with.
std::size_t sequenceLength(unsigned char lead) {
    // The count of leading one bits gives the length: 0x41 is a single byte, 0xE2 opens three. A
    // continuation byte such as 0x80 matches none of the tests and yields 0.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// The first `count` characters of UTF-8 bytes, U+0000 after them up to `count`, as one read into
// a buffer of `count` characters gives. A broken sequence reads as U+FFFD, as a text reader does.
std::string FirstCharacters(const std::string& bytes, std::size_t count) {
    std::string text;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < bytes.size() && characters < count; ++characters) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(bytes[i]));
        bool whole = length != 0 && i + length <= bytes.size();
        // Every byte after the lead must have the form 10xxxxxx; the first that does not ends the
        // check and marks the sequence as broken.
        for (std::size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (!whole && length != 0 && i + length > bytes.size()) break;  // cut off by the read: not a character yet
        if (whole) {
            text.append(bytes, i, length);
            i += length;
        } else {
            // Only one byte is passed over, so a good character right behind a broken lead
            // survives: E2 41 42 reads as U+FFFD, "A", "B".
            text += "\xEF\xBF\xBD";
            ++i;
        }
    }
    // The padding keeps even an empty page from giving an empty string: it becomes 80 zero
    // characters, which NetworkEvent takes as an answer without the marker.
    text.append(count - characters, '\0');
    return text;
}

} // namespace

void UIHelper::OpenClose(pw::FadeGroup& cg) {
    // Any partly faded group closes first: alpha 0.3 goes to 0, and the next call takes it to 1.
    cg.alpha = cg.alpha > 0.0f ? 0.0f : 1.0f;
    cg.blocksPointer = !cg.blocksPointer;
}

void UIHelper::SetActive(pw::ParticleEffect& ps, bool active) {
    if (active) {
        ps.object().setOwnActive(true);
        ps.play();
        return;
    }
    // The stop action is set ahead of stop(), so it is already in place when the effect comes to
    // its end.
    ps.stopAction = pw::ParticleStopAction::SwitchOffObject;
    IgnoreRaycast(ps);
    ps.stop();
}

void UIHelper::IgnoreRaycast(pw::Component& c) { c.object().setLayer(pw::PhysicsLayers::index("Ignore Raycast")); }

pw::Rect UIHelper::GetWorldRect(const pw::UiRect& rt, pw::Vec3 scale) {
    const pw::Vec3 lowerLeft = rt.worldCorners()[0];
    const pw::Vec2 size = rt.rect().size();
    // The corner is already in world units while the size is local, so the caller supplies the
    // scale: a 200 by 50 element at scale 0.01 gives 2 by 0.5.
    return {lowerLeft.x, lowerLeft.y, size.x * scale.x, size.y * scale.y};
}

bool UIHelper::IsVisibleCamera(const pw::Visual& renderer) {
    const auto* manager = GameManager::GameManager::Instance(renderer.world());
    const pw::Camera* camera = manager ? manager->Camera() : nullptr;
    // Without a game camera the visual counts as not visible, and each such call logs an error.
    if (!camera) {
        pw::Log::error("UIHelper: [" + renderer.object().path() + "] no game camera to test visibility against");
        return false;
    }
    return pw::planesIntersectBox(camera->frustumPlanes(), renderer.worldBounds());
}

void UIHelper::SetLeftRight(pw::UiRect& rt, float left, float right) {
    const pw::Vec2 lower = rt.offsetMin();
    // Adding the difference moves x alone: with a lower x of 5 and left 20 it adds 15. The right
    // side ends at minus `right`: an upper x of -3 with right 10 loses 7 and becomes -10.
    rt.setOffsetMin(lower + pw::Vec2(left - lower.x, 0.0f));
    const pw::Vec2 upper = rt.offsetMax();
    rt.setOffsetMax(upper - pw::Vec2(upper.x + right, 0.0f));
}

std::vector<pw::SceneObject*> UIHelper::Children(const pw::Transform& parent) {
    std::vector<pw::SceneObject*> children;
    children.reserve(parent.childCount());
    for (std::size_t i = 0; i < parent.childCount(); ++i) children.push_back(&parent.child(i).object());
    return children;
}

void UIHelper::SceneTransition(pw::UiImage& img, const std::shared_ptr<pw::Sprite>& transition, float lerpSpeed,
                               Action onTransitionStarted, Action onTransitionCompleted) {
    // Runs before the material is looked at, so it happens even when the transition then fails for
    // want of one; the end action does not run in that case.
    if (onTransitionStarted) onTransitionStarted();
    std::shared_ptr<pw::Material> material = img.material;
    if (!material) {
        pw::Log::error("UIHelper: [" + img.object().path() + "] the transition image has no material");
        return;
    }
    material->setTexture(MainTex, transition ? transition->texture : nullptr);
    // Not tied to the image: the transition goes on across a scene load it may have started.
    pw::World& world = img.world();
    // The task takes its own share of the material, so the material outlives the image if a scene
    // load destroys it.
    world.system<pw::Tasks>().run(DriveProgress(world, std::move(material), Progress, lerpSpeed, std::move(onTransitionCompleted)),
                                  "scene transition");
}

std::string UIHelper::GetHtmlFromUri(pw::World& world, const std::string& resource) {
    const ConnectivityProbeSettings settings = ConnectivityProbeSettings::FromPrefs(world.prefs());
    pw::HttpRequest request;
    request.url = resource;
    request.connectSeconds = settings.seconds;
    request.totalSeconds = settings.seconds;
    request.bodyLimit = PAGE_CHARACTERS * 4;  // 80 characters of UTF-8 at most
    request.certificateAuthorities = settings.certificates;
    // A thrown error counts as no answer, just like a failed result, so the caller sees an empty
    // text for both.
    try {
        const pw::Result<pw::HttpResponse> response = world.system<pw::WebAccess>().get(request);
        if (!response) {
            pw::Log::info(response.error());
            return {};
        }
        if (response.value().status < 200 || response.value().status >= FIRST_FAILING_STATUS) return {};
        return FirstCharacters(response.value().body, PAGE_CHARACTERS);
    } catch (const std::exception& e) {
        pw::Log::info("probe: [" + resource + "] " + e.what());
        return {};
    }
}

bool UIHelper::NetworkEvent(pw::World& world, Action onDisconnect, Action onConnected) {
    const ConnectivityProbeSettings settings = ConnectivityProbeSettings::FromPrefs(world.prefs());
    const std::string html = GetHtmlFromUri(world, settings.address);
    // The text is empty only after a failure, never for a blank page. The marker has to lie wholly
    // within the fetched 80 characters to be found.
    if (html.empty()) {
        if (onDisconnect) onDisconnect();
        return false;
    }
    if (html.find(settings.marker) != std::string::npos) {
        if (onConnected) onConnected();
        return true;
    }
    return false;
}

} // namespace GameAssets::Scripts::GameHelper
