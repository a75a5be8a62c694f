#pragma once
// The beam view's OpenGL backend: a QOpenGLWidget over a form's client area that draws the
// scene with the fixed-function pipeline, either way Scene.h describes: flat (identity
// projection in the largest centred square, rotations about X, Y, Z, blending source alpha /
// one on black) or through the
// scene's camera into a render target with a depth buffer, stretched over the widget. Mouse
// input passes through it to the form.
#include "platform/beam/Scene.h"
#include "platform/beam/View.h"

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

// Whether an OpenGL view can be shown here: a platform that shows OpenGL widgets and a
// context that can be made (tried once).
bool BeamOpenGLAvailable();

// The factory the front-end installs: OpenGL views over bound windows; the software backend
// for forms without a window or when KORVANDALE_BEAM_BACKEND=software; nullptr when no
// OpenGL context can be made.
beam::Factory BeamViewFactory(Binder& binder);

} // namespace qtfe
