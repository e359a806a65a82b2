#pragma once
// What a component tells a state dump about itself: named values, in the order they are written.
// Components override Component::describeState and call add(); the scene dump groups the values
// under the component's class name. Only dumps use it, so it may allocate.
#include "engine/math/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sl {

class StateOut {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string, Vector3>;
    struct Entry {
        std::string name;
        Value value;
    };

    void add(std::string_view name, bool value) { push(name, value); }
    void add(std::string_view name, int value) { push(name, static_cast<std::int64_t>(value)); }
    void add(std::string_view name, float value) { push(name, static_cast<double>(value)); }
    void add(std::string_view name, double value) { push(name, value); }
    void add(std::string_view name, std::string_view value) { push(name, std::string(value)); }
    void add(std::string_view name, const char* value) { push(name, std::string(value ? value : "")); }
    void add(std::string_view name, const Vector3& value) { push(name, value); }

    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    void push(std::string_view name, Value value) { entries_.push_back({std::string(name), std::move(value)}); }
    std::vector<Entry> entries_;
};

}  // namespace sl
