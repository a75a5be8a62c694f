#include "nettool/driver/ProductionTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zellforn {

std::array<AutoProgramEntry, kProductionEntries> AutoProgramTable;
std::mutex AutoProgramLock;

void Clear_Production_Table() {
    std::lock_guard<std::mutex> lock(AutoProgramLock);
    for (AutoProgramEntry& e : AutoProgramTable) e = AutoProgramEntry{};
}

bool Production_Bootloader_Known(uint32_t bootloader_number) {
    static constexpr uint32_t kKnown[] = {2013011200, 2013011900, 2018100100, 2015052200};
    return std::find(std::begin(kKnown), std::end(kKnown), bootloader_number) != std::end(kKnown);
}

namespace {

struct Figure_Builder {
    std::vector<uint8_t> bytes;
    void Point(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        const auto ux = static_cast<uint32_t>(std::clamp(x, 0, 4095));
        const auto uy = static_cast<uint32_t>(std::clamp(y, 0, 4095));
        bytes.push_back(static_cast<uint8_t>(ux));
        bytes.push_back(static_cast<uint8_t>(uy));
        bytes.push_back(static_cast<uint8_t>((ux >> 8) | ((uy >> 8) << 4)));
        bytes.push_back(r);
        bytes.push_back(g);
        bytes.push_back(b);
    }
    // `count` points from (x0,y0) towards (x1,y1), the end point itself left to the next part.
    void Line(int x0, int y0, int x1, int y1, int count, uint8_t r, uint8_t g, uint8_t b) {
        for (int i = 0; i < count; ++i)
            Point(x0 + (x1 - x0) * i / count, y0 + (y1 - y0) * i / count, r, g, b);
    }
    // Dark points that hold the beam still before a jump (the scanners need time to settle).
    void Blank(int x, int y, int count) {
        for (int i = 0; i < count; ++i) Point(x, y, 0, 0, 0);
    }
};

std::vector<uint8_t> Build_Test_Figure() {
    // Our own test picture: a white frame near the edges, a circle running through the hues,
    // and a green cross in the middle, joined by blanked jumps. Every colour channel and
    // both scanners reach their ends, so a faulty channel shows at once.
    Figure_Builder f;
    constexpr int lo = 256, hi = 3839;
    f.Blank(lo, lo, 10);
    f.Line(lo, lo, hi, lo, 200, 255, 255, 255);
    f.Line(hi, lo, hi, hi, 200, 255, 255, 255);
    f.Line(hi, hi, lo, hi, 200, 255, 255, 255);
    f.Line(lo, hi, lo, lo, 200, 255, 255, 255);
    constexpr int circle = 800, cx = 2048, cy = 2048, radius = 1200;
    f.Blank(cx + radius, cy, 11);
    for (int i = 0; i < circle; ++i) {
        const double a = 2 * std::numbers::pi * i / circle;
        // Hue in three thirds: red to green, green to blue, blue to red.
        const int third = i * 3 / circle, step = (i * 3 % circle) * 255 / circle;
        const auto up = static_cast<uint8_t>(step), down = static_cast<uint8_t>(255 - step);
        const uint8_t r = third == 0 ? down : third == 2 ? up : 0;
        const uint8_t g = third == 0 ? up : third == 1 ? down : 0;
        const uint8_t b = third == 1 ? up : third == 2 ? down : 0;
        f.Point(cx + static_cast<int>(std::lround(radius * std::cos(a))), cy + static_cast<int>(std::lround(radius * std::sin(a))),
                r, g, b);
    }
    f.Blank(cx - 600, cy, 11);
    f.Line(cx - 600, cy, cx + 600, cy, 150, 0, 255, 0);
    f.Blank(cx, cy - 600, 11);
    f.Line(cx, cy - 600, cx, cy + 600, 150, 0, 255, 0);
    return f.bytes;
}

} // namespace

const std::vector<uint8_t>& Production_Test_Figure_Table() {
    static const std::vector<uint8_t> table = Build_Test_Figure();
    return table;
}

std::vector<NetPoint> Production_Test_Figure() {
    const std::vector<uint8_t>& t = Production_Test_Figure_Table();
    std::vector<NetPoint> points(t.size() / 6);
    for (size_t i = 0; i < points.size(); ++i) {
        const uint8_t* e = t.data() + 6 * i;
        NetPoint& p = points[i];
        p = NetPoint{};
        p.x = static_cast<uint16_t>((e[0] | (e[2] & 0x0F) << 8) * 16);
        p.y = static_cast<uint16_t>((e[1] | (e[2] >> 4) << 8) * 16);
        p.red = static_cast<uint16_t>(e[3] * 256);
        p.green = static_cast<uint16_t>(e[4] * 256);
        p.blue = static_cast<uint16_t>(e[5] * 256);
        p.spare0 = p.spare1 = 0;
        p.intensity = p.user1 = p.user2 = 0;
    }
    return points;
}

} // namespace zellforn
