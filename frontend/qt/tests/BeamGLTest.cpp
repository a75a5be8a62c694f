// The beam view's OpenGL backend: a scene drawn through OpenGL into an offscreen framebuffer
// matches the software backend within a small tolerance, and the front-end's factory chooses
// the backend per window.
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

class BeamGL : public qtfetest::FrontEndTest {};

TEST_F(BeamGL, TheSceneThroughOpenGLMatchesTheSoftwareBackend) {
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
    constexpr int kSeite = 240;
    QOpenGLFramebufferObject fbo(kSeite, kSeite);
    ASSERT_TRUE(fbo.bind());
    gl->glViewport(0, 0, kSeite, kSeite);
    for (float breite : {1.0f, 15.0f}) {
        SCOPED_TRACE(testing::Message() << "picture lines " << breite << " wide");
        const beam::Scene s = Fixture(breite);
        float lineWidth = 1;
        qtfe::DrawBeamScene(*gl, s, lineWidth);
        gl->glFinish();
        const QImage hw = fbo.toImage().convertToFormat(QImage::Format_RGB32);
        gfx::Image sw(kSeite, kSeite);
        beam::Raster().Render(s, sw);
        if (const char* dump = std::getenv("BEAM_DUMP")) {
            hw.save(QString::fromStdString(std::string(dump) + "/gl" + std::to_string(int(breite)) + ".png"));
            QImage si(kSeite, kSeite, QImage::Format_RGB32);
            for (int y = 0; y < kSeite; ++y)
                for (int x = 0; x < kSeite; ++x) si.setPixel(x, y, 0xFF000000u | sw.At(x, y));
            si.save(QString::fromStdString(std::string(dump) + "/sw" + std::to_string(int(breite)) + ".png"));
        }
        long summe = 0, abweichend = 0, hell = 0;
        for (int y = 0; y < kSeite; ++y)
            for (int x = 0; x < kSeite; ++x) {
                const QRgb h = hw.pixel(x, y);
                const gfx::Pixel p = sw.At(x, y);
                const int d = std::abs(qRed(h) - static_cast<int>((p >> 16) & 0xFF)) +
                              std::abs(qGreen(h) - static_cast<int>((p >> 8) & 0xFF)) +
                              std::abs(qBlue(h) - static_cast<int>(p & 0xFF));
                summe += d;
                abweichend += d > 24;
                hell += p != 0;
            }
        ASSERT_GT(hell, kSeite * kSeite / 10) << "the fixture covers a good part of the view";
        EXPECT_LT(static_cast<double>(summe) / (kSeite * kSeite), 2.0) << "mean difference per pixel";
        EXPECT_LT(abweichend, kSeite * kSeite / 100) << "pixels that differ visibly (edges only)";
    }
    fbo.release();
    context.doneCurrent();
}

class ViewForm : public rt::Form {
public:
    ViewForm() : Form("frmBeamGL") {}
};

TEST_F(BeamGL, TheFrontEndChoosesTheBackendPerWindow) {
    auto& form = Make<ViewForm>();
    form.Show();
    form.Move(0, 0, 6000, 6000);
    // A bound window: OpenGL when a context can be made here, else no view (the caller says so).
    std::unique_ptr<beam::View> v = beam::Create(form);
    EXPECT_EQ(v != nullptr, qtfe::BeamOpenGLAvailable());
    if (v) {
        EXPECT_EQ(v->Width(), form.ClientWidthPx());
    }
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

} // namespace
