// The buses driven by the real physics on a flat road: the garage's cards
// tell the truth, and the four buses drive measurably differently.
#include "app/proving_ground.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/bus_card.h"
#include "content/bus_table.h"

namespace vm::app {
namespace {

const std::vector<content::BusData>& buses() {
    return content::BusTable::shipped().buses;
}

// What a bus's card promises, beside what the same bus did on the proving ground.
struct Measured {
    DriveFigures card, driven;
};

// The drives run once, on first use, and both tests share the results. Entry i belongs to
// buses()[i], so the order has to stay that of the table.
const std::vector<Measured>& measured() {
    static const std::vector<Measured> all = [] {
        std::vector<Measured> m;
        for (const auto& bus : buses())
            m.push_back({content::bus_card(bus).figures, ProvingGround::measure(bus)});
        return m;
    }();
    return all;
}

TEST(ProvingGroundTest, EachCardsFiguresHoldOnTheRoadWithinFivePercent) {
    for (std::size_t i = 0; i < buses().size(); ++i) {
        SCOPED_TRACE(buses()[i].name);
        const Measured& m = measured()[i];
        // The margin is a share of the card's figure: a card that says 20 allows 19 to 21.
        EXPECT_NEAR(m.driven.top_speed, m.card.top_speed, 0.05f * m.card.top_speed);
        EXPECT_NEAR(m.driven.seconds_to_50, m.card.seconds_to_50, 0.05f * m.card.seconds_to_50);
        EXPECT_NEAR(m.driven.stop_from_50, m.card.stop_from_50, 0.05f * m.card.stop_from_50);
        EXPECT_NEAR(m.driven.turning_circle, m.card.turning_circle, 0.05f * m.card.turning_circle);
    }
}

TEST(ProvingGroundTest, TheQuickestAndTheSlowestBusAreFifteenPercentApart) {
    // Divides the highest driven figure by the lowest, so 1.15 means 15 percent above the lowest:
    // 24 against 20 gives 1.2 and passes, 22 against 20 gives 1.1 and fails. The start values make
    // the first bus set both ends.
    auto spread = [](auto figure) {
        float lo = 1e9f, hi = 0;
        for (const Measured& m : measured()) {
            lo = std::min(lo, figure(m.driven));
            hi = std::max(hi, figure(m.driven));
        }
        return hi / lo;
    };
    EXPECT_GE(spread([](const DriveFigures& f) { return f.seconds_to_50; }), 1.15f);
    EXPECT_GE(spread([](const DriveFigures& f) { return f.top_speed; }), 1.15f);
}

}  // namespace
}  // namespace vm::app
