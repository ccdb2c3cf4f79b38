#pragma once
// The UI's typeface: DejaVu Sans, regular and bold, baked by Dear ImGui into
// one atlas at a few sizes for the current UI scale, so that text stays
// sharp at any window size. Glyphs: Latin-1 and the punctuation our texts
// use (dashes, curly quotes, the ellipsis, bullets, arrows, the euro sign).

#include <filesystem>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace vm {

class UiFonts {
public:
    // Where Debian's fonts-dejavu-core puts the font files.
    static constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

    // Rebakes the fonts into `atlas` for `scale` pixels per canvas unit.
    // Without the font files it logs an error once and falls back to Dear
    // ImGui's built-in font, so that the game still shows its texts.
    void build(ImFontAtlas& atlas, float scale, const std::filesystem::path& font_dir);
    // The baked font nearest above `size_px` (or the largest), and the size to draw it at.
    struct Pick {
        ImFont* font = nullptr;
        float size_px = 0;
    };
    Pick pick(float size_px, bool bold) const;
    // The scale the fonts were last baked for; 0 before the first build.
    float baked_scale() const { return scale_; }
    bool fell_back() const { return fell_back_; }

private:
    struct Baked {
        float size_px;
        ImFont* font;
    };
    std::vector<Baked> regular_;
    std::vector<Baked> bold_;
    float scale_ = 0;
    bool fell_back_ = false;
};

}  // namespace vm
