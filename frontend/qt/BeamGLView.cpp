#include "frontend/qt/BeamGLView.h"

#include "frontend/qt/Binder.h"
#include "frontend/qt/FormWindow.h"
#include "platform/forms/Form.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QOpenGLWidget>
#include <QPointer>
#include <QScreen>
#include <QSurfaceFormat>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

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
    ~BeamWidget() override {
        // The render target belongs to this widget's context.
        if (target_) {
            makeCurrent();
            target_.reset();
            doneCurrent();
        }
    }
    void Show(const beam::Scene& scene) {
        scene_.sheets.assign(scene.sheets.begin(), scene.sheets.end());
        scene_.beams.assign(scene.beams.begin(), scene.beams.end());
        scene_.picture.assign(scene.picture.begin(), scene.picture.end());
        scene_.pictureLineWidth = scene.pictureLineWidth;
        scene_.rotX = scene.rotX;
        scene_.rotY = scene.rotY;
        scene_.rotZ = scene.rotZ;
        scene_.camera = scene.camera;
        update();
    }

protected:
    void paintGL() override {
        auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(context());
        if (!gl) return;
        const qreal dpr = devicePixelRatioF();
        const int vw = static_cast<int>(width() * dpr), vh = static_cast<int>(height() * dpr);
        if (!scene_.camera) {
            // The cube in the largest centred square: the picture keeps its aspect (the clear
            // before drawing blackens the whole widget, margins included).
            const int seite = std::min(vw, vh);
            gl->glViewport((vw - seite) / 2, (vh - seite) / 2, seite, seite);
            DrawBeamScene(*gl, scene_, lineWidth_);
            gl->glViewport(0, 0, vw, vh);
            return;
        }
        // A perspective scene: into a target of the camera's size with a depth buffer, then
        // stretched over the widget.
        const QSize size(scene_.camera->width > 0 ? scene_.camera->width : vw,
                         scene_.camera->height > 0 ? scene_.camera->height : vh);
        if (size.isEmpty()) return;
        if (!target_ || target_->size() != size)
            target_ = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::Depth);
        if (!target_->isValid() || !target_->bind()) return;
        gl->glViewport(0, 0, size.width(), size.height());
        DrawBeamScene(*gl, scene_, lineWidth_);
        target_->release();
        gl->glViewport(0, 0, vw, vh);
        StretchBeamTarget(*gl, target_->texture());
    }

private:
    beam::Scene scene_;
    float lineWidth_ = 1;
    std::unique_ptr<QOpenGLFramebufferObject> target_;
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
        if (!widget_) return;
        // Over the client area as it is now: a perspective picture is stretched over it, a flat
        // one takes its centred square (a device kept through a resize draws flat too).
        if (widget_->parentWidget() && widget_->geometry() != widget_->parentWidget()->rect()) {
            widget_->setGeometry(widget_->parentWidget()->rect());
            w_ = widget_->width();
            h_ = widget_->height();
        }
        widget_->Show(scene);
    }
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    double RefreshRate() const override {
        const QScreen* screen = widget_ ? widget_->screen() : nullptr;
        const double hz = screen ? screen->refreshRate() : 0;
        return hz > 0 ? hz : 60;
    }

private:
    QPointer<BeamWidget> widget_;
    int w_, h_;
};

} // namespace

namespace {

bool OneSpot(const beam::Vertex& a, const beam::Vertex& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A line whose ends are one spot draws no fragment: it becomes a point as wide as the line.
void EmitLines(QOpenGLFunctions_1_1& gl, const std::vector<beam::Vertex>& list, float width) {
    bool dots = false;
    gl.glBegin(GL_LINES);
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        if (OneSpot(list[i], list[i + 1])) {
            dots = true;
            continue;
        }
        Emit(gl, list[i]);
        Emit(gl, list[i + 1]);
    }
    gl.glEnd();
    if (!dots) return;
    gl.glPointSize(width);
    gl.glBegin(GL_POINTS);
    for (std::size_t i = 0; i + 1 < list.size(); i += 2)
        if (OneSpot(list[i], list[i + 1])) Emit(gl, list[i]);
    gl.glEnd();
}

void EmitTriangles(QOpenGLFunctions_1_1& gl, const std::vector<beam::Vertex>& list) {
    gl.glBegin(GL_TRIANGLES);
    for (std::size_t i = 0; i + 2 < list.size(); i += 3)
        for (std::size_t k = 0; k < 3; ++k) Emit(gl, list[i + k]);
    gl.glEnd();
}

// The perspective way: the matrices of Camera.h (row-vector matrices read column by column
// are the column-vector ones), with the depth the camera makes (0 near, 1 far) taken to
// OpenGL's -1..1 so that the depth buffer holds the same values.
void DrawPerspectiveScene(QOpenGLFunctions_1_1& gl, const beam::Scene& scene) {
    const beam::Camera& camera = *scene.camera;
    beam::Matrix tiefe = beam::Identity();
    tiefe[2][2] = 2;
    tiefe[3][2] = -1;
    const beam::Matrix projektion = beam::LookAt(camera) * beam::Perspective(camera) * tiefe;
    const beam::Matrix welt = beam::Rotation(1, scene.rotY) * beam::Rotation(0, scene.rotX) * beam::Rotation(2, scene.rotZ);
    gl.glClearDepth(1.0);
    gl.glClear(GL_DEPTH_BUFFER_BIT);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glDepthMask(GL_TRUE);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_ONE, GL_ONE);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadMatrixf(&projektion[0][0]);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadMatrixf(&welt[0][0]);
    gl.glLineWidth(1);
    EmitTriangles(gl, scene.sheets);
    EmitLines(gl, scene.beams, 1);
    EmitLines(gl, scene.picture, 1);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

} // namespace

