// The beam simulation per pass: 16 outputs of 1,000 points each. Building the two lists from
// the simulation points, drawing them with the software backend at 800 x 800, a whole frame
// into the simulation window, and (where a context exists, under a display) drawing them with
// OpenGL into an 800 x 800 framebuffer; the second renderer's vertex lists, their drawing
// through its camera with a depth buffer at 640 x 480, and its whole frame stretched to the
// window; and a second of play in the simulation window as the program shows it, through the
// Qt front-end and the renderer it chooses. Frames per second are the `frames/s` counter.
#include "editor/core/Modul_Global.h"
#include "editor/effects/Direct3DSzene.h"
#include "editor/effects/SimulationRenderers.h"
#include "editor/effects/SimulationSzene.h"
#include "editor/effects/SimulationView.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/frmHaupt.h"
#include "frontend/qt/BeamGLView.h"
#include "frontend/qt/FrontEnd.h"
#include "platform/beam/Raster.h"
#include "platform/forms/Harness.h"

#include <QApplication>
#include <QEventLoop>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cxxabi.h>
#include <cstdlib>
#include <ctime>
#include <typeinfo>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAusgaben = 16, kPunkte = 1000, kSeite = 800;

// Each output a figure of 1,000 points on a circle with a blanked jump every 50 points,
// projectors at their start positions.
const std::vector<double>& Punkte() {
    static const std::vector<double> v = [] {
        std::vector<double> w;
        w.reserve(7 * kAusgaben * kPunkte);
        for (int o = 0; o < kAusgaben; ++o)
            for (int p = 0; p < kPunkte; ++p) {
                const double t = 6.283185307179586 * p / kPunkte;
                const bool dunkel = p % 50 == 0;
                const double r = 8000 + 600 * o;
                w.insert(w.end(), {32767 + r * std::cos(t), 32767 + r * std::sin(t), dunkel ? 0 : 255.0 * (o % 2),
                                   dunkel ? 0 : 128.0 + 8 * o, dunkel ? 0 : 255.0 * (o % 3 == 0),
                                   (o - 8) * 3000.0 + 1500, 0});
            }
        return w;
    }();
    return v;
}

SimQuelle Quelle() {
    const auto& v = Punkte();
    return SimQuelle{v.data(), static_cast<long>(v.size()), static_cast<double>(v.size()) - 7};
}

beam::Scene Szene() {
    beam::Scene s;
    const SimAnsicht a;
    StrahlenlisteBauen(Quelle(), a, s, [] {});
    BildlisteBauen(Quelle(), a, s, [] {});
    s.rotX = 3;
    s.rotY = 9;
    s.rotZ = -1;
    return s;
}

void FramesPerSecond(benchmark::State& state) {
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kAusgaben * kPunkte);
}

void BM_BuildLists(benchmark::State& state) {
    beam::Scene s;
    const SimAnsicht a;
    const SimQuelle q = Quelle();
    const SimUnterbrechung nichts = [] {};
    for (auto _ : state) {
        StrahlenlisteBauen(q, a, s, nichts);
        BildlisteBauen(q, a, s, nichts);
        benchmark::DoNotOptimize(s.picture.data());
    }
    FramesPerSecond(state);
}
BENCHMARK(BM_BuildLists);

void BM_SoftwareRaster800(benchmark::State& state) {
    const beam::Scene s = Szene();
    beam::Raster raster;
    gfx::Image bild(kSeite, kSeite);
    for (auto _ : state) {
        raster.Render(s, bild);
        benchmark::DoNotOptimize(bild.Data());
    }
    FramesPerSecond(state);
}
BENCHMARK(BM_SoftwareRaster800)->Unit(benchmark::kMillisecond);

// The second renderer's vertex lists (16-byte vertices) from the same points.
void BM_BuildDirect3DLists(benchmark::State& state) {
    D3DGeometrie g;
    const SimAnsicht a;
    const SimQuelle q = Quelle();
    for (auto _ : state) {
        D3DGeometrieBauen(q, a, g);
        benchmark::DoNotOptimize(g.Linien.data());
    }
    FramesPerSecond(state);
}
BENCHMARK(BM_BuildDirect3DLists);

