// The beam view's OpenGL backend: a scene drawn through OpenGL into an offscreen framebuffer
// matches the software backend within a small tolerance, either way (flat, and through a
// camera with a depth buffer), and the front-end's factory chooses the backend per window and
// per renderer: OpenGL where a GPU draws it, the software backend on a software rasteriser,
// either as asked for.
#include "frontend/qt/BeamGLView.h"
#include "frontend/qt/tests/FrontEndTest.h"
#include "platform/beam/Raster.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

namespace qtfe {
void PrintTo(BeamBackend b, std::ostream* os) {
    *os << (b == BeamBackend::Software ? "Software" : "OpenGL");
}
} // namespace qtfe

namespace {

using beam::Vertex;

Vertex V(float x, float y, float z, float r, float g, float b, float a) { return Vertex{x, y, z, r, g, b, a}; }

// What the simulation draws: sheets fanning from projectors (alpha falling from the projector
// to the far end), thin beams, and the picture, some of it beyond the depth range once turned.
beam::Scene Fixture(float pictureWidth) {
    beam::Scene s;
    const float farben[3][3] = {{1, 0, 0}, {0, 1, 0}, {0.2f, 0.4f, 1}};
    for (int k = 0; k < 3; ++k) {
        const float* c = farben[k];
        const float px = -0.6f + 0.6f * k;
        s.sheets.push_back(V(px, -0.3f, -0.8f, c[0], c[1], c[2], 0.4f));
        s.sheets.push_back(V(-0.9f + 0.5f * k, 0.9f, 0.8f, c[0], c[1], c[2], 0.4f));
        s.sheets.push_back(V(-0.5f + 0.5f * k, 1.9f, 0.8f, c[0], c[1], c[2], 0.1f));
        s.beams.push_back(V(px, -0.3f, -0.8f, c[0], c[1], c[2], 0.5f));
        s.beams.push_back(V(2.0f, -1.2f + 0.7f * k, 0.8f, c[0], c[1], c[2], 0.5f));
        s.picture.push_back(V(-0.8f, -0.7f + 0.3f * k, 0, c[0], c[1], c[2], 1));
        s.picture.push_back(V(0.7f, -0.5f + 0.3f * k, 0, c[0], c[1], c[2], 1));
    }
    s.pictureLineWidth = pictureWidth;
    s.rotX = 3;
    s.rotY = 9;
    s.rotZ = -1;
    return s;
}

// The second way: the simulation's camera (from z = 100 towards -500, 45 degrees, near 27,
// far 200, a 640 x 480 target), sheets from projectors at z = -25 to a screen at z = 25 that
// overlap in depth, beams and picture lines, turned as the simulation starts; sheets that only
// a working depth test shows right.
beam::Scene PerspektivFixture() {
    beam::Scene s;
    beam::Camera c;
    c.eye[1] = 2;
    c.eye[2] = 100;
    c.at[2] = -500;
    c.fovY = 3.14159265358979f / 4;
    c.zNear = 27;
    c.zFar = 200;
    c.width = 640;
    c.height = 480;
    s.camera = c;
    const float farben[3][3] = {{1, 0, 0}, {0, 1, 0}, {0.2f, 0.4f, 1}};
    for (int k = 0; k < 3; ++k) {
        const float* f = farben[k];
        const float px = -20.0f + 20 * k, ex = -35.0f + 25 * k;
        s.sheets.push_back(V(px, -10, -25, 0.5f * f[0], 0.5f * f[1], 0.5f * f[2], 0.6f));
        s.sheets.push_back(V(ex, 20, 25, 0.5f * f[0], 0.5f * f[1], 0.5f * f[2], 0.6f));
        s.sheets.push_back(V(ex + 30, -15, 25, 0.5f * f[0], 0.5f * f[1], 0.5f * f[2], 0.6f));
        s.beams.push_back(V(px, -10, -25, 0.3f * f[0], 0.3f * f[1], 0.3f * f[2], 0.6f));
        s.beams.push_back(V(ex + 10, 25, 25, 0.3f * f[0], 0.3f * f[1], 0.3f * f[2], 0.6f));
        s.beams.push_back(V(ex, 20, 25, f[0], f[1], f[2], 1));
        s.beams.push_back(V(ex + 30, -15, 25, f[0], f[1], f[2], 1));
    }
    // Drawn after them: a wide grey sheet behind them (hidden where they lie in front), and a
    // dim one twice in the same place (the second copy passes the less-or-equal test and adds).
    for (const Vertex& v : {V(-60, -40, -20, 0.3f, 0.3f, 0.3f, 1), V(60, -40, -20, 0.3f, 0.3f, 0.3f, 1),
                            V(0, 45, -20, 0.3f, 0.3f, 0.3f, 1)})
        s.sheets.push_back(v);
    for (int k = 0; k < 2; ++k)
        for (const Vertex& v : {V(-40, -30, 20, 0.2f, 0.1f, 0, 1), V(40, -30, 20, 0.2f, 0.1f, 0, 1),
                                V(0, -5, 20, 0.2f, 0.1f, 0, 1)})
            s.sheets.push_back(v);
    s.rotX = 3;
    s.rotY = 9;
    s.rotZ = -1;
    return s;
}

class BeamGL : public qtfetest::FrontEndTest {
protected:
    // Draws `s` through OpenGL into a framebuffer of w x h (with a depth buffer) and through
    // the software backend, and compares the two pictures.
    void Vergleiche(const beam::Scene& s, int w, int h, const std::string& name) {
        QOpenGLContext context;
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setVersion(2, 1);
        context.setFormat(format);
        if (!context.create())
            GTEST_SKIP() << "no OpenGL context on the \"" << QGuiApplication::platformName().toStdString()
                         << "\" platform here (run under a display with Mesa to compare)";
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        if (!surface.isValid() || !context.makeCurrent(&surface)) GTEST_SKIP() << "the OpenGL context cannot be made current here";
        auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(&context);
        if (!gl) GTEST_SKIP() << "this OpenGL has no fixed-function pipeline";
        {
            QOpenGLFramebufferObject fbo(w, h, QOpenGLFramebufferObject::Depth);
            ASSERT_TRUE(fbo.bind());
            gl->glViewport(0, 0, w, h);
            float lineWidth = 1;
            qtfe::DrawBeamScene(*gl, s, lineWidth);
            gl->glFinish();
            const QImage hw = fbo.toImage().convertToFormat(QImage::Format_RGB32);
            fbo.release();
            gfx::Image sw(w, h);
            beam::Raster().Render(s, sw);
            if (const char* dump = std::getenv("BEAM_DUMP")) {
                hw.save(QString::fromStdString(std::string(dump) + "/gl-" + name + ".png"));
                QImage si(w, h, QImage::Format_RGB32);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) si.setPixel(x, y, 0xFF000000u | sw.At(x, y));
                si.save(QString::fromStdString(std::string(dump) + "/sw-" + name + ".png"));
            }
            long summe = 0, abweichend = 0, hell = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const QRgb q = hw.pixel(x, y);
                    const gfx::Pixel p = sw.At(x, y);
                    const int d = std::abs(qRed(q) - static_cast<int>((p >> 16) & 0xFF)) +
                                  std::abs(qGreen(q) - static_cast<int>((p >> 8) & 0xFF)) +
                                  std::abs(qBlue(q) - static_cast<int>(p & 0xFF));
                    summe += d;
                    abweichend += d > 24;
                    hell += p != 0;
                }
            const long n = static_cast<long>(w) * h;
            ASSERT_GT(hell, n / 10) << "the fixture covers a good part of the view";
            EXPECT_LT(static_cast<double>(summe) / n, 2.0) << "mean difference per pixel";
            EXPECT_LT(abweichend, n / 100) << "pixels that differ visibly (edges only)";
        }
        context.doneCurrent();
    }
};

