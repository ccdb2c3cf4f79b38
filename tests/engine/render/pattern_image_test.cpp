/*
 * Checks the images painted for texture patterns: that they vary, repeat exactly for the same
 * input, and carry the right meaning in their alpha. The tests call make_pattern_image with a base
 * colour and a Texture, then read the RGBA bytes directly, four to a texel, row by row. Alpha is
 * emission for a facade and coverage for a lane marking, so those two are sampled through the
 * fourth byte. The last test feeds images to make_mip_levels and follows the chain down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/pattern_image.h"

namespace vm {
namespace {

// The standard deviation of brightness on the 0 to 255 scale: the root of the mean square less the
// squared mean. A flat image gives 0. Alpha is left out, and the image must have at least one
// texel.
float spread(const PatternImage& img) {
    double sum = 0, sq = 0;
    const std::size_t n = img.rgba.size() / 4;
    for (std::size_t i = 0; i < n; ++i) {
        double l = img.rgba[i * 4] * 0.3 + img.rgba[i * 4 + 1] * 0.6 + img.rgba[i * 4 + 2] * 0.1;
        sum += l;
        sq += l * l;
    }
    double mean = sum / static_cast<double>(n);
    return static_cast<float>(std::sqrt(sq / static_cast<double>(n) - mean * mean));
}

TEST(PatternImage, EveryPatternIsAPatternAndTheSameEachTime) {
    const Color base{0.5f, 0.45f, 0.4f, 1};
    for (Pattern p :
         {Pattern::Noise, Pattern::Asphalt, Pattern::RoadMarkings, Pattern::LaneMarking,
          Pattern::Kerb, Pattern::Brick, Pattern::WindowFacade, Pattern::Grass, Pattern::Pavement,
          Pattern::Livery, Pattern::HazardStripes, Pattern::Checker}) {
        SCOPED_TRACE(static_cast<int>(p));
        Texture t{.pattern = p, .accent = {0.95f, 0.9f, 0.3f, 1}, .tile = {7, 9}};
        PatternImage a = make_pattern_image(base, t);
        ASSERT_GT(a.width, 0);
        ASSERT_EQ(a.rgba.size(), static_cast<std::size_t>(a.width * a.height * 4));
        // A lane marking's pattern is in its alpha.
        if (p != Pattern::LaneMarking) {
            EXPECT_GT(spread(a), 2.0f);
        }
        // Equal input must give equal bytes, noise included, so the noise may depend only on the
        // arguments.
        EXPECT_EQ(a.rgba, make_pattern_image(base, t).rgba);
        t.seed = 2;
        // The noisy ones differ by seed; the geometric ones have no noise.
        if (p != Pattern::Livery && p != Pattern::HazardStripes && p != Pattern::Checker) {
            EXPECT_NE(a.rgba, make_pattern_image(base, t).rgba);
        }
    }
    // A default Texture has no pattern, which comes back as an image of width 0.
    EXPECT_EQ(make_pattern_image(base, {}).width, 0);
}

TEST(PatternImage, FacadesLightTheirShareOfWindows) {
    for (float share : {0.0f, 0.3f, 1.0f}) {
        PatternImage img = make_pattern_image({0.6f, 0.5f, 0.4f, 1},
                                              {.pattern = Pattern::WindowFacade, .amount = share});
        EXPECT_TRUE(img.alpha_is_emission);
        EXPECT_EQ(img.cells, Vec2(8, 8));
        // Sample the centre of each of the 64 windows.
        int lit = 0;
        for (int by = 0; by < 8; ++by)
            for (int bx = 0; bx < 8; ++bx) {
                // Half a cell in from the cell's left edge: at a width of 256, column 3 is read at
                // 96 + 16 = 112.
                int x = (bx * img.width) / 8 + img.width / 16;
                // 9/160 of the height is 0.45 of a cell, a little short of its middle.
                int y = (by * img.height) / 8 + img.height * 9 / 160;
                lit += img.rgba[static_cast<std::size_t>((y * img.width + x) * 4 + 3)] > 128;
            }
        // The lit windows are only near the share asked for: at 0.3, anything from 10 to 28 of the
        // 64 passes.
        EXPECT_NEAR(lit / 64.0f, share, 0.15f) << share;
    }
}

TEST(PatternImage, LaneDashesCutOutTheirGaps) {
    PatternImage img =
        make_pattern_image({1, 1, 1, 1}, {.pattern = Pattern::LaneMarking, .amount = 0.25f});
    int solid = 0;
    // The dashes run along y, so the first texel of each row tells whether that row is painted.
    for (int y = 0; y < img.height; ++y)
        solid += img.rgba[static_cast<std::size_t>(y * img.width * 4 + 3)] > 128;
    EXPECT_NEAR(static_cast<float>(solid) / static_cast<float>(img.height), 0.25f, 0.02f);
}

// The mip chain goes down to 1 x 1, each texel the rounded mean of the
// texels above it; a side already at 1 stays there while the other halves.
TEST(PatternImage, MipLevelsHalveDownToOneTexelWithRoundedMeans) {
    PatternImage image;
    image.width = 4;
    image.height = 2;
    image.alpha_is_emission = true;
    // Channel k of texel (x, y) is 10 * x + y + 50 * k.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int k = 0; k < 4; ++k)
                image.rgba.push_back(static_cast<std::uint8_t>(10 * x + y + 50 * k));
    // The source image is not part of the result: 4 x 2 gives just 2 x 1 and 1 x 1.
    const std::vector<PatternImage> mips = make_mip_levels(image);
    ASSERT_EQ(mips.size(), 2u);
    EXPECT_EQ(mips[0].width, 2);
    EXPECT_EQ(mips[0].height, 1);
    EXPECT_TRUE(mips[0].alpha_is_emission);
    // (0 + 10 + 1 + 11) / 4 = 5.5 -> 6; (20 + 30 + 21 + 31) / 4 = 25.5 -> 26.
    EXPECT_EQ(mips[0].rgba, (std::vector<std::uint8_t>{6, 56, 106, 156, 26, 76, 126, 176}));
    EXPECT_EQ(mips[1].width, 1);
    EXPECT_EQ(mips[1].height, 1);
    // With the height already 1, only two texels are averaged: (6 + 26) / 2 = 16.
    EXPECT_EQ(mips[1].rgba, (std::vector<std::uint8_t>{16, 66, 116, 166}));

    // Every pattern's chain ends at 1 x 1 whatever its shape (16 x 256 liveries).
    const PatternImage livery =
        make_pattern_image({0.5f, 0.5f, 0.5f, 1}, Texture{.pattern = Pattern::Livery});
    const std::vector<PatternImage> chain = make_mip_levels(livery);
    // 256 halves eight times to reach 1. The width of 16 is there after four, when the height is
    // 256 / 16 = 16.
    ASSERT_EQ(chain.size(), 8u);
    EXPECT_EQ(chain[3].width, 1);
    EXPECT_EQ(chain[3].height, 16);
    EXPECT_EQ(chain.back().width * chain.back().height, 1);
}

}  // namespace
}  // namespace vm
