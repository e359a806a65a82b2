/*
 * Fills a pool with inactive copies of each item's template and hands them out by tag. Being free
 * is not recorded anywhere: it is read from the object's active state, so a caller that asks twice
 * without activating the first result gets the same copy again. When no copy is free, an item that
 * may expand makes one more.
 */
#include "game/combat/ObjectPolling.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"

namespace sl {

void ObjectPolling::onCreate() { SharedInstance = this; }

void ObjectPolling::onDestroy() {
    // A newer pool may already have taken over SharedInstance; the check keeps this one from
    // clearing it.
    if (SharedInstance.get() == this) SharedInstance.reset();
}

void ObjectPolling::onFirstFrame() {
    pooledObjects.clear();
    copiesMade_.assign(itemsToPool.size(), 0);
    for (const ObjectPoolItem& item : itemsToPool)
        for (int i = 0; i < item.amountToPool; ++i) makeCopy(item);
}

GameObject& ObjectPolling::makeCopy(const ObjectPoolItem& item) {
    GameObject& copy = item.objectToPool.instantiate(engine(), &transform());
    // Each copy its own name ("Enemy_0", "Enemy_1" ...), so that a scene dump tells the soldiers
    // apart; callers find copies by their tag, never by name.
    const auto index = static_cast<std::size_t>(&item - itemsToPool.data());
    // The index comes from the item's address, so makeCopy must be given an element of itemsToPool
    // itself, not a copy of one.
    if (index < itemsToPool.size()) {
        if (copiesMade_.size() < itemsToPool.size()) copiesMade_.resize(itemsToPool.size(), 0);
        copy.setName(item.objectToPool.name() + "_" + std::to_string(copiesMade_[index]++));
    }
    copy.setTag(item.tag);
    copy.setActive(false);
    pooledObjects.emplace_back(&copy);
    return copy;
}

GameObject* ObjectPolling::GetPooledObject(const std::string& tag) {
    for (const Ref<GameObject>& ref : pooledObjects) {
        GameObject* o = ref.get();
        if (o && !o->activeInHierarchy() && o->tag() == tag) return o;
    }
    for (const ObjectPoolItem& item : itemsToPool)
        if (item.tag == tag && item.shouldExpand && item.objectToPool.valid()) return &makeCopy(item);
    Log::warn("object pool: no free '{}' and the pool may not grow", tag);
    return nullptr;
}

void ObjectPolling::describeState(StateOut& out) const {
    out.add("pooledObjects", static_cast<int>(pooledObjects.size()));
    out.add("itemsToPool", static_cast<int>(itemsToPool.size()));
    for (std::size_t i = 0; i < itemsToPool.size(); ++i) {
        const std::string& tag = itemsToPool[i].tag;
        bool seen = false;  // two items may share a tag: count it once
        // With tags Blood, Enemy, Blood the third item finds its tag at j = 0 and is skipped.
        for (std::size_t j = 0; j < i && !seen; ++j) seen = itemsToPool[j].tag == tag;
        if (seen) continue;
        int free = 0;
        for (const Ref<GameObject>& ref : pooledObjects)
            if (const GameObject* o = ref.get(); o && !o->activeInHierarchy() && o->tag() == tag) ++free;
        out.add("free." + tag, free);
    }
}

}  // namespace sl
