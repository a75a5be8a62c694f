#pragma once
// The beam view's OpenGL backend: a QOpenGLWidget over a form's client area that draws the
// scene with the fixed-function pipeline, either way Scene.h describes: flat (identity
// projection in the largest centred square, rotations about X, Y, Z, blending source alpha /
// one on black) or through the
// scene's camera into a render target with a depth buffer, stretched over the widget. Mouse
// input passes through it to the form.
#include "platform/beam/Scene.h"
#include "platform/beam/View.h"

#include <functional>
#include <string>
#include <string_view>

class QOpenGLFunctions_1_1;

namespace qtfe {

class Binder;

// Draws one frame into the current context's framebuffer (viewport already set: for a
// perspective scene, the camera's target size; that framebuffer needs a depth buffer).
// `lineWidth` is the width in force; a flat scene's picture lines leave theirs there, as the
// rendering state keeps it.
void DrawBeamScene(QOpenGLFunctions_1_1& gl, const beam::Scene& scene, float& lineWidth);

// Draws the 2D texture over the whole viewport, nearest pixel.
void StretchBeamTarget(QOpenGLFunctions_1_1& gl, unsigned texture);

// What OpenGL offers here: whether a view can be shown (a platform that shows OpenGL widgets
// and a context that can be made) and the renderer that draws it (GL_RENDERER).
struct BeamOpenGLProbe {
    bool available = false;
    std::string renderer;
};
// Tried once.
const BeamOpenGLProbe& ProbeBeamOpenGL();
bool BeamOpenGLAvailable();

// Whether a renderer string names a software rasteriser: OpenGL drawn by the CPU (Mesa's
// llvmpipe, softpipe, swrast and SWR, lavapipe under zink, the basic render drivers).
bool SoftwareRasteriser(std::string_view renderer);

enum class BeamBackend { Software, OpenGL };

// The renderer of a bound window's beam view. `asked` is KORVANDALE_BEAM_BACKEND (nullptr when
// unset): "software" the program's own renderer, "opengl" OpenGL whatever draws it. Otherwise
// OpenGL where a GPU draws it; on a software rasteriser the program's own renderer, which draws
// the same picture for a tenth of the CPU or less (there OpenGL's composition of the whole
// window each frame alone costs more than the software renderer's frame, and its sheets are
// several times slower to rasterise). Without OpenGL the program's own renderer, asked or not.
BeamBackend ChooseBeamBackend(const char* asked, const BeamOpenGLProbe& probe);

// The factory the front-end installs: the view ChooseBeamBackend names over bound windows (what
// `probe` finds; the real probe unless a test gives one), saying once on stderr why where it is
// the software renderer without being asked for; the software backend for forms without a
// window. It always makes a view.
beam::Factory BeamViewFactory(Binder& binder, std::function<BeamOpenGLProbe()> probe = {});

} // namespace qtfe
