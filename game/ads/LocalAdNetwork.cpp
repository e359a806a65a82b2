/*
 * Simulates rewarded ads without a server. load posts a timed job to a worker, whose thread draws
 * the outcome and calls the subscriber; show opens the ad player, whose callbacks raise the earned
 * and closed events through the same worker. The network and its ads share one Core holding the
 * settings, the random generator and the worker. An atomic state guards each ad against a second
 * load or showing, and initialize must have run before a load is answered.
 */
#include "game/ads/LocalAdNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdPlayer.h"
#include "game/ads/detail/AdWorker.h"

#include <atomic>
#include <mutex>
#include <random>

namespace sl {

// Held by the network and by each ad, so an ad that outlives the network still has a valid worker
// to call. The worker is declared last and is therefore destroyed first, while the members its
// jobs use still exist.
struct LocalAdNetwork::Core {
    Core(Engine& e, const AdsSettings& s) : engine(e), settings(s), random(s.seed) {}
    Engine& engine;
    AdsSettings settings;
    std::mt19937 random;  // drawn on the worker only
    std::atomic<bool> initialized{false};
    std::atomic<bool> pauseOnBackground{false};
    detail::AdWorker worker;
};

namespace {

// A good ad goes through these in order; a failed load jumps from Loading to Used, and a player
// that cannot open puts Showing back to Loaded.
enum class AdState { Fresh, Loading, Loaded, Showing, Used };

class LocalRewardedAd : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
public:
    LocalRewardedAd(std::shared_ptr<LocalAdNetwork::Core> core, std::string unitId)
        : core_(std::move(core)), unitId_(std::move(unitId)) {}

    void subscribe(RewardedAdEvents events) override {
        std::lock_guard lock(mutex_);
        events_ = std::move(events);
    }

    void load(const AdRequest&) override {
        AdState expected = AdState::Fresh;
        if (!state_.compare_exchange_strong(expected, AdState::Loading)) {
            raise([](const RewardedAdEvents& e) {
                if (e.failedToLoad) e.failedToLoad("Internal error: this ad has already been requested");
            });
            return;
        }
        auto self = shared_from_this();
        // At clock 20 with loadSeconds 1.5 the answer comes due at 21.5. The job's self keeps the
        // ad alive until then.
        const double due = core_->worker.clock() + core_->settings.loadSeconds;
        core_->worker.post(due, [self] { self->answerLoad(); });
    }

    bool isLoaded() const override { return state_.load() == AdState::Loaded; }

    void show() override {
        AdState expected = AdState::Loaded;
        if (!state_.compare_exchange_strong(expected, AdState::Showing)) {
            raise([](const RewardedAdEvents& e) {
                if (e.failedToShow) e.failedToShow("Ad not ready: load an ad before showing it");
            });
            return;
        }
        // Weak, so the open player does not keep the ad alive; its callbacks do nothing once the
        // ad is gone.
        std::weak_ptr<LocalRewardedAd> weak = shared_from_this();
        AdPlayer::Callbacks callbacks;
        callbacks.earned = [weak] {
            if (auto ad = weak.lock())
                ad->raise([](const RewardedAdEvents& e) {
                    if (e.earnedReward) e.earnedReward(AdRewardRecord{"reward", 1});
                });
        };
        callbacks.closed = [weak] {
            if (auto ad = weak.lock()) {
                ad->state_ = AdState::Used;
                ad->raise([](const RewardedAdEvents& e) {
                    if (e.closed) e.closed();
                });
            }
        };
        if (!AdPlayer::Open(core_->engine, core_->settings.adSeconds, std::move(callbacks))) {
            state_ = AdState::Loaded;
            raise([](const RewardedAdEvents& e) {
                if (e.failedToShow) e.failedToShow("Internal error: the ad player cannot open");
            });
            return;
        }
        raise([](const RewardedAdEvents& e) {
            if (e.opening) e.opening();
        });
    }

private:
    // Every event reaches its handler on the network's thread.
    template <typename F>
    void raise(F call) {
        auto self = shared_from_this();
        core_->worker.postNow([self, call] {
            RewardedAdEvents events;
            {
                // Handlers are copied under the lock and called outside it, so one that calls
                // subscribe does not deadlock.
                std::lock_guard lock(self->mutex_);
                events = self->events_;
            }
            call(events);
        });
    }

    void answerLoad() {
        std::string problem;
        if (!core_->initialized) {
            problem = "Internal error: the network is not initialised";
        } else if (unitId_.empty()) {
            problem = "Invalid request: the ad unit id is empty";
        } else {
            // The second draw happens only if the first passes. With rates 0.05 and 0.9, a draw of
            // 0.03 is a network error, 0.4 then 0.95 is no fill, and 0.4 then 0.5 loads; overall
            // the chance of an ad is 0.95 * 0.9 = 0.855.
            std::uniform_real_distribution<float> draw(0.0f, 1.0f);
            if (draw(core_->random) < core_->settings.failureRate)
                problem = "Network error: the ad server did not answer";
            else if (draw(core_->random) >= core_->settings.fillRate)
                problem = "No fill: no ad is available for " + unitId_;
        }
        if (!problem.empty()) {
            state_ = AdState::Used;
            RewardedAdEvents events;
            {
                std::lock_guard lock(mutex_);
                events = events_;
            }
            if (events.failedToLoad) events.failedToLoad(problem);
            return;
        }
        // Set before the event, so a handler that asks isLoaded gets true.
        state_ = AdState::Loaded;
        RewardedAdEvents events;
        {
            std::lock_guard lock(mutex_);
            events = events_;
        }
        if (events.loaded) events.loaded();
    }

    std::shared_ptr<LocalAdNetwork::Core> core_;
    std::string unitId_;
    std::atomic<AdState> state_{AdState::Fresh};
    std::mutex mutex_;
    RewardedAdEvents events_;
};

}  // namespace

LocalAdNetwork::LocalAdNetwork(Engine& engine, const AdsSettings& settings)
    : core_(std::make_shared<Core>(engine, settings)) {}

// Ads may still hold the core after this; the stopped worker ignores what they post, so they raise
// no more events.
LocalAdNetwork::~LocalAdNetwork() { core_->worker.stop(); }

void LocalAdNetwork::setPauseOnBackground(bool pause) { core_->pauseOnBackground = pause; }

void LocalAdNetwork::initialize(const std::string& appId) {
    if (appId.empty()) {
        Log::error("ads: the application id is empty; the offline ad network stays uninitialised");
        return;
    }
    core_->initialized = true;
    Log::info("ads: offline ad network initialised for '{}'", appId);
}

std::shared_ptr<RewardedAd> LocalAdNetwork::createRewardedAd(const std::string& unitId) {
    return std::make_shared<LocalRewardedAd>(core_, unitId);
}

void LocalAdNetwork::advanceClock(double seconds) { core_->worker.setClock(seconds); }

void LocalAdNetwork::waitIdle() { core_->worker.waitIdle(); }

bool LocalAdNetwork::initialized() const { return core_->initialized; }

bool LocalAdNetwork::pauseOnBackground() const { return core_->pauseOnBackground; }

}  // namespace sl
