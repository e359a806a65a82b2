#pragma once
// Warns about the first few problems of one kind and only counts the rest, so that a stored value
// with thousands of bad entries gives a handful of warnings and one summary, not one line each.
#include "engine/core/Log.h"

#include <string_view>

namespace sl {

class WarningBudget {
public:
    explicit WarningBudget(int shown = 5) : shown_(shown) {}

    // True while this problem should be warned about; false (counting it) once the few are spent.
    bool take() { return ++seen_ <= shown_; }

    int shown() const { return shown_; }
    int counted() const { return seen_ > shown_ ? seen_ - shown_ : 0; }  // problems past the few shown

    // One warning for the problems that were only counted: "<what>: <n> more <kind> skipped".
    void summarise(std::string_view what, std::string_view kind) const {
        if (seen_ > shown_) Log::warn("{}: {} more {} skipped (only the first {} are listed)", what, seen_ - shown_, kind, shown_);
    }

private:
    int shown_;
    int seen_ = 0;
};

}  // namespace sl