// The simulation window at an 800 x 800 client area on the software view, holding the
// benchmark's points.
void SoftwareSimulationEinrichten() {
    frmSimulationsfenster.Show();
    frmSimulationsfenster.SetWindowState(rt::vbNormal);
    const double rahmenX = frmSimulationsfenster.Width() - frmSimulationsfenster.ClientWidthPx() * 15.0;
    const double rahmenY = frmSimulationsfenster.Height() - frmSimulationsfenster.ClientHeightPx() * 15.0;
    frmSimulationsfenster.Move(0, 0, kSeite * 15.0 + rahmenX, kSeite * 15.0 + rahmenY);
    OpenGL::OpenGLKontext = beam::CreateSoftware(frmSimulationsfenster);
    SimBereit = true;
    const auto& v = Punkte();
    SimulationWerte.ReDim(0, static_cast<long>(v.size()) + 10);
    std::copy(v.begin(), v.end(), SimulationWerte.data());
    SimulationPunktzahl = static_cast<double>(v.size()) - 7;
}

// The whole frame as the play loop asks for it: lists with their window events, the software
// view on the simulation window (800 x 800 client area), the picture onto the window.
void BM_SimulationFrameSoftware800(benchmark::State& state) {
    rt::Harness harness;
    SoftwareSimulationEinrichten();
    // The same points every time: each frame is drawn as if its picture were new.
    for (auto _ : state) {
        SimulationsbildVergessen();
        OpenGL::BildZeichnen();
    }
    FramesPerSecond(state);
    state.counters["width"] = OpenGL::OpenGLKontext->Width();
    OpenGL::Beenden();
    SimBereit = false;
}
BENCHMARK(BM_SimulationFrameSoftware800)->Unit(benchmark::kMillisecond);

// The second renderer's scene: its vertex lists as the view takes them, through its camera.
beam::Scene Direct3DSzeneFuerBench() {
    rt::Harness harness;
    SoftwareSimulationEinrichten();
    DirX8::SzeneEinrichten();
    DirX8::BildZeichnen();
    beam::Scene s = DirX8::D3DSzene;
    OpenGL::Beenden();
    SimBereit = false;
    return s;
}

// The software backend drawing the second renderer's lists into its 640 x 480 target (depth
// test, one/one blending), without the stretch onto the window.
void BM_Direct3DRaster640(benchmark::State& state) {
    const beam::Scene s = Direct3DSzeneFuerBench();
    beam::Raster raster;
    gfx::Image bild(640, 480);
    for (auto _ : state) {
        raster.Render(s, bild);
        benchmark::DoNotOptimize(bild.Data());
    }
    FramesPerSecond(state);
    state.counters["sheets"] = static_cast<double>(s.sheets.size() / 3);
}
BENCHMARK(BM_Direct3DRaster640)->Unit(benchmark::kMillisecond);

// The whole frame through the second renderer on the software view: the vertex lists, the
// scene, the 640 x 480 target, stretched onto the 800 x 800 client area.
void BM_Direct3DFrameSoftware800(benchmark::State& state) {
    rt::Harness harness;
    SoftwareSimulationEinrichten();
    DirX8::SzeneEinrichten();
    for (auto _ : state) {
        SimulationsbildVergessen();
        DirX8::BildZeichnen();
    }
    FramesPerSecond(state);
    OpenGL::Beenden();
    SimBereit = false;
}
BENCHMARK(BM_Direct3DFrameSoftware800)->Unit(benchmark::kMillisecond);

// The application on the display; false without one.
bool QtAnwendung() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    static int argc = 1;
    static char name[] = "bench_BeamSimBench";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    return true;
}

// Draws `s` through OpenGL into a w x h framebuffer (with a depth buffer) per iteration; skips,
// saying why, where no context can be made.
void OpenGLZeichnen(benchmark::State& state, const beam::Scene& s, int w, int h) {
    if (!QtAnwendung()) {
        state.SkipWithError("no display: no OpenGL context here (run under xvfb-run -a)");
        return;
    }
    QOpenGLContext context;
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    context.setFormat(format);
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface)) {
        state.SkipWithError("no OpenGL context here");
        return;
    }
    auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(&context);
    if (!gl) {
        state.SkipWithError("no fixed-function OpenGL here");
        return;
    }
    {
        QOpenGLFramebufferObject fbo(w, h, QOpenGLFramebufferObject::Depth);
        fbo.bind();
        gl->glViewport(0, 0, w, h);
        float breite = 1;
        for (auto _ : state) {
            qtfe::DrawBeamScene(*gl, s, breite);
            gl->glFinish();
        }
        FramesPerSecond(state);
        fbo.release();
    }
    context.doneCurrent();
}

