/*
 * Turns a vertex and a fragment body into a linked program, with the platform's header and the
 * defines put in front of both. Each failure is logged and cleans up its own shader or program
 * objects, and id_ changes only after a successful link.
 */
#include "engine/render/detail/GlProgram.h"

#include "engine/core/Log.h"

#include <string>

namespace sl::detail {
namespace {

// The reported length counts the terminating null. The buffer holds at least one character even
// for an empty log, and trailing nulls and line ends are trimmed.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint compile(const GlPlatform& platform, const char* programName, GLenum kind, const char* body,
               const std::string& defines) {
    const std::string source = platform.shaderSource(body, defines);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::error("shader '{}' ({} {}): compile failed: {}", programName, platform.name(),
                   kind == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() { release(); }

void GlProgram::release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

bool GlProgram::build(const GlPlatform& platform, const char* name, const char* vertexBody, const char* fragmentBody,
                      const std::string& defines) {
    // Both stages are compiled before either is checked, so one run reports the errors of both.
    GLuint vs = compile(platform, name, GL_VERTEX_SHADER, vertexBody, defines);
    GLuint fs = compile(platform, name, GL_FRAGMENT_SHADER, fragmentBody, defines);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::error("shader '{}' ({}): link failed: {}", name, platform.name(), infoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    // The old program is replaced only now, so a failed rebuild keeps the one that worked. After a
    // successful one, uniform locations must be looked up again.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace sl::detail
