/*
 * Keeps one table that pairs each clip name with the recipe that synthesises it, and turns recipes
 * into shared clips on demand. The named functions and by_name() go through get(), which finds the
 * table entry, and then made(), which runs its recipe under a once flag. preload() drives the same
 * made() from several threads, so a clip requested meanwhile is waited for, not made twice.
 */
#include "engine/audio/clip_library.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/audio/clip_recipes.h"

namespace vm::clips {

namespace {

// The once flag guards the writing of clip; ready only lets preload() skip finished entries
// without touching the flag. Neither the flag nor the atomic can be copied or moved, so entries
// are built in place and handed around by reference or pointer.
struct Entry {
    std::string_view name;
    synth::Buffer (*recipe)();
    std::once_flag made;
    AudioClipRef clip;
    std::atomic<bool> ready{false};
};

// In the order of the header.
std::array<Entry, 26>& entries() {
    // The size must match the rows: with too few, the last entries would have a null recipe, yet
    // names() would list them and preload() would call it.
    static std::array<Entry, 26> table{{
        {"engine_loop", recipe::engine_loop, {}, {}},
        {"brake_hiss", recipe::brake_hiss, {}, {}},
        {"reverse_beeper", recipe::reverse_beeper, {}, {}},
        {"hit_thud", recipe::hit_thud, {}, {}},
        {"coin_chime", recipe::coin_chime, {}, {}},
        {"finish_fanfare", recipe::finish_fanfare, {}, {}},
        {"complete_fanfare", recipe::complete_fanfare, {}, {}},
        {"fail_sting", recipe::fail_sting, {}, {}},
        {"button_click", recipe::button_click, {}, {}},
        {"car_horn", recipe::car_horn, {}, {}},
        {"small_car_horn", recipe::small_car_horn, {}, {}},
        {"truck_horn", recipe::truck_horn, {}, {}},
        {"bus_horn", recipe::bus_horn, {}, {}},
        {"tram_bell", recipe::tram_bell, {}, {}},
        {"train_horn", recipe::train_horn, {}, {}},
        {"train_pass", recipe::train_pass, {}, {}},
        {"crossing_bell", recipe::crossing_bell, {}, {}},
        {"gate_motor", recipe::gate_motor, {}, {}},
        {"rain", recipe::rain, {}, {}},
        {"city_ambience", recipe::city_ambience, {}, {}},
        {"night_ambience", recipe::night_ambience, {}, {}},
        {"park_ambience", recipe::park_ambience, {}, {}},
        {"harbour_ambience", recipe::harbour_ambience, {}, {}},
        {"church_bells", recipe::church_bells, {}, {}},
        {"dog_bark", recipe::dog_bark, {}, {}},
        {"birdsong", recipe::birdsong, {}, {}},
    }};
    return table;
}

const AudioClipRef& made(Entry& e) {
    // Callers arriving during synthesis block here until the clip is stored. If the recipe throws,
    // the flag stays unset and the next caller tries again.
    std::call_once(e.made, [&] {
        e.clip = synth::to_clip(std::string(e.name), e.recipe());
        e.ready = true;
    });
    return e.clip;
}

AudioClipRef get(std::string_view name) {
    for (Entry& e : entries())
        if (e.name == name) return made(e);
    std::string known;
    for (const Entry& e : entries())
        known += (known.empty() ? "" : ", ") + std::string(e.name);
    throw std::invalid_argument("no sound clip named '" + std::string(name) +
                                "'; the clips are: " + known);
}

}  // namespace

AudioClipRef engine_loop() {
    return get("engine_loop");
}
AudioClipRef brake_hiss() {
    return get("brake_hiss");
}
AudioClipRef reverse_beeper() {
    return get("reverse_beeper");
}
AudioClipRef hit_thud() {
    return get("hit_thud");
}
AudioClipRef car_horn() {
    return get("car_horn");
}
AudioClipRef bus_horn() {
    return get("bus_horn");
}
AudioClipRef coin_chime() {
    return get("coin_chime");
}
AudioClipRef finish_fanfare() {
    return get("finish_fanfare");
}
AudioClipRef complete_fanfare() {
    return get("complete_fanfare");
}
AudioClipRef fail_sting() {
    return get("fail_sting");
}
AudioClipRef button_click() {
    return get("button_click");
}
AudioClipRef rain() {
    return get("rain");
}
AudioClipRef city_ambience() {
    return get("city_ambience");
}
AudioClipRef night_ambience() {
    return get("night_ambience");
}
AudioClipRef church_bells() {
    return get("church_bells");
}
AudioClipRef dog_bark() {
    return get("dog_bark");
}
AudioClipRef birdsong() {
    return get("birdsong");
}

AudioClipRef by_name(std::string_view name) {
    return get(name);
}

const std::vector<std::string_view>& names() {
    // Built on the first call; the views stay valid because they point at the table's string
    // literals.
    static const std::vector<std::string_view> all = [] {
        std::vector<std::string_view> n;
        for (const Entry& e : entries())
            n.push_back(e.name);
        return n;
    }();
    return all;
}

void preload(std::span<const std::string_view> names) {
    auto& table = entries();
    std::vector<Entry*> wanted;
    // From the end of the table: the slowest to make (the bells, the
    // ambience) sit there and should not start last.
    for (auto e = table.rbegin(); e != table.rend(); ++e)
        if (!e->ready && std::find(names.begin(), names.end(), e->name) != names.end())
            wanted.push_back(&*e);
    // Runs before any thread starts, so an unknown name throws with nothing to join.
    for (std::string_view name : names)
        if (std::none_of(table.begin(), table.end(),
                         [&](const Entry& e) { return e.name == name; }))
            get(name);  // says which names there are
    // Each fetch_add hands out a different index, so no two threads take the same entry, and a
    // thread that finishes early just takes the next.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < wanted.size();)
            made(*wanted[i]);
    };
    // hardware_concurrency() may return 0, hence the floor of 1. With 8 cores and 3 clips wanted,
    // helpers is 4 and the loop starts 2 threads, the caller being the third.
    const auto helpers =
        static_cast<std::size_t>(std::min({4u, std::max(1u, std::thread::hardware_concurrency())}));
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < std::min(helpers, wanted.size()); ++t)
        threads.emplace_back(work);
    work();
    // The threads use next and wanted on this stack frame, so they must end before it does.
    for (auto& t : threads)
        t.join();
}

void preload() {
    preload(names());
}

}  // namespace vm::clips
