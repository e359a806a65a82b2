#pragma once
// The graphics interfaces the renderer can draw through. The host makes a context of one of them
// current on its surface before handing the surface to the renderer (RenderSystem::attachSurface).
namespace sl {

enum class GraphicsApi { OpenGl33Core, OpenGlEs30 };

inline const char* graphicsApiName(GraphicsApi api) {
    return api == GraphicsApi::OpenGlEs30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

}  // namespace sl
