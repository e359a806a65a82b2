#pragma once
// Cameras: where the scene is seen from. The camera looks along its object's forward axis (+Z),
// with its object's up; the picture is drawn from the main camera only. Other cameras are data
// that game code may keep in step with the main one (a second camera whose field of view follows).
//
// The main camera is the first camera (in creation order) that is marked `isMain`, enabled and on
// an active object; when none is marked, the first enabled camera on an active object.
//
// Screen points are in pixels of the full-resolution drawable, origin at the bottom left, y up
// (the same space as touches, the mouse and the UI's screen points). Without a window the screen
// is 1280 x 720 unless the renderer is told otherwise (RenderSystem::setScreenSize).
#include "engine/core/Component.h"
#include "engine/render/Matrix4.h"

namespace sl {

class Engine;
namespace detail {
class RenderRegistry;
}

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees (clamped to 1..179 when used)
    float nearClip = 0.1f;   // world units
    float farClip = 400;     // world units
    bool isMain = false;

    struct Ray {
        Vector3 origin;
        Vector3 direction;  // unit length
    };

    static Camera* findMain(const Engine& engine);

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float aspect() const;

    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;  // for this camera's pixel size
    Matrix4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // Screen point of a world position: x, y in pixels (bottom left origin), z the distance in
    // front of the camera along its forward axis (negative when behind it).
    Vector3 worldToScreenPoint(const Vector3& world) const;
    // The ray from the camera through a screen point (pixels, bottom left origin).
    Ray screenPointToRay(const Vector2& screen) const;

    void onEnable() override;
    void onDisable() override;

    // Set by the renderer each frame; tests and headless runs may set it directly.
    void setPixelSize(int width, int height);
    std::uint64_t creationSerial() const { return serial_; }

private:
    friend class detail::RenderRegistry;
    int registrySlot_ = -1;
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
    std::uint64_t serial_ = nextSerial();
    static std::uint64_t nextSerial();
};

}  // namespace sl