TEST_F(BeamGL, TheSceneThroughOpenGLMatchesTheSoftwareBackend) {
    for (float breite : {1.0f, 15.0f}) {
        SCOPED_TRACE(testing::Message() << "picture lines " << breite << " wide");
        Vergleiche(Fixture(breite), 240, 240, "flat" + std::to_string(static_cast<int>(breite)));
    }
    SCOPED_TRACE("through the camera, with depth");
    Vergleiche(PerspektivFixture(), 640, 480, "perspective");
}

class ViewForm : public rt::Form {
public:
    ViewForm() : Form("frmBeamGL") {}
};

TEST_F(BeamGL, TheFrontEndChoosesTheBackendPerWindow) {
    auto& form = Make<ViewForm>();
    form.Show();
    form.Move(0, 0, 6000, 6000);
    // A bound window always gets a view: OpenGL when a context can be made here, else the
    // software one.
    std::unique_ptr<beam::View> v = beam::Create(form);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Width(), form.ClientWidthPx());
    // Asked for the software backend: always there.
    setenv("KORVANDALE_BEAM_BACKEND", "software", 1);
    v = beam::Create(form);
    unsetenv("KORVANDALE_BEAM_BACKEND");
    ASSERT_NE(v, nullptr);
    beam::Scene s = Fixture(1);
    v->Draw(s);
    const gfx::Image& bild = form.ScreenImage();
    int hell = 0;
    for (int y = 0; y < bild.Height(); ++y)
        for (int x = 0; x < bild.Width(); ++x) hell += bild.At(x, y) != 0 && bild.At(x, y) != bild.At(0, 0);
    EXPECT_GT(hell, 100) << "the software backend painted the window's surface";
}

