#pragma once
// The offline ad network's own thread: it runs jobs once the network's clock reaches their time.
// The clock is the game's unscaled time, published by the main thread every frame, so a headless
// run with a fixed frame time sees ads answer after the same number of frames every time.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sl::detail {

class AdWorker {
public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Runs `job` on the worker once the clock reaches `due` (seconds); jobs due together run in the
    // order they were posted. Ignored after stop().
    void post(double due, std::function<void()> job);
    void postNow(std::function<void()> job);
    void setClock(double seconds);
    double clock() const;
    // Blocks until every job that is due has run.
    void waitIdle();
    // Ends the thread; jobs not yet run are dropped. Safe to call twice.
    void stop();

private:
    struct Job {
        double due;
        std::uint64_t order;
        std::function<void()> run;
    };
    void loop();
    bool hasDueJob() const;  // under mutex_

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<Job> jobs_;
    std::uint64_t nextOrder_ = 0;
    double clock_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sl::detail
