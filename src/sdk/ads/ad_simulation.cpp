/*
 * Simulates an ad network with a job queue ordered by due time and one worker thread. A load or
 * player action on the main thread pushes a job; the worker takes it once it is due, updates the
 * ad's record and the counts, and queues an event. The main thread then calls dispatch_events,
 * which hands the queued events to the ad objects. In GameTime mode, advance_to moves the clock
 * and waits for the worker, so calling it before dispatch_events delivers whatever came due in
 * that step. Functions ending in _locked expect the caller to hold mutex_.
 */
#include "sdk/ads/ad_simulation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "sdk/ads/ad_ids.h"

namespace vm {

namespace {

constexpr std::string_view kTag = "Ads";
constexpr const char* kNoFill = "No fill";
constexpr const char* kInvalidUnit = "Invalid ad unit id";

// Negative, infinite and NaN latencies all become 0, so a due time is always a finite offset from
// now and never lies before the load.
double valid_latency(double seconds) {
    return std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
}

}  // namespace

AdSimulation::AdSimulation(SimulatedAdNetworkOptions options)
    : clock_(options.clock),
      start_(std::chrono::steady_clock::now()),
      network_reachable_(std::move(options.network_reachable)),
      latency_(valid_latency(options.latency)),
      fill_(options.fill),
      worker_([this] { run_worker(); }) {}

AdSimulation::~AdSimulation() {
    stop();
}

// The flag is set under the mutex so that the worker cannot miss the wake-up between testing it
// and going to sleep. Both conditions are notified because a sync may be waiting too. A second
// call, as from the destructor after an explicit stop, finds the thread no longer joinable and
// does nothing more.
void AdSimulation::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_cv_.notify_all();
    idle_cv_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// ---------------------------------------------------------------------------
// Calls of the ad objects (main thread)

void AdSimulation::initialize(const std::string& app_id) {
    // A malformed id only causes a warning; it is stored and the network still counts as
    // initialised.
    if (!is_ad_app_id(app_id)) {
        Log::warning(kTag, "application id \"" + app_id +
                               "\" is not of the form ca-app-pub-<16 digits>~<10 digits>");
    }
    std::lock_guard lock(mutex_);
    initialized_ = true;
    app_id_ = app_id;
}

std::shared_ptr<AdRecord> AdSimulation::add_ad(AdFormat format, const std::string& unit_id,
                                               AdSize size, AdPosition position) {
    auto ad = std::make_shared<AdRecord>();
    ad->format = format;
    ad->unit_id = unit_id;
    ad->size = size;
    ad->position = position;
    ad->unit_valid = is_ad_unit_id(unit_id);
    if (!ad->unit_valid) {
        Log::warning(kTag, "unit id \"" + unit_id +
                               "\" is not of the form ca-app-pub-<16 digits>/<10 digits>; "
                               "its loads will fail");
    }
    // The record is not shared until it joins ads_, so only the id and the list need the lock.
    // Taking both together keeps ads_ in id order.
    std::lock_guard lock(mutex_);
    ad->id = next_id_++;
    ads_.push_back(ad);
    return ad;
}

void AdSimulation::load(const std::shared_ptr<AdRecord>& ad) {
    // Asked outside the lock: it is the caller's code.
    const bool reachable = !network_reachable_ || network_reachable_();
    std::lock_guard lock(mutex_);
    // A load of a destroyed ad is not counted at all, not even in made.
    if (ad->destroyed) return;
    ++ad->load_requests;
    ++counts_.made;
    if (!reachable) {
        ++counts_.unanswered;
        return;
    }
    // The due time and the outcome are both fixed here, so a later set_latency or set_fill affects
    // only later loads. With latency 0.5, a load at 2.0 is due at 2.5.
    Job job{.due = now_locked() + latency_, .is_load = true, .ad = ad};
    // Tested before fill, so a malformed unit fails with its own message whether or not the
    // network has ads.
    if (!ad->unit_valid) {
        job.failure = kInvalidUnit;
    } else if (!fill_) {
        job.failure = kNoFill;
    } else {
        job.fill = true;
    }
    push_job_locked(std::move(job));
}

void AdSimulation::set_hidden(AdRecord& ad, bool hidden) {
    std::lock_guard lock(mutex_);
    if (!ad.destroyed) ad.hidden = hidden;
}

// The record stays in ads_ for introspection, and its pending loads stay queued: the worker counts
// each as cancelled when it comes due. Clearing on_show_ lets another interstitial be shown.
void AdSimulation::destroy(AdRecord& ad) {
    std::lock_guard lock(mutex_);
    ad.destroyed = true;
    ad.loaded = false;
    ad.showing = false;
    if (on_show_.get() == &ad) on_show_.reset();
}

bool AdSimulation::is_loaded(const AdRecord& ad) const {
    std::lock_guard lock(mutex_);
    return ad.loaded;
}

void AdSimulation::show_interstitial(const std::shared_ptr<AdRecord>& ad) {
    std::lock_guard lock(mutex_);
    // Like the real network, one full-screen ad at a time.
    if (ad->destroyed || !ad->loaded || on_show_) return;
    // Showing uses up the loaded ad, so showing it again takes another completed load.
    ad->loaded = false;
    ad->showing = true;
    ++ad->shows;
    on_show_ = ad;
}

// ---------------------------------------------------------------------------
// Settings and time (main thread)

void AdSimulation::set_fill(bool fill) {
    std::lock_guard lock(mutex_);
    fill_ = fill;
}

void AdSimulation::set_latency(double seconds) {
    std::lock_guard lock(mutex_);
    latency_ = valid_latency(seconds);
}

double AdSimulation::now() const {
    std::lock_guard lock(mutex_);
    return now_locked();
}

// The caller must hold mutex_, which is not recursive; that is why now() is a separate function
// that takes the lock.
double AdSimulation::now_locked() const {
    if (clock_ == AdClockMode::GameTime) return game_time_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void AdSimulation::advance_to(double seconds) {
    if (clock_ != AdClockMode::GameTime) {
        throw std::logic_error("SimulatedAdNetwork::advance_to needs AdClockMode::GameTime");
    }
    bool due = false;
    {
        std::lock_guard lock(mutex_);
        // The clock never runs backwards: an earlier time, or NaN, leaves it where it was.
        game_time_ = std::max(game_time_, seconds);
        due = !nothing_due_locked();
    }
    // The worker is woken only when a request has come due: waking it every
    // frame for nothing cost two thread switches a frame.
    if (due) work_cv_.notify_one();
    sync();
}

// Returns once no job is due, or at once after stop. The worker takes a job and queues its event
// under one hold of the mutex, so the events of finished jobs are already in events_ when this
// wakes.
void AdSimulation::sync() {
    std::unique_lock lock(mutex_);
    idle_cv_.wait(lock, [this] { return stopping_ || nothing_due_locked(); });
}

// A job due exactly now counts as due: one due at 2.5 is left alone at 2.4 and taken at 2.5.
bool AdSimulation::nothing_due_locked() const {
    return jobs_.empty() || jobs_.top().due > now_locked();
}

std::size_t AdSimulation::dispatch_events() {
    // A handler that pumps events itself would reorder them.
    if (dispatching_) return 0;
    {
        std::lock_guard lock(mutex_);
        if (events_.empty()) return 0;
        // delivering_ is empty here, so the swap leaves events_ empty for the worker to fill.
        // Events queued while handlers run wait for the next dispatch.
        delivering_.swap(events_);
    }
    dispatching_ = true;
    for (const QueuedEvent& event : delivering_)
        deliver(event);
    // Counts the events taken from the queue, including those that deliver dropped because their
    // ad was destroyed or its target gone.
    const std::size_t count = delivering_.size();
    delivering_.clear();
    dispatching_ = false;
    return count;
}

void AdSimulation::deliver(const QueuedEvent& event) {
    {
        // Checked for each event at delivery, so an ad destroyed by an earlier handler in the same
        // batch gets nothing more. The lock ends with this block because handlers may call back
        // into the simulation.
        std::lock_guard lock(mutex_);
        if (event.ad->destroyed) return;
    }
    // Held for the whole delivery: a handler may drop the game's last
    // reference to this ad (the closed handler replaces the interstitial).
    const std::shared_ptr<AdEventTarget> target = event.ad->target.lock();
    if (!target) return;
    // An exception stops here, so the remaining events are still delivered and dispatch_events
    // gets to clear dispatching_.
    try {
        target->deliver(event.kind, event.message);
    } catch (const std::exception& e) {
        Log::error(kTag, std::string("an ad event handler failed: ") + e.what());
    } catch (...) {
        Log::error(kTag, "an ad event handler failed with a non-standard exception");
    }
}

// ---------------------------------------------------------------------------
// Player actions (main thread). Their events come from the worker like all
// others, so a handler never runs inside the action.

bool AdSimulation::player_close_interstitial() {
    std::lock_guard lock(mutex_);
    if (!on_show_) return false;
    on_show_->showing = false;
    // The job copies the pointer, so this has to come before the reset of on_show_.
    raise_soon_locked(on_show_, AdEventKind::Closed);
    on_show_.reset();
    return true;
}

bool AdSimulation::player_leave_application() {
    std::lock_guard lock(mutex_);
    if (!on_show_) return false;
    raise_soon_locked(on_show_, AdEventKind::LeftApplication);
    return true;
}

bool AdSimulation::player_leave_through_banner(int banner_id) {
    std::lock_guard lock(mutex_);
    for (const auto& ad : ads_) {
        // Ids are shared between formats, so the id of an interstitial matches nothing here and
        // the result is false.
        if (ad->id != banner_id || ad->format != AdFormat::Banner) continue;
        if (!banner_info(*ad).visible) return false;
        raise_soon_locked(ad, AdEventKind::LeftApplication);
        return true;
    }
    return false;
}

// Being due now, the job sorts behind jobs with an earlier due time, and seq places it after those
// due at the same moment.
void AdSimulation::raise_soon_locked(const std::shared_ptr<AdRecord>& ad, AdEventKind kind) {
    push_job_locked(Job{.due = now_locked(), .event = kind, .ad = ad});
}

void AdSimulation::push_job_locked(Job job) {
    job.seq = next_seq_++;
    jobs_.push(std::move(job));
    work_cv_.notify_one();
}

// ---------------------------------------------------------------------------
// The worker

void AdSimulation::run_worker() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!nothing_due_locked()) {
            // Copied because top() gives only const access; process_locked may then move from the
            // copy.
            Job job = jobs_.top();
            jobs_.pop();
            process_locked(job);
            idle_cv_.notify_all();
        } else if (jobs_.empty() || clock_ == AdClockMode::GameTime) {
            // With nothing queued, or with game time standing still, no timeout would help: only a
            // new job, advance_to or stop can give the worker something to do. A spurious wake-up
            // just goes round the loop again.
            work_cv_.wait(lock);
        } else {
            const std::chrono::duration<double> due(jobs_.top().due);
            // Sleeps until the earliest job is due. A push wakes it sooner, and the loop then
            // looks at the top again in case the new job comes first.
            work_cv_.wait_until(
                lock,
                start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(due));
        }
    }
}

