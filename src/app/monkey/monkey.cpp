#include "app/monkey/monkey.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>

#include "app/game_app.h"
#include "app/monkey/expected_errors.h"
#include "app/monkey/monkey_host.h"
#include "app/monkey/monkey_random.h"
#include "app/monkey/play_invariants.h"
#include "app/monkey/pressable.h"
#include "app/monkey/store_invariants.h"
#include "app/player_press.h"
#include "driving/game_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "engine/ui/ui_system.h"
#include "menu/gui_manager.h"
#include "progress/pref_keys.h"

namespace vm::app {

namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr std::size_t kKeptSteps = 20;
// With nothing to press and no ad to close for this long, the game is stuck:
// the longest wait a player sits through is the menu's loading panel (6.8 s).
constexpr double kStuckSeconds = 60.0;

// How often each kind of step comes (the rest of a draw is a press).
constexpr double kHoldShare = 0.10;
constexpr double kDragShare = 0.05;
constexpr double kWaitShare = 0.13;
constexpr double kDriveShare = 0.12;
// A hold goes to a pedal or steer pad this often when one is on screen, and
// a hold of a pad takes a second pad with a second finger this often.
constexpr double kHeldControlShare = 0.7;
constexpr double kTwoFingerShare = 0.5;
// Presses by a finger on the touch screen rather than the mouse, and the
// touch id of the first finger.
constexpr double kTouchShare = 0.3;
constexpr int kFirstFinger = 1;
// A change of the phone's tilt per step while a bus is in play.
constexpr double kTiltChance = 0.02;
// A drive keeps beside the route this often, up to 8 m to either side.
constexpr double kCarelessShare = 0.3;
// Chances per step of turning the network or the ad fill off, and on again.
constexpr double kTurnOffChance = 0.015;
constexpr double kTurnOnChance = 0.08;
constexpr double kLatencyChance = 0.005;
// What a player does with an interstitial on show.
constexpr double kCloseAdShare = 0.85;
constexpr double kLeaveAdShare = 0.05;
// Players seldom quit: the quit confirmation is pressed this much less than
// other buttons.
constexpr double kQuitWeight = 0.2;
// How often a press goes to the kind of button pressed least so far.
constexpr double kNoveltyShare = 0.5;
// A first run with an empty store this often; otherwise a store from
// earlier play.
constexpr double kFreshStoreShare = 0.4;

std::string seconds_text(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", seconds);
    return buf;
}

long long frames_of(double seconds) {
    return std::llround(seconds * kFramesPerSecond);
}

bool starts_with(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

class MonkeyRun {
public:
    MonkeyRun(const MonkeyOptions& options, MonkeyFigures& figures)
        : options_(options),
          figures_(figures),
          random_(options.seed),
          log_(std::make_shared<MonkeyLog>()),
          log_scope_(log_) {}

    ~MonkeyRun() { end_game(); }

    std::optional<MonkeyFault> run() {
        try {
            start_game(true);
            while (figures_.presses < options_.presses) {
                take_step();
                if (auto fault = check()) return fault;
                if (app_->platform().quit_requested()) {
                    record("# the game quit; the player starts it again");
                    end_game();
                    start_game(false);
                    if (auto fault = check()) return fault;
                }
            }
        } catch (const FrameFault& e) {
            return fault(e.what());
        }
        end_game();
        return std::nullopt;
    }

private:
    // --- the game's life

    void start_game(bool first) {
        if (first) seed_store();
        app_ = std::make_unique<GameApp>(GameConfig{options_.data_dir, true});
        host_ = std::make_unique<MonkeyHost>(*app_);
        host_->set_network(network_on_);
        host_->set_ads_fill(fill_on_);
        if (latency_) host_->set_ads_latency(*latency_);
        record("boot");
        if (!app_->boot()) throw FrameFault("the game has no splash scene to start in");
        ++figures_.game_starts;
        host_->observe_scene();
        before_ = read_store(app_->prefs());
        last_pressable_time_ = game_time();
        nothing_since_.reset();
    }

    // Counts what the finished game did and closes it.
    void end_game() {
        if (!host_) return;
        for (const auto& name : host_->analytics_events()) {
            if (starts_with(name, "LevelStart")) ++figures_.levels_started;
            if (starts_with(name, "LevelComplete")) ++figures_.levels_completed;
            if (starts_with(name, "LevelFail")) ++figures_.levels_failed;
        }
        for (const auto& [name, n] : host_->scenes_entered())
            figures_.scenes[name] += n;
        figures_.game_seconds += app_->world().clock().unscaled_time();
        host_.reset();
        app_.reset();
    }

    double game_time() const { return app_->world().clock().unscaled_time(); }

    // A first run, or a store as earlier play leaves it: progress, coins,
    // buses, the gift, a control scheme, the sound switch.
    void seed_store() {
        if (random_.chance(kFreshStoreShare)) return;
        auto store = [&](const std::string& key, long long value) {
            pending_store_.emplace_back(key, static_cast<std::int32_t>(value));
        };
        long long played = random_.between(0, GameManager::kLastLevel - 1);
        store(pref_key::kLevelPlayed, played);
        store(pref_key::kLevelNumber, random_.between(1, played + 1));
        store(pref_key::kCoins, random_.between(0, 80) * 150);
        if (random_.chance(0.5)) store(pref_key::kReward, 1);
        std::vector<int> owned{0};
        store(pref_key::bus_owned(0), 1);
        for (int b = 1; b < static_cast<int>(GuiManager::kBusPrices.size()); ++b)
            if (random_.chance(0.35)) {
                store(pref_key::bus_owned(b), 1);
                owned.push_back(b);
            }
        store(pref_key::kCurrentPlayer, owned[random_.below(owned.size())]);
        const char* schemes[] = {pref_key::kButtons, pref_key::kTilt, pref_key::kSteering};
        if (random_.chance(0.75)) {
            auto chosen = random_.below(3);
            for (std::size_t i = 0; i < 3; ++i)
                store(schemes[i], i == chosen ? 1 : 0);
        }
        store(pref_key::kSound, random_.chance(0.8) ? 1 : 0);

        // Written before the game opens the store.
        SqlitePrefStore writer(options_.data_dir);
        for (const auto& [key, value] : pending_store_) {
            record("store set " + key + " " + std::to_string(value));
            writer.set_int(key, value);
        }
    }

    // --- steps

    void record(const std::string& line) {
        ++figures_.steps;
        steps_.push_back("step " + std::to_string(figures_.steps) + ": " + line);
        if (steps_.size() > kKeptSteps) steps_.pop_front();
        if (options_.on_step) options_.on_step(figures_.steps, line);
    }

    void run_frames(long long n) {
        for (long long i = 0; i < n; ++i)
            host_->frame();
    }

    void take_step() {
        if (host_->interstitial_shown()) {
            double r = random_.unit();
            if (r < kCloseAdShare) {
                record("ads close");
                host_->close_interstitial();
                ++figures_.ads_closed;
            } else if (r < kCloseAdShare + kLeaveAdShare) {
                record("ads leave");
                host_->leave_through_ad();
                ++figures_.ads_closed;
            } else {
                wait_step();
            }
            return;
        }
        if (flip(network_on_, "network", &GameScenarioHost::set_network)) return;
        if (flip(fill_on_, "ads fill", &GameScenarioHost::set_ads_fill)) return;
        if (random_.chance(kLatencyChance)) {
            latency_ = static_cast<double>(random_.between(0, 300)) / 100.0;
            record("ads latency " + seconds_text(*latency_));
            host_->set_ads_latency(*latency_);
            ++figures_.flips;
            return;
        }
        SceneObject* bus = host_->bus();
        if (bus && random_.chance(kTiltChance)) {
            tilt_step();
            return;
        }
        double r = random_.unit();
        if ((r -= kHoldShare) < 0) {
            press_step(Touch::Hold);
        } else if ((r -= kDragShare) < 0) {
            press_step(Touch::Drag);
        } else if ((r -= kWaitShare) < 0) {
            wait_step();
        } else if ((r -= kDriveShare) < 0) {
            drive_step();
        } else {
            press_step(Touch::Press);
        }
    }

    // Now and then a switch of the player's world goes off, and on again
    // sooner: the network, the ad fill.
    bool flip(bool& on, const std::string& what, void (GameScenarioHost::*set)(bool)) {
        if (!random_.chance(on ? kTurnOffChance : kTurnOnChance)) return false;
        on = !on;
        record(what + (on ? " on" : " off"));
        (host_.get()->*set)(on);
        ++figures_.flips;
        return true;
    }

    enum class Touch { Press, Hold, Drag };

    void press_step(Touch how) {
        const std::vector<Pressable> all = pressable_now(app_->world());
        if (all.empty()) {
            wait_step();
            return;
        }
        last_pressable_time_ = game_time();
        nothing_since_.reset();
        std::vector<Pressable> held;
        for (const auto& p : all)
            if (p.held_control) held.push_back(p);
        const bool to_held =
            how == Touch::Hold && !held.empty() && random_.chance(kHeldControlShare);
        const Pressable& target = choose(to_held ? held : all);
        // The mouse, or a finger of the touch screen.
        const bool by_touch = random_.chance(kTouchShare);
        const Finger finger{by_touch ? kFirstFinger : UiSystem::kMousePointer, target.at};
        const std::string how_text = by_touch ? " # by touch" : "";
        const std::string path = target.object->path();
        UiSystem& ui = app_->world().ui();
        auto frame = [&] { host_->frame(); };
        ++figures_.presses;
        if (how == Touch::Press) {
            record("press " + path + how_text);
            press_pointers(ui, {finger}, 1, frame);
            return;
        }
        // Pedals and steer pads are held for longer: that is how the bus
        // leaves the road.
        const double seconds =
            static_cast<double>(to_held ? random_.between(50, 600) : random_.between(10, 300)) /
            100.0;
        if (how == Touch::Drag) {
            const Vec2 delta{static_cast<float>(random_.between(-400, 400)),
                             static_cast<float>(random_.between(-250, 250))};
            record("drag " + path + " " + std::to_string(static_cast<int>(delta.x)) + " " +
                   std::to_string(static_cast<int>(delta.y)) + " " + seconds_text(seconds) +
                   how_text);
            ++figures_.drags;
            drag_pointer(ui, finger, delta, frames_of(seconds), frame);
            return;
        }
        ++figures_.holds;
        std::vector<Finger> fingers{finger};
        std::string line = "hold " + path + " " + seconds_text(seconds) + how_text;
        // A pedal and a steer pad at once, with two fingers.
        if (to_held && held.size() > 1 && random_.chance(kTwoFingerShare)) {
            const Pressable* other = &held[random_.below(held.size())];
            if (other->object != target.object) {
                fingers = {{kFirstFinger, target.at}, {kFirstFinger + 1, other->at}};
                line = "hold " + path + " " + seconds_text(seconds) + " # by touch, with " +
                       other->object->path() + " held by a second finger";
            }
        }
        record(line);
        press_pointers(ui, fingers, frames_of(seconds), frame);
    }

    // The phone tilted left or right (x of gravity, in g).
    void tilt_step() {
        const double x = static_cast<double>(random_.between(-100, 100)) / 100.0;
        record("# tilt " + seconds_text(x));
        ++figures_.flips;
        app_->world().input().set_acceleration(
            {static_cast<float>(x), -static_cast<float>(std::sqrt(1 - x * x)), 0});
    }

    // A kind of button first, then one of that kind. Half the time the kind
    // is the one pressed least so far in the run, so that the monkey gets
    // past panels whose way on is one button among many.
    const Pressable& choose(const std::vector<Pressable>& pool) {
        std::vector<const std::string*> kinds;
        for (const auto& p : pool) {
            bool seen = false;
            for (const auto* k : kinds)
                seen = seen || *k == p.kind;
            if (!seen) kinds.push_back(&p.kind);
        }
        auto weight = [](const std::string& kind) {
            return kind.find("quitGame") != std::string::npos ? kQuitWeight : 1.0;
        };
        std::size_t k = 0;
        if (random_.chance(kNoveltyShare)) {
            std::vector<std::size_t> least;
            long long fewest = -1;
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                if (weight(*kinds[i]) < 1.0) continue;
                long long n = pressed_[*kinds[i]];
                if (fewest < 0 || n < fewest) least.clear(), fewest = n;
                if (n == fewest) least.push_back(i);
            }
            if (!least.empty()) k = least[random_.below(least.size())];
        } else {
            double total = 0;
            for (const auto* kind : kinds)
                total += weight(*kind);
            double r = random_.unit() * total;
            while (k + 1 < kinds.size() && r >= weight(*kinds[k])) {
                r -= weight(*kinds[k]);
                ++k;
            }
        }
        ++pressed_[*kinds[k]];
        std::vector<const Pressable*> members;
        for (const auto& p : pool)
            if (p.kind == *kinds[k]) members.push_back(&p);
        return *members[random_.below(members.size())];
    }

    void wait_step() {
        ++figures_.waits;
        if (random_.chance(0.5)) {
            long long n = random_.between(1, 10);
            record("frames " + std::to_string(n));
            run_frames(n);
        } else {
            double seconds = static_cast<double>(random_.between(10, 300)) / 100.0;
            record("wait " + seconds_text(seconds));
            run_frames(frames_of(seconds));
        }
    }

    void drive_step() {
        SceneObject* bus = host_->bus();
        if (!bus || !bus->active_in_hierarchy()) {
            wait_step();
            return;
        }
        long long seconds = random_.between(1, 30);
        // Mostly along the road; sometimes carelessly beside it, into what
        // stands at the roadside.
        float aside = 0;
        if (random_.chance(kCarelessShare))
            aside = static_cast<float>(random_.between(-80, 80)) / 10.0f;
        ++figures_.drives;
        try {
            if (aside == 0) {
                record("drive " + std::to_string(seconds));
                host_->drive(static_cast<double>(seconds));
            } else {
                record("drive " + std::to_string(seconds) + " # " + seconds_text(aside) +
                       " m beside the route");
                host_->drive_beside(static_cast<double>(seconds), aside);
            }
        } catch (const NotAvailable&) {
            // A level without a route to follow: the bus stays where it is.
        }
    }

    // --- the checks after every step

    std::optional<MonkeyFault> check() {
        for (const auto& e : log_->take_errors()) {
            const ExpectedError* expected = expected_error(e);
            if (!expected) return fault("an error in the log: [" + e.tag + "] " + e.text);
            ++figures_.expected_errors[std::string(expected->text)];
        }
        if (auto what = play_fault(app_->world())) return fault(*what);

        StoreState after = read_store(app_->prefs());
        int total = GuiManager::totalLevel > 0 ? GuiManager::totalLevel : GameManager::kLastLevel;
        auto faults = store_faults(before_, after, total);
        if (!faults.empty()) {
            std::string what = "the store: " + faults.front();
            for (std::size_t i = 1; i < faults.size(); ++i)
                what += "; " + faults[i];
            return fault(what);
        }
        figures_.buses_bought += static_cast<long long>(buses_bought(before_, after).size());
        before_ = std::move(after);

        // Looked for only when no press has found anything for a while (the
        // walk over the screen costs as much as a frame), and then at every
        // step until something shows.
        double now = game_time();
        if (host_->interstitial_shown()) last_pressable_time_ = now;
        if (now - last_pressable_time_ > kStuckSeconds) {
            if (!pressable_now(app_->world()).empty()) {
                last_pressable_time_ = now;
                nothing_since_.reset();
            } else if (!nothing_since_) {
                nothing_since_ = now;
            } else if (now - *nothing_since_ > kStuckSeconds) {
                return fault("nothing to press for " + seconds_text(now - *nothing_since_) +
                             " s in " + app_->world().scene().name());
            }
        }
        return std::nullopt;
    }

    MonkeyFault fault(const std::string& what) {
        MonkeyFault f;
        f.step = figures_.steps;
        f.what = what;
        f.last_steps.assign(steps_.begin(), steps_.end());
        f.last_log = log_->latest();
        return f;
    }

    const MonkeyOptions& options_;
    MonkeyFigures& figures_;
    MonkeyRandom random_;
    std::shared_ptr<MonkeyLog> log_;
    ScopedLogSink log_scope_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<MonkeyHost> host_;
    std::vector<std::pair<std::string, std::int32_t>> pending_store_;
    std::deque<std::string> steps_;
    StoreState before_;
    double last_pressable_time_ = 0;
    // Since when the screen has had nothing to press, once that was seen.
    std::optional<double> nothing_since_;
    bool network_on_ = true;
    bool fill_on_ = true;
    // The ad network's own latency until the monkey changes it.
    std::optional<double> latency_;
    // Presses so far, by kind of button.
    std::map<std::string, long long> pressed_;
};

}  // namespace

std::optional<MonkeyFault> run_monkey(const MonkeyOptions& options, MonkeyFigures& figures) {
    MonkeyRun run(options, figures);
    return run.run();
}

}  // namespace vm::app
