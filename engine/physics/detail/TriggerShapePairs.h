#pragma once
// Trigger volumes only need to know what overlaps them. Bullet's general convex test also measures
// how deep shapes overlap, an expensive search whenever one shape holds another deep inside it,
// which is what a big trigger sphere (a soldier's sight) does to the level's boxes and the
// characters' capsules every step, and what a soldier's hit boxes do to the capsules of soldiers
// crowding round the same spot. For convex pairs with a trigger on either side, an overlap test
// (the distance search alone) takes its place; solid pairs keep Bullet's usual algorithms.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

namespace sl::detail {

// One contact point while two convex shapes overlap or come within the contact threshold: between
// their nearest points when apart, at their overlap's rough middle (0.01 deep) when they overlap.
class TriggerOverlapAlgorithm : public btActivatingCollisionAlgorithm {
public:
    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1);
    ~TriggerOverlapAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    btPersistentManifold* manifold_ = nullptr;
};

// Picks the overlap test for a pair with a trigger on either side, else `general`.
struct TriggerAwareCreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* general = nullptr;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
};

class TriggerShapePairs {
public:
    // Registers the pairs of boxes, spheres and capsules on the dispatcher; their usual algorithms
    // come from `configuration`. Must outlive the dispatcher's use.
    void install(btCollisionDispatcher& dispatcher, btDefaultCollisionConfiguration& configuration);

private:
    TriggerAwareCreateFunc pairs_[3][3];
};

}  // namespace sl::detail
