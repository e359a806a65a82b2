#pragma once
// Reads one value a component writes into the scene dump's "state", by its name, the way a tester
// reading `dump scene` sees it. A name the component does not write fails the test.
#include "engine/core/Component.h"
#include "engine/core/StateOut.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sl::testing {

inline std::optional<StateOut::Value> stateOf(const Component& c, std::string_view name) {
    StateOut out;
    c.describeState(out);
    for (const StateOut::Entry& e : out.entries())
        if (e.name == name) return e.value;
    ADD_FAILURE() << "no '" << name << "' in the state";
    return std::nullopt;
}

inline double stateNumber(const Component& c, std::string_view name) {
    const auto v = stateOf(c, name);
    if (v) {
        if (const double* d = std::get_if<double>(&*v)) return *d;
        if (const std::int64_t* i = std::get_if<std::int64_t>(&*v)) return static_cast<double>(*i);
        ADD_FAILURE() << "'" << name << "' is not a number";
    }
    return 0;
}

inline bool stateBool(const Component& c, std::string_view name) {
    const auto v = stateOf(c, name);
    if (v) {
        if (const bool* b = std::get_if<bool>(&*v)) return *b;
        ADD_FAILURE() << "'" << name << "' is not a bool";
    }
    return false;
}

inline std::string stateText(const Component& c, std::string_view name) {
    const auto v = stateOf(c, name);
    if (v) {
        if (const std::string* s = std::get_if<std::string>(&*v)) return *s;
        ADD_FAILURE() << "'" << name << "' is not a text";
    }
    return {};
}

inline Vector3 stateVector(const Component& c, std::string_view name) {
    const auto v = stateOf(c, name);
    if (v) {
        if (const Vector3* p = std::get_if<Vector3>(&*v)) return *p;
        ADD_FAILURE() << "'" << name << "' is not a vector";
    }
    return {};
}

}  // namespace sl::testing
