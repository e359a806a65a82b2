/*
 * Keeps a list of timed jobs and runs them one at a time on its own thread. post and setClock
 * change the list or the clock under one mutex and wake the loop, which picks the next due job;
 * waitIdle waits on a second condition that the loop signals when nothing more is due.
 */
#include "game/ads/detail/AdWorker.h"

#include <algorithm>
#include <limits>

namespace sl::detail {

AdWorker::AdWorker() : thread_([this] { loop(); }) {}

AdWorker::~AdWorker() { stop(); }

void AdWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();  // the last owner let go from inside a job
        else
            thread_.join();
    }
    // Moved out so the jobs are destroyed without the lock, since what they hold may call back
    // into the worker when released.
    std::vector<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(jobs_);
    }
    idle_.notify_all();
}

void AdWorker::post(double due, std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back({due, nextOrder_++, std::move(job)});
    }
    wake_.notify_all();
}

void AdWorker::postNow(std::function<void()> job) { post(-std::numeric_limits<double>::infinity(), std::move(job)); }

void AdWorker::setClock(double seconds) {
    {
        std::lock_guard lock(mutex_);
        if (seconds <= clock_) return;
        clock_ = seconds;
    }
    wake_.notify_all();
}

double AdWorker::clock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

bool AdWorker::hasDueJob() const {
    return std::any_of(jobs_.begin(), jobs_.end(), [this](const Job& j) { return j.due <= clock_; });
}

void AdWorker::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (!busy_ && !hasDueJob()); });
}

void AdWorker::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || hasDueJob(); });
        if (stopping_) return;
        // At clock 5, jobs due at 3 and 4 run in that order, and a postNow job goes ahead of both;
        // equal times follow the posting order.
        auto next = std::min_element(jobs_.begin(), jobs_.end(), [this](const Job& a, const Job& b) {
            const bool aDue = a.due <= clock_, bDue = b.due <= clock_;
            if (aDue != bDue) return aDue;
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        std::function<void()> run = std::move(next->run);
        jobs_.erase(next);
        // Covers the job that has left the list but is still running, so waitIdle does not return
        // early.
        busy_ = true;
        lock.unlock();
        run();
        run = nullptr;  // whatever the job held is released outside the lock
        lock.lock();
        busy_ = false;
        if (!hasDueJob()) idle_.notify_all();
    }
}

}  // namespace sl::detail
