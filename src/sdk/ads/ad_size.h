#pragma once
// An ad's size in density-independent pixels (dp), the unit of the ad
// network's size presets: on a screen of density d, one dp is d pixels.

namespace vm {

struct AdSize {
    int width = 0;
    int height = 0;

    static const AdSize Banner;
    static const AdSize MediumRectangle;

    friend bool operator==(const AdSize&, const AdSize&) = default;
};

inline constexpr AdSize AdSize::Banner{320, 50};
inline constexpr AdSize AdSize::MediumRectangle{300, 250};

}  // namespace vm
