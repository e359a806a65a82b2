// The soldiers of a level are drawn from one set of body-part meshes: every soldier's part of one
// shape is the same mesh, and the player and the pooled enemies look alike in shape.
#include "tests/game/level/LevelFixture.h"

#include "engine/render/MeshRenderer.h"

#include <map>
#include <set>
#include <string>

using namespace sl;

namespace {

class SoldierModel : public sl::testing::LevelTest {};

// The part meshes under one soldier, by the part's object name ("Part_<slot>").
std::multimap<std::string, const Mesh*> partsOf(GameObject& soldier) {
    std::vector<MeshRenderer*> renderers;
    soldier.getComponentsInChildren<MeshRenderer>(renderers, true);
    std::multimap<std::string, const Mesh*> parts;
    for (MeshRenderer* r : renderers)
        if (r->gameObject().name().rfind("Part_", 0) == 0) parts.emplace(r->gameObject().name(), r->mesh().get());
    return parts;
}

}  // namespace

TEST_F(SoldierModel, EverySoldierSharesTheMeshesOfItsBodyParts) {
    openLevel(1, GameLevel::Easy);
    waitForWave();
    const std::vector<GameObject*> enemies = activeEnemies();
    ASSERT_GE(enemies.size(), 2u);
    const auto first = partsOf(*enemies[0]);
    ASSERT_GE(first.size(), 10u) << "a body of head, torso, arms, legs";
    std::set<const Mesh*> distinct;
    for (const auto& [name, mesh] : first) {
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_GT(mesh->triangleCount(), 0) << name;
        distinct.insert(mesh);
    }
    for (GameObject* other : enemies) {
        const auto parts = partsOf(*other);
        ASSERT_EQ(parts.size(), first.size()) << other->name();
        for (const auto& [name, mesh] : parts) EXPECT_TRUE(distinct.count(mesh)) << other->name() << " " << name;
    }
    ASSERT_NE(level().m_targetPlayer, nullptr);
    for (const auto& [name, mesh] : partsOf(*level().m_targetPlayer))
        EXPECT_TRUE(distinct.count(mesh)) << "the player's " << name;
}
