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
    void use() const;
    GLint uniform(const char* name) const;
    bool valid() const { return _program != 0; }

    /// The line(s) put before every shader body for the target this build runs on.
    static std::string preamble();

private:
    GLuint compile(std::string_view name, GLenum stage, std::string_view body);

    GLuint _program = 0;
};

} // namespace pw::app
