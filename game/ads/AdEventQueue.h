#pragma once
// Brings the ad network's events to the main thread: any thread posts, the main thread runs what
// was posted, in order, at one point of its frame.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace sl {

class AdEventQueue {
public:
    void post(std::function<void()> event) {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(event));
        pending_ = true;
    }
    // Main thread only. Events posted while these run wait for the next call.
    void runPosted() {
        if (!pending_.load(std::memory_order_acquire)) return;
        {
            std::lock_guard lock(mutex_);
            running_.swap(posted_);
            pending_ = false;
        }
        for (auto& event : running_) event();
        running_.clear();  // keeps its capacity: no allocation frame after frame
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_, running_;
    std::atomic<bool> pending_{false};
};

}  // namespace sl
