/*
 * Answers clipboard requests through GLFW before the call returns; the reply callback may be
 * empty, and a null text from GLFW is reported as an error.
 */
#include "app/desktop/GlfwClipboard.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace pw::app {

void GlfwClipboard::copy(const std::string& text, Reply done) {
    glfwSetClipboardString(_window, text.c_str());
    if (done) done(pw::Result<std::string>(text));
}

void GlfwClipboard::read(Reply done) {
    const char* text = glfwGetClipboardString(_window);
    if (!done) return;
    if (text) done(pw::Result<std::string>(std::string(text)));
    else done(pw::Error{"clipboard: [desktop] the clipboard holds no text"});
}

} // namespace pw::app
