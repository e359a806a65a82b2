#include "game/camera/CameraRig.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/ButtonDrag.h"
#include "game/camera/DesktopLook.h"
#include "game/camera/FixedTouchField.h"
#include "game/camera/LookSensitivity.h"
#include "game/combat/WeaponInfo.h"
#include "game/player/AnimStates.h"

namespace sl {

Transform* CameraRig::pivot() const {
    GameObject* p = pivot_.get();
    return p ? &p->transform() : nullptr;
}

void CameraRig::setLookAngles(float yawDegrees, float pitchDegrees) {
    newX = yawDegrees;
    newY = pitchDegrees;
}

void CameraRig::SwitchShoulders() { shoulder = shoulder == Shoulder::Right ? Shoulder::Left : Shoulder::Right; }

void CameraRig::onFirstFrame() {
    input_ = engine().system<InputSystem>();
    physics_ = engine().system<PhysicsWorld>();
    // Registered here so that the on-screen zoom button, which registers the same name, shares it.
    if (input_) onScreenZoom_ = &input_->registerButton(kOnScreenZoomButton);
    mainCamera_ = Camera::findMain(engine());
    if (Transform* first = transform().child(0)) pivot_ = &first->gameObject();
}

Vector2 CameraRig::lookDelta() const {
    FixedTouchField* source = m_shootAndDrag ? static_cast<FixedTouchField*>(m_buttonDrag.get())
                                             : m_fixedTouchField.get();
    Vector2 d;
    if (source) {
        source->sample();
        d = source->TouchDist;
    }
    if (DesktopLook* desk = m_desktopLook.get()) d += desk->lookDelta();
    const AnimStates* states = targetStates_.get();
    // Aiming or zoomed in, the view is narrower: the aim look speed applies.
    return d * ((states && states->Aiming) || zoomed_ ? m_aimLookGain : m_lookGain);
}

void CameraRig::rotate() {
    Transform* p = pivot();
    if (!p) return;
    if (LookSensitivity* speeds = m_lookSensitivity.get()) speeds->applyGains();
    const Vector2 drag = lookDelta();
    newX += cameraSettings.mouseXSensitivity * drag.x / 50.0f;
    newY += cameraSettings.mouseYSensitivity * drag.y / -50.0f;
    // This frame aims at the angles as they are, before the wrap and the clamp; the clamped pitch
    // is what the next frame adds to.
    const Quaternion goal = Quaternion::euler(newY, newX, 0);
    newX = mathf::repeat(newX, 360.0f);
    newY = mathf::clamp(newY, cameraSettings.minAngle, cameraSettings.maxAngle);
    p->setLocalRotation(
        Quaternion::slerp(p->localRotation(), goal, mathf::clamp01(engine().time().deltaTime * cameraSettings.rotationSpeed)));
}

void CameraRig::checkWalls() {
    Transform* p = pivot();
    Camera* cam = mainCamera_.get();
    if (!p || !cam) return;
    Transform* holder = cam->transform().parent();
    if (!holder) return;
    const Vector3 offset =
        shoulder == Shoulder::Left ? cameraSettings.camPositionOffsetLeft : cameraSettings.camPositionOffsetRight;
    const Vector3 from = p->position();
    const Vector3 direction = (holder->position() - from).normalized();
    RayHit hit;
    if (physics_ && direction != Vector3::zero() &&
        physics_->castSphere(from, cameraSettings.maxCheckDist, direction, std::abs(offset.z), Triggers::Skip, hit,
                            wallLayers)) {
        holder->setPosition(from + direction * hit.distance);
        return;
    }
    holder->setLocalPosition(
        Vector3::lerp(holder->localPosition(), offset, engine().time().deltaTime * movement.movementLerpSpeed));
}

void CameraRig::refreshTargetParts() {
    GameObject* t = target.get();
    if (partsOf_.get() == t) {
        // A character whose state record is added after it became the target (until then the
        // rig follows at the walking speed).
        if (!targetStates_ && t) targetStates_ = t->getComponent<AnimStates>();
        return;
    }
    partsOf_ = t;
    targetStates_ = t ? t->getComponent<AnimStates>() : nullptr;
    bodyRenderers_.clear();
    if (!t) return;
    // The body is what the animator moves; a gun in the hand stays visible.
    const Animator* animator = t->getComponentInChildren<Animator>(true);
    GameObject& body = animator ? animator->gameObject() : *t;
    std::vector<Renderer*> found;
    body.getComponentsInChildren<Renderer>(found, true);
    for (Renderer* r : found)
        if (!r->gameObject().getComponentInParent<WeaponInfo>()) bodyRenderers_.emplace_back(r);
}

void CameraRig::hideBodyWhenClose() {
    Camera* cam = mainCamera_.get();
    GameObject* t = target.get();
    if (!cam || !t) return;
    const Transform* holder = cam->transform().parent();
    const Vector3 holderAt = holder ? holder->position() : cam->transform().position();
    const Vector3 head = t->transform().position() + t->transform().up();
    const bool show = Vector3::distance(holderAt, head) > cameraSettings.hideMeshWhenDistance;
    bodyHidden_ = !show;
    for (const Ref<Renderer>& r : bodyRenderers_)
        if (Renderer* renderer = r.get(); renderer && renderer->enabled() != show) renderer->setEnabled(show);
}

void CameraRig::zoom() {
    Camera* cam = mainCamera_.get();
    if (!cam) return;
    const float goal = zoomed_ ? cameraSettings.zoomFieldOfView : cameraSettings.fieldOfView;
    cam->fieldOfView = mathf::lerp(cam->fieldOfView, goal, engine().time().deltaTime * cameraSettings.zoomSpeed);
    if (Camera* ui = cameraSettings.UICamera.get()) ui->fieldOfView = cam->fieldOfView;
}

bool CameraRig::zoomHeld() const {
    if (!input_) return false;
    // The devices' zoom button (right mouse button, left trigger), read from the devices only: the
    // virtual button of that name never zooms. A touch screen has its own AIM button, which
    // presses the virtual "Zoom".
    return input_->directButtonHeld(input.aimButton) || (onScreenZoom_ && onScreenZoom_->held());
}

void CameraRig::onUpdate() {
    if (!target) return;
    refreshTargetParts();
    zoomed_ = zoomHeld();
    rotate();
    checkWalls();
    hideBodyWhenClose();
    zoom();
    if (input_ && input_->buttonPressed(input.switchShoulderButton)) SwitchShoulders();
    const AnimStates* states = targetStates_.get();
    movement.movementLerpSpeed = states && states->Aiming ? 100.0f : 5.0f;
}

void CameraRig::onLateUpdate() {
    if (GameObject* t = target.get()) {
        transform().setPosition(Vector3::lerp(transform().position(), t->transform().position(),
                                              engine().time().deltaTime * movement.movementLerpSpeed));
    } else if (autoTargetPlayer) {
        if (GameObject* player = engine().findWithTag("Player")) target = player;
    }
}

void CameraRig::describeState(StateOut& out) const {
    out.add("yaw", newX);
    out.add("pitch", newY);
    const Camera* cam = mainCamera_.get();
    const Transform* holder = cam ? cam->transform().parent() : nullptr;
    const Transform* p = pivot();
    out.add("distance", holder && p ? Vector3::distance(holder->position(), p->position()) : 0.0f);
    const GameObject* t = target.get();
    out.add("target", t ? std::string_view(t->name()) : std::string_view());
    // The same angles under the rig's own names, and what the pivot and the holder show now.
    out.add("newX", newX);
    out.add("newY", newY);
    out.add("pivotAngles", p ? p->localRotation().eulerAngles() : Vector3::zero());
    out.add("holderPosition", holder ? holder->localPosition() : Vector3::zero());
    out.add("camPositionOffsetLeft", cameraSettings.camPositionOffsetLeft);
    out.add("camPositionOffsetRight", cameraSettings.camPositionOffsetRight);
    out.add("shoulder", shoulder == Shoulder::Left ? "Left" : "Right");
    out.add("fieldOfView", cam ? cam->fieldOfView : 0.0f);
    out.add("m_shootAndDrag", m_shootAndDrag);
    out.add("autoTargetPlayer", autoTargetPlayer);
    out.add("movementLerpSpeed", movement.movementLerpSpeed);
    out.add("bodyHidden", bodyHidden_);
    out.add("lookGain", m_lookGain);
    out.add("aimLookGain", m_aimLookGain);
    // The tuning the scene set (the normal view is the setting fieldOfView eases to).
    const CameraSettings& c = cameraSettings;
    out.add("mouseXSensitivity", c.mouseXSensitivity);
    out.add("mouseYSensitivity", c.mouseYSensitivity);
    out.add("minAngle", c.minAngle);
    out.add("maxAngle", c.maxAngle);
    out.add("rotationSpeed", c.rotationSpeed);
    out.add("maxCheckDist", c.maxCheckDist);
    out.add("normalFieldOfView", c.fieldOfView);
    out.add("zoomFieldOfView", c.zoomFieldOfView);
    out.add("zoomSpeed", c.zoomSpeed);
    out.add("hideMeshWhenDistance", c.hideMeshWhenDistance);
}

}  // namespace sl
