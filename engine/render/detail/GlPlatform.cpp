/*
 * Hides the differences between desktop OpenGL and OpenGL ES behind one flavour, chosen at
 * construction and checked against the live context by contextIsRecentEnough.
 */
#include "engine/render/detail/GlPlatform.h"

namespace sl::detail {

// GLSL wants the version line first, so the defines go after it. They are added as they are and
// must bring their own line breaks.
std::string GlPlatform::shaderSource(const char* body, const std::string& defines) const {
    std::string s = isEs() ? "#version 300 es\n"
                             "precision highp float;\n"
                             "precision highp int;\n"
                             "precision highp sampler2D;\n"
                             "precision highp sampler2DShadow;\n"
                           : "#version 330 core\n";
    s += defines;
    s += body;
    return s;
}

void GlPlatform::clearDepthToFar() const {
    // glClearDepth (double) is desktop only; glClearDepthf is ES and GL 4.1+.
    if (isEs()) glClearDepthf(1.0f);
    else glClearDepth(1.0);
}

void GlPlatform::discardColor() const {
    if (!isEs()) return;
    const GLenum attachment = GL_COLOR_ATTACHMENT0;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &attachment);
}

bool GlPlatform::contextIsRecentEnough() const {
    // epoxy gives the version as major * 10 + minor, so 33 is 3.3.
    if (isEs()) return !epoxy_is_desktop_gl() && epoxy_gl_version() >= 30;
    return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
}

}  // namespace sl::detail
