#pragma once
// Generation-checked weak references to engine-owned things (objects, components).
//
// Anything derived from Trackable gets a slot in one process-wide table when it is constructed; the
// slot's generation changes when it is destroyed. A Ref<T> remembers slot and generation, so it tests
// empty as soon as its target is gone, and it never owns its target. Main thread only.
#include <cstdint>
#include <vector>

namespace sl {

namespace detail {
struct HandleSlot {
    void* target = nullptr;
    std::uint32_t generation = 1;
};
class HandleTable {
public:
    static std::uint32_t acquire(void* target);
    static void release(std::uint32_t index);
    static void* lookup(std::uint32_t index, std::uint32_t generation) {
        auto& s = slots();
        if (index >= s.size()) return nullptr;
        const HandleSlot& slot = s[index];
        return slot.generation == generation ? slot.target : nullptr;
    }
    static std::uint32_t generation(std::uint32_t index) { return slots()[index].generation; }

private:
    static std::vector<HandleSlot>& slots();
    static std::vector<std::uint32_t>& freeList();
};
}  // namespace detail

class Trackable {
public:
    Trackable() : slot_(detail::HandleTable::acquire(this)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { detail::HandleTable::release(slot_); }

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return detail::HandleTable::generation(slot_); }

private:
    std::uint32_t slot_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, a field is assigned from a pointer
        if (target) {
            const Trackable* t = target;
            index_ = t->handleSlot();
            generation_ = t->handleGeneration();
        }
    }
    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(static_cast<Trackable*>(detail::HandleTable::lookup(index_, generation_)));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { generation_ = 0; }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0: never pointed at anything
};

}  // namespace sl
