/*
 * Turns a colour and a set of texture settings into RGBA pixels. Painter visits the centre of
 * every pixel and asks a function for the colour there; make_pattern_image picks that function by
 * pattern and lets it blend the base and accent colours with hashed noise. All randomness comes
 * from integer cell numbers and the seed, with small seed offsets keeping the layers of one
 * pattern independent. make_mip_levels then shrinks a finished image step by step, each level
 * averaged from the one before it.
 */
#include "engine/render/pattern_image.h"

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// Deterministic hashing noise, so that a pattern is the same every run.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Each input has its own multiplier, so (1, 2) and (2, 1) land on different values. The
    // arithmetic is unsigned and simply wraps on overflow.
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float random01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Keeps the low 24 bits, as many as a float holds exactly, so both 0 and 1 can come out.
    return static_cast<float>(hash(x, y, seed) & 0xffffff) / static_cast<float>(0xffffff);
}

// Smooth value noise with `period` cells over the image, wrapping at its
// edges so that the texture tiles without seams.
float value_noise(float u, float v, int period, std::uint32_t seed) {
    // Blends the random values at the four corners of the cell the point lies in. With u = 0.3 and
    // period 4, x is 1.2: corners 1 and 2, with fx = 0.2.
    float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        // The second modulo brings negative indices into range as well: with period 4, index 4
        // becomes 0 and -1 becomes 3. Corner 4 sharing its value with corner 0 is what closes the
        // seam.
        auto wi = static_cast<std::uint32_t>(((i % period) + period) % period);
        auto wj = static_cast<std::uint32_t>(((j % period) + period) % period);
        return random01(wi, wj, seed);
    };
    // The slope is zero at 0 and at 1, so neighbouring cells meet without a visible crease. fx =
    // 0.2 gives 0.104.
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    float sx = smooth(fx), sy = smooth(fy);
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Several octaves, 0..1.
float fractal(float u, float v, int period, std::uint32_t seed, int octaves = 3) {
    float sum = 0, weight = 0, w = 1;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the cells and halves the weight. The period stays a whole number, so
        // every octave still tiles, and the shifted seed stops the octaves repeating one another.
        sum += value_noise(u, v, period << o, seed + static_cast<std::uint32_t>(o) * 101) * w;
        weight += w;
        w *= 0.5f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that brings the sum back to 0..1.
    return sum / weight;
}

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

Vec3 mix(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

float frac(float x) {
    return x - std::floor(x);
}

// Distance from `x` to the nearest whole number, 0..0.5.
float to_edge(float x) {
    // 0.8 lies 0.2 from 1, and 0.2 lies 0.2 from 0: both give 0.2. The patterns use this for
    // joints that are equally wide on either side of a cell border.
    float f = frac(x);
    return std::min(f, 1 - f);
}

// Holds the image while it is filled. paint() moves it out, so a Painter serves for one picture
// only.
struct Painter {
    PatternImage image;
    explicit Painter(int w, int h, Vec2 cells = {1, 1}) {
        image.width = w;
        image.height = h;
        image.cells = cells;
        image.rgba.resize(static_cast<std::size_t>(w * h * 4));
    }
    // fn(u, v) -> colour and alpha, u and v in 0..1 over the whole image.
    template <class F>
    PatternImage paint(F&& fn) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Sampling at pixel centres keeps u and v strictly between 0 and 1: 16 pixels run
                // from 0.03125 to 0.96875. The patterns rely on it when they cut u * 4 down to a
                // cell number, which then stays within 0..3.
                float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width);
                float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
                Vec4 c = fn(u, v);
                std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
                // Brightened colours can exceed 1, so they are clamped before the cast to a byte.
                // Adding 0.5 rounds to nearest: 0.5 becomes 128.
                for (int k = 0; k < 4; ++k)
                    p[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        }
        // The image is a member, not a local, so without the move its pixels would be copied.
        return std::move(image);
    }
};

Vec3 asphalt(const Vec3& base, float u, float v, std::uint32_t seed) {
    // At 256 pixels u * 4096 moves on by 16 per pixel, so each pixel draws its own grain, worth up
    // to 8% either way. The patches add up to 7% either way over a quarter of the image.
    float grain =
        random01(static_cast<std::uint32_t>(u * 4096), static_cast<std::uint32_t>(v * 4096), seed) -
        0.5f;
    float patches = fractal(u, v, 4, seed + 7) - 0.5f;
    // About 1.5% of the pixels pass the threshold and become stones, 18% brighter.
    float stones = random01(static_cast<std::uint32_t>(u * 1024),
                            static_cast<std::uint32_t>(v * 1024), seed + 3) > 0.985f
                       ? 0.18f
                       : 0.0f;
    return base * (1 + grain * 0.16f + patches * 0.14f + stones);
}

}  // namespace

