/*
 * Checks the two ways of making a material, from a filled-in Material and from loose arguments,
 * and pins the defaults left in fields the caller does not set.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"

namespace vm {
namespace {

TEST(Material, DesignatedFieldsAndThePlainMakerAgree) {
    // The way content authors write a textured material.
    MaterialRef road = make_material(
        Material{.name = "Road",
                 .color = Color::from_bytes(70, 72, 78, 255),
                 .texture = {.pattern = Pattern::RoadMarkings, .tile = {7, 9}, .count = 2},
                 .gloss = 0.1f,
                 .wettable = 1});
    EXPECT_EQ(road->texture.pattern, Pattern::RoadMarkings);
    // The maker above gave a texture but no amount, blend or unlit, so these three are defaults.
    EXPECT_EQ(road->texture.amount, 0.5f);
    EXPECT_EQ(road->blend, Blend::Opaque);
    EXPECT_FALSE(road->unlit);

    MaterialRef sky = make_material("Sky", {0, 0, 1, 1}, {1, 1, 1, 1}, true);
    EXPECT_EQ(sky->name, "Sky");
    EXPECT_EQ(sky->horizon_color, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(sky->unlit);
    EXPECT_EQ(sky->texture.pattern, Pattern::None);
    EXPECT_EQ(sky->stars, 0);
}

}  // namespace
}  // namespace vm
