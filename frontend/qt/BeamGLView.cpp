#include "frontend/qt/BeamGLView.h"

#include "frontend/qt/Binder.h"
#include "frontend/qt/FormWindow.h"
#include "platform/forms/Form.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QOpenGLWidget>
#include <QPointer>
#include <QSurfaceFormat>

#include <cstdlib>
#include <cstring>

namespace qtfe {
namespace {

QSurfaceFormat BeamFormat() {
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setVersion(2, 1);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setSamples(0);
    return f;
}

void Emit(QOpenGLFunctions_1_1& gl, const beam::Vertex& v) {
    gl.glColor4f(v.r, v.g, v.b, v.a);
    gl.glVertex3f(v.x, v.y, v.z);
}

class BeamWidget : public QOpenGLWidget {
public:
    explicit BeamWidget(QWidget* parent) : QOpenGLWidget(parent) {
        setFormat(BeamFormat());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    void Show(const beam::Scene& scene) {
        scene_.sheets.assign(scene.sheets.begin(), scene.sheets.end());
        scene_.beams.assign(scene.beams.begin(), scene.beams.end());
        scene_.picture.assign(scene.picture.begin(), scene.picture.end());
        scene_.pictureLineWidth = scene.pictureLineWidth;
        scene_.rotX = scene.rotX;
        scene_.rotY = scene.rotY;
        scene_.rotZ = scene.rotZ;
        update();
    }

protected:
    void paintGL() override {
        auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(context());
        if (gl) DrawBeamScene(*gl, scene_, lineWidth_);
    }

private:
    beam::Scene scene_;
    float lineWidth_ = 1;
};

class GLView : public beam::View {
public:
    GLView(QWidget* client, int w, int h) : widget_(new BeamWidget(client)), w_(w), h_(h) {
        widget_->setGeometry(0, 0, w, h);
        // Under the window's controls: the picture is the window's background.
        widget_->lower();
        widget_->show();
    }
    ~GLView() override {
        if (widget_) widget_->deleteLater();
    }
    void Draw(const beam::Scene& scene) override {
        if (widget_) widget_->Show(scene);
    }
    int Width() const override { return w_; }
    int Height() const override { return h_; }

private:
    QPointer<BeamWidget> widget_;
    int w_, h_;
};

} // namespace

void DrawBeamScene(QOpenGLFunctions_1_1& gl, const beam::Scene& scene, float& lineWidth) {
    // Black, and opaque: the picture is composed onto the window, where a framebuffer alpha
    // left by the blending would show what lies behind (or brighten it on un-premultiplying).
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glClearColor(0, 0, 0, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_LIGHTING);
    gl.glDisable(GL_DITHER);
    gl.glDisable(GL_LINE_SMOOTH);
    gl.glShadeModel(GL_SMOOTH);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    gl.glPushMatrix();
    gl.glRotatef(scene.rotX, 1, 0, 0);
    gl.glRotatef(scene.rotY, 0, 1, 0);
    gl.glRotatef(scene.rotZ, 0, 0, 1);
    gl.glBegin(GL_TRIANGLES);
    for (std::size_t i = 0; i + 2 < scene.sheets.size(); i += 3)
        for (std::size_t k = 0; k < 3; ++k) Emit(gl, scene.sheets[i + k]);
    gl.glEnd();
    gl.glLineWidth(lineWidth);
    gl.glBegin(GL_LINES);
    for (std::size_t i = 0; i + 1 < scene.beams.size(); i += 2) {
        Emit(gl, scene.beams[i]);
        Emit(gl, scene.beams[i + 1]);
    }
    gl.glEnd();
    lineWidth = scene.pictureLineWidth;
    gl.glLineWidth(lineWidth);
    gl.glBegin(GL_LINES);
    for (std::size_t i = 0; i + 1 < scene.picture.size(); i += 2) {
        Emit(gl, scene.picture[i]);
        Emit(gl, scene.picture[i + 1]);
    }
    gl.glEnd();
    gl.glPopMatrix();
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

bool BeamOpenGLAvailable() {
    static const bool available = [] {
        QOpenGLContext context;
        context.setFormat(BeamFormat());
        if (!context.create()) return false;
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
        const bool legacy = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(&context) != nullptr;
        context.doneCurrent();
        return legacy;
    }();
    return available;
}

beam::Factory BeamViewFactory(Binder& binder) {
    return [&binder](rt::Form& form) -> std::unique_ptr<beam::View> {
        const char* choice = std::getenv("KORVANDALE_BEAM_BACKEND");
        FormWindow* window = binder.WindowOf(form);
        if (!window || (choice && std::strcmp(choice, "software") == 0)) return beam::CreateSoftware(form);
        if (!BeamOpenGLAvailable()) return nullptr;
        return std::make_unique<GLView>(window->client(), form.ClientWidthPx(), form.ClientHeightPx());
    };
}

} // namespace qtfe