// OpenGL drawn by the CPU is told from OpenGL a GPU draws by the renderer's name alone; a GPU
// driver's name may mention LLVM (its shader compiler) and still be one.
TEST(BeamRenderer, SoftwareRasterisersAreToldFromGpusByName) {
    const struct {
        const char* renderer;
        bool software;
    } rows[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"SWR (LLVM 12.0.0, 256 bits)", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"zink Vulkan 1.3(lavapipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6800 XT (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce RTX 3070/PCIe/SSE2", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        {"virgl (ANGLE (NVIDIA, NVIDIA GeForce GTX 1080))", false},
        {"Radeon SWRX 9000", false},
        {"", false},
    };
    for (const auto& row : rows) EXPECT_EQ(qtfe::SoftwareRasteriser(row.renderer), row.software) << row.renderer;
}

// The factory on a bound window, with what OpenGL offers given: the view it makes (software:
// it draws onto the form's surface; OpenGL: a widget over the client area, the surface left
// alone; without OpenGL always the software one) for each setting of KORVANDALE_BEAM_BACKEND.
TEST_F(BeamGL, TheFactoryChoosesTheRendererByWhatDrawsOpenGL) {
    using B = qtfe::BeamBackend;
    const qtfe::BeamOpenGLProbe gpu{true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"};
    const qtfe::BeamOpenGLProbe cpu{true, "llvmpipe (LLVM 15.0.6, 256 bits)"};
    const qtfe::BeamOpenGLProbe keins{false, ""};
    const struct {
        const char* asked;
        qtfe::BeamOpenGLProbe probe;
        B made;
    } rows[] = {
        {nullptr, gpu, B::OpenGL},      {nullptr, cpu, B::Software},     {nullptr, keins, B::Software},
        {"", cpu, B::Software},         {"vulkan", gpu, B::OpenGL},      {"opengl", cpu, B::OpenGL},
        {"OpenGL", cpu, B::OpenGL},     {"opengl", gpu, B::OpenGL},      {"opengl", keins, B::Software},
        {"software", gpu, B::Software}, {"Software", cpu, B::Software}, {"software", keins, B::Software},
    };
    const beam::Factory vorher = beam::SetFactory({});
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "KORVANDALE_BEAM_BACKEND=" << (row.asked ? row.asked : "(unset)") << ", renderer \""
                                        << row.probe.renderer << "\" " << (row.probe.available ? "" : "(no OpenGL)"));
        EXPECT_EQ(qtfe::ChooseBeamBackend(row.asked, row.probe), row.made);
        auto& form = Make<ViewForm>();
        form.Show();
        form.Move(0, 0, 6000, 6000);
        if (row.asked)
            setenv("KORVANDALE_BEAM_BACKEND", row.asked, 1);
        else
            unsetenv("KORVANDALE_BEAM_BACKEND");
        int gefragt = 0;
        beam::SetFactory(qtfe::BeamViewFactory(binder(), [&] {
            ++gefragt;
            return row.probe;
        }));
        std::unique_ptr<beam::View> v = beam::Create(form);
        unsetenv("KORVANDALE_BEAM_BACKEND");
        if (!v) {
            ADD_FAILURE() << "no view made: without OpenGL it is the software one";
            form.Unload();
            continue;
        }
        const gfx::Image vorherBild = form.ScreenImage();
        v->Draw(Fixture(1));
        const gfx::Image& bild = form.ScreenImage();
        bool gemalt = false;
        for (int y = 0; y < bild.Height() && !gemalt; ++y)
            for (int x = 0; x < bild.Width() && !gemalt; ++x) gemalt = bild.At(x, y) != vorherBild.At(x, y);
        EXPECT_EQ(gemalt ? B::Software : B::OpenGL, row.made);
        EXPECT_EQ(v->Width(), form.ClientWidthPx());
        EXPECT_LE(gefragt, 1);
        v.reset();
        form.Unload();
    }
    beam::SetFactory(vorher);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
