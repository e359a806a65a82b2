#pragma once
// The only place that knows whether we draw through desktop OpenGL 3.3 core or OpenGL ES 3.0.
// Shaders are written once in the common subset of GLSL 3.30 and GLSL ES 3.00; this file adds the
// version line and default precisions, and wraps the few calls that differ. Everything else in the
// renderer is the same on both.
#include <epoxy/gl.h>

#include <string>

namespace sl::detail {

enum class GlFlavour { Desktop33, Es30 };

class GlPlatform {
public:
    explicit GlPlatform(GlFlavour flavour) : flavour_(flavour) {}
    GlFlavour flavour() const { return flavour_; }
    bool isEs() const { return flavour_ == GlFlavour::Es30; }
    const char* name() const { return isEs() ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }

    // Full shader source: version line, precisions, the given #define lines, then the shared body.
    std::string shaderSource(const char* body, const std::string& defines = {}) const;
    void clearDepthToFar() const;
    // Before a frame that draws over every pixel of the bound framebuffer object: on OpenGL ES,
    // tells the device that its old colour is not needed. Nothing on desktop, where no device
    // keeps tiles to load.
    void discardColor() const;
    // True when the current context offers at least our version.
    bool contextIsRecentEnough() const;

private:
    GlFlavour flavour_;
};

}  // namespace sl::detail
