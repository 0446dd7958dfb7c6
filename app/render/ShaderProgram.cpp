/*
 * Turns a pair of GLSL bodies into one linked program and owns its GL name. build compiles both
 * stages through compile, links them, and swaps the result in at the end, so a failed build leaves
 * the earlier program usable. use and uniform work on whichever program was built last.
 */
#include "app/render/ShaderProgram.h"

#include "engine/core/Log.h"

#include <array>
#include <string>

namespace pw::app {

ShaderProgram::~ShaderProgram() {
    if (_program != 0) glDeleteProgram(_program);
}

std::string ShaderProgram::preamble() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    return "#version 330 core\n";
#endif
}

GLuint ShaderProgram::compile(std::string_view name, GLenum stage, std::string_view body) {
    // GLSL wants the version line ahead of all other code, so it goes in front and bodies must not
    // bring their own.
    const std::string source = preamble() + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    std::string first(log.data());
    // Drivers may report many lines; the first is kept so that a failure stays one log line.
    first = first.substr(0, first.find('\n'));
    pw::Log::error("render: [shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   "] compile failed: " + first);
    glDeleteShader(shader);
    return 0;
}

bool ShaderProgram::build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
    // Both stages are compiled before either result is checked, so one run reports the errors of
    // both.
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexBody);
    const GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only flagged here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::array<char, 1024> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        std::string first(log.data());
        pw::Log::error("render: [shader " + std::string(name) + "] link failed: " + first.substr(0, first.find('\n')));
        glDeleteProgram(program);
        return false;
    }
    if (_program != 0) glDeleteProgram(_program);
    _program = program;
    return true;
}

void ShaderProgram::use() const { glUseProgram(_program); }

// Gives -1 for a name the linked program does not use. Locations belong to one program, so look
// them up again after another build.
GLint ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(_program, name); }

} // namespace pw::app
