#pragma once
// The level's pool of reusable objects (enemies, health boxes, blood and impact effects). Copies
// are made up front on the first frame; a copy is free whenever it is inactive in the hierarchy.
// Callers activate what they get and deactivate it when done; nothing is ever destroyed here.
// Copies are named after their template with a running number per item ("Enemy_0", "Enemy_1").
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"

#include <string>
#include <vector>

namespace sl {

class GameObject;

class ObjectPolling : public Component {
public:
    struct ObjectPoolItem {
        int amountToPool = 0;
        ObjectTemplate objectToPool;
        std::string tag;  // the tag every copy of the template carries
        bool shouldExpand = false;
    };

    static inline Ref<ObjectPolling> SharedInstance;

    std::vector<Ref<GameObject>> pooledObjects;
    std::vector<ObjectPoolItem> itemsToPool;

    // An inactive copy tagged `tag` (the oldest free one), a new copy when the item may grow, or
    // nullptr. The copy is still inactive: the caller activates it.
    GameObject* GetPooledObject(const std::string& tag);

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;
    // The number of copies and items, and per tag how many copies are free ("free.Blood").
    void describeState(StateOut& out) const override;

private:
    GameObject& makeCopy(const ObjectPoolItem& item);

    std::vector<int> copiesMade_;  // per item of itemsToPool: copies made so far, for their names
};

}  // namespace sl
