/*
 * Offers the played pose's code, or a link holding it, for copying. Each time the screen is
 * enabled it decides which buttons show and where the code button stands; a press reads the code
 * and address afresh and hands the text to Copy, which reports success or refusal as a toast. An
 * empty code switches off both buttons, an empty page address only the link's.
 */
#include "game/ui/UIPoseShare.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/ClipboardAccess.h"
#include "engine/platform/PageAddress.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "game/core/LevelChoice.h"
#include "game/helpers/SpawnerHelper.h"

namespace GameAssets::Scripts::GameUI {

namespace {

constexpr const char* LINK_FRAGMENT = "#pose=";

} // namespace

void UIPoseShare::RegisterFields() {
    pw::ComponentTypes::global()
        .add<UIPoseShare>("UIPoseShare")
        .field("btnCopyCode", &UIPoseShare::btnCopyCode)
        .field("btnCopyLink", &UIPoseShare::btnCopyLink)
        .field("messageSeconds", &UIPoseShare::messageSeconds);
}

std::string UIPoseShare::LinkOf(const std::string& address, const std::string& code) { return address + LINK_FRAGMENT + code; }

void UIPoseShare::whenCreated() {
    if (pw::UiButton* b = btnCopyCode.get()) b->addPressHandler(pw::UiButton::PressHandler::bind<&UIPoseShare::CopyCode>(*this));
    if (pw::UiButton* b = btnCopyLink.get()) b->addPressHandler(pw::UiButton::PressHandler::bind<&UIPoseShare::CopyLink>(*this));
}

// Asked each time the screen shows: the pose is picked for the scene, the page's address is the
// window's.
void UIPoseShare::whenEnabled() {
    const bool code = !GameManager::LevelChoice::PoseCode(world()).empty();
    const bool link = code && !world().system<pw::PageAddress>().get().empty();
    pw::UiButton* copyCode = btnCopyCode.get();
    pw::UiButton* copyLink = btnCopyLink.get();
    if (copyCode) copyCode->object().setOwnActive(code);
    if (copyLink) copyLink->object().setOwnActive(link);
    // Alone, the code's button stands in the middle.
    if (pw::UiRect* rect = copyCode ? copyCode->object().component<pw::UiRect>() : nullptr) {
        const pw::Vec2 at = rect->anchoredPosition();
        const pw::UiRect* other = copyLink ? copyLink->object().component<pw::UiRect>() : nullptr;
        // The two buttons mirror each other about the middle: with the link button at x = 120 the
        // code button goes to -120, and without a link it goes to 0. Working from the other
        // button's x keeps this repeatable, because the code button's own x may already have been
        // set to 0 by an earlier showing.
        rect->setAnchoredPosition({link && other ? -other->anchoredPosition().x : 0.0f, at.y});
    }
}

void UIPoseShare::CopyCode() {
    const std::string code = GameManager::LevelChoice::PoseCode(world());
    // Checked again because the method is public and can be called while its button is hidden.
    if (!code.empty()) Copy(code, "Code copied");
}

void UIPoseShare::CopyLink() {
    const std::string code = GameManager::LevelChoice::PoseCode(world());
    const std::string& address = world().system<pw::PageAddress>().get();
    if (!code.empty() && !address.empty()) Copy(LinkOf(address, code), "Link copied");
}

void UIPoseShare::Copy(const std::string& text, const std::string& copiedLine) {
    pw::World* w = &world();
    // Copied into a local so that the callback captures no this and a late answer does not touch
    // the component. The world is held by plain pointer and has to outlive the copy.
    const float seconds = messageSeconds;
    world().system<pw::ClipboardAccess>().copy(text, [w, seconds, copiedLine](pw::Result<std::string> copied) {
        GameHelper::SpawnerHelper::CreateToast(*w, copied ? copiedLine : "The clipboard refused the copy (" + copied.error() + ")",
                                               seconds);
    });
}

} // namespace GameAssets::Scripts::GameUI
