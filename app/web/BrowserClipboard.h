#pragma once
// The page's clipboard: the browser's asynchronous clipboard, which may refuse (no permission, a
// page not in a secure context, a browser without it). Answers come in as the browser gives them
// and reach the game when the world polls.

#include "engine/platform/Clipboard.h"

#include <map>

namespace pw::app {

class BrowserClipboard final : public pw::Clipboard {
public:
    void copy(const std::string& text, Reply done) override;
    void read(Reply done) override;
    void poll() override;

private:
    int remember(Reply done);

    std::map<int, Reply> _waiting;
    int _next = 1;
};

} // namespace pw::app
