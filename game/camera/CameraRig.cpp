#include "game/camera/CameraRig.h"

#include "engine/core/Engine.h"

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

}  // namespace sl
