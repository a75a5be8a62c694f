// Frames per second of a 1000 x 800 picture box repainted from its surface through the Qt
// front-end (offscreen when no display is there): after a small change (a moving dot) and
// after a change of the whole surface.
#include "frontend/qt/Binder.h"
#include "frontend/qt/FrontEnd.h"
#include "platform/forms/Controls.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

class RepaintForm : public rt::Form {
public:
    RepaintForm() : Form("frmRepaint") {}
    rt::PictureBox pic{*this, "pic"};

protected:
    void Design() override {
        Move(0, 0, (1000 + 8) * 15.0, (800 + 8 + 23) * 15.0);
        pic.SetBorderStyle(0);
        pic.Move(0, 0, 1000 * 15.0, 800 * 15.0);
        pic.SetScaleMode(rt::vbPixels);
        pic.SetAutoRedraw(true);
    }
};

RepaintForm& Form() {
    static int argc = 1;
    static char name[] = "bench_QtRepaintBench";
    static char* argv[] = {name, nullptr};
    if (!qApp) {
        if (!qtfe::DisplayAvailable()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        new QApplication(argc, argv);
    }
    static RepaintForm form;
    return form;
}

template <class Draw>
void Repaint(benchmark::State& state, Draw draw) {
    RepaintForm& form = Form();
    qtfe::FrontEnd frontEnd;
    form.Show();
    QApplication::processEvents();
    QWidget* widget = frontEnd.binder().WidgetOf(form.pic);
    if (!widget) {
        state.SkipWithError("no widget for the picture box");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        draw(form.pic, frame++);
        widget->repaint(); // paints from the surface now
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    form.Unload();
}

void BM_RepaintAfterSmallChange(benchmark::State& state) {
    Repaint(state, [](rt::PictureBox& pic, int frame) { pic.PSet(frame % 1000, (frame / 1000) % 800, rt::vbRed); });
}
BENCHMARK(BM_RepaintAfterSmallChange)->Unit(benchmark::kMillisecond);

void BM_RepaintAfterFullRedraw(benchmark::State& state) {
    Repaint(state, [](rt::PictureBox& pic, int frame) {
        pic.Line(0, 0, 999, 799, frame % 2 ? rt::vbBlack : rt::vbBlue, gfx::Box::BF);
    });
}
BENCHMARK(BM_RepaintAfterFullRedraw)->Unit(benchmark::kMillisecond);

} // namespace