PatternImage make_pattern_image(const Color& color, const Texture& t) {
    const Vec3 base = rgb(color), accent = rgb(t.accent);
    const std::uint32_t seed = t.seed;
    // The meaning depends on the pattern: strength of the noise, length of a lane dash, share of
    // lit windows or height of the skirt.
    const float amount = std::clamp(t.amount, 0.0f, 1.0f);
    switch (t.pattern) {
        case Pattern::None:
            return {};
        case Pattern::Noise:
            return Painter(128, 128).paint([&](float u, float v) {
                return Vec4(mix(base, accent, fractal(u, v, 8, seed) * amount), 1);
            });
        case Pattern::Asphalt:
            return Painter(256, 256).paint(
                [&](float u, float v) { return Vec4(asphalt(base, u, v, seed), 1); });
        case Pattern::RoadMarkings: {
            // One road across u; lines in metres of the tile's width.
            const float width = std::max(t.tile.x, 0.5f);
            const int lanes = std::max(t.count, 1);
            // Dividing by the width turns metres into u. On an 8 m tile the edge line is 0.15 / 8
            // = 0.01875, nearly 5 of the 256 pixels.
            const float edge_line = 0.15f / width, lane_line = 0.12f / width;
            const float edge_in = 0.25f / width;  // paint stands off the road's edge
            return Painter(256, 256).paint([&](float u, float v) {
                Vec3 c = asphalt(base, u, v, seed);
                bool paint = (u > edge_in && u < edge_in + edge_line) ||
                             (u < 1 - edge_in && u > 1 - edge_in - edge_line);
                // Lines stand between lanes only: two lanes give one at u = 0.5, three at 1/3 and
                // 2/3, and a single lane none. Each is painted for the first half of v, which
                // makes the dash and its gap.
                for (int k = 1; k < lanes; ++k) {
                    float at = static_cast<float>(k) / static_cast<float>(lanes);
                    if (std::abs(u - at) < lane_line / 2 && frac(v) < 0.5f) paint = true;
                }
                if (paint) {
                    float wear = fractal(u, v, 16, seed + 11);
                    // At least three quarters of the paint colour stays, and the noise decides how
                    // much asphalt shows through.
                    c = mix(c, accent, 0.75f + 0.25f * wear);
                }
                return Vec4(c, 1);
            });
        }
        case Pattern::LaneMarking:
            return Painter(16, 128).paint([&](float u, float v) {
                float wear = fractal(u, v, 8, seed);
                // Alpha is coverage here: the dash fills v below amount and the rest is a gap. The
                // gap keeps the paint's colour, so averaging in the mip levels fades only the
                // alpha there.
                return Vec4(base * (0.9f + 0.1f * wear), frac(v) < amount ? 1.0f : 0.0f);
            });
        case Pattern::Kerb: {
            const bool two = t.count >= 2;
            return Painter(128, 32, {2, 1}).paint([&](float u, float v) {
                // The image holds two stones: u = 0.6 falls on stone 1, which takes the accent
                // when the count asks for two colours.
                float stone = std::floor(u * 2);
                Vec3 c = two && static_cast<int>(stone) % 2 == 1 ? accent : base;
                c *= 0.92f + 0.16f * fractal(u, v, 8, seed);
                if (to_edge(u * 2) < 0.03f) c *= 0.55f;  // the joint
                return Vec4(c, 1);
            });
        }
        case Pattern::Brick:
            return Painter(256, 256, {4, 8}).paint([&](float u, float v) {
                float row = std::floor(v * 8);
                // Odd rows shift by half a brick.
                float x = u * 4 + (static_cast<int>(row) % 2 ? 0.5f : 0.0f);
                float brick = std::floor(x);
                // In a shifted row the brick at the right edge continues at the left. The mask
                // gives both halves one number, hence one shade: u = 0.95 gives x = 4.3 and brick
                // 4, which becomes 0, as at u = 0.05.
                auto bx = static_cast<std::uint32_t>(static_cast<int>(brick) & 3);
                auto by = static_cast<std::uint32_t>(row);
                float shade = 0.85f + 0.3f * random01(bx, by, seed);
                Vec3 c = base * shade * (0.94f + 0.12f * fractal(u, v, 32, seed + 1));
                // A brick is 64 pixels wide and 32 high, so 0.035 and 0.07 both come to about 2.2
                // pixels: the mortar is equally thick both ways.
                bool mortar = to_edge(x) < 0.035f || to_edge(v * 8) < 0.07f;
                return Vec4(mortar ? accent : c, 1);
            });
        case Pattern::WindowFacade: {
            constexpr int kBays = 8;
            PatternImage img = Painter(256, 256, {kBays, kBays}).paint([&](float u, float v) {
                float bu = frac(u * kBays), bv = frac(v * kBays);
                auto bx = static_cast<std::uint32_t>(u * kBays);
                auto by = static_cast<std::uint32_t>(v * kBays);
                Vec3 wall = base * (0.93f + 0.1f * fractal(u, v, 32, seed + 2));
                // The three boxes overlap, so the order of the tests below matters: the window
                // lies inside the frame, and the sill covers the frame's lower edge.
                bool window = bu > 0.2f && bu < 0.8f && bv > 0.28f && bv < 0.86f;
                bool frame = bu > 0.17f && bu < 0.83f && bv > 0.25f && bv < 0.89f;
                bool sill = bu > 0.15f && bu < 0.85f && bv > 0.22f && bv <= 0.28f;
                if (window) {
                    // One draw per bay, so a whole window is lit or dark. An amount of 0.3 lights
                    // roughly three bays in ten, and 0 lights none.
                    bool lit = random01(bx, by, seed + 5) < amount;
                    // Glass darkens towards the bottom; the lit ones a warm pane.
                    Vec3 glass = accent * (0.75f + 0.4f * (bv - 0.28f));
                    // The scaled value runs from 0 to 2 across the window. It is whole in the
                    // middle, at bu = 0.5, and also at both sides, which get a thin dark line too.
                    if (to_edge((bu - 0.2f) / 0.3f) < 0.03f) glass *= 0.4f;  // the mullion
                    return Vec4(glass, lit ? 1.0f : 0.0f);
                }
                if (sill) return Vec4(wall * 1.25f, 0);
                if (frame) return Vec4(wall * 0.6f, 0);
                return Vec4(wall, 0);
            });
            // Alpha is 1 on lit glass and 0 elsewhere, so reading it as coverage would make the
            // walls vanish.
            img.alpha_is_emission = true;
            return img;
        }
        case Pattern::Grass:
            return Painter(256, 256).paint([&](float u, float v) {
                float blades = random01(static_cast<std::uint32_t>(u * 512),
                                        static_cast<std::uint32_t>(v * 256), seed);
                float clumps = fractal(u, v, 6, seed + 9);
                // The weights add up to 0.85 at most, so some of the base colour remains even in
                // the densest clump.
                Vec3 c = mix(base, accent, clumps * 0.6f + blades * 0.25f);
                return Vec4(c * (0.85f + 0.3f * blades), 1);
            });
        case Pattern::Pavement:
            return Painter(256, 256, {4, 4}).paint([&](float u, float v) {
                auto sx = static_cast<std::uint32_t>(u * 4), sy = static_cast<std::uint32_t>(v * 4);
                Vec3 c = base * (0.9f + 0.15f * random01(sx, sy, seed)) *
                         (0.95f + 0.1f * fractal(u, v, 32, seed + 4));
                bool joint = to_edge(u * 4) < 0.025f || to_edge(v * 4) < 0.025f;
                return Vec4(joint ? accent : c, 1);
            });
        case Pattern::Livery:
            return Painter(16, 256).paint([&](float, float v) {
                // u plays no part: the bands run the full width. With amount 0.3 the skirt ends at
                // v = 0.3 and the stripe lies between 0.35 and 0.39; from 0.95 upwards there is no
                // room left for a stripe.
                bool skirt = v < amount;
                bool stripe = v > amount + 0.05f && v < amount + 0.09f;
                return Vec4(skirt || stripe ? accent : base, 1);
            });
        case Pattern::HazardStripes:
            // u + v makes the stripes diagonal. Crossing a tile edge changes the sum by a whole
            // number, which frac drops, so the stripes join up.
            return Painter(64, 64).paint(
                [&](float u, float v) { return Vec4(frac(u + v) < 0.5f ? base : accent, 1); });
        case Pattern::Checker:
            return Painter(64, 64, {2, 2}).paint([&](float u, float v) {
                bool odd = (static_cast<int>(u * 2) + static_cast<int>(v * 2)) % 2 == 1;
                return Vec4(odd ? accent : base, 1);
            });
    }
    return {};
}

