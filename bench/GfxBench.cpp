// Drawing speed of the picture surfaces: lines per second and the canvas redraw path
// (Cls + 10 000 points on a 1000 x 800 surface in the editor's inverted user scale).
#include "platform/gfx/Canvas.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Pt {
    double x, y;
};

// Deterministic points spread over the user scale (-32768..32767 both ways).
std::vector<Pt> Points(int n) {
    std::vector<Pt> pts(n);
    unsigned s = 12345;
    for (Pt& p : pts) {
        s = s * 1103515245u + 12345u;
        p.x = static_cast<int>((s >> 8) % 65535) - 32768;
        s = s * 1103515245u + 12345u;
        p.y = static_cast<int>((s >> 8) % 65535) - 32768;
    }
    return pts;
}

void Setup(gfx::Canvas& c) {
    c.SetAutoRedraw(true);
    c.SetBackColor(gfx::vbBlack);
    c.Scale(-32768, 32767, 32767, -32768);
}

void BM_Lines(benchmark::State& state) {
    gfx::Canvas c(1000, 800);
    Setup(c);
    c.SetDrawMode(static_cast<int>(state.range(0)));
    const auto pts = Points(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        const Pt& a = pts[i & 4095];
        const Pt& b = pts[(i + 1) & 4095];
        c.Line(a.x, a.y, b.x, b.y, gfx::vbGreen);
        ++i;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_Lines)->Arg(gfx::vbCopyPen)->Arg(gfx::vbXorPen);

void BM_ClsAndPoints(benchmark::State& state) {
    gfx::Canvas c(1000, 800);
    Setup(c);
    const auto pts = Points(10000);
    for (auto _ : state) {
        c.Cls();
        for (const Pt& p : pts) c.PSet(p.x, p.y, gfx::vbRed);
        benchmark::DoNotOptimize(c.Image().Data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
}
BENCHMARK(BM_ClsAndPoints)->Unit(benchmark::kMicrosecond);

// A figure: 10 000 short segments, each continuing from the last point.
void BM_ClsAndShortLines(benchmark::State& state) {
    gfx::Canvas c(1000, 800);
    Setup(c);
    std::vector<Pt> pts(10000);
    for (int i = 0; i < 10000; ++i) pts[i] = {-30000.0 + (i % 100) * 600, -30000.0 + (i / 100) * 600 + (i % 7) * 90};
    for (auto _ : state) {
        c.Cls();
        c.SetCurrentX(pts[0].x);
        c.SetCurrentY(pts[0].y);
        for (const Pt& p : pts) c.LineTo(p.x, p.y, gfx::vbWhite);
        benchmark::DoNotOptimize(c.Image().Data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
}
BENCHMARK(BM_ClsAndShortLines)->Unit(benchmark::kMicrosecond);

// The editor canvas's redraw of a small frame: Cls of the screen layer (AutoRedraw off), the
// two axes across the surface and a few segments, on the main window's 556 x 556 canvas. A
// cleared surface puts back only what was drawn, so this costs the lines, not the surface.
void BM_ClsAxesAndAFewLines(benchmark::State& state) {
    gfx::Canvas c(556, 556);
    Setup(c);
    c.SetAutoRedraw(false);
    const auto pts = Points(8);
    for (auto _ : state) {
        c.Cls();
        c.Line(0, -32768, 0, 32767, gfx::vbWhite);
        c.Line(-32768, 0, 32767, 0, gfx::vbWhite);
        for (std::size_t i = 1; i < pts.size(); ++i) c.Line(pts[i - 1].x / 8, pts[i - 1].y / 8, pts[i].x / 8, pts[i].y / 8, gfx::vbRed);
        benchmark::DoNotOptimize(c.ScreenImage().Data());
    }
}
BENCHMARK(BM_ClsAxesAndAFewLines)->Unit(benchmark::kMicrosecond);

void BM_StretchPicture(benchmark::State& state) {
    gfx::Canvas c(1000, 800);
    Setup(c);
    gfx::Image pic(640, 480, 0x336699);
    for (auto _ : state) {
        c.PaintPicture(pic, -32768, 32767, 65534, -65534);
        benchmark::DoNotOptimize(c.Image().Data());
    }
}
BENCHMARK(BM_StretchPicture)->Unit(benchmark::kMicrosecond);

void BM_PrintText(benchmark::State& state) {
    gfx::Canvas c(1000, 800);
    Setup(c);
    c.SetForeColor(gfx::vbWhite);
    for (auto _ : state) {
        c.SetCurrentX(-32768);
        c.SetCurrentY(0);
        c.Print("Figure 123 - frame 45 / 678");
    }
}
BENCHMARK(BM_PrintText);

} // namespace
