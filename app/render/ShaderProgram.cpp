/*
 * Builds a shader program in two steps. start issues the compile and link commands without asking
 * for results; finish reads the link status and, on success, moves the program from _started to
 * _program, the one use and uniform work with. A failed finish drops the new objects and leaves an
 * earlier program in place.
 */
#include "app/render/ShaderProgram.h"

#include "engine/core/Log.h"

#include <array>
#include <string>

namespace pw::app {

ShaderProgram::~ShaderProgram() {
    dropStarted();
    if (_program != 0) glDeleteProgram(_program);
}

std::string ShaderProgram::preamble() {
#ifdef __EMSCRIPTEN__
    // The version directive has to come first in the source, and ES fragment shaders have no
    // default float precision.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    return "#version 330 core\n";
#endif
}

namespace {

GLuint compileShader(GLenum stage, std::string_view body) {
    const std::string source = ShaderProgram::preamble() + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    // GL copies the source here, so the local string may go afterwards. Without a length array the
    // text has to be null-terminated.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

std::string firstLine(const char* text) {
    const std::string all(text);
    return all.substr(0, all.find('\n'));
}

} // namespace

void ShaderProgram::start(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
    // Drops a build that was started but not finished; _program is untouched.
    dropStarted();
    _name = name;
    _vertex = compileShader(GL_VERTEX_SHADER, vertexBody);
    _fragment = compileShader(GL_FRAGMENT_SHADER, fragmentBody);
    _started = glCreateProgram();
    glAttachShader(_started, _vertex);
    glAttachShader(_started, _fragment);
    glLinkProgram(_started);
}

bool ShaderProgram::compiled(GLuint shader, GLenum stage) const {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    // Zero-filled, so the text ends properly even if the driver writes nothing.
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    pw::Log::error("render: [shader " + _name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   "] compile failed: " + firstLine(log.data()));
    return false;
}

bool ShaderProgram::finish() {
    // Also the result of a second finish without a new start, even when a valid program exists.
    if (_started == 0) return false;
    GLint linked = GL_FALSE;
    glGetProgramiv(_started, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // A shader that did not compile says why better than the link does.
        const bool vertexCompiled = compiled(_vertex, GL_VERTEX_SHADER);
        // Both checks run before the test, so two broken shaders are both logged; inside the &&
        // the second would be skipped.
        const bool fragmentCompiled = compiled(_fragment, GL_FRAGMENT_SHADER);
        if (vertexCompiled && fragmentCompiled) {
            std::array<char, 1024> log{};
            glGetProgramInfoLog(_started, static_cast<GLsizei>(log.size()), nullptr, log.data());
            pw::Log::error("render: [shader " + _name + "] link failed: " + firstLine(log.data()));
        }
        dropStarted();
        return false;
    }
    if (_program != 0) glDeleteProgram(_program);
    _program = _started;
    // Cleared first, or dropStarted would delete the program just adopted. It then only releases
    // the two shaders, which GL keeps while they are attached.
    _started = 0;
    dropStarted();
    return true;
}

void ShaderProgram::dropStarted() {
    if (_vertex != 0) glDeleteShader(_vertex);
    if (_fragment != 0) glDeleteShader(_fragment);
    if (_started != 0) glDeleteProgram(_started);
    _vertex = _fragment = _started = 0;
}

bool ShaderProgram::build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
    start(name, vertexBody, fragmentBody);
    return finish();
}

void ShaderProgram::use() const { glUseProgram(_program); }

// Locations belong to one linked program, so look them up again after another successful finish. A
// name that is not an active uniform gives -1, which glUniform calls ignore.
GLint ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(_program, name); }

} // namespace pw::app
