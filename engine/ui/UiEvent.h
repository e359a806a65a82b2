#pragma once
// A list of handlers a widget calls when something happens (a click, a new value). Handlers run in
// the order they were added. Adding or removing handlers from inside a handler is allowed: a handler
// added during a call runs from the next call on; a removed one does not run again.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sl {

template <typename... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for remove().
    int add(Handler handler) {
        entries_.push_back({nextId_, std::make_shared<Handler>(std::move(handler))});
        return nextId_++;
    }
    void remove(int id) {
        for (auto& e : entries_)
            if (e.id == id) e.handler = nullptr;  // compacted at the next invoke, outside any call
    }
    void clear() {
        for (auto& e : entries_) e.handler = nullptr;
    }
    int count() const {
        int n = 0;
        for (const auto& e : entries_) n += e.handler ? 1 : 0;
        return n;
    }
    void invoke(Args... args) {
        if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
        ++depth_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (entries_[i].handler) {
                // Held by a second owner for the call: a handler that adds another may move the list.
                std::shared_ptr<Handler> h = entries_[i].handler;
                (*h)(args...);
            }
        --depth_;
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;  // empty once removed
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace sl