void BM_OpenGL800(benchmark::State& state) { OpenGLZeichnen(state, Szene(), kSeite, kSeite); }
BENCHMARK(BM_OpenGL800)->Unit(benchmark::kMillisecond);

// The second renderer's lists through OpenGL into its 640 x 480 target with a depth buffer.
void BM_Direct3DOpenGL640(benchmark::State& state) { OpenGLZeichnen(state, Direct3DSzeneFuerBench(), 640, 480); }
BENCHMARK(BM_Direct3DOpenGL640)->Unit(benchmark::kMillisecond);

// ---- a second of play --------------------------------------------------------------------

// Output A's figure as the simulation gets it: 1,900 points round a ring with a blanked jump
// every 100 points, turned by `drehung` (radians), its projector where output A's starts.
void FigurAufAusgabeA(double drehung) {
    constexpr long kFigurPunkte = 1900;
    if (SimulationWerte.UBound() < 7 * kFigurPunkte + 10) SimulationWerte.ReDim(0, 7 * kFigurPunkte + 10);
    for (long p = 0; p < kFigurPunkte; ++p) {
        const double t = 6.283185307179586 * p / kFigurPunkte + drehung;
        const double r = 9000 + 3000 * std::sin(5 * t);
        const bool dunkel = p % 100 < 3;
        const double w[7] = {32767 + r * std::cos(t), 32767 + r * std::sin(t), dunkel ? 0 : 255.0, dunkel ? 0 : 128.0,
                             dunkel ? 0 : 64.0 * (p % 4), SimProjektorX(0), SimProjektorY(0)};
        for (int k = 0; k < 7; ++k) SimulationWerte(p * 7 + k) = w[k];
    }
    SimulationPunktzahl = 7.0 * (kFigurPunkte - 1);
}

