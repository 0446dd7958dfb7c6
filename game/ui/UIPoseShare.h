#pragma once
// "Copy code" and, in a page, "Copy link" for the pose being played, on its completion screen: the
// pose's share code, or the page's address with the code after "#pose=", onto the clipboard. Shown
// only when a pose with a code is played; a clipboard that refuses gives its line on screen.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Result.h"

#include <string>

namespace pw {
class UiButton;
}

namespace GameAssets::Scripts::GameUI {

class UIPoseShare : public pw::Component {
public:
    static void RegisterFields();

    void CopyCode();
    void CopyLink();
    /// The link that opens `code` in the page at `address` (its fragment already gone).
    static std::string LinkOf(const std::string& address, const std::string& code);

    /// Seconds the line after a copy stays on screen.
    float messageSeconds = 2.5f;

protected:
    void whenCreated() override;
    void whenEnabled() override;

private:
    void Copy(const std::string& text, const std::string& copiedLine);

    pw::Ref<pw::UiButton> btnCopyCode;
    pw::Ref<pw::UiButton> btnCopyLink;
};

} // namespace GameAssets::Scripts::GameUI
