/*
 * Keeps preferences in an ordered map, which is what makes entries() come out sorted by key.
 */
#include "engine/platform/MemoryPreferenceStore.h"

namespace sl {

std::vector<PreferenceEntry> MemoryPreferenceStore::entries() const {
    std::vector<PreferenceEntry> all;
    all.reserve(values_.size());
    for (const auto& [key, value] : values_) all.push_back({key, value});
    return all;
}

std::optional<PreferenceValue> MemoryPreferenceStore::read(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::write(std::string_view key, const PreferenceValue& value) {
    // Checked before the map is touched, so the old value survives, and reported through the base
    // class so that it counts like a real failed save.
    if (failure_) {
        reportWriteFailure(key, *failure_);
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
}

}  // namespace sl
