#include "content/town_ring.h"

#include <algorithm>
#include <iterator>

#include "content/city/block_builder.h"
#include "content/city/city_random.h"

namespace vm::content {

void add_town_ring(const TownRing& ring, LevelGeometry& out) {
    CityRandom rng(ring.seed);
    // Towers stand among offices and terraces, a skyline that rises and
    // falls; the blocks a little in and out of the ring, none quite square to it.
    const BlockStyle styles[] = {BlockStyle::Tower, BlockStyle::Terrace, BlockStyle::Offices,
                                 BlockStyle::Tower, BlockStyle::Offices, BlockStyle::Terrace};
    const float step = ring.span / static_cast<float>(ring.blocks);
    for (int i = 0; i < ring.blocks; ++i) {
        BlockData b;
        b.style = styles[(static_cast<std::size_t>(i) + ring.seed) % std::size(styles)];
        const float heading = ring.from + step * (static_cast<float>(i) + 0.5f);
        const float r = ring.radius + rng.uniform(-6, 6);
        b.position = ring.centre + heading_of(heading) * r;
        b.yaw = heading + 180 + rng.uniform(-8, 8);
        // The frontage a little short of the ring's step, so that blocks never meet.
        const float frontage = std::min(0.8f * r * glm::radians(step), 34.0f);
        b.size = {frontage, 1, rng.uniform(18, 24)};
        switch (b.style) {
            case BlockStyle::Tower:
                b.floors_min = 9, b.floors_max = 15;
                break;
            case BlockStyle::Offices:
                b.floors_min = 4, b.floors_max = 8;
                break;
            default:
                b.floors_min = 3, b.floors_max = 5;
                break;
        }
        b.seed = static_cast<std::uint32_t>(rng.next());
        build_block(b, out);
    }
}

}  // namespace vm::content