void AdSimulation::process_locked(Job& job) {
    AdRecord& ad = *job.ad;
    if (!job.is_load) {
        if (!ad.destroyed) events_.push_back({job.ad, job.event, {}});
        return;
    }
    // A load that comes due after its ad was destroyed is counted but raises no event.
    if (ad.destroyed) {
        ++counts_.cancelled;
    } else if (job.fill) {
        ++counts_.filled;
        ad.loaded = true;
        events_.push_back({job.ad, AdEventKind::Loaded, {}});
    } else {
        ++counts_.unfilled;
        events_.push_back({job.ad, AdEventKind::FailedToLoad, std::move(job.failure)});
    }
}

// ---------------------------------------------------------------------------
// Introspection (main thread)

bool AdSimulation::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

std::string AdSimulation::app_id() const {
    std::lock_guard lock(mutex_);
    return app_id_;
}

// Takes no lock itself: callers hold mutex_ while the guarded fields are copied. Visibility is
// worked out here alone, so overlay and player_leave_through_banner agree on it.
BannerInfo AdSimulation::banner_info(const AdRecord& ad) {
    return {.id = ad.id,
            .unit_id = ad.unit_id,
            .size = ad.size,
            .position = ad.position,
            .loaded = ad.loaded,
            .visible = ad.loaded && !ad.hidden && !ad.destroyed,
            .destroyed = ad.destroyed,
            .load_requests = ad.load_requests};
}

