#pragma once
// A linked shader program. Compile and link errors are logged with the program's name and the
// driver's message; a failed program has id 0 and draws nothing.
#include "engine/render/Matrix4.h"
#include "engine/math/Rgba.h"
#include "engine/render/detail/GlPlatform.h"

#include <string>

namespace sl::detail {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool build(const GlPlatform& platform, const char* name, const char* vertexBody, const char* fragmentBody,
               const std::string& defines = {});
    // Deletes the program (the driver lets go of its compiled code); it draws nothing until built again.
    void release();
    GLuint id() const { return id_; }
    bool ok() const { return id_ != 0; }
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

    static void set(GLint loc, const Matrix4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, m.m); }
    static void set(GLint loc, const Vector3& v) { glUniform3f(loc, v.x, v.y, v.z); }
    static void setRgb(GLint loc, const Rgba& c) { glUniform3f(loc, c.r, c.g, c.b); }
    static void set(GLint loc, float v) { glUniform1f(loc, v); }
    static void set(GLint loc, int v) { glUniform1i(loc, v); }

private:
    GLuint id_ = 0;
};

}  // namespace sl::detail
