#include "game/camera/CameraRig.h"

#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"

namespace sl {

void CameraRig::onLateUpdate() {
    GameObject* t = target.get();
    if (!t || !t->activeInHierarchy()) return;
    const Transform& follow = t->transform();
    const Vector3 wanted = follow.transformPoint({m_Offset.x / follow.lossyScale().x, m_Offset.y, m_Offset.z});
    if (!placed_) {
        transform().setPosition(wanted);
        placed_ = true;
    } else {
        transform().setPosition(
            Vector3::smoothDamp(transform().position(), wanted, velocity_, m_FollowTime, engine().time().deltaTime));
    }
    transform().lookAt(follow.position() + Vector3{0, m_LookHeight, 0} + follow.forward() * 2.0f);
}

void CameraRig::describeState(StateOut& out) const {
    const Vector3 angles = transform().eulerAngles();
    auto signedDegrees = [](float a) { return a > 180.0f ? a - 360.0f : a; };
    out.add("yaw", signedDegrees(angles.y));
    out.add("pitch", signedDegrees(angles.x));
    const GameObject* t = target.get();
    if (t) out.add("distance", (t->transform().position() + Vector3{0, m_LookHeight, 0} - transform().position()).magnitude());
    out.add("target", t ? std::string_view(t->name()) : std::string_view());
}

}  // namespace sl