InterstitialInfo AdSimulation::interstitial_info(const AdRecord& ad) {
    return {.id = ad.id,
            .unit_id = ad.unit_id,
            .loaded = ad.loaded,
            .showing = ad.showing,
            .destroyed = ad.destroyed,
            .load_requests = ad.load_requests,
            .shows = ad.shows};
}

std::vector<BannerInfo> AdSimulation::banners() const {
    std::lock_guard lock(mutex_);
    std::vector<BannerInfo> out;
    for (const auto& ad : ads_) {
        if (ad->format == AdFormat::Banner) out.push_back(banner_info(*ad));
    }
    return out;
}

std::vector<InterstitialInfo> AdSimulation::interstitials() const {
    std::lock_guard lock(mutex_);
    std::vector<InterstitialInfo> out;
    for (const auto& ad : ads_) {
        if (ad->format == AdFormat::Interstitial) out.push_back(interstitial_info(*ad));
    }
    return out;
}

std::optional<InterstitialInfo> AdSimulation::interstitial_on_show() const {
    std::lock_guard lock(mutex_);
    if (!on_show_) return std::nullopt;
    return interstitial_info(*on_show_);
}

AdRequestCounts AdSimulation::request_counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

std::vector<AdOverlayItem> AdSimulation::overlay(const AdScreen& screen) const {
    std::lock_guard lock(mutex_);
    std::vector<AdOverlayItem> items;
    for (const auto& ad : ads_) {
        if (ad->format != AdFormat::Banner || !banner_info(*ad).visible) continue;
        items.push_back({.kind = AdOverlayItem::Kind::Banner,
                         .ad_id = ad->id,
                         .unit_id = ad->unit_id,
                         .size = ad->size,
                         .rect = banner_rect(ad->size, ad->position, screen)});
    }
    // Added after the banners because items are in drawing order, so the interstitial covers them.
    if (on_show_) {
        items.push_back({.kind = AdOverlayItem::Kind::Interstitial,
                         .ad_id = on_show_->id,
                         .unit_id = on_show_->unit_id,
                         .rect = {0, 0, screen.width, screen.height},
                         .close_button = interstitial_close_button_rect(screen)});
    }
    return items;
}

}  // namespace vm
