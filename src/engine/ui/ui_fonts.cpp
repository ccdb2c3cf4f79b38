#include "engine/ui/ui_fonts.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/log.h"

namespace vm {

namespace {

// Canvas units the fonts are baked at; a text is drawn from the nearest
// baked size at or above its own, so it is only ever scaled down a little.
constexpr float kBakeSizes[] = {20, 30, 44, 64};
constexpr float kSmallestPixels = 10;

const ImWchar kGlyphRanges[] = {
    0x0020, 0x00FF,  // Basic Latin and Latin-1
    0x2013, 0x2014,  // en and em dash
    0x2018, 0x201E,  // curly quotes
    0x2022, 0x2022,  // bullet
    0x2026, 0x2026,  // ellipsis
    0x20AC, 0x20AC,  // euro
    0x2190, 0x2193,  // arrows
    0,
};

}  // namespace

void UiFonts::build(ImFontAtlas& atlas, float scale, const std::filesystem::path& font_dir) {
    atlas.Clear();
    regular_.clear();
    bold_.clear();
    scale_ = scale;
    const auto regular_file = font_dir / "DejaVuSans.ttf";
    const auto bold_file = font_dir / "DejaVuSans-Bold.ttf";
    std::error_code ec;
    if (!std::filesystem::exists(regular_file, ec) || !std::filesystem::exists(bold_file, ec)) {
        if (!fell_back_)
            Log::error("UI",
                       "cannot find the UI font " + regular_file.string() + " or " +
                           bold_file.string() +
                           " (Debian package fonts-dejavu-core); texts use the built-in font");
        fell_back_ = true;
        ImFontConfig config;
        config.SizePixels = 26;
        ImFont* f = atlas.AddFontDefault(&config);
        regular_.push_back({26, f});
        bold_.push_back({26, f});
        atlas.Build();
        return;
    }
    for (float units : kBakeSizes) {
        const float px = std::max(kSmallestPixels, std::round(units * scale));
        ImFontConfig config;
        // Horizontal oversampling keeps small text crisp; big sizes need none.
        config.OversampleH = px < 36 ? 2 : 1;
        config.OversampleV = 1;
        config.PixelSnapH = false;
        regular_.push_back(
            {px, atlas.AddFontFromFileTTF(regular_file.c_str(), px, &config, kGlyphRanges)});
        bold_.push_back(
            {px, atlas.AddFontFromFileTTF(bold_file.c_str(), px, &config, kGlyphRanges)});
    }
    // As tall as the glyphs need, not the next power of two: a 1024 x 2048
    // atlas held 1161 rows of glyphs, and every GL we draw with takes any
    // texture size.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    atlas.Build();
}

UiFonts::Pick UiFonts::pick(float size_px, bool bold) const {
    const auto& list = bold ? bold_ : regular_;
    if (list.empty()) return {};
    for (const Baked& b : list)
        if (b.size_px >= size_px * 0.97f) return {b.font, size_px};
    return {list.back().font, size_px};
}

}  // namespace vm