void StretchBeamTarget(QOpenGLFunctions_1_1& gl, unsigned texture) {
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_BLEND);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    gl.glEnable(GL_TEXTURE_2D);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    // Nearest pixel, as the software view stretches.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    gl.glBegin(GL_QUADS);
    gl.glTexCoord2f(0, 0);
    gl.glVertex2f(-1, -1);
    gl.glTexCoord2f(1, 0);
    gl.glVertex2f(1, -1);
    gl.glTexCoord2f(1, 1);
    gl.glVertex2f(1, 1);
    gl.glTexCoord2f(0, 1);
    gl.glVertex2f(-1, 1);
    gl.glEnd();
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    gl.glDisable(GL_TEXTURE_2D);
}

void DrawBeamScene(QOpenGLFunctions_1_1& gl, const beam::Scene& scene, float& lineWidth) {
    // Black, and opaque: the picture is composed onto the window, where a framebuffer alpha
    // left by the blending would show what lies behind (or brighten it on un-premultiplying).
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glClearColor(0, 0, 0, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_LIGHTING);
    gl.glDisable(GL_DITHER);
    gl.glDisable(GL_LINE_SMOOTH);
    gl.glDisable(GL_TEXTURE_2D);
    gl.glShadeModel(GL_SMOOTH);
    if (scene.camera) {
        DrawPerspectiveScene(gl, scene);
        return;
    }
    gl.glDisable(GL_DEPTH_TEST);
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
    EmitTriangles(gl, scene.sheets);
    gl.glLineWidth(lineWidth);
    EmitLines(gl, scene.beams, lineWidth);
    lineWidth = scene.pictureLineWidth;
    gl.glLineWidth(lineWidth);
    EmitLines(gl, scene.picture, lineWidth);
    gl.glPopMatrix();
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

const BeamOpenGLProbe& ProbeBeamOpenGL() {
    static const BeamOpenGLProbe probe = [] {
        BeamOpenGLProbe p;
        // The offscreen and minimal platforms may still make a context (through the display
        // when one is set), but cannot show an OpenGL widget: it fails on its first flush.
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return p;
        QOpenGLContext context;
        context.setFormat(BeamFormat());
        if (!context.create()) return p;
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        if (!surface.isValid() || !context.makeCurrent(&surface)) return p;
        if (auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(&context)) {
            p.available = true;
            if (const GLubyte* name = gl->glGetString(GL_RENDERER)) p.renderer = reinterpret_cast<const char*>(name);
        }
        context.doneCurrent();
        return p;
    }();
    return probe;
}

bool BeamOpenGLAvailable() { return ProbeBeamOpenGL().available; }

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool WordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// `words` (lower case) stands in `text` as a whole: not inside a longer word.
bool HasWords(const std::string& text, std::string_view words) {
    for (std::size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        const std::size_t end = at + words.size();
        if ((at == 0 || !WordChar(text[at - 1])) && (end == text.size() || !WordChar(text[end]))) return true;
    }
    return false;
}

bool Asked(const char* asked, std::string_view name) {
    if (!asked) return false;
    std::size_t i = 0;
    for (; asked[i] && i < name.size(); ++i)
        if (Lower(asked[i]) != name[i]) return false;
    return !asked[i] && i == name.size();
}

} // namespace

bool SoftwareRasteriser(std::string_view renderer) {
    std::string text(renderer);
    for (char& c : text) c = Lower(c);
    static constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe", "swrast", "swr", "software rasterizer",
                                                     "software renderer", "lavapipe", "basic render driver", "gdi generic"};
    for (std::string_view words : kSoftware)
        if (HasWords(text, words)) return true;
    return false;
}

BeamBackend ChooseBeamBackend(const char* asked, const BeamOpenGLProbe& probe) {
    if (Asked(asked, "software") || !probe.available) return BeamBackend::Software;
    if (Asked(asked, "opengl")) return BeamBackend::OpenGL;
    return SoftwareRasteriser(probe.renderer) ? BeamBackend::Software : BeamBackend::OpenGL;
}

beam::Factory BeamViewFactory(Binder& binder, std::function<BeamOpenGLProbe()> probe) {
    if (!probe) probe = [] { return ProbeBeamOpenGL(); };
    return [&binder, probe](rt::Form& form) -> std::unique_ptr<beam::View> {
        FormWindow* window = binder.WindowOf(form);
        if (!window) return beam::CreateSoftware(form);
        const char* asked = std::getenv("KORVANDALE_BEAM_BACKEND");
        // Only the software renderer asked for needs no look at OpenGL.
        if (Asked(asked, "software")) return beam::CreateSoftware(form);
        const BeamOpenGLProbe found = probe();
        if (ChooseBeamBackend(asked, found) == BeamBackend::OpenGL)
            return std::make_unique<GLView>(window->client(), form.ClientWidthPx(), form.ClientHeightPx());
        // Why the program's own renderer draws, said once a run.
        static bool said = false;
        if (!std::exchange(said, true)) {
            if (found.available)
                std::fprintf(stderr,
                             "The beam simulation draws with its own renderer: OpenGL here is a software rasteriser (%s). "
                             "KORVANDALE_BEAM_BACKEND=opengl draws with OpenGL all the same.\n",
                             found.renderer.c_str());
            else
                std::fprintf(stderr, "The beam simulation draws with its own renderer: OpenGL cannot be initialised here.\n");
        }
        return beam::CreateSoftware(form);
    };
}

} // namespace qtfe
