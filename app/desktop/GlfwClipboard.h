#pragma once
// The desktop's clipboard through the window library: both calls answer at once. Needs the window
// it was made for to stay open while it is used (the window installs it and outlives its world).

#include "engine/platform/Clipboard.h"

struct GLFWwindow;

namespace pw::app {

class GlfwClipboard final : public pw::Clipboard {
public:
    explicit GlfwClipboard(GLFWwindow* window) : _window(window) {}
    void copy(const std::string& text, Reply done) override;
    void read(Reply done) override;

private:
    GLFWwindow* _window;
};

} // namespace pw::app
