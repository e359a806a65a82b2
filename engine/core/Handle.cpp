/*
 * Holds the process-wide slots behind Ref. Released slots go on a free list for reuse, and the
 * raised generation keeps old handles from matching the next target.
 */
#include "engine/core/Handle.h"

namespace sl::detail {

std::vector<HandleSlot>& HandleTable::slots() {
    static std::vector<HandleSlot> table;
    return table;
}

std::vector<std::uint32_t>& HandleTable::freeList() {
    static std::vector<std::uint32_t> list;
    return list;
}

std::uint32_t HandleTable::acquire(void* target) {
    auto& s = slots();
    auto& f = freeList();
    if (!f.empty()) {
        std::uint32_t index = f.back();
        f.pop_back();
        // The generation stays as release left it: a slot first used at 1 returns at 2, so a Ref
        // holding 1 tests empty.
        s[index].target = target;
        return index;
    }
    s.push_back({target, 1});
    return static_cast<std::uint32_t>(s.size() - 1);
}

void HandleTable::release(std::uint32_t index) {
    HandleSlot& slot = slots()[index];
    slot.target = nullptr;
    // Generation 0 is reserved for "never set", so skip it when wrapping around.
    if (++slot.generation == 0) slot.generation = 1;
    freeList().push_back(index);
}

}  // namespace sl::detail