std::vector<PatternImage> make_mip_levels(const PatternImage& image) {
    // The image itself is not in the list: 256 x 256 gives eight levels, from 128 x 128 down. An
    // image of 1 x 1, or an empty one, gives none.
    std::vector<PatternImage> levels;
    for (;;) {
        // Taken again each time round: the vector moves as it grows.
        const PatternImage* above = levels.empty() ? &image : &levels.back();
        if (above->width <= 1 && above->height <= 1) break;
        PatternImage next;
        next.width = std::max(1, above->width / 2);
        next.height = std::max(1, above->height / 2);
        next.cells = image.cells;
        next.alpha_is_emission = image.alpha_is_emission;
        next.rgba.resize(static_cast<std::size_t>(next.width * next.height * 4));
        // A side that has reached 1 is no longer halved, so only the other one is averaged: 128 x
        // 32 comes down to 4 x 1, then 2 x 1 and 1 x 1.
        const int sx = above->width > 1 ? 2 : 1, sy = above->height > 1 ? 2 : 1;
        const int n = sx * sy;
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x)
                for (int k = 0; k < 4; ++k) {
                    int sum = 0;
                    for (int j = 0; j < sy; ++j)
                        for (int i = 0; i < sx; ++i)
                            sum += above->rgba[static_cast<std::size_t>(
                                ((y * sy + j) * above->width + x * sx + i) * 4 + k)];
                    // Adding n / 2 rounds to nearest where plain division would darken every level
                    // a little: a sum of 10 over four texels gives 3.
                    next.rgba[static_cast<std::size_t>((y * next.width + x) * 4 + k)] =
                        static_cast<std::uint8_t>((sum + n / 2) / n);
                }
        levels.push_back(std::move(next));
    }
    return levels;
}

}  // namespace vm
