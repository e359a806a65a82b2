#pragma once
// A small map that keeps its keys in the order they were added (the balance tables are walked in
// that order when gun keys are resolved by containment).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sl {

template <typename V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    // False (and nothing changes) when the key is already there.
    bool add(std::string key, V value) {
        if (find(key)) return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    V* find(std::string_view key) {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* find(std::string_view key) const {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace sl
