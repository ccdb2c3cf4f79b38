#pragma once
// The state of one simulated ad network and the network's own worker thread.
// SimulatedAdNetwork and the ad objects it creates share it, so that an ad
// the game still holds stays safe to call after the network is gone.
//
// Threads: every public operation is called on the main thread. The worker
// only completes loads and raises events into a queue, both under mutex_;
// dispatch_events delivers the queue on the main thread with the mutex
// released, so handlers may call back into the network.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sdk/ads/ad_layout.h"
#include "sdk/ads/ad_simulation_types.h"

namespace vm {

enum class AdFormat { Banner, Interstitial };
enum class AdEventKind { Loaded, FailedToLoad, Closed, LeftApplication };

// The ad object that owns a record's events.
class AdEventTarget {
  public:
    virtual void deliver(AdEventKind kind, std::string_view message) = 0;

  protected:
    ~AdEventTarget() = default;
};

struct AdRecord {
    // Fixed at creation.
    int id = 0;
    AdFormat format = AdFormat::Banner;
    std::string unit_id;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool unit_valid = false;

    // Guarded by the simulation's mutex: the worker sets loaded.
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;
    bool showing = false;
    int load_requests = 0;
    int shows = 0;

    // Main thread only; set before the first load, never read by the worker.
    std::weak_ptr<AdEventTarget> target;
};

class AdSimulation {
  public:
    explicit AdSimulation(SimulatedAdNetworkOptions options);
    ~AdSimulation();
    AdSimulation(const AdSimulation&) = delete;
    AdSimulation& operator=(const AdSimulation&) = delete;

    // Ends the worker. Loads made or pending afterwards never complete.
    void stop();

    void initialize(const std::string& app_id);
    std::shared_ptr<AdRecord> add_ad(AdFormat format, const std::string& unit_id, AdSize size,
                                     AdPosition position);

    void load(const std::shared_ptr<AdRecord>& ad);
    void set_hidden(AdRecord& ad, bool hidden);
    void destroy(AdRecord& ad);
    bool is_loaded(const AdRecord& ad) const;
    void show_interstitial(const std::shared_ptr<AdRecord>& ad);

    void set_fill(bool fill);
    void set_latency(double seconds);
    double now() const;
    void advance_to(double seconds);
    void sync();
    std::size_t dispatch_events();

    bool player_close_interstitial();
    bool player_leave_application();
    bool player_leave_through_banner(int banner_id);

    bool initialized() const;
    std::string app_id() const;
    std::vector<BannerInfo> banners() const;
    std::vector<InterstitialInfo> interstitials() const;
    std::optional<InterstitialInfo> interstitial_on_show() const;
    AdRequestCounts request_counts() const;
    std::vector<AdOverlayItem> overlay(const AdScreen& screen) const;

  private:
    struct Job {
        double due = 0;         // seconds on the network's clock
        std::uint64_t seq = 0;  // keeps jobs due at the same time in order
        bool is_load = false;   // else: raise `event`
        AdEventKind event = AdEventKind::Loaded;
        std::shared_ptr<AdRecord> ad;
        bool fill = false;
        std::string failure;
    };
    struct JobLater {
        bool operator()(const Job& a, const Job& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    struct QueuedEvent {
        std::shared_ptr<AdRecord> ad;
        AdEventKind kind = AdEventKind::Loaded;
        std::string message;
    };

    double now_locked() const;
    void push_job_locked(Job job);
    void raise_soon_locked(const std::shared_ptr<AdRecord>& ad, AdEventKind kind);
    bool nothing_due_locked() const;
    void run_worker();
    void process_locked(Job& job);
    void deliver(const QueuedEvent& event);
    static BannerInfo banner_info(const AdRecord& ad);
    static InterstitialInfo interstitial_info(const AdRecord& ad);

    const AdClockMode clock_;
    const std::chrono::steady_clock::time_point start_;
    const std::function<bool()> network_reachable_;  // called on the main thread only

    mutable std::mutex mutex_;
    std::condition_variable work_cv_;  // wakes the worker: a job, a time step, stop
    std::condition_variable idle_cv_;  // wakes advance_to: the worker finished a job
    double game_time_ = 0;
    double latency_;
    bool fill_;
    bool stopping_ = false;
    bool initialized_ = false;
    std::string app_id_;
    int next_id_ = 0;
    std::vector<std::shared_ptr<AdRecord>> ads_;
    std::shared_ptr<AdRecord> on_show_;
    std::priority_queue<Job, std::vector<Job>, JobLater> jobs_;
    std::uint64_t next_seq_ = 0;
    std::vector<QueuedEvent> events_;
    AdRequestCounts counts_;

    // Main thread only. The two event vectors trade buffers, so that a frame
    // with events does not allocate once they have grown.
    std::vector<QueuedEvent> delivering_;
    bool dispatching_ = false;

    std::thread worker_;  // last: starts once the members it reads exist
};

}  // namespace vm