// Arg 0: a still figure; 1: a moving one (turned a little every pass). The window as a fresh
// start opens it (892 x 892 pixels), the software view, the built-in view state, the device of
// output A, and the program's hand-over socket among the event sources (every round of window
// events polls it).
void BM_SimulationPlaySecond(benchmark::State& state) {
    const bool bewegt = state.range(0) != 0;
    const std::filesystem::path temp = std::filesystem::temp_directory_path() / ("beamsim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(temp);
    ::setenv("KORVANDALE_TEMP_DIR", temp.c_str(), 1);
    {
        rt::Harness harness(100);
        ResetDeviceTable();
        OutputDevice(0) = 1;
        SimulationStandardwerte();
        Modul_Global::EinzigeInstanzStarten();
        frmSimulationsfenster.Show();
        frmSimulationsfenster.SetWindowState(rt::vbNormal);
        frmSimulationsfenster.Move(0, 0, 892 * 15.0, 892 * 15.0);
        OpenGL::OpenGLKontext = beam::CreateSoftware(frmSimulationsfenster);
        SimulationsbildVergessen();
        SimOpenGL = true;
        SimBereit = true;
        frmHaupt.Simulation = true;
        FigurAufAusgabeA(0);
        double drehung = 0;
        const auto cpu = [] {
            timespec ts{};
            ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
            return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
        };
        const double cpu0 = cpu();
        const int64_t gezeigt0 = SimulationBilderGezeigt;
        for (auto _ : state) {
            for (int pass = 0; pass < 50; ++pass) {
                if (bewegt) FigurAufAusgabeA(drehung += 0.01);
                harness.Clock().AdvanceMs(20);
                bool geschlossen = false;
                ausgabe::SimulationsbildZeichnen(geschlossen);
                rt::DoEvents();
            }
        }
        state.counters["core_%"] = 100 * (cpu() - cpu0) / static_cast<double>(state.iterations());
        state.counters["drawn/s"] = static_cast<double>(SimulationBilderGezeigt - gezeigt0) / static_cast<double>(state.iterations());
        Modul_Global::EinzigeInstanzBeenden();
        OpenGL::Beenden();
        SimBereit = false;
        frmHaupt.Simulation = false;
        ResetDeviceTable();
    }
    std::filesystem::remove_all(temp);
}
BENCHMARK(BM_SimulationPlaySecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- the simulation window on the display --------------------------------------------------

double CpuSekunden(clockid_t uhr) {
    timespec ts{};
    ::clock_gettime(uhr, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

std::string Typname(const beam::View& view) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status);
    std::string s = status == 0 && name ? name : typeid(view).name();
    std::free(name);
    return s;
}

// One second of play as the program shows it: BM_SimulationPlaySecond/1's moving figure in the
// simulation window (892 x 892) through the Qt front-end on the display, the view made as the
// program makes it, 50 passes 20 ms apart in real time with the window system's events, the
// painting and the window's composition between them. Arg 0: the renderer the front-end
// chooses for this display (KORVANDALE_BEAM_BACKEND unset); 1: OpenGL asked for ("opengl");
// 2: the software renderer asked for ("software"). `core_%`: the process's CPU over the
// second, OpenGL's own threads included; `window_%`: the window thread's; the label names the
// view made.
void BM_SimulationWindowSecond(benchmark::State& state) {
    static const char* const wahl[] = {nullptr, "opengl", "software"};
    if (!QtAnwendung()) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    if (const char* w = wahl[state.range(0)])
        ::setenv("KORVANDALE_BEAM_BACKEND", w, 1);
    else
        ::unsetenv("KORVANDALE_BEAM_BACKEND");
    // The program's folders in a fresh temporary one: no saved window place, nothing left behind.
    const std::filesystem::path temp = std::filesystem::temp_directory_path() / ("beamwin-" + std::to_string(::getpid()));
    std::filesystem::create_directories(temp);
    for (const char* name : {"KORVANDALE_TEMP_DIR", "KORVANDALE_CONFIG_DIR", "KORVANDALE_DATA_DIR", "KORVANDALE_DOCUMENTS_DIR"})
        ::setenv(name, temp.c_str(), 1);
    const auto warten = [](std::chrono::steady_clock::time_point bis) {
        // Window events until then, sleeping in between.
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(bis - std::chrono::steady_clock::now());
        if (rest.count() <= 0) {
            QCoreApplication::processEvents();
            return;
        }
        QEventLoop schleife;
        QTimer::singleShot(rest, Qt::PreciseTimer, &schleife, &QEventLoop::quit);
        schleife.exec();
    };
    {
        rt::Harness harness(100);
        qtfe::FrontEnd frontEnd;
        ResetDeviceTable();
        OutputDevice(0) = 1;
        SimulationStandardwerte();
        // Placed first, then the view made once (with the renderer on, each resize makes one).
        SimOpenGL = false;
        frmSimulationsfenster.Show();
        frmSimulationsfenster.SetWindowState(rt::vbNormal);
        frmSimulationsfenster.Move(0, 0, 892 * 15.0, 892 * 15.0);
        SimOpenGL = true;
        if (SimulationOpenGLEinrichten(frmSimulationsfenster)) {
            frmHaupt.Simulation = true;
            warten(std::chrono::steady_clock::now() + std::chrono::milliseconds(300));
            state.SetLabel(Typname(*OpenGL::OpenGLKontext));
            FigurAufAusgabeA(0);
            double drehung = 0;
            const double cpu0 = CpuSekunden(CLOCK_PROCESS_CPUTIME_ID), fenster0 = CpuSekunden(CLOCK_THREAD_CPUTIME_ID);
            const int64_t gezeigt0 = SimulationBilderGezeigt;
            for (auto _ : state) {
                auto takt = std::chrono::steady_clock::now();
                for (int pass = 0; pass < 50; ++pass) {
                    FigurAufAusgabeA(drehung += 0.01);
                    harness.Clock().AdvanceMs(20);
                    bool geschlossen = false;
                    ausgabe::SimulationsbildZeichnen(geschlossen);
                    rt::DoEvents();
                    warten(takt += std::chrono::milliseconds(20));
                }
            }
            const double n = static_cast<double>(state.iterations());
            state.counters["core_%"] = 100 * (CpuSekunden(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / n;
            state.counters["window_%"] = 100 * (CpuSekunden(CLOCK_THREAD_CPUTIME_ID) - fenster0) / n;
            state.counters["drawn/s"] = static_cast<double>(SimulationBilderGezeigt - gezeigt0) / n;
        } else {
            state.SkipWithError("no view on the simulation window");
        }
        OpenGL::Beenden();
        SimBereit = false;
        frmHaupt.Simulation = false;
        ResetDeviceTable();
    }
    ::unsetenv("KORVANDALE_BEAM_BACKEND");
    std::filesystem::remove_all(temp);
}
BENCHMARK(BM_SimulationWindowSecond)->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
