#pragma once
// A linked GL shader program built from GLSL bodies without a version line: the version (and, on
// ES, default precision) is prepended per target, so one source serves GL 3.3 core and GL ES 3.0.
// Bodies use `layout(location = N)` for vertex inputs and the fragment output, which both accept.

#include "app/render/GlApi.h"

#include <string>
#include <string_view>

namespace pw::app {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; on failure logs one line naming the program and returns false.
    bool build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    /// build() in two halves: the GL commands, then the wait for their outcome. Asking for it at once
    /// makes the caller wait for the compile; asked later, the driver (a browser's GPU process)
    /// compiles meanwhile.
    void start(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    bool finish();
    void use() const;
    GLint uniform(const char* name) const;
    bool valid() const { return _program != 0; }

    /// The line(s) put before every shader body for the target this build runs on.
    static std::string preamble();

private:
    bool compiled(GLuint shader, GLenum stage) const;
    void dropStarted();

    std::string _name;
    GLuint _vertex = 0;
    GLuint _fragment = 0;
    GLuint _started = 0;
    GLuint _program = 0;
};

} // namespace pw::app
