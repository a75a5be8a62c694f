/*
 * Paints a hue and saturation disc at full brightness: each pixel's angle around the centre picks
 * the hue and its distance from there the saturation.
 */
#include "editor/dmx/DmxColourField.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dmxfarbfeld {

gfx::Image Farbfeld(int seite) {
    gfx::Image bild(seite, seite);
    const double mitte = seite / 2.0;
    for (int y = 0; y < seite; ++y) {
        for (int x = 0; x < seite; ++x) {
            // Pixel centres; the angle runs from the bottom towards the right (y grows down).
            const double dx = x + 0.5 - mitte, dy = y + 0.5 - mitte;
            double winkel = std::atan2(dx, dy) * 180.0 / std::numbers::pi;
            if (winkel < 0) winkel += 360.0;
            const double saettigung = std::min(1.0, std::hypot(dx, dy) / mitte);
            // The remainder folds an angle that rounds up to exactly 360 back into sector 0.
            const int sektor = static_cast<int>(winkel / 60.0) % 6;
            const double f = winkel / 60.0 - std::floor(winkel / 60.0);
            // At 90 degrees and full saturation the sector is 1 and f is 0.5, so p = 0 and q =
            // 0.5, and the pixel becomes 128, 255, 0.
            const double p = 1 - saettigung, q = 1 - saettigung * f, t = 1 - saettigung * (1 - f);
            double r = 1, g = 1, b = 1;
            switch (sektor) {
            case 0: r = 1, g = t, b = p; break;
            case 1: r = q, g = 1, b = p; break;
            case 2: r = p, g = 1, b = t; break;
            case 3: r = p, g = q, b = 1; break;
            case 4: r = t, g = p, b = 1; break;
            default: r = 1, g = p, b = q; break;
            }
            auto byte = [](double v) { return static_cast<gfx::Pixel>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            bild.Set(x, y, (byte(r) << 16) | (byte(g) << 8) | byte(b));
        }
    }
    return bild;
}

} // namespace dmxfarbfeld
